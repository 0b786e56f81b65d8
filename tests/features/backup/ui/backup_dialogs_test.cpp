/*
 * Drives the dialogs for creating and restoring a backup through their real fields and buttons,
 * with Polish texts and fakes for the file picker, the backups and the clock. Showing a dialog
 * returns a future while the dialog stays open, so a test types, clicks and checks first and
 * awaits the future last. Widgets are looked up by name among the window's visible children at
 * each use. The fake backups can fail the next call or hold calls until released, which lets a
 * test look at a dialog while its work runs.
 */
#include "features/backup/ui/backup_dialogs.h"

#include "core/app_failure.h"
#include "core/clock.h"
#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/form_dialog_frame.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/setup/domain/app_restart.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_backups.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/wait.h"
#include "core/widgets/widget_test_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BackupDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected messages are Polish, so the language is set before a dialog is made.
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        container.bind<BackupFilePicker>(backupFilePickerProvider, picker);
        container.bind<WorkspaceBackups>(workspaceBackupsProvider, backups);
        container.bind<Clock>(clockProvider, clock);
        window = shownWindow({1000, 700});
    }

    // Null when no visible child has the name, so a test has to wait for a dialog that opens
    // later. For a banner, null means that none is shown.
    AppTextField* field(const char* name) const { return shownChild<AppTextField>(window.get(), QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return shownChild<QPushButton>(window.get(), QString::fromLatin1(name)); }
    ErrorBanner* banner(const char* name) const { return shownChild<ErrorBanner>(window.get(), QString::fromLatin1(name)); }
    FormDialogFrame* frame() const { return shownChild<FormDialogFrame>(window.get()); }

    // Replaces what the field holds: the selected text gives way to the first key. Real key events
    // are sent, so the dialog reacts as it does to a user.
    void type(const char* name, const QString& text)
    {
        QLineEdit* input = field(name)->input();
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
    }

    Container container;
    // Takes the container by its constructor, so it has to be declared after it.
    FrameFakes fakes{container};
    std::shared_ptr<FakeBackupFilePicker> picker = std::make_shared<FakeBackupFilePicker>();
    std::shared_ptr<FakeWorkspaceBackups> backups = std::make_shared<FakeWorkspaceBackups>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2027, 2, 3), QTime(9, 5)));
    // Declared last and so destroyed first, which takes the dialogs down while the container and
    // the fakes still exist.
    std::unique_ptr<QWidget> window;
};

TEST_F(BackupDialogsTest, CreateChecksBothPasswordsBeforeAskingForAPlace)
{
    struct Case {
        QString password, repeat;
        // Null where no error is expected.
        const char* passwordError;
        const char* repeatError;
    };
    // Seven characters are one too few. The other two pairs differ only in a capital letter or a
    // space at the end, so the comparison must be exact.
    const Case cases[] = {
        {QStringLiteral("1234567"), QStringLiteral("1234567"), "Minimalna długość hasła, liczba znaków: 8.", nullptr},
        {QStringLiteral("Sekretne1"), QStringLiteral("sekretne1"), nullptr, "Hasła nie są takie same."},
        {QStringLiteral("Sekretne1"), QStringLiteral("Sekretne1 "), nullptr, "Hasła nie są takie same."},
    };
    // One dialog serves all cases, as a failed check leaves it open. Each round therefore also
    // shows that the error of the round before has gone.
    QFuture<bool> shown = showCreateBackupDialog(window.get(), container);
    for (const Case& c : cases) {
        type("backupPassword", c.password);
        type("backupPasswordRepeat", c.repeat);
        button("backupPrimary")->click();
        EXPECT_EQ(field("backupPassword")->errorText().value_or(QString()), QString::fromUtf8(c.passwordError ? c.passwordError : ""));
        EXPECT_EQ(field("backupPasswordRepeat")->errorText().value_or(QString()), QString::fromUtf8(c.repeatError ? c.repeatError : ""));
    }
    // No failed check got as far as asking for a file.
    EXPECT_TRUE(picker->suggestedNames.isEmpty());

    // Exactly eight characters, spaces kept as typed.
    picker->saveAnswer = QStringLiteral("/media/usb/kopia.zelbrinbackup");
    // Six letters and digits with a space on either side make eight; trimmed, the password would
    // be too short.
    type("backupPassword", QStringLiteral(" haslo1 "));
    type("backupPasswordRepeat", QStringLiteral(" haslo1 "));
    // Return in the second field does the same as the primary button.
    QTest::keyClick(field("backupPasswordRepeat")->input(), Qt::Key_Return);
    EXPECT_TRUE(awaitFuture(shown));
    // The date and time in the name are the fake clock's: February 3, 2027 at 9:05 gives
    // 2027-02-03-0905.
    EXPECT_EQ(picker->suggestedNames, QStringList{QStringLiteral("zelbrin-one-2027-02-03-0905.zelbrinbackup")});
    EXPECT_EQ(backups->passwords, QStringList{QStringLiteral(" haslo1 ")});
}

TEST_F(BackupDialogsTest, CreateKeepsThePasswordsThroughACancelAndAFailure)
{
    QFuture<bool> shown = showCreateBackupDialog(window.get(), container);
    type("backupPassword", QStringLiteral("Sekretne1"));
    type("backupPasswordRepeat", QStringLiteral("Sekretne1"));
    button("backupPrimary")->click();  // the place is not chosen
    QApplication::processEvents();
    // Giving no file ends the attempt but not the dialog, and it is not shown as a failure.
    EXPECT_FALSE(shown.isFinished());
    EXPECT_EQ(banner("backupCreateFailed"), nullptr);
    EXPECT_TRUE(button("backupPrimary")->isEnabled());
    EXPECT_EQ(field("backupPasswordRepeat")->text(), QStringLiteral("Sekretne1"));

    picker->saveAnswer = QStringLiteral("/full/disk.zelbrinbackup");
    // Fails one call only, so the next attempt can succeed.
    backups->calls.failNext(QStringLiteral("createBackup"), StorageFailure(QStringLiteral("no space")));
    button("backupPrimary")->click();
    ASSERT_TRUE(waitUntil([&] { return banner("backupCreateFailed") != nullptr; }));

    // Again: a new place is asked for; while it runs nothing can be pressed.
    backups->calls.hold();
    button("backupPrimary")->click();
    QApplication::processEvents();
    // Asked once for the cancelled attempt, once for the failed one and once now.
    EXPECT_EQ(picker->suggestedNames.size(), 3);
    // The old failure disappears as soon as a new attempt starts.
    EXPECT_EQ(banner("backupCreateFailed"), nullptr);
    EXPECT_FALSE(button("backupPrimary")->isEnabled());
    EXPECT_FALSE(button("backupCancel")->isEnabled());
    EXPECT_FALSE(frame()->closeButton()->isEnabled());
    // Disabled buttons alone don't stop the Return key. The count stays at two, the failed call
    // and the held one, as the cancelled attempt never reached the backups.
    QTest::keyClick(field("backupPasswordRepeat")->input(), Qt::Key_Return);
    EXPECT_EQ(backups->calls.count(QStringLiteral("createBackup")), 2);
    backups->calls.releaseAll();
    EXPECT_TRUE(awaitFuture(shown));
}

TEST_F(BackupDialogsTest, RestoreTellsEachFailureByItsClass)
{
    QFuture<bool> shown = showRestoreBackupDialog(window.get(), container, QStringLiteral("/kopia.zelbrinbackup"));
    // An empty password is refused in the dialog, before any restore is tried.
    button("backupPrimary")->click();
    EXPECT_EQ(field("backupPassword")->errorText(), QStringLiteral("To pole jest wymagane."));
    EXPECT_EQ(backups->calls.count(QStringLiteral("restoreBackup")), 0);

    struct Case {
        // Run just before its own attempt, so only one failure is waiting at a time.
        std::function<void()> fail;
        const char* fieldError;
        const char* bannerText;
    };
    // The functions below capture this by reference, so it has to outlive them.
    const QString call = QStringLiteral("restoreBackup");
    const std::vector<Case> cases{
        {[&] { backups->calls.failNext(call, WrongPasswordFailure(QStringLiteral("x"))); },
         "Nieprawidłowe hasło lub uszkodzony plik kopii.", nullptr},
        {[&] { backups->calls.failNext(call, InvalidBackupFailure(QStringLiteral("x"))); }, nullptr,
         "Ten plik nie jest kopią aplikacji lub jest uszkodzony. Obecne dane nie zostały zmienione."},
        {[&] { backups->calls.failNext(call, NewerBackupFailure(QStringLiteral("x"))); }, nullptr,
         "Ta kopia pochodzi z nowszej wersji aplikacji. Zaktualizuj aplikację i spróbuj ponownie. Obecne dane nie zostały zmienione."},
        {[&] { backups->calls.failNext(call, StorageFailure(QStringLiteral("x"))); }, nullptr,
         "Nie udało się przywrócić kopii. Obecne dane nie zostały zmienione."},
    };
    type("backupPassword", QStringLiteral("   "));  // only spaces is tried
    // The password is typed once and stays in the field through all four failures. Each failure
    // shows either at the field or in the banner, and the other place must be empty again.
    for (const Case& c : cases) {
        c.fail();
        button("backupPrimary")->click();
        QApplication::processEvents();
        EXPECT_EQ(field("backupPassword")->errorText().value_or(QString()), QString::fromUtf8(c.fieldError ? c.fieldError : ""));
        ErrorBanner* shownBanner = banner("backupRestoreFailed");
        ASSERT_EQ(shownBanner != nullptr, c.bannerText != nullptr) << c.bannerText;
        if (shownBanner != nullptr) {
            EXPECT_EQ(shownBanner->message(), QString::fromUtf8(c.bannerText));
        }
    }
    // The spaces reach the backups as typed, not trimmed away.
    EXPECT_EQ(backups->passwords.first(), QStringLiteral("   "));

    // A wrong password's error goes at the first keystroke.
    backups->calls.failNext(call, WrongPasswordFailure(QStringLiteral("x")));
    button("backupPrimary")->click();
    QApplication::processEvents();
    ASSERT_TRUE(field("backupPassword")->errorText().has_value());
    // One key is enough; the error doesn't wait for another attempt.
    QTest::keyClick(field("backupPassword")->input(), Qt::Key_A);
    EXPECT_FALSE(field("backupPassword")->errorText().has_value());

    // Cancelling ends the future with false.
    button("backupCancel")->click();
    EXPECT_FALSE(awaitFuture(shown));
}

TEST_F(BackupDialogsTest, PickAndRestoreEndsInARestartEvenWhenThePlaceIsGone)
{
    // Connected before the first flow, so no restart is missed.
    QSignalSpy restarts(&container.read(appRestartProvider), &AppRestart::changed);
    // A cancelled file dialog ends at once.
    awaitFuture(pickAndRestoreBackup(window.get(), container));
    EXPECT_EQ(restarts.count(), 0);

    picker->openAnswer = QStringLiteral("/kopia.zelbrinbackup");
    QFuture<void> closedFlow = pickAndRestoreBackup(window.get(), container);
    // The dialog opens only after the picker has answered, so it may not be there when the call
    // returns.
    ASSERT_TRUE(waitUntil([&] { return button("backupCancel") != nullptr; }));
    button("backupCancel")->click();
    awaitFuture(closedFlow);
    EXPECT_EQ(restarts.count(), 0);

    // Owned by the test, so that it can be deleted in the middle of a restore.
    auto place = std::make_unique<QWidget>(window.get());
    place->show();
    // Holds the restore back, so it can't finish before the place is deleted.
    backups->calls.hold();
    QFuture<void> flow = pickAndRestoreBackup(place.get(), container);
    ASSERT_TRUE(waitUntil([&] { return field("backupPassword") != nullptr; }));
    // Five characters are accepted here; the minimum of eight applies when a backup is created.
    type("backupPassword", QStringLiteral("haslo"));
    button("backupPrimary")->click();
    // Takes away the widget the flow was started from while its restore is still running.
    place.reset();
    backups->calls.releaseAll();
    awaitFuture(flow);
    // The restore went through, so the restart must follow, exactly once, although nothing is left
    // to show it in.
    EXPECT_EQ(restarts.count(), 1);
}

}  // namespace
