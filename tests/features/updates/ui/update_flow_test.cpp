/*
 * Runs the whole program window against a feed server on this machine and follows a new version
 * from the first request to the banner, the about tab and the download button. The update reader
 * and the preferences file are real; the browser launcher and the frame's other services are
 * fakes. SetUp has to prepare the server's answer, the file and the bindings before the window is
 * created, because the automatic check starts with it. After that the tests wait for visible
 * widgets, as the replies come over a real connection.
 */
#include "features/updates/ui/update_banner.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/zelbrin_one_app.h"
#include "backends/local/local_preferences.h"
#include "backends/local/remote_app_updates.h"
#include "backends/local/system_external_links.h"
#include "core/widgets/app_label.h"
#include "core/widgets/error_banner.h"
#include "features/settings/domain/settings_tab.h"
#include "features/settings/ui/busy_button.h"
#include "features/settings/ui/settings_page.h"
#include "features/updates/ui/about_section.h"
#include "support/frame_fakes.h"
#include "support/test_feed_server.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The browser launcher, answering as told.
class FakeLauncher final : public ExternalLinks {
public:
    QFuture<bool> open(const QString& address) override
    {
        // The address is recorded even when the answer is no, so a test can tell a refused call
        // from one that was never made.
        opened.push_back(address);
        return readyFuture(answer);
    }
    bool answer = true;
    std::vector<QString> opened;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a test polling it simply goes on waiting.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program over its preferences file in a temporary folder and the update reader on a
// feed of this machine.
class UpdateFlowTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The certificate is made once for all tests of the suite, and its folder stays until the
        // last of them has run.
        certificateDir = new QTemporaryDir;
        certificate = makeTestCertificate(*certificateDir);
        // A certificate that could not be made is not reported here; the assertion in SetUp then
        // fails each test with the reason.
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
        ASSERT_TRUE(certificate.has_value()) << "openssl could not make a test certificate";
        feed = std::make_unique<FeedServer>(*certificate);
        feed->answer(200, R"({"version": "1.4.1", "build": 13})");
        QFile file(QDir(folder.path()).filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"updateAutoCheck": true})");
        // Closing writes the buffered text to disk, which has to happen before the preferences are
        // loaded from the same file.
        file.close();
        // The file holds no time of an earlier check, so the automatic one is due as soon as the
        // program starts.
        preferences = awaitFuture(LocalPreferences::load(folder.path()));
        // One object serves all three preferences, so they share the same file and its contents.
        container.bind<AppearancePreference>(appearancePreferenceProvider, preferences);
        container.bind<LanguagePreference>(languagePreferenceProvider, preferences);
        container.bind<UpdatePreference>(updatePreferenceProvider, preferences);
        // The running version is 1.4.0-12, so the feed's 1.4.1-13 counts as newer.
        container.bind<AppUpdates>(appUpdatesProvider,
                                   std::make_shared<RemoteAppUpdates>(AppVersion{QStringLiteral("1.4.0"), 12},
                                                                      feed->feed(), FeedTimeouts{}, launcher));
        fakes.profile->answerEveryLoadWith(QStringLiteral("Warsztat"));
        app = std::make_unique<ZelbrinOneApp>(container, WorkspaceReady{});
        app->resize(1200, 800);
        app->show();
    }
    void TearDown() override { app.reset(); }

    UpdateBanner* banner() const { return app->findChild<UpdateBanner*>(); }
    template <class T>
    T* child(const char* name) const
    {
        return app->findChild<T*>(QString::fromLatin1(name));
    }
    // The file is read afresh on each call, so a wait on this text sees a save as soon as it
    // reaches the disk.
    QString preferencesText() const { return QString::fromUtf8(readFile(QDir(folder.path()).filePath("preferences.json"))); }

    static inline QTemporaryDir* certificateDir = nullptr;
    static inline std::optional<TestCertificate> certificate;
    QTemporaryDir folder;
    std::unique_ptr<FeedServer> feed;
    std::shared_ptr<LocalPreferences> preferences;
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    Container container;
    FrameFakes fakes{container};
    std::unique_ptr<ZelbrinOneApp> app;
};

TEST_F(UpdateFlowTest, ANewerVersionOnTheFeedLeadsFromTheBannerToTheAboutTab)
{
    // The automatic check is on and has never run: it starts at once.
    ASSERT_EQ(app->router().location(), AppRoutes::dashboard);
    ASSERT_NE(banner(), nullptr);
    // The 10 seconds are only an upper limit for the connection and the reply; the wait ends as
    // soon as the banner shows.
    ASSERT_TRUE(waitUntil([&] { return banner()->isVisible(); }, 10000));
    EXPECT_EQ(banner()->message(), QStringLiteral("Dostępna jest nowa wersja 1.4.1-13."));
    // Starting the program leads to a single request, although the banner and the pages use the
    // same notifier.
    EXPECT_EQ(feed->requests, 1);
    // The time can be stored after the banner has appeared, so the file needs a wait of its own.
    EXPECT_TRUE(waitUntil([&] { return preferencesText().contains(QStringLiteral("\"updateLastCheckedAt\"")); }));
    // The Z at the end marks the stored time as UTC, which keeps it correct when the machine's
    // time zone changes.
    EXPECT_TRUE(preferencesText().contains(QStringLiteral("Z\"")));

    QTest::mouseClick(banner()->detailsButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return app->router().location() == AppRoutes::settings; }));
    auto* page = qobject_cast<SettingsPage*>(app->router().currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shownTab(), SettingsTab::about);
    for (const int width : {1200, 760}) {
        SCOPED_TRACE(width);
        app->resize(width, 800);
        QCoreApplication::processEvents();
        auto* item = page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-about"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(item->isVisible());
    }
    // The loop ends at a width of 760, so this is about the narrow window: the list of tabs lies
    // across the page there.
    EXPECT_EQ(page->isListVertical(), false);

    auto* download = child<QPushButton>("aboutDownload");
    ASSERT_TRUE(download->isVisible());
    QTest::mouseClick(download, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return child<AppLabel>("aboutPageOpened")->isVisible(); }));
    EXPECT_EQ(child<AppLabel>("aboutPageOpened")->text(),
              QStringLiteral("Strona pobierania została otwarta w przeglądarce."));
    ASSERT_EQ(launcher->opened.size(), 1u);
    EXPECT_EQ(launcher->opened.front(), downloadPageUrl().toString());

    // The same button now meets a launcher that refuses, and the message of the earlier success
    // has to give way to the problem.
    launcher->answer = false;
    QTest::mouseClick(download, Qt::LeftButton);
    auto* problem = child<ErrorBanner>("aboutProblem");
    ASSERT_TRUE(waitUntil([&] { return problem->isVisible(); }));
    EXPECT_FALSE(child<AppLabel>("aboutPageOpened")->isVisible());
    EXPECT_EQ(problem->message(), QStringLiteral("Nie udało się otworzyć przeglądarki. Nową wersję pobierzesz na stronie ") +
                                      downloadPageAddress() + QStringLiteral("."));
    // The address is meant to be read and typed by hand, so it appears without its scheme.
    EXPECT_FALSE(problem->message().contains(QStringLiteral("https://")));
}

TEST_F(UpdateFlowTest, AFailedCheckByHandKeepsTheEarlierFind)
{
    // The first find has to be in place before the feed's answer is changed, or there would be
    // nothing for the failed check to keep.
    ASSERT_TRUE(waitUntil([&] { return banner()->isVisible(); }, 10000));
    // The tab is chosen before the navigation, so the settings open directly on it.
    container.read(settingsTabProvider).setState(SettingsTab::about);
    ASSERT_TRUE(awaitFuture(app->router().go(AppRoutes::settings)));
    auto* lastChecked = child<AppLabel>("aboutLastChecked");
    const QString checkedBefore = lastChecked->text();
    EXPECT_TRUE(checkedBefore.startsWith(QStringLiteral("Ostatnie sprawdzenie: ")));

    feed->answer(404, "not here");
    auto* check = child<BusyButton>("aboutCheck");
    QTest::mouseClick(check, Qt::LeftButton);
    // No events are processed between the click and this line, so the button has to turn busy
    // within the click itself.
    EXPECT_TRUE(check->isBusy());
    auto* problem = child<ErrorBanner>("aboutProblem");
    ASSERT_TRUE(waitUntil([&] { return problem->isVisible(); }, 10000));
    EXPECT_EQ(problem->message(), QStringLiteral("Nie udało się sprawdzić wersji. Sprawdź połączenie z internetem lub "
                                                 "spróbuj później."));
    EXPECT_FALSE(check->isBusy());
    // One request came from the automatic check and one from the button; the failure is not
    // retried on its own.
    EXPECT_EQ(feed->requests, 2);
    EXPECT_TRUE(child<AppLabel>("aboutAvailable")->isVisible());
    // The failed attempt does not count as a check, so the label still tells the time of the
    // successful one.
    EXPECT_EQ(lastChecked->text(), checkedBefore);
    EXPECT_TRUE(banner()->isVisible());

    // The same version again: up to date is said, the find and its banner go.
    feed->answer(200, R"({"version": "1.4.0", "build": 12})");
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return child<AppLabel>("aboutUpToDate")->isVisible(); }, 10000));
    // A successful check also clears the message left by the failed one.
    EXPECT_FALSE(problem->isVisible());
    EXPECT_FALSE(child<AppLabel>("aboutAvailable")->isVisible());
    // The banner follows the same state as the about tab, so it goes without having been closed by
    // hand.
    EXPECT_FALSE(banner()->isVisible());
}

}  // namespace
