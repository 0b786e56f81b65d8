// Backups over the real stores in a temporary encrypted workspace, through the program's
// window: from the backup tab, from the start-up error page and from the reminder.
#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/workspace_info.h"
#include "app/zelbrin_one_app.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/dialog_host.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/settings/domain/settings_tab.h"
#include "features/setup/domain/workspace_setup.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_database_key_store.h"
#include "support/fake_file_dialogs.h"
#include "support/wait.h"
#include "core/widgets/widget_test_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString rightPassword = QStringLiteral("moje tajne haslo");

// The members are declared in dependency order: the folder and the key store exist before the
// workspaces that are built from them, and the window comes last, so it is the first to be
// destroyed. Only the key store and the file dialogs are fakes that a test steers directly; the
// backup itself is written to and read from disk.
class BackupEndToEnd : public testing::Test {
protected:
    BackupEndToEnd()
        : workspaces(std::make_shared<LocalWorkspaces>(folder.path(), keys, BackupKdfParameters{19456, 2}))
    {
        // The language has to be set before anything builds a widget, as the tests compare Polish
        // texts letter by letter.
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        preferences = awaitFuture(LocalPreferences::load(folder.path()));
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        // The start-up objects must be bound before the first read from the container;
        // createWorkspace() below already reads through it.
        bindStartupProviders(container, StartupObjects{workspaces, preferences, version,
                                            std::make_shared<RemoteAppUpdates>(version, latestUrlFor()), files});
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis Kowalski");
        profile.companyAddress = QStringLiteral("ul. Długa 12");
        // Waiting here means that every test body starts with a finished workspace whose company
        // name is known, which the restore test later expects to get back.
        awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
        // The copy goes to a second temporary directory, so it lies outside the workspace folder
        // that a restore writes over.
        backupPath = QDir(usb.path()).filePath(QStringLiteral("kopia.zelbrinbackup"));
    }

    // The window goes first because its pages use the stores. The close is then awaited, so that
    // the files are released before the temporary directories remove themselves.
    ~BackupEndToEnd() override
    {
        app.reset();
        awaitFuture(workspaces->close());
    }

    // The new window is built before the assignment drops the old one, so a test that starts more
    // than once resets app in between, as the reminder test does.
    void start(StartupState state)
    {
        app = std::make_unique<ZelbrinOneApp>(container, std::move(state));
        app->resize(1000, 760);
        app->show();
        // A field gets the keyboard focus only in an active window, and type() depends on that
        // focus.
        QApplication::setActiveWindow(app.get());
        QApplication::processEvents();
    }

    [[nodiscard]] QWidget* top() const { return DialogHost::of(app.get()).topDialog(); }

    template <class T = QWidget>
    [[nodiscard]] T* shown(const QString& name) const
    {
        return shownChild<T>(app.get(), name);
    }

    // Polls for the button, since the step before may still be working or a dialog may still be
    // opening. A failed ASSERT leaves just this helper, not the test that called it, so later
    // lines still run and may report follow-up failures.
    void click(const QString& name)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (button = shown<QAbstractButton>(name)) != nullptr; }, 20000))
            << name.toStdString();
        button->click();
        QApplication::processEvents();
    }

    // Empties the field before typing, so a second call replaces the text and does not add to it.
    // restoreThroughTheDialogs() relies on this when the right password follows the wrong one in
    // the same field.
    void type(const QString& name, const QString& text)
    {
        AppTextField* field = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (field = shown<AppTextField>(name)) != nullptr; })) << name.toStdString();
        field->input()->setFocus();
        field->input()->selectAll();
        QTest::keyClick(field->input(), Qt::Key_Backspace);
        QTest::keyClicks(field->input(), text);
    }

    // Compares the whole text of visible labels; a label that merely contains the text does not
    // count.
    [[nodiscard]] bool showsText(const QString& text) const
    {
        for (QLabel* label : app->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return true;
            }
        }
        return false;
    }

    // Gives an empty string when no such label is shown, so a comparison fails with a readable
    // message and no null pointer is used.
    [[nodiscard]] QString labelText(const char* name) const
    {
        auto* label = shown<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    void makeBackupFromTheTab()
    {
        // The tab is chosen before the route is opened, so that the settings page comes up with
        // the backup controls that the next click needs.
        container.read(settingsTabProvider).setState(SettingsTab::backup);
        ASSERT_TRUE(awaitFuture(app->router().go(AppRoutes::settings)));
        click(QStringLiteral("backupCreateButton"));
        type(QStringLiteral("backupPassword"), rightPassword);
        type(QStringLiteral("backupPasswordRepeat"), rightPassword);
        // The fake's answer must be in place before the primary button is clicked, as that click
        // leads to the choice of the file.
        files->answer = backupPath;
        click(QStringLiteral("backupPrimary"));
        // The message stands for a finished backup, so callers may read the file as soon as this
        // helper returns. The long limit leaves time for a real encrypted file to be written.
        ASSERT_TRUE(waitUntil([&] { return !snackBarText().isEmpty(); }, 30000));
        EXPECT_EQ(snackBarText(), QStringLiteral("Kopia została utworzona."));
    }

    // Chooses the file, gives a wrong and then the right password, and reads the message.
    void restoreThroughTheDialogs()
    {
        files->answer = backupPath;
        type(QStringLiteral("backupPassword"), QStringLiteral("zle haslo"));
        click(QStringLiteral("backupPrimary"));
        // A wrong password must leave the dialog open with an error at the field, otherwise the
        // second attempt below would have nothing to type into. The field is looked up again in
        // each poll and a missing one counts as "not yet".
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* field = shown<AppTextField>(QStringLiteral("backupPassword"));
                return field && field->errorText().has_value();
            },
            30000));
        type(QStringLiteral("backupPassword"), rightPassword);
        click(QStringLiteral("backupPrimary"));
        ASSERT_TRUE(waitUntil([&] { return shown<QAbstractButton>(QStringLiteral("messageOk")) != nullptr; }, 30000));
        EXPECT_EQ(app->restartCount(), 0) << "not before the message is read";
        EXPECT_TRUE(showsText(QStringLiteral("Dane zostały przywrócone z kopii.")));
        click(QStringLiteral("messageOk"));
        // The restart follows the click with a delay, so it is waited for. The count must be
        // exactly one: a second restart for the same restore would be an error.
        ASSERT_TRUE(waitUntil([&] { return app->restartCount() == 1; }, 10000));
    }

    // Empty stands for "no message on screen", whether there is no bar or a hidden one, so callers
    // can wait for the text to become non-empty.
    QString snackBarText() const
    {
        QWidget* bar = DialogHost::of(app.get()).snackBar();
        if (bar == nullptr || !bar->isVisible()) {
            return {};
        }
        return bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text();
    }

    QTemporaryDir folder;
    QTemporaryDir usb;
    // Shared with the workspaces, which lets a test take the key away behind their back.
    std::shared_ptr<FakeDatabaseKeyStore> keys = std::make_shared<FakeDatabaseKeyStore>();
    std::shared_ptr<LocalWorkspaces> workspaces;
    std::shared_ptr<LocalPreferences> preferences;
    std::shared_ptr<FakeFileDialogs> files = std::make_shared<FakeFileDialogs>();
    Container container;
    QString backupPath;
    std::unique_ptr<ZelbrinOneApp> app;
};

// The order carries the test: the backup holds the first company name, the name is changed
// afterwards, and the restore has to bring the first one back. Without the change in between, a
// restore that did nothing would pass too.
TEST_F(BackupEndToEnd, ABackupFromTheTabIsRestoredOverChangedDataAndTheProgramRestarts)
{
    start(WorkspaceReady{});
    makeBackupFromTheTab();
    QFile file(backupPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first eight bytes mark the file format, so a change of the format's mark has to be made
    // here as well.
    EXPECT_EQ(file.read(8), QByteArray("ZELBACK2"));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("backup-info.json"))));
    EXPECT_TRUE(labelText("backupLastBackup").startsWith(QStringLiteral("Ostatnia kopia: ")));
    const QDateTime next = container.read(backupReminderProvider).state().next;
    EXPECT_GT(next, QDateTime::currentDateTime());
    EXPECT_TRUE(labelText("backupNextReminder").startsWith(QStringLiteral("Następne przypomnienie: ")));

    WorkspaceProfile changed = awaitFuture(container.read(workspaceProfileRepositoryProvider).load());
    changed.companyName = QStringLiteral("Zmieniona Firma");
    awaitFuture(container.read(workspaceProfileRepositoryProvider).save(changed));

    click(QStringLiteral("backupRestoreButton"));
    click(QStringLiteral("deleteConfirm"));
    restoreThroughTheDialogs();
    // The name is checked twice: here in the window that came up after the restart, and below in
    // the stored profile, so neither a stale widget nor a stale store can pass.
    EXPECT_TRUE(waitUntil([&] {
        auto* info = shown<WorkspaceInfo>(QString());
        return info && info->accessibleName() == QStringLiteral("Auto Serwis Kowalski");
    }));
    EXPECT_EQ(awaitFuture(container.read(workspaceProfileRepositoryProvider).load()).companyName,
              QStringLiteral("Auto Serwis Kowalski"));
}

TEST_F(BackupEndToEnd, TheStartupErrorPageRestoresAWorkspaceWhoseKeyIsGone)
{
    // Made directly through the workspaces, since no window exists yet at this point.
    awaitFuture(workspaces->createBackup(backupPath, rightPassword));
    // The workspace is closed before the key is dropped, so that inspect() has to open it anew and
    // finds the key missing.
    awaitFuture(workspaces->close());
    keys->key.reset();
    const StartupState failed = awaitFuture(workspaces->inspect());
    ASSERT_TRUE(std::holds_alternative<StartupFailed>(failed));

    start(failed);
    EXPECT_EQ(app->router().location(), AppRoutes::startupError);
    // A cancelled choice leaves the page as it was.
    click(QStringLiteral("startupErrorRestore"));
    // No answer has been set so far, so the one recorded request was a cancelled one. This shows
    // that the button did ask, and did not just do nothing.
    EXPECT_EQ(files->openRequests.size(), 1);
    EXPECT_EQ(app->router().location(), AppRoutes::startupError);

    files->answer = backupPath;
    click(QStringLiteral("startupErrorRestore"));
    restoreThroughTheDialogs();
    EXPECT_NE(app->router().location(), AppRoutes::startupError);
    // Closing and inspecting again proves that the restored workspace opens from disk with the key
    // now in the store, not just that the running program still has it open.
    awaitFuture(workspaces->close());
    EXPECT_TRUE(std::holds_alternative<WorkspaceReady>(awaitFuture(workspaces->inspect())));
}

TEST_F(BackupEndToEnd, ADueReminderAsksAfterTheFirstFrameAndEachAnswerMovesItOn)
{
    struct Case {
        const char* answer;
        bool later;  // five hours on; otherwise the schedule's next day
        QString location;
    };
    // Creating also postpones the reminder: if the user opens the tab but makes no backup, the
    // question comes back after five hours.
    const Case cases[] = {
        {"reminderCreate", true, AppRoutes::settings},
        {"reminderSkip", false, AppRoutes::dashboard},
        {"dialogCloseButton", true, AppRoutes::dashboard},
    };
    for (const Case& c : cases) {
        const QDateTime before = QDateTime::currentDateTime();
        // A time three days back makes the reminder due. It is written to the preferences first
        // and the provider is invalidated after that, so the next read picks up the stored state
        // and not the answer of the previous case.
        awaitFuture(preferences->saveBackupReminder(
            BackupReminderState{true, BackupReminderSchedule::everyFriday, before.addDays(-3)}));
        container.invalidate(backupReminderProvider);
        // Set to another tab, so that finding the backup tab afterwards can only be the work of
        // the answer.
        container.read(settingsTabProvider).setState(SettingsTab::company);
        start(WorkspaceReady{});
        ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("backupReminderDialog")) != nullptr; }))
            << c.answer;
        auto* message = shown<QLabel>(QStringLiteral("choiceDialogMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().endsWith(QStringLiteral("Kopia nie została jeszcze utworzona."))) << c.answer;

        click(QString::fromLatin1(c.answer));
        ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("backupReminderDialog")) == nullptr; }));
        const QDateTime next = container.read(backupReminderProvider).state().next;
        if (c.later) {
            // The moment of the click is not known exactly, so it is bounded from both sides. With
            // before at 10:00:00 and the check at 10:00:03, the next time must lie from 15:00:00
            // to 15:00:03.
            EXPECT_GE(next, before.addSecs(18000)) << c.answer;
            EXPECT_LE(next, QDateTime::currentDateTime().addSecs(18000)) << c.answer;
        } else {
            // Exact equality is possible here because the schedule gives the start of a day, which
            // does not depend on the seconds the dialog stood open.
            EXPECT_EQ(next, nextBackupReminder(BackupReminderSchedule::everyFriday, before)) << c.answer;
        }
        // The state in memory changes before the write is known to be done, so the stored value is
        // waited for.
        EXPECT_TRUE(waitUntil([&] { return preferences->backupReminderNextAt() == next; })) << c.answer;
        EXPECT_TRUE(waitUntil([&] { return app->router().location() == c.location; })) << c.answer;
        if (c.location == AppRoutes::settings) {
            EXPECT_EQ(container.read(settingsTabProvider).state(), SettingsTab::backup);
            // Shown with its hours: not a day's start.
            EXPECT_TRUE(waitUntil([&] { return labelText("backupNextReminder").contains(QLatin1Char(':')); }));
            EXPECT_TRUE(labelText("backupNextReminder").endsWith(next.toString(QStringLiteral("HH:mm"))));
        }
        // The old window must be gone before the next case stores a due reminder, or its watcher
        // could ask as well.
        app.reset();
    }
}

}  // namespace
