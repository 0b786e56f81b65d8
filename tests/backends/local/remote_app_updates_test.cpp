/*
 * Runs RemoteAppUpdates against a local TLS server and checks which version, or which failure
 * text, comes out of the future it returns. One certificate serves the whole suite, while each
 * test gets a fresh server and tells it what to answer before fetching. Failures mostly pass
 * through messageOf, which turns a NetworkFailure into its text so that outcomes can be compared
 * as strings. The two tests of failed connections use a bare QTcpServer in place of the feed
 * server, and the download page is tested with links that record what they were asked to open.
 */
#include "backends/local/remote_app_updates.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "support/test_feed_server.h"
#include "support/wait.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <optional>

using namespace std::chrono_literals;

namespace {

class RemoteAppUpdatesTest : public testing::Test {
protected:
    // GoogleTest calls this once, before the first test. A certificate that could not be made is
    // left empty here and reported by SetUp in every test.
    static void SetUpTestSuite()
    {
        certificateDir = new QTemporaryDir;
        certificate = makeTestCertificate(*certificateDir);
        if (certificate) {
            trustTestCertificate(*certificate);
        }
    }
    static void TearDownTestSuite()
    {
        delete certificateDir;
        certificateDir = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences an
        // empty certificate or a null server.
        ASSERT_TRUE(certificate.has_value()) << "openssl could not make a test certificate";
        server = std::make_unique<FeedServer>(*certificate);
    }

    // The failure's message, or "<no failure>" with the version read.
    static QString messageOf(QFuture<AppVersion> future, int timeoutMs = 10000)
    {
        // Other exception types are not caught: they leave the function and fail the calling test.
        try {
            const AppVersion version = awaitFuture(future, timeoutMs);
            return QStringLiteral("<no failure> ") + version.label();
        } catch (const NetworkFailure& failure) {
            return failure.message();
        }
    }

    static inline QTemporaryDir* certificateDir = nullptr;
    static inline std::optional<TestCertificate> certificate;
    std::unique_ptr<FeedServer> server;
    const AppVersion running{QStringLiteral("1.4.0"), 12};
};

TEST_F(RemoteAppUpdatesTest, AGoodAnswerGivesTheFeedsVersionAndTheClientClosesItsConnection)
{
    // The extra "notes" member shows that unknown members do not spoil an answer.
    server->answer(200, R"({"version": "1.4.1", "build": 13, "notes": "ignored"})");
    RemoteAppUpdates updates(running, server->feed());

    EXPECT_EQ(awaitFuture(updates.fetchLatest()), (AppVersion{QStringLiteral("1.4.1"), 13}));
    EXPECT_EQ(server->requestLine, "GET /latest-windows.json HTTP/1.1");
    // The connection may close a little after the future finishes, so the count is polled instead
    // of read once.
    EXPECT_TRUE(waitUntil([&] { return server->openConnections == 0; }, 3000))
        << "the web client left its connection open";
    EXPECT_EQ(updates.current(), running);
}

// The first prefix marks an answer that arrived with status 200 but was refused for its content;
// the second marks a failing status, a timeout or a refused connection.
const QString unusable = QStringLiteral("Неверный ответ о версии: ");
const QString unreachable = QStringLiteral("Не удалось проверить версию: ");

TEST_F(RemoteAppUpdatesTest, AnswersAreCheckedForSizeEncodingJsonAndTypes)
{
    // These are 30 bytes, so the first case below adds 4066 spaces to reach 4096 and the second
    // 4067 to reach 4097. Trailing blanks are valid JSON, which leaves the length as the sole
    // difference.
    const QByteArray good = R"({"version":"1.4.0","build":12})";
    const QString noVersion = unusable + QStringLiteral("Нет версии в ответе");
    const QString feed = server->feed().toString();
    // The rows also settle which check wins: the 404 page is 5000 bytes, past the length limit,
    // yet the status is reported, and the 500 fails despite a good body. The builds 12.0 and 1e1
    // are whole numbers but are refused for how they are written, and 18446744073709551615 does
    // not fit a signed 64-bit integer.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QString expected;
    } cases[] = {
        {"exactly 4096 bytes", 200, good + QByteArray(4096 - good.size(), ' '), "<no failure> 1.4.0-12"},
        {"4097 bytes", 200, good + QByteArray(4097 - good.size(), ' '),
         unusable + QStringLiteral("Слишком длинный ответ")},
        {"not UTF-8", 200, "{\"version\":\"1.4.0\xff\",\"build\":1}",
         unusable + QStringLiteral("Ответ не в кодировке UTF-8")},
        {"a string build", 200, R"({"version":"1.4.0","build":"12"})", noVersion},
        {"a build with a fraction", 200, R"({"version":"1.4.0","build":12.0})", noVersion},
        {"a build with an exponent", 200, R"({"version":"1.4.0","build":1e1})", noVersion},
        {"a build past 64 bits", 200, R"({"version":"1.4.0","build":18446744073709551615})", noVersion},
        {"no version", 200, R"({"build":12})", noVersion},
        {"a null version", 200, R"({"version":null,"build":12})", noVersion},
        {"not an object", 200, R"(["1.4.0", 12])", noVersion},
        {"two numbers", 200, R"({"version":"1.4","build":12})", unusable + QStringLiteral("Неверная версия: 1.4-12")},
        {"a suffix", 200, R"({"version":"1.4.0-beta","build":12})",
         unusable + QStringLiteral("Неверная версия: 1.4.0-beta-12")},
        {"a negative build", 200, R"({"version":"1.4.0","build":-1})",
         unusable + QStringLiteral("Неверная версия: 1.4.0--1")},
        {"a long error page", 404, QByteArray(5000, 'x'), unreachable + QStringLiteral("Ответ 404, uri = ") + feed},
        {"a server error", 500, good, unreachable + QStringLiteral("Ответ 500, uri = ") + feed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer(c.status, c.body);
        RemoteAppUpdates updates(running, server->feed());
        EXPECT_EQ(messageOf(updates.fetchLatest()), c.expected);
    }
}

TEST_F(RemoteAppUpdatesTest, InvalidJsonIsAnUnusableAnswer)
{
    server->answer(200, R"({"version": "1.4.0", )");
    RemoteAppUpdates updates(running, server->feed());

    const QString message = messageOf(updates.fetchLatest());
    // The rest of the text comes from the JSON library, so just its beginning is compared.
    EXPECT_TRUE(message.startsWith(unusable + QStringLiteral("[json.exception.parse_error"))) << message.toStdString();
}

TEST_F(RemoteAppUpdatesTest, AServerThatNeverAnswersRunsOutOfTime)
{
    server->stayQuiet();
    // The first limit is for connecting and the second for the full answer. With 5000 and 300 ms,
    // and 3000 ms of patience in the test, only the second can run out.
    RemoteAppUpdates updates(running, server->feed(), FeedTimeouts{5000ms, 300ms});

    EXPECT_EQ(messageOf(updates.fetchLatest(), 3000), unreachable + QStringLiteral("Нет полного ответа за 300 мс"));
    EXPECT_TRUE(waitUntil([&] { return server->openConnections == 0; }, 3000));
}

TEST_F(RemoteAppUpdatesTest, AConnectionWithoutTlsRunsOutOfTimeToConnect)
{
    // The system completes the TCP connection for a listening socket, but nobody here answers the
    // TLS handshake. The connection limit therefore has to cover the handshake as well.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    const QUrl feed(QStringLiteral("https://127.0.0.1:%1/latest-windows.json").arg(plain.serverPort()));
    RemoteAppUpdates updates(running, feed, FeedTimeouts{300ms, 5000ms});

    EXPECT_EQ(messageOf(updates.fetchLatest(), 3000), unreachable + QStringLiteral("Нет соединения за 300 мс"));
}

TEST_F(RemoteAppUpdatesTest, ARefusedConnectionIsAnInputOutputFailure)
{
    // The system picks a free port for the probe, whose destructor closes it at the end of the
    // block, so nothing listens there when the fetch starts.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    const QUrl feed(QStringLiteral("https://127.0.0.1:%1/latest-windows.json").arg(closedPort));
    RemoteAppUpdates updates(running, feed);

    const QString message = messageOf(updates.fetchLatest());
    EXPECT_TRUE(message.startsWith(unreachable)) << message.toStdString();
    // Some reason must follow the prefix; its wording is left open.
    EXPECT_GT(message.size(), unreachable.size());
}

// Remembers what it was asked to open and answers as told.
class RecordingLinks final : public ExternalLinks {
public:
    explicit RecordingLinks(bool answer) : answer_(answer) {}
    QFuture<bool> open(const QString& address) override
    {
        opened.push_back(address);
        return readyFuture(answer_);
    }
    std::vector<QString> opened;

private:
    bool answer_;
};

TEST_F(RemoteAppUpdatesTest, TheDownloadPageGoesToTheGivenLinksAndTheirAnswerIsTheResult)
{
    // Both answers are tried, so a fixed result could not pass.
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        auto links = std::make_shared<RecordingLinks>(answer);
        RemoteAppUpdates updates(running, server->feed(), {}, links);

        EXPECT_EQ(awaitFuture(updates.openDownloadPage()), answer);
        // Fatal on purpose, since front() on an empty vector is undefined.
        ASSERT_EQ(links->opened.size(), 1u);
        EXPECT_EQ(links->opened.front(), downloadPageUrl().toString());
        EXPECT_TRUE(links->opened.front().startsWith(QStringLiteral("https://")));
        EXPECT_TRUE(links->opened.front().endsWith(downloadPageAddress()));
    }
}

}  // namespace
