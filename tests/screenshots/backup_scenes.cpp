// Scenes of backups: the create and restore dialogs, the reminder, the settings' backup tab,
// the restore question and the message after a restore.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/app_failure.h"
#include "core/clock.h"
#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/backup/ui/backup_dialogs.h"
#include "features/settings/domain/settings_tab.h"
#include "l10n/app_localizations.h"
#include "support/fake_backups.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A fixed moment keeps the dates in the pictures the same on every day they are taken. The other
// dates of the scene are set around it.
const QDateTime sceneNow(QDate(2026, 3, 9), QTime(10, 0));

// The program's window over fakes, held for as long as the scene is shown.
class BackupScene final : public QWidget {
public:
    // The fakes and the bindings are in place before the router is created from the container, so
    // the pages find them from the start.
    BackupScene(const QString& location, bool reminderDue) : fakes_(container_)
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski & Syn"));
        // A due reminder lies seven days before the scene's time, on 2 March at 10:00. Otherwise
        // it falls on 16 March, still a week ahead.
        fakes_.backupReminder->nextAt = reminderDue ? sceneNow.addDays(-7) : QDateTime(QDate(2026, 3, 16), QTime(0, 0));
        backups_->last = QDateTime(QDate(2026, 3, 2), QTime(18, 5));
        container_.bind<Clock>(clockProvider, clock_);
        container_.bind<Clock>(backupReminderClockProvider, clock_);
        container_.bind<WorkspaceBackups>(workspaceBackupsProvider, backups_);
        container_.bind<BackupFilePicker>(backupFilePickerProvider, picker_);
        // Chosen in advance, so that the settings page opens on the backup tab without a click.
        container_.read(settingsTabProvider).setState(SettingsTab::backup);
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        static_cast<void>(router_->go(location));
    }
    // The router goes first, while the container and the fakes it works with still exist.
    ~BackupScene() override { router_.reset(); }

    Container& container() { return container_; }
    FakeWorkspaceBackups& backups() { return *backups_; }
    FakeBackupReminderPreference& reminder() { return *fakes_.backupReminder; }

private:
    // Must stay above fakes_, which is constructed from it and has to be destroyed before it.
    Container container_;
    FrameFakes fakes_;
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>(sceneNow);
    std::shared_ptr<FakeWorkspaceBackups> backups_ = std::make_shared<FakeWorkspaceBackups>();
    std::shared_ptr<FakeBackupFilePicker> picker_ = std::make_shared<FakeBackupFilePicker>();
    std::unique_ptr<AppRouter> router_;
};

// The condition never holds, so the wait uses its full limit, which gives the window time to
// finish layout and painting.
void settle()
{
    waitUntil([] { return false; }, 120);
}

// The search starts at the top window, so it also reaches dialogs that are children of it. Hidden
// widgets of the same name are passed over; null means that none is visible.
template <class T>
T* shown(QWidget* scene, const char* name)
{
    for (T* child : scene->window()->findChildren<T*>(QString::fromLatin1(name))) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

// Sends real key presses to the inner input, so the field reacts as it does to a user. A field
// that is not shown is skipped without an error.
void type(QWidget* scene, const char* field, const QString& text)
{
    if (auto* found = shown<AppTextField>(scene, field)) {
        found->input()->setFocus();
        QTest::keyClicks(found->input(), text);
    }
}

void click(QWidget* scene, const char* button)
{
    if (auto* found = shown<QAbstractButton>(scene, button)) {
        found->click();
    }
}

// The lambdas run long after this function has returned, so they capture their values by copy.
// `then` acts on a window that has settled, and a second settle lets its effect appear before the
// picture is taken.
ScreenshotScene scene(const QString& name, QSize size, const QString& location, bool reminderDue,
    std::function<void(BackupScene*)> then = {})
{
    return ScreenshotScene{.name = name,
        .size = size,
        .build = [location, reminderDue](const ScreenshotContext&) -> QWidget* {
            return new BackupScene(location, reminderDue);
        },
        .afterShow = [then](QWidget* widget) {
            settle();
            if (then) {
                // The cast holds because the widget comes from this scene's own build function.
                then(static_cast<BackupScene*>(widget));
                settle();
            }
        },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}};
}

// Fills in the same password twice and leaves the dialog open without confirming it. The dialog
// has to be on screen before its fields can be found, hence the settle in between.
void openCreate(BackupScene* scene)
{
    static_cast<void>(showCreateBackupDialog(scene, scene->container()));
    settle();
    type(scene, "backupPassword", QStringLiteral("Sekretne1"));
    type(scene, "backupPasswordRepeat", QStringLiteral("Sekretne1"));
}

// F is the failure that the restore ends with; it must be constructible from a QString.
template <class F>
void failRestore(BackupScene* scene)
{
    static_cast<void>(showRestoreBackupDialog(scene, scene->container(), QStringLiteral("/media/usb/kopia.zelbrinbackup")));
    settle();
    type(scene, "backupPassword", QStringLiteral("haslo1234"));
    // Set up before the click, because the click starts the restore that has to fail.
    scene->backups().calls.failNext(QStringLiteral("restoreBackup"), F(QStringLiteral("x")));
    click(scene, "backupPrimary");
}

std::vector<ScreenshotScene> backupScenes()
{
    const QString settings = QStringLiteral("/settings");
    const QString dashboard = QStringLiteral("/dashboard");
    std::vector<ScreenshotScene> scenes;
    scenes.push_back(scene(QStringLiteral("backup_create_1000"), {1000, 700}, settings, false, openCreate));
    scenes.push_back(scene(QStringLiteral("backup_create_400"), {400, 700}, settings, false, openCreate));
    scenes.push_back(scene(QStringLiteral("backup_restore_wrong_password_1000"), {1000, 700}, settings, false,
        [](BackupScene* s) { failRestore<WrongPasswordFailure>(s); }));
    scenes.push_back(scene(QStringLiteral("backup_restore_newer_1000"), {1000, 700}, settings, false,
        [](BackupScene* s) { failRestore<NewerBackupFailure>(s); }));
    // Two widths one pixel apart, so a change of layout between them shows up as a difference
    // between the pictures. These are the only scenes with a due reminder.
    for (const int width : {560, 559}) {
        scenes.push_back(scene(QStringLiteral("backup_reminder_%1").arg(width), {width, 700}, dashboard, true));
    }
    for (const int width : {1000, 700}) {
        scenes.push_back(scene(QStringLiteral("backup_section_on_%1").arg(width), {width, 760}, settings, false));
    }
    // The same scene as backup_section_on, plus one click on the reminder's switch.
    scenes.push_back(scene(QStringLiteral("backup_section_off_1000"), {1000, 760}, settings, false,
        [](BackupScene* s) { click(s, "backupReminderEnabled"); }));
    scenes.push_back(scene(QStringLiteral("backup_section_banner_1000"), {1000, 760}, settings, false, [](BackupScene* s) {
        // Must come before the click, so that the save it causes is the one that fails.
        s->reminder().failSaves = true;
        click(s, "backupReminderEnabled");
    }));
    scenes.push_back(scene(QStringLiteral("backup_restore_question_1000"), {1000, 760}, settings, false,
        [](BackupScene* s) { click(s, "backupRestoreButton"); }));
    scenes.push_back(scene(QStringLiteral("backup_restored_message_1000"), {1000, 760}, settings, false,
        [](BackupScene* s) { static_cast<void>(showMessageDialog(s, AppLocalizations::of(s).backupRestored())); }));
    return scenes;
}

// The variable exists for its initialiser, which registers the scenes while the program starts.
// Only the descriptions are made then; the widgets are created when a scene is built.
const bool registered = registerScreenshotScenes(backupScenes());

}  // namespace
