/*
 * Checks when the question about a due backup appears, what it says and what each answer does,
 * using the real router and pages over fake stores and a clock that the tests move by hand. A test
 * first sets the stored reminder and then builds the shell, in which the watcher is found. The
 * watcher opens the dialog once the reminder is due, and the answer goes through the reminder
 * provider, whose next time the tests read back. To see a further question, a test shortens the
 * watcher's interval and moves the clock.
 */
#include "features/backup/ui/backup_reminder_watcher.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/choice_dialog.h"
#include "core/widgets/dialog_host.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/settings/domain/settings_tab.h"
#include "features/setup/domain/startup_state.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_backups.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QDateTime at(int d, int h, int min = 0)
{
    // March 2026; the 9th is a Monday.
    return QDateTime(QDate(2026, 3, d), QTime(h, min));
}

// By default the stored reminder is for the 1st and the clock stands at the 9th, 10:00, so the
// question is due as soon as the shell is shown. A test that wants something else changes the
// fakes before showShell().
class BackupReminderWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        // The fakes have to be bound before the router is created, since its pages read these
        // providers while they are built.
        container.bind<Clock>(backupReminderClockProvider, clock);
        container.bind<WorkspaceBackups>(workspaceBackupsProvider, backups);
        fakes.backupReminder->nextAt = at(1, 0);
    }

    // The shell as the program builds it, shown at the dashboard.
    void showShell(QSize size = {1000, 700})
    {
        router = createAppRouter(WorkspaceReady{}, container);
        router->view()->resize(size);
        router->view()->show();
        QApplication::processEvents();
        // The pointer is borrowed from the view's object tree and is stale once the router has
        // been reset; showShell() fetches a new one.
        watcher = router->view()->findChild<BackupReminderWatcher*>();
        ASSERT_NE(watcher, nullptr);
    }

    // Searches from the top-level window, as the dialog need not be a child of the page. Hidden
    // ones are passed over because a closed dialog can stay in the tree until it is deleted. Null
    // means that nothing is being asked.
    ChoiceDialog* dialog() const
    {
        for (auto* found : router->view()->window()->findChildren<ChoiceDialog*>(QStringLiteral("backupReminderDialog"))) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }

    // Needs an open dialog; wait for dialog() first.
    QString message() const { return dialog()->findChild<QLabel*>(QStringLiteral("choiceDialogMessage"))->text(); }

    // Waits until the watcher has finished with the answer, not just until the dialog is out of
    // sight, so that next() can be read right afterwards.
    void answer(const QString& button)
    {
        auto* found = dialog()->findChild<QAbstractButton*>(button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        found->click();
        ASSERT_TRUE(waitUntil([&] { return !watcher->isAsking(); }));
        QApplication::processEvents();
    }

    QDateTime next() { return container.read(backupReminderProvider).state().next; }

    Container container;
    // Declared after the container because it is built on it.
    FrameFakes fakes{container};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(at(9, 10));
    std::shared_ptr<FakeWorkspaceBackups> backups = std::make_shared<FakeWorkspaceBackups>();
    std::unique_ptr<AppRouter> router;
    BackupReminderWatcher* watcher = nullptr;
};

TEST_F(BackupReminderWatcherTest, ADueReminderAsksAfterTheFirstFrameAndCreateOpensTheBackupTab)
{
    // Starts on another tab, so that the change to the backup tab is visible.
    container.read(settingsTabProvider).setState(SettingsTab::about);
    showShell();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_TRUE(message().endsWith(QStringLiteral("\n\nKopia nie została jeszcze utworzona.")));

    answer(QStringLiteral("reminderCreate"));
    // The tab is chosen once the postponed reminder is stored, which may come after the dialog has gone.
    EXPECT_TRUE(waitUntil([&] { return container.read(settingsTabProvider).state() == SettingsTab::backup; }));
    EXPECT_TRUE(waitUntil([&] { return router->location() == AppRoutes::settings; }));
    // Choosing to create also postpones: 10:00 plus five hours is 15:00.
    EXPECT_EQ(next(), at(9, 15));
}

// The question is short: with room in the window it shows whole, without a scroll bar; only a
// window too short for it scrolls it.
TEST_F(BackupReminderWatcherTest, TheQuestionShowsWholeWithoutAScrollBarWhereTheWindowHasRoom)
{
    // The heights compared below depend on the text metrics, so the program's own fonts and theme
    // are used in place of the system's.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    // With a known last backup the message includes its date line, as it does for a user who has
    // made one.
    backups->last = at(2, 18, 5);
    struct Case {
        QSize window;
        bool scrolls;
    };
    const Case cases[] = {{{400, 700}, false}, {{559, 700}, false}, {{560, 700}, false}, {{600, 700}, false},
        {{1000, 700}, false}, {{1280, 720}, false}, {{1920, 1080}, false}, {{1000, 220}, true}};
    for (const char* language : {"pl", "ru", "uk"}) {
        applyAppLocalizations(lookupAppLocalizations(QString::fromLatin1(language)));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << language << " at " << c.window.width() << "x" << c.window.height());
            fakes.backupReminder->nextAt = at(1, 0);
            showShell(c.window);
            ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
            QApplication::processEvents();
            ChoiceDialog* shown = dialog();
            auto* scroll = shown->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.scrolls)
                << "a dialog " << shown->height() << " px high over content of " << scroll->widget()->height();
            if (!c.scrolls) {
                // A hidden scroll bar alone does not prove that all is visible, since content can
                // also be cut off without one. The viewport must be at least as high as the
                // content.
                EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height()) << "the question is cut";
            }
            router.reset();
            // Widgets released with deleteLater() go away when this event is delivered. Sending it
            // here clears the old window's remains before the next size is built.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The language is shared by the whole process, so it is put back for whatever runs next.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
}

TEST_F(BackupReminderWatcherTest, EachAnswerMovesTheReminderOnWithoutLeavingThePage)
{
    showShell();
    // The short interval makes the watcher look at the clock again soon after a test has moved it.
    watcher->setInterval(std::chrono::milliseconds(10));
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    answer(QStringLiteral("reminderLater"));
    EXPECT_EQ(next(), at(9, 15));

    // Not before the five hours are up.
    clock->set(at(9, 14, 59));
    // An absence cannot be waited for, so 60 ms leave room for several checks at 10 ms, none of
    // which may ask at 14:59.
    QTest::qWait(60);
    EXPECT_EQ(dialog(), nullptr);

    // Exactly the postponed time counts as due, not just a moment after it.
    clock->set(at(9, 15));
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    answer(QStringLiteral("dialogCloseButton"));  // closing is "later"
    EXPECT_EQ(next(), at(9, 20));

    clock->set(at(9, 20));
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    answer(QStringLiteral("reminderSkip"));
    EXPECT_EQ(next(), at(16, 0));  // the Monday a week on
    EXPECT_EQ(router->location(), AppRoutes::dashboard);
    ASSERT_FALSE(fakes.backupReminder->saved.empty());
    // The last saved state must agree with the one in memory, or the skipped question would return
    // at the next start.
    EXPECT_EQ(fakes.backupReminder->saved.back().next, at(16, 0));
}

TEST_F(BackupReminderWatcherTest, NothingAsksWhileRemindersAreOffOrAnotherDialogIsOpen)
{
    fakes.backupReminder->enabled = false;
    showShell();
    watcher->setInterval(std::chrono::milliseconds(10));
    QTest::qWait(60);
    EXPECT_EQ(dialog(), nullptr);

    // On, but another dialog stands open: the reminder waits for it.
    auto* other = new ChoiceDialog(QStringLiteral("information"), QStringLiteral("Inna"), QString(), nullptr, {});
    QFuture<std::optional<bool>> open = showQuestionDialog<bool>(router->view(), other);
    // Turning reminders on computes a new time from now, which would not be due. A past time is
    // therefore put into the store after this call has finished, and the provider is made to read
    // it again.
    awaitFuture(container.read(backupReminderProvider).setEnabled(true));
    fakes.backupReminder->nextAt = at(1, 0);
    container.invalidate(backupReminderProvider);
    QTest::qWait(60);
    EXPECT_EQ(dialog(), nullptr);
    // The due reminder was put off, not dropped: it appears once the other dialog is gone, with no
    // further change to the clock.
    closeDialogWith(other, false);
    EXPECT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
}

TEST_F(BackupReminderWatcherTest, TheLastBackupLineFollowsWhatIsKnown)
{
    backups->last = QDateTime(QDate(2026, 3, 2), QTime(18, 5));
    showShell();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_TRUE(message().endsWith(QStringLiteral("\n\nOstatnia kopia: 2.03.2026 18:05"))) << message().toStdString();
    answer(QStringLiteral("reminderLater"));

    // Set up between the two questions, so the failure hits the read for the second one.
    backups->calls.failNext(QStringLiteral("lastBackupAt"), StorageFailure(QStringLiteral("unreadable")));
    // The first answer moved the reminder to 15:00, so 16:00 is past it.
    clock->set(at(9, 16));
    watcher->setInterval(std::chrono::milliseconds(10));
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    // When the time cannot be read, the message is the bare question. Saying that no backup exists
    // would claim something that is not known.
    EXPECT_EQ(message(), AppLocalizations::of().backupReminderMessage());
}

}  // namespace
