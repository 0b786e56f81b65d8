/*
 * Builds the backup tab and keeps it in step with two sources: the reminder's state, which arrives
 * through its changed signal, and the time of the last backup, which is read on construction and
 * after each new backup. User actions start coroutines that wait for a dialog or a save and then
 * update the widgets, if the section still exists. Saves of the reminder are numbered by
 * startChange and endChange, so that an older one finishing late cannot change the error banner.
 * All texts are set in retranslate, which runs once at the end of construction and again on a
 * language change.
 */
#include "features/backup/ui/backup_section.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/date_format.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_label.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/retranslate.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/backup/ui/backup_dialogs.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QCoroFuture>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// A Monday at 00:00 gives the date alone; the same day at 14:30 gives date and time. Seconds are
// not looked at, so 00:00:40 still counts as the day's start.
QString formatBackupReminderAt(const QDateTime& next, QStringView languageCode)
{
    const QTime time = next.time();
    // On a day whose midnight is skipped the schedules give 01:00, still the day's start.
    const bool dayStart = (time.hour() == 0 && time.minute() == 0) || next == next.date().startOfDay();
    return dayStart ? formatAppDate(next.date(), languageCode) : formatAppDateTime(next, languageCode);
}

namespace {

// A row shown with the gap above it, so that hiding it takes the gap too.
QWidget* gappedRow(QWidget* child, int gap, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, gap, 0, 0);
    layout->setSpacing(0);
    // The label and the banner are created without a parent; from here on the row owns them.
    child->setParent(row);
    layout->addWidget(child);
    return row;
}

} // namespace

// The widgets are created with empty texts, and retranslate touches nearly all of them, so it can
// run only after the last one exists.
BackupSection::BackupSection(PageContext context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("backupSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    last_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::text, this);
    last_->setObjectName(QStringLiteral("backupLastBackup"));
    last_->setWordWrap(true);
    column->addWidget(last_);
    column->addSpacing(4);
    note_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    note_->setObjectName(QStringLiteral("backupSectionNote"));
    note_->setWordWrap(true);
    column->addWidget(note_);
    column->addSpacing(16);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    create_ = new QPushButton(buttons);
    create_->setObjectName(QStringLiteral("backupCreateButton"));
    setAppButtonKind(create_, AppButtonKind::filled);
    restore_ = new QPushButton(buttons);
    restore_->setObjectName(QStringLiteral("backupRestoreButton"));
    setAppButtonKind(restore_, AppButtonKind::outlined);
    flow->addWidget(create_);
    flow->addWidget(restore_);
    column->addWidget(buttons);
    column->addSpacing(16);

    enabled_ = new QCheckBox(this);
    enabled_->setObjectName(QStringLiteral("backupReminderEnabled"));
    column->addWidget(enabled_);
    column->addSpacing(8);
    schedule_ = new AppChoiceField(QString(), this);
    schedule_->input()->setObjectName(QStringLiteral("backupReminderSchedule"));
    schedule_->setMaximumWidth(320);
    column->addWidget(schedule_, 0, Qt::AlignLeft);

    next_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText);
    next_->setObjectName(QStringLiteral("backupNextReminder"));
    next_->setWordWrap(true);
    nextRow_ = gappedRow(next_, 8, this);
    column->addWidget(nextRow_);
    banner_ = new ErrorBanner(QString());
    banner_->setObjectName(QStringLiteral("backupReminderSaveError"));
    bannerRow_ = gappedRow(banner_, 12, this);
    bannerRow_->hide();
    column->addWidget(bannerRow_);
    column->addStretch(1);

    connect(create_, &QPushButton::clicked, this, [this] { create(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restore(); });
    // The clicked signal comes from the user alone. The setChecked call in showReminder does not
    // emit it, so showing a stored state never starts another save.
    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) { saveEnabled(on); });
    connect(schedule_, &AppChoiceField::chosen, this,
            [this](const QVariant& value) { saveSchedule(static_cast<BackupReminderSchedule>(value.toInt())); });
    BackupReminderNotifier& reminder = context_.container.read(backupReminderProvider);
    connect(&reminder, &BackupReminderNotifier::changed, this, &BackupSection::showReminder);

    retranslateOnLanguageChange(this, [this] { retranslate(); });
    // This also shows the reminder's present state; the changed signal only brings later ones.
    retranslate();
    // The coroutine runs up to its first wait and returns here; the text is replaced when the
    // reading is done.
    loadLastBackup();
}

void BackupSection::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    note_->setText(texts.backupSectionNote());
    create_->setText(texts.backupCreateTitle());
    restore_->setText(texts.backupRestoreTitle());
    enabled_->setText(texts.wizardRemind());
    schedule_->setLabel(texts.wizardRemindWhen());
    // The values are the enum's integers, which the chosen handler casts back. Setting the options
    // anew drops nothing, because showReminder at the end selects the stored schedule again.
    schedule_->setOptions({{texts.wizardEveryMonday(), static_cast<int>(BackupReminderSchedule::everyMonday)},
                           {texts.wizardEveryFriday(), static_cast<int>(BackupReminderSchedule::everyFriday)},
                           {texts.wizardMonthStart(), static_cast<int>(BackupReminderSchedule::monthStart)}});
    banner_->setMessage(texts.backupReminderSaveFailed());
    showLastBackup();
    showReminder(context_.container.read(backupReminderProvider).state());
}

void BackupSection::showLastBackup()
{
    // An empty lastBackup_ gives the never-made text, also while the first reading is still
    // running.
    const AppLocalizations& texts = AppLocalizations::of(this);
    last_->setText(lastBackup_ ? texts.backupLastBackup(formatAppDateTime(*lastBackup_, texts.localeName()))
                               : texts.backupNeverMade());
}

void BackupSection::showReminder(const BackupReminderState& state)
{
    // The widgets are set from the state alone, so a change made elsewhere, such as by the
    // reminder dialog, shows up here as well.
    enabled_->setChecked(state.enabled);
    schedule_->setCurrentValue(static_cast<int>(state.schedule));
    schedule_->setEnabled(state.enabled);
    nextRow_->setVisible(state.enabled);
    // While the reminder is off the row is hidden and its text is left as it was; turning the
    // reminder on sets it afresh.
    if (state.enabled) {
        const AppLocalizations& texts = AppLocalizations::of(this);
        next_->setText(texts.backupNextReminder(formatBackupReminderAt(state.next, texts.localeName())));
    }
}

void BackupSection::setSaveError(bool shown)
{
    bannerRow_->setVisible(shown);
}

// Hides the error of an earlier save and gives the new save its number. Both kinds of save draw
// from the same counter, so a schedule save also outdates an enabling save that is still running.
quint64 BackupSection::startChange()
{
    setSaveError(false);
    return ++latestChange_;
}

// With saves 1 and 2 under way latestChange_ is 2: if 1 fails, its result is dropped, and only the
// end of 2 decides whether the banner shows.
void BackupSection::endChange(quint64 change, bool failed)
{
    // Each save writes the whole reminder, so only the latest one tells what is stored.
    if (change == latestChange_) {
        setSaveError(failed);
    }
}

QCoro::Task<> BackupSection::loadLastBackup()
{
    // The section can be closed while the reading runs; the guard is tested before any member is
    // written.
    const QPointer<BackupSection> self(this);
    try {
        QFuture<std::optional<QDateTime>> reading = context_.container.read(workspaceBackupsProvider).lastBackupAt();
        const std::optional<QDateTime> last = co_await reading;
        if (!self) {
            co_return;
        }
        lastBackup_ = last;
        showLastBackup();
    } catch (const AppFailure&) {
        // The previous text stays.
    } catch (...) {
        reportUnexpected(std::current_exception(), "BackupSection::loadLastBackup");
    }
}

// The order matters: the reminder moves on only when a file was really written, then the new time
// is loaded, and the message comes last. Each wait can outlive the section, so each is followed by
// a test of the guard.
QCoro::Task<> BackupSection::create()
{
    const QPointer<BackupSection> self(this);
    QFuture<bool> creating = showCreateBackupDialog(this, context_.container);
    const bool written = co_await creating;
    if (!self || !written) {
        co_return;
    }
    QFuture<void> moving = context_.container.read(backupReminderProvider).moveToNextDate();
    co_await moving;
    if (!self) {
        co_return;
    }
    // This reads the time back from the store instead of taking the present moment. Its failures
    // are handled inside, so the message below still appears.
    QCoro::Task<> loading = loadLastBackup();
    co_await loading;
    if (!self) {
        co_return;
    }
    showSnackBar(this, AppLocalizations::of(this).backupCreated());
}

QCoro::Task<> BackupSection::restore()
{
    const QPointer<BackupSection> self(this);
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The question comes before a file is chosen; a no ends the action without opening the file
    // dialog.
    QFuture<bool> asking = confirmDestructive(this, texts.backupRestoreQuestion(), texts.backupRestoreTitle());
    const bool yes = co_await asking;
    if (!self || !yes) {
        co_return;
    }
    QFuture<void> restoring = pickAndRestoreBackup(this, context_.container);
    // Nothing after this wait touches the section, so the guard needs no further test.
    co_await restoring;
}

QCoro::Task<> BackupSection::saveEnabled(bool enabled)
{
    const QPointer<BackupSection> self(this);
    // The number is taken before the wait, so it reflects the order of the clicks and not the
    // order in which the saves finish.
    const quint64 change = startChange();
    bool failed = false;
    try {
        QFuture<void> saving = context_.container.read(backupReminderProvider).setEnabled(enabled);
        co_await saving;
    } catch (const AppFailure&) {
        failed = true;
    } catch (...) {
        // An unexpected error is reported and also shown in the banner, as the user's change
        // failed either way.
        reportUnexpected(std::current_exception(), "BackupSection::saveEnabled");
        failed = true;
    }
    if (self) {
        endChange(change, failed);
    }
}

QCoro::Task<> BackupSection::saveSchedule(BackupReminderSchedule schedule)
{
    const QPointer<BackupSection> self(this);
    // Works as in saveEnabled, with the same counter and the same banner.
    const quint64 change = startChange();
    bool failed = false;
    try {
        QFuture<void> saving = context_.container.read(backupReminderProvider).setSchedule(schedule);
        co_await saving;
    } catch (const AppFailure&) {
        failed = true;
    } catch (...) {
        reportUnexpected(std::current_exception(), "BackupSection::saveSchedule");
        failed = true;
    }
    if (self) {
        endChange(change, failed);
    }
}
