// The wizard as a new user meets it, over the real workspace and preference stores in a
// temporary folder.
#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/zelbrin_one_app.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/qt_file_dialogs.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/profile/ui/workspace_profile_fields.h"
#include "features/settings/ui/switch_line.h"
#include "features/setup/ui/first_run_wizard.h"
#include "features/setup/ui/settings_step.h"
#include "features/setup/ui/wizard_frame.h"
#include "features/setup/ui/workspace_step.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_backups.h"
#include "support/fake_clock.h"
#include "support/test_data.h"
#include "support/fake_database_key_store.h"
#include "support/update_fakes.h"
#include "support/wait.h"
#include "support/workspace_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing workspace.json fails the
// contains check below instead of stopping the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the whole app around a temporary folder and drives it through its widgets. The workspaces
// and preferences are real, while the key store, updates and clock are fakes, so the tests can
// read the files on disk and still control keys and time. SetUp must finish before the helpers are
// used, because they all go through the wizard found there.
class FirstRunEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texts are shared by the whole process, so each test starts from Polish whatever
        // language an earlier one chose.
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        support = folder.path();
        workspaces = std::make_shared<LocalWorkspaces>(support, keys, BackupKdfParameters{19456, 2});
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(support)), version,
                                                       std::make_shared<RemoteAppUpdates>(version, latestUrlFor()),
                                                       std::make_shared<QtFileDialogs>()});
        updates->answerEveryFetchWith(version);
        // Bound after the startup providers, so that the fakes take the place of the real update
        // source and clock, and before the app is built, so that it sees them from the start.
        container.bind<AppUpdates>(appUpdatesProvider, updates);
        container.bind<Clock>(backupReminderClockProvider, clock);
        // NeedsSetup puts the app into the wizard instead of a workspace.
        app = std::make_unique<ZelbrinOneApp>(container, NeedsSetup{});
        app->resize(1000, 760);
        app->show();
        // Lets the show and layout events run, so that later clicks meet widgets with their final
        // size.
        QApplication::processEvents();
        wizard = app->findChild<FirstRunWizard*>();
        ASSERT_NE(wizard, nullptr);
    }

    void TearDown() override
    {
        // The app goes first, so no widget is left to react when the texts are switched back. The
        // wizard pointer must not be used after this.
        app.reset();
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
    }

    [[nodiscard]] QWidget* body() const { return wizard->frame()->body(); }
    [[nodiscard]] WizardStep step() const { return wizard->flow().step(); }
    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        // The point is 10 pixels from the left edge at half the height, so a widget 40 pixels high
        // is clicked at (10, 20). The left end is hit even when a line or check box is stretched
        // far wider than its content.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
        QApplication::processEvents();
    }
    // Searches only the current step's body, which is fetched again for each click because every
    // step brings its own widget.
    void clickNamed(const QString& name) { click(body()->findChild<QAbstractButton*>(name)); }
    void clickMain() { click(wizard->frame()->mainButton()); }

    // Українська, a fresh start and the profile: on the settings step.
    void reachSettings()
    {
        clickNamed(QStringLiteral("wizardLanguage-uk"));
        clickMain();
        // Leaving the language step is waited for, whereas the moves to the workspace and settings
        // steps are checked directly after the click.
        ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
        clickNamed(QStringLiteral("wizardStartFresh"));
        clickMain();
        auto* workspace = qobject_cast<WorkspaceStep*>(body());
        ASSERT_NE(workspace, nullptr);
        // The spaces are deliberate: the stored name is later expected to be "Jan", so this also
        // covers trimming.
        workspace->fields()->userName()->setText(QStringLiteral(" Jan "));
        workspace->fields()->companyName()->setText(QStringLiteral("Auto Serwis"));
        workspace->fields()->address()->setText(QStringLiteral("Długa 1"));
        clickMain();
        ASSERT_EQ(step(), WizardStep::settings);
    }

    [[nodiscard]] QStringList workspaceFolders() const
    {
        // A workspaces folder that does not exist gives an empty list, so the same call also
        // serves the checks that nothing was created.
        return QDir(QDir(support).filePath(QStringLiteral("workspaces")))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Declared first and therefore destroyed last: the folder is removed only after the container
    // and the workspaces that use its files are gone.
    QTemporaryDir folder;
    QString support;
    std::shared_ptr<FakeDatabaseKeyStore> keys = std::make_shared<FakeDatabaseKeyStore>();
    std::shared_ptr<LocalWorkspaces> workspaces;
    std::shared_ptr<FakeAppUpdates> updates = std::make_shared<FakeAppUpdates>();
    // A Wednesday.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    Container container;
    std::unique_ptr<ZelbrinOneApp> app;
    // Not owned here. It belongs to the app's widget tree and lives only as long as the app.
    FirstRunWizard* wizard = nullptr;
};

// Makes a choice in each part of the settings step, finishes the wizard, and then checks the
// result from outside: the files on disk, the repositories and a new inspection of the workspace.
TEST_F(FirstRunEndToEndTest, ANewUserEndsOnTheDashboardWithEverythingStored)
{
    reachSettings();
    auto* settings = qobject_cast<SettingsStep*>(body());
    ASSERT_NE(settings, nullptr);
    click(settings->statusesLine());
    click(settings->amounts()->segments().at(1));
    QComboBox* schedule = settings->scheduleField()->input();
    // Monday, then Friday, as the keyboard chooses.
    QTest::keyClick(schedule, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(settings->choices().schedule, BackupReminderSchedule::everyFriday);
    // Clicked only when it is off, because a click on a box that is already on would clear it. The
    // choice ends up on from either starting state.
    if (!settings->autoCheckBox()->isChecked()) {
        click(settings->autoCheckBox());
    }
    // The Ukrainian text shows that the language picked in the first step has reached the wizard,
    // which began in Polish.
    ASSERT_EQ(wizard->frame()->mainButton()->text(), QStringLiteral("Створити"));
    clickMain();
    // The wait is given a larger limit because a real encrypted workspace is being created on
    // disk.
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::done; }, 20000));
    // The banner is part of the done step even when there is no error, so its visibility is
    // checked and not its existence.
    EXPECT_FALSE(body()->findChild<ErrorBanner*>(QStringLiteral("wizardDoneSettingsError"))->isVisible());
    ASSERT_EQ(wizard->frame()->mainButton()->text(), QStringLiteral("Почати роботу"));
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return app->router().location() == AppRoutes::dashboard; }));

    // One workspace, named by workspace.json, encrypted with the stored key.
    const QStringList folders = workspaceFolders();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(readFile(QDir(support).filePath(QStringLiteral("workspace.json"))).contains(folders.first().toUtf8()));
    const QString database = QDir(support).filePath(QStringLiteral("workspaces/%1/data.sqlite").arg(folders.first()));
    // An unencrypted SQLite database begins with exactly this text. Its absence, together with
    // rows that can be read using the stored key, shows that the file is encrypted with that key.
    EXPECT_FALSE(readFile(database).startsWith("SQLite format 3"));
    ASSERT_TRUE(keys->key.has_value());
    const QStringList rows = rowsOfFile(database, *keys->key);
    EXPECT_FALSE(rows.isEmpty());

    const WorkspaceProfile profile = awaitFuture(container.read(workspaceProfileRepositoryProvider).load());
    EXPECT_EQ(profile.userName, QStringLiteral("Jan"));
    EXPECT_EQ(profile.companyName, QStringLiteral("Auto Serwis"));
    EXPECT_EQ(profile.companyAddress, QStringLiteral("Długa 1"));
    // Nothing in the wizard asked for these two values, so they are the profile's defaults: 2300
    // basis points are 23 percent, and the document language stays Polish although the interface
    // is Ukrainian.
    EXPECT_EQ(profile.vatBasisPoints, 2300);
    EXPECT_EQ(profile.documentLanguage, QStringLiteral("pl"));
    EXPECT_EQ(awaitFuture(container.read(workspaceSettingsRepositoryProvider).load()),
              (WorkspaceSettings{true, AmountBasis::gross}));

    // Reads the file itself and not the preference objects, so values held only in memory would
    // not pass.
    const QJsonObject preferences =
        QJsonDocument::fromJson(readFile(QDir(support).filePath(QStringLiteral("preferences.json")))).object();
    EXPECT_EQ(preferences.value(QStringLiteral("language")).toString(), QStringLiteral("uk"));
    EXPECT_TRUE(preferences.value(QStringLiteral("backupReminderEnabled")).toBool());
    EXPECT_EQ(preferences.value(QStringLiteral("backupReminderSchedule")).toString(), QStringLiteral("everyFriday"));
    // Parsed back into a date and time before comparing, so the check does not depend on the exact
    // text form. Friday 6 March is the first Friday after the clock's Wednesday.
    EXPECT_EQ(QDateTime::fromString(preferences.value(QStringLiteral("backupReminderNextAt")).toString(), Qt::ISODate),
              QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    EXPECT_TRUE(preferences.value(QStringLiteral("updateAutoCheck")).toBool());

    EXPECT_TRUE(std::holds_alternative<WorkspaceReady>(awaitFuture(workspaces->inspect())));
}

TEST_F(FirstRunEndToEndTest, AnUnavailableKeyStoreLeavesNothingAndARetryWorks)
{
    reachSettings();
    // Switched on only now, so the failure strikes when the workspace is created and the earlier
    // steps run normally.
    keys->failing = true;
    clickMain();
    // The banner is already in the step while hidden, so it can be looked up once and then watched
    // until it appears.
    auto* banner = body()->findChild<ErrorBanner*>(QStringLiteral("wizardCreateError"));
    ASSERT_TRUE(waitUntil([&] { return banner->isVisible(); }, 20000));
    EXPECT_EQ(banner->message(),
              QStringLiteral("Не вдалося зберегти дані. Перевірте вільне місце на диску та спробуйте ще раз."));
    // Neither the file that names the workspace nor a half-made folder may remain, otherwise a
    // later start could find a workspace that was never completed.
    EXPECT_FALSE(QFile::exists(QDir(support).filePath(QStringLiteral("workspace.json"))));
    EXPECT_TRUE(workspaceFolders().isEmpty());
    EXPECT_TRUE(wizard->frame()->mainButton()->isEnabled());

    // The retry starts from the same step with the profile already entered. Exactly one folder
    // afterwards shows that the failed attempt did not add one of its own.
    keys->failing = false;
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::done; }, 20000));
    EXPECT_EQ(workspaceFolders().size(), 1);
}

// A backup made on another computer: its own folder and key store.
QString backupOfAnotherComputer(const QString& folder, const QString& password)
{
    // The separate key store gives this workspace a key the test's own store does not have, so the
    // restore has to work from the backup file and its password alone.
    LocalWorkspaces other(QDir(folder).filePath(QStringLiteral("support")), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{19456, 2});
    WorkspaceProfile profile;
    profile.userName = QStringLiteral("Anna");
    profile.companyName = QStringLiteral("Serwis Drugi");
    profile.companyAddress = QStringLiteral("Krótka 2");
    awaitFuture(other.createWorkspace(profile));
    const QString file = QDir(folder).filePath(QStringLiteral("kopia.zelbrinbackup"));
    awaitFuture(other.createBackup(file, password));
    // Closed before the path is returned, so the database is no longer in use. The backup lies
    // inside the given folder, which the caller has to keep until the restore is over.
    awaitFuture(other.close());
    return file;
}

// Goes through the restore path with a wrong password first and the right one second, in the same
// dialog, and follows it through the app's restart.
TEST_F(FirstRunEndToEndTest, ARestoreAsksForThePasswordAndRestartsIntoTheRestoredData)
{
    // Lives until the end of the test, because the backup file is inside it and is read again on
    // the second attempt.
    QTemporaryDir otherComputer;
    auto picker = std::make_shared<FakeBackupFilePicker>();
    picker->openAnswer = backupOfAnotherComputer(otherComputer.path(), QStringLiteral("Zażółć gęślą jaźń"));
    // Answers with the prepared path where a file dialog would otherwise wait for a user, so it
    // has to be bound before the restore is started.
    container.bind<BackupFilePicker>(backupFilePickerProvider, picker);
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    clickNamed(QStringLiteral("wizardStartRestore"));
    clickMain();
    ASSERT_TRUE(wizard->flow().restoring());
    // While restoring, the flow refuses to go back, and the frame matches that by hiding the
    // button.
    EXPECT_FALSE(wizard->frame()->backButton()->isVisible());

    // Both lookups search again on each call, so no pointer is kept across changes to the dialog,
    // and a null result can be waited on until the dialog opens.
    auto field = [&] { return app->findChild<AppTextField*>(QStringLiteral("backupPassword")); };
    auto primary = [&] { return app->findChild<QPushButton*>(QStringLiteral("backupPrimary")); };
    ASSERT_TRUE(waitUntil([&] { return field() != nullptr; }));
    field()->setText(QStringLiteral("niewłaściwe"));
    primary()->click();
    ASSERT_TRUE(waitUntil([&] { return field()->errorText().has_value(); }, 30000));
    EXPECT_EQ(field()->errorText(), AppLocalizations::of(app.get()).backupWrongPassword());
    // A wrong password leaves the wizard on the start step and creates no workspace folder, so
    // another try begins from the same state.
    EXPECT_EQ(step(), WizardStep::start);
    EXPECT_TRUE(workspaceFolders().isEmpty());

    field()->setText(QStringLiteral("Zażółć gęślą jaźń"));
    primary()->click();
    ASSERT_TRUE(waitUntil([&] { return app->findChild<QPushButton*>(QStringLiteral("messageOk")) != nullptr; }, 30000));
    app->findChild<QPushButton*>(QStringLiteral("messageOk"))->click();
    // The restored data is read only after the restart has been counted, since the restart is what
    // brings the app onto the new workspace.
    ASSERT_TRUE(waitUntil([&] { return app->restartCount() == 1; }));
    EXPECT_EQ(app->router().location(), AppRoutes::dashboard);
    // The company name comes from the other computer's profile, which proves that the backup's
    // data is in use and not a newly created workspace.
    EXPECT_EQ(awaitFuture(container.read(workspaceProfileRepositoryProvider).load()).companyName,
              QStringLiteral("Serwis Drugi"));
    EXPECT_TRUE(std::holds_alternative<WorkspaceReady>(awaitFuture(workspaces->inspect())));
}

}  // namespace
