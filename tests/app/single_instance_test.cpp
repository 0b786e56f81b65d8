/*
 * Checks that one home folder has one running program and that a window appears even while the
 * keyring is slow to answer. The claim on a folder is tested first within one process, with a
 * thread as the later start, and then with real processes. For the latter this test program starts
 * itself again with a filter that picks a single child test; the child reports through its exit
 * code and, for the first program, through words on standard output. The child tests skip
 * themselves unless an environment variable marks them as children, since they end the whole
 * process.
 */
#include "single_instance.h"

#include "backends/local/local_workspaces.h"
#include "backends/local/storage_errors.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "main.h"
#include "support/child_test.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, ALaterClaimOnTheSameFolderAsksTheFirstToComeToTheFront)
{
    QTemporaryDir folder;
    QTemporaryDir otherFolder;
    SingleInstance first(folder.path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    int activations = 0;
    // The signal is counted while this thread's event loop runs, which the wait below provides.
    QObject::connect(&first, &SingleInstance::activationRequested, &first, [&] { ++activations; });

    // The later start blocks while it waits for the answer, so it runs beside this event loop.
    std::atomic<int> later{-1};
    std::atomic<int> elsewhere{-1};
    // The thread uses local variables by reference, so it must be joined before they go out of
    // scope.
    std::thread starting([&] {
        SingleInstance second(folder.path());
        later = static_cast<int>(second.claim());
        SingleInstance unrelated(otherFolder.path());
        elsewhere = static_cast<int>(unrelated.claim());
    });
    // Waiting on the second result covers both, as it is written last. The wait also keeps the
    // event loop running; joining straight away would stop the first instance from answering the
    // later one.
    EXPECT_TRUE(waitUntil([&] { return elsewhere.load() >= 0; }, 20000));
    starting.join();
    EXPECT_EQ(later.load(), static_cast<int>(SingleInstance::Claim::otherActivated));
    EXPECT_EQ(elsewhere.load(), static_cast<int>(SingleInstance::Claim::first)) << "another folder is free";
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstance, TheLockOfAnEndedHolderIsTakenOver)
{
    QTemporaryDir folder;
    {
        // The inner scope ends the first holder before the next claim on the same folder.
        SingleInstance first(folder.path());
        ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    }
    SingleInstance next(folder.path());
    EXPECT_EQ(next.claim(), SingleInstance::Claim::first);
}

// The link keeps references to the window and the flag, so both must outlive the application's use
// of it. The flag turns true when the application reports its first frame, which is how the child
// tests learn that a window was shown.
HostLink hostFor(QWidget& window, bool& shown)
{
    HostLink host;
    host.window = &window;
    host.versionText = QStringLiteral("0.1.0");
    host.buildNumberText = QStringLiteral("7");
    host.firstFrameReady = [&window, &shown] {
        shown = true;
        window.show();
    };
    return host;
}

// The first program on a home folder: prints "ready" once its window is shown, then waits,
// minimised, until something brings it to the front, prints "front" and ends with 0.
TEST(SingleInstanceChild, First)
{
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as a child of ASecondStartBringsTheFirstToTheFront";
    }
    QWidget window;
    bool shown = false;
    startApplication(hostFor(window, shown));
    // Polls every 20 milliseconds through three stages: not yet shown, shown and minimised, and
    // brought back.
    QTimer watch;
    watch.setInterval(20);
    bool minimised = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!shown) {
            return;
        }
        if (!minimised) {
            window.setWindowState(Qt::WindowMinimized);
            minimised = true;
            // Printed after the window is minimised, because the parent starts the second program
            // on this word. Output to a pipe is buffered, so without the flush the parent would go
            // on waiting.
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            return;
        }
        if (!(window.windowState() & Qt::WindowMinimized)) {
            std::fputs("front\n", stdout);
            std::fflush(stdout);
            // Ends the process at once, without destructors or GoogleTest's own result, so the
            // parent sees exactly this code.
            std::_Exit(0);
        }
    });
    watch.start();
    // A limit for the case that nothing brings the window back: 3 then means time ran out, while 4
    // below means the event loop ended by itself.
    QTimer::singleShot(60000, [] { std::_Exit(3); });
    QApplication::exec();
    std::_Exit(4);
}

// The second program on the same folder: ends with the event loop's code, or 2 when it
// showed a window of its own, or 3 when it kept running.
TEST(SingleInstanceChild, Second)
{
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as a child of ASecondStartBringsTheFirstToTheFront";
    }
    QWidget window;
    bool shown = false;
    startApplication(hostFor(window, shown));
    QTimer::singleShot(20000, [] { std::_Exit(3); });
    const int code = QApplication::exec();
    // Having shown a window counts as failure even if the loop ended with 0.
    std::_Exit(shown ? 2 : code);
}

TEST(SingleInstanceProcesses, ASecondStartBringsTheFirstToTheFrontAndEnds)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both children get the same data and runtime folders, which is what makes them meet. The
    // temporary home keeps them away from the user's own data.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home.path()).filePath(QStringLiteral("share")));
    // The user's own runtime folder, where the first one's socket goes.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    QProcess first;
    QProcessEnvironment firstEnvironment = environment;
    firstEnvironment.insert(QStringLiteral("ZELBRIN_CHILD_TEST"), QStringLiteral("1"));
    first.setProcessEnvironment(firstEnvironment);
    first.setProcessChannelMode(QProcess::SeparateChannels);
    // Runs this same test program again, limited to the one child test.
    first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SingleInstanceChild.First")});
    QByteArray said;
    // Reads until the word arrives, the process ends or 30 seconds pass without output. The text
    // is kept between calls, so a word that arrived along with an earlier one is still found.
    // GoogleTest writes to the same stream, hence a search and not a comparison.
    const auto hasSaid = [&](const QByteArray& word) {
        while (!said.contains(word) && first.state() != QProcess::NotRunning && first.waitForReadyRead(30000)) {
            said += first.readAllStandardOutput();
        }
        said += first.readAllStandardOutput();
        return said.contains(word);
    };
    // The second program must not start before the first holds the folder and is minimised, so the
    // test stops here if the word is missing.
    ASSERT_TRUE(hasSaid("ready\n")) << said.toStdString();

    QProcessEnvironment secondEnvironment;
    secondEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), environment.value(QStringLiteral("XDG_DATA_HOME")));
    secondEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), environment.value(QStringLiteral("XDG_RUNTIME_DIR")));
    EXPECT_EQ(runTestInChild(QStringLiteral("SingleInstanceChild.Second"), secondEnvironment, 60000), 0);

    EXPECT_TRUE(hasSaid("front\n")) << said.toStdString();
    // A first program that does not end by itself is killed, so that no process outlives the test.
    if (!first.waitForFinished(30000)) {
        first.kill();
        first.waitForFinished();
    }
    EXPECT_EQ(first.exitCode(), 0);
}

// A workspace whose key the keyring holds back: the window shows while the key is asked
// for, says so, and the dashboard replaces it once the key comes. A refused key leads to the
// start-up error page, which names the keyring. Ends with 0, or the number of the check that
// failed.
TEST(StartupKeyringChild, Run)
{
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as a child of AWindowShowsWhileTheKeyringIsAsked";
    }
    const QString key = QStringLiteral("0123456789abcdef").repeated(4);
    // This has to be the folder that the application opens by itself; otherwise it would find no
    // workspace and ask for no key.
    const QString folder = QDir(childValue("XDG_DATA_HOME")).filePath(QStringLiteral("Zelbrin/Zelbrin One"));
    {
        // Creates the workspace with a key store that answers at once, and closes it before the
        // application opens the same folder.
        LocalWorkspaces setup(folder, std::make_shared<FakeDatabaseKeyStore>(key), BackupKdfParameters{8, 1});
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        awaitFuture(setup.createWorkspace(profile), 30000);
        awaitFuture(setup.close());
    }
    auto keys = std::make_shared<FakeDatabaseKeyStore>(key);
    // Set before the start, so that the application's first read of the key is already held.
    keys->holdReads = true;
    const bool refuse = childValue("ZELBRIN_CASE") == QStringLiteral("refused");
    QWidget window;
    bool shown = false;
    startApplicationWith(hostFor(window, shown), keys);
    // Both must be true together: the window is up while the read is still open. This is the point
    // of the test, and 10 reports that it was not reached.
    if (!waitUntil([&] { return shown && keys->heldRead != nullptr; }, 30000)) {
        std::_Exit(10);
    }
    // The expected texts come from the localisation chosen when no language is set, so the checks
    // do not depend on the system's language.
    const AppLocalizations& texts = resolveAppLocalizations(std::nullopt);
    auto* waiting = window.findChild<QLabel*>(QStringLiteral("startupOpeningKeyring"));
    if (waiting == nullptr || !waiting->isVisible() || waiting->text() != texts.startupOpeningKeyring()) {
        std::_Exit(11);
    }
    if (refuse) {
        // Ends the held read with an error instead of a key; the future is complete only after
        // finish.
        keys->heldRead->setException(std::make_exception_ptr(KeyStoreError(QStringLiteral("the keyring is locked"))));
        keys->heldRead->finish();
        const bool named = waitUntil(
            [&] {
                // Looked up again on every try, since the error page does not exist until the
                // refusal has been handled.
                auto* cause = window.findChild<QLabel*>(QStringLiteral("startupErrorCause"));
                return cause != nullptr && cause->isVisible() && cause->text() == texts.startupErrorKeyCause();
            },
            30000);
        if (!named) {
            std::_Exit(12);
        }
    } else {
        keys->releaseRead();
        // Success is judged by the opening page having left the window, not by what took its
        // place.
        if (!waitUntil([&] { return window.findChild<QWidget*>(QStringLiteral("startupOpeningPage")) == nullptr; },
                       30000)) {
            std::_Exit(13);
        }
    }
    std::_Exit(0);
}

TEST(StartupKeyring, AWindowShowsWhileTheKeyringIsAsked)
{
    for (const char* which : {"released", "refused"}) {
        SCOPED_TRACE(which);
        // A new home for each case, so the refused run does not find the workspace of the released
        // one.
        QTemporaryDir home;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home.path()).filePath(QStringLiteral("share")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("ZELBRIN_CASE"), QLatin1String(which));
        // The time limit of 90 seconds leaves room for the child's own waits of up to 30 seconds,
        // after which it reports its more precise code.
        EXPECT_EQ(runTestInChild(QStringLiteral("StartupKeyringChild.Run"), environment, 90000), 0);
    }
}

}  // namespace
