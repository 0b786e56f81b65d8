/*
 * Asks a web address for a small JSON answer and delivers the version in it through a QFuture.
 * Each fetchLatest() call creates a FeedRead, hands it the promise and starts it; from then on
 * reply signals and two timers drive it from the event loop. Whichever ending comes first runs
 * close(), which sets done_, silences the timers and the reply and schedules deletion, and then
 * settles the promise. Connection trouble and unreadable answers both surface as NetworkFailure
 * and differ by their text prefix.
 */
#include "backends/local/remote_app_updates.h"

#include "backends/local/system_external_links.h"
#include "core/app_failure.h"
#include "zelbrin_version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

const QString ioFailurePrefix = QStringLiteral("Не удалось проверить версию: ");
const QString formatFailurePrefix = QStringLiteral("Неверный ответ о версии: ");

// The answer arrived but cannot be read as a version.
class AnswerFormatError final : public std::runtime_error {
public:
    explicit AnswerFormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Needs a UTF-8 JSON object with a text "version" and an integer "build"; other members are
// ignored. {"version":"1.2.0","build":42} reaches AppVersion::parse as ("1.2.0", 42), while a
// build of "42" or 42.0 is refused. The refusals raised here share one type, so the caller needs a
// single handler for them.
AppVersion versionFromAnswer(const QByteArray& body)
{
    // Stateless makes a sequence cut off at the end of the body an error instead of a remainder
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so it has to come before hasError(). The
    // parser below reads the raw bytes.
    const QString decoded = utf8.decode(body);
    if (utf8.hasError()) {
        throw AnswerFormatError(QStringLiteral("Ответ не в кодировке UTF-8"));
    }
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(body.cbegin(), body.cend());
    } catch (const nlohmann::json::exception& error) {
        throw AnswerFormatError(QString::fromUtf8(error.what()));
    }
    const QString noVersion = QStringLiteral("Нет версии в ответе");
    if (!value.is_object()) {
        throw AnswerFormatError(noVersion);
    }
    const auto version = value.find("version");
    const auto build = value.find("build");
    // A build with a fraction or an exponent is a float to the parser, and so no build.
    if (version == value.end() || !version->is_string() || build == value.end() || !build->is_number_integer()) {
        throw AnswerFormatError(noVersion);
    }
    // The parser keeps non-negative integers as unsigned. 9223372036854775808 would turn negative
    // in a qint64, so it is refused here; a number too large even for 64 unsigned bits has become
    // a float and failed the check above.
    if (build->is_number_unsigned() &&
        build->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
        throw AnswerFormatError(noVersion);
    }
    try {
        return AppVersion::parse(QString::fromStdString(version->get<std::string>()), build->get<qint64>());
    } catch (const VersionFormatError& error) {
        throw AnswerFormatError(QString::fromUtf8(error.what()));
    }
}

// One read of the feed with its own web client; settles its promise once and then goes,
// taking the client and its connections with it.
class FeedRead final : public QObject {
public:
    // Prepares the timers without starting them. The object has no parent: close() arranges its
    // deletion, so it must be created with new.
    FeedRead(QUrl feed, FeedTimeouts timeouts, QPromise<AppVersion> promise)
        : feed_(std::move(feed)), promise_(std::move(promise))
    {
        manager_ = new QNetworkAccessManager(this);
        for (QTimer* timer : {&connectTimer_, &totalTimer_}) {
            timer->setSingleShot(true);
        }
        connectTimer_.setInterval(timeouts.connect);
        totalTimer_.setInterval(timeouts.total);
        connect(&connectTimer_, &QTimer::timeout, this, [this, ms = timeouts.connect.count()] {
            failIo(QStringLiteral("Нет соединения за %1 мс").arg(ms));
        });
        connect(&totalTimer_, &QTimer::timeout, this, [this, ms = timeouts.total.count()] {
            failIo(QStringLiteral("Нет полного ответа за %1 мс").arg(ms));
        });
    }

    // The promise is started first, so that the future reads as running before any outcome can be
    // set.
    void start()
    {
        promise_.start();
        reply_ = manager_->get(QNetworkRequest(feed_));
        connect(reply_, &QNetworkReply::encrypted, this, [this] { connectTimer_.stop(); });
        // A plain HTTP feed has no TLS handshake to report, so the arrival of headers also counts
        // as connected.
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { connectTimer_.stop(); });
        connect(reply_, &QNetworkReply::readyRead, this, &FeedRead::readBody);
        connect(reply_, &QNetworkReply::finished, this, &FeedRead::finishRead);
        connectTimer_.start();
        // Runs from the same moment as the connect timer, so the time spent connecting counts
        // against the total.
        totalTimer_.start();
    }

private:
    // Gives 0 while no HTTP status is known, for instance when the connection failed; callers then
    // let the reply's own error decide.
    [[nodiscard]] int status() const
    {
        const QVariant code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return code.isValid() ? code.toInt() : 0;
    }

    // Called for each arriving piece and once more from finishRead(). It may settle the promise
    // itself: a body of 4096 bytes passes, the 4097th fails the read at once without waiting for
    // the rest.
    void readBody()
    {
        if (done_) {
            return;
        }
        const QByteArray chunk = reply_->readAll();
        const int code = status();
        if (code != 0 && code != 200) {
            return;  // read to the end and dropped; the status decides
        }
        body_ += chunk;
        if (body_.size() > RemoteAppUpdates::maxAnswerBytes) {
            failFormat(QStringLiteral("Слишком длинный ответ"));
        }
    }

    // The status is looked at before the reply's error because Qt reports a 404 as an error too,
    // and this order puts the code and address in the message. Other success codes, such as 204,
    // are refused as well.
    void finishRead()
    {
        if (done_) {
            return;
        }
        const int code = status();
        if (code != 0 && code != 200) {
            failIo(QStringLiteral("Ответ %1, uri = %2").arg(code).arg(feed_.toString()));
            return;
        }
        // Catches a transfer that broke off after a 200, so a partial body is not parsed.
        if (reply_->error() != QNetworkReply::NoError) {
            failIo(reply_->errorString());
            return;
        }
        // Picks up bytes still buffered; they can push the body over the limit, hence the second
        // look at done_.
        readBody();
        if (done_) {
            return;
        }
        try {
            const AppVersion latest = versionFromAnswer(body_);
            // Closing comes before settling because a continuation of the future may run straight
            // from finish().
            close();
            promise_.addResult(latest);
            promise_.finish();
        } catch (const AnswerFormatError& error) {
            failFormat(QString::fromUtf8(error.what()));
        } catch (...) {
            close();
            promise_.setException(std::current_exception());
            promise_.finish();
        }
    }

    void failIo(const QString& text) { fail(NetworkFailure(ioFailurePrefix + text)); }
    void failFormat(const QString& text) { fail(NetworkFailure(formatFailurePrefix + text)); }

    // The shared ending of failed reads; the exception is stored in the future and rethrown to
    // whoever takes its result.
    void fail(const NetworkFailure& failure)
    {
        close();
        promise_.setException(std::make_exception_ptr(failure));
        promise_.finish();
    }

    // The client goes on every path, its open connections with it.
    void close()
    {
        done_ = true;
        connectTimer_.stop();
        totalTimer_.stop();
        if (reply_ != nullptr) {
            // abort() emits finished() on a running reply, which would lead back into
            // finishRead(), so the signals are cut first.
            disconnect(reply_, nullptr, this, nullptr);
            reply_->abort();
        }
        manager_->clearConnectionCache();
        // Deletion is deferred because this runs inside a signal of a timer or reply that the
        // object owns, and the callers still use promise_ afterwards.
        deleteLater();
    }

    QUrl feed_;
    QPromise<AppVersion> promise_;
    QNetworkAccessManager* manager_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    QTimer connectTimer_;
    QTimer totalTimer_;
    QByteArray body_;
    bool done_ = false;
};

}  // namespace

QUrl latestUrlFor()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(ZELBRIN_DOWNLOAD_HOST));
    url.setPath(QStringLiteral("/latest-windows.json"));
    return url;
}

// links_ is non-null from here on, which openDownloadPage() relies on.
RemoteAppUpdates::RemoteAppUpdates(AppVersion current, QUrl feed, FeedTimeouts timeouts,
                                   std::shared_ptr<ExternalLinks> links)
    : current_(std::move(current)), feed_(std::move(feed)), timeouts_(timeouts),
      links_(links ? std::move(links) : std::make_shared<SystemExternalLinks>())
{
}

QFuture<AppVersion> RemoteAppUpdates::fetchLatest()
{
    QPromise<AppVersion> promise;
    // Taken before the promise is moved into the reader, after which the local one is empty.
    QFuture<AppVersion> future = promise.future();
    auto* read = new FeedRead(feed_, timeouts_, std::move(promise));
    read->start();
    return future;
}

QFuture<bool> RemoteAppUpdates::openDownloadPage()
{
    return links_->open(downloadPageUrl().toString());
}
