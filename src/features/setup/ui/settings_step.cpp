/*
 * Keeps the user's first settings in choices_ and treats the controls as a view of it: a control's
 * handler writes to choices_, and refresh() copies the values back into the widgets. create()
 * hands the draft and the choices to createFirstWorkspace, with busy_ locking the controls
 * meanwhile, and ends either in finished() or in the error banner with the controls unlocked
 * again. Texts are set in retranslate(), which the constructor runs once and a language change
 * runs again; it ends in refresh(), so the widgets show the stored values from the start.
 */
#include "features/setup/ui/settings_step.h"

#include "app/theme/app_fonts.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/retranslate.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/settings/ui/switch_line.h"
#include "features/settings/ui/work_rule_fields.h"
#include "features/updates/domain/update_notifier.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroFuture>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The label starts empty because retranslate() supplies the words; the object name is fixed and
// does not change with the language.
AppLabel* text(const char* name, const QFont& font, AppLabel::ColorRole role, QWidget* parent)
{
    auto* label = new AppLabel(QString(), font, role, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// A checkbox with a muted subtitle under its text.
QVBoxLayout* checkRow(QCheckBox* box, AppLabel* subtitle)
{
    // The row has no parent here; it gets one when the caller passes it to addLayout().
    auto* row = new QVBoxLayout;
    row->setSpacing(2);
    row->addWidget(box);
    // The indent sits in the label's own margins, so a wrapped second line is indented as well.
    subtitle->setContentsMargins(28, 0, 0, 0);
    row->addWidget(subtitle);
    return row;
}

}  // namespace

// The container is held by reference and is used again in create(), so it must outlive the step.
// The draft is the step's own copy: later edits elsewhere do not reach it.
SettingsStep::SettingsStep(Container& container, WorkspaceProfile draft, QWidget* parent)
    : QWidget(parent), container_(container), draft_(std::move(draft))
{
    setObjectName(QStringLiteral("wizardSettingsStep"));
    // The start values are copied out once. A later change in either state holder does not alter
    // choices_, and choices_.rules is left at its defaults.
    const BackupReminderState& reminder = container_.read(backupReminderProvider).state();
    choices_.reminderEnabled = reminder.enabled;
    choices_.schedule = reminder.schedule;
    choices_.autoCheck = container_.read(updateProvider).state().autoCheck;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title_ = text("wizardSettingsTitle", appFont(24, 700), &AppPalette::text, this);
    column->addWidget(title_);
    column->addSpacing(8);
    note_ = text("wizardSettingsNote", appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    column->addWidget(note_);
    column->addSpacing(24);

    const QFont sectionFont = appFont(16, 700);
    rulesSection_ = text("wizardRulesSection", sectionFont, &AppPalette::text, this);
    column->addWidget(rulesSection_);
    column->addSpacing(8);
    rules_ = new WorkRuleFields(this);
    column->addWidget(rules_);
    column->addSpacing(24);

    backupSection_ = text("wizardBackupSection", sectionFont, &AppPalette::text, this);
    column->addWidget(backupSection_);
    column->addSpacing(8);
    reminder_ = new QCheckBox(this);
    reminder_->setObjectName(QStringLiteral("wizardRemind"));
    reminderNote_ = text("wizardRemindNote", appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    column->addLayout(checkRow(reminder_, reminderNote_));
    column->addSpacing(12);
    schedule_ = new AppChoiceField(QString(), this);
    schedule_->setObjectName(QStringLiteral("wizardRemindWhen"));
    schedule_->setMaximumWidth(320);
    column->addWidget(schedule_, 0, Qt::AlignLeft);
    column->addSpacing(24);

    updatesSection_ = text("wizardUpdatesSection", sectionFont, &AppPalette::text, this);
    column->addWidget(updatesSection_);
    column->addSpacing(8);
    autoCheck_ = new QCheckBox(this);
    autoCheck_->setObjectName(QStringLiteral("wizardAutoCheck"));
    autoCheckNote_ = text("wizardAutoCheckNote", appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    column->addLayout(checkRow(autoCheck_, autoCheckNote_));

    // The 24 px gap is this row's top margin and not a spacing in the column, so it disappears
    // together with the banner when the row is hidden.
    errorRow_ = new QWidget(this);
    auto* errorLayout = new QVBoxLayout(errorRow_);
    errorLayout->setContentsMargins(0, 24, 0, 0);
    error_ = new ErrorBanner(QString(), errorRow_);
    error_->setObjectName(QStringLiteral("wizardCreateError"));
    errorLayout->addWidget(error_);
    errorRow_->hide();
    column->addWidget(errorRow_);

    // The handlers listen to user clicks, not to every change of state, so the setChecked() calls
    // in refresh() do not come back here as new choices.
    connect(rules_, &WorkRuleFields::statusesClicked, this, [this](bool on) {
        choices_.rules = choices_.rules.copyWith(on);
        refresh();
    });
    connect(rules_, &WorkRuleFields::amountsChosen, this, [this](AmountBasis basis) {
        // The empty first argument leaves the order statuses choice as it was and replaces the
        // amounts only.
        choices_.rules = choices_.rules.copyWith(std::nullopt, basis);
        refresh();
    });
    // The refresh is needed here because the schedule field is enabled only while the reminder is
    // on.
    connect(reminder_, &QCheckBox::clicked, this, [this](bool on) {
        choices_.reminderEnabled = on;
        refresh();
    });
    // The value is the int that retranslate() stored with the option, so it converts straight back
    // to the enum. No other control depends on it, hence no refresh.
    connect(schedule_, &AppChoiceField::chosen, this, [this](const QVariant& value) {
        choices_.schedule = static_cast<BackupReminderSchedule>(value.toInt());
    });
    connect(autoCheck_, &QCheckBox::clicked, this, [this](bool on) { choices_.autoCheck = on; });
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void SettingsStep::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.wizardSettingsTitle());
    note_->setText(texts.wizardSettingsNote());
    rulesSection_->setText(texts.wizardRulesSection());
    backupSection_->setText(texts.wizardBackupSection());
    reminder_->setText(texts.wizardRemind());
    reminderNote_->setText(texts.wizardRemindNote());
    schedule_->setLabel(texts.wizardRemindWhen());
    // The options are replaced as a whole to change their language. The refresh() at the end
    // selects the stored schedule again, by the same int values.
    schedule_->setOptions({
        {texts.wizardEveryMonday(), int(BackupReminderSchedule::everyMonday)},
        {texts.wizardEveryFriday(), int(BackupReminderSchedule::everyFriday)},
        {texts.wizardMonthStart(), int(BackupReminderSchedule::monthStart)},
    });
    updatesSection_->setText(texts.wizardUpdatesSection());
    autoCheck_->setText(texts.wizardAutoCheck());
    autoCheckNote_->setText(texts.wizardAutoCheckNote());
    // The message is built anew from the remembered cause, so a banner that is showing changes
    // language too. Whether it shows is not touched here.
    error_->setMessage(texts.saveFailedFor(createCause_, texts.wizardCreateFailed()));
    refresh();
}

// Safe to call repeatedly, as it only reads choices_ and busy_. With the reminder off and the step
// idle, the schedule field is disabled while the rest stays enabled; the chosen schedule is kept
// and returns when the reminder is switched on.
void SettingsStep::refresh()
{
    rules_->statusesLine()->setChecked(choices_.rules.showOrderStatuses);
    rules_->amountsChoice()->setSelected(choices_.rules.reportAmounts);
    reminder_->setChecked(choices_.reminderEnabled);
    schedule_->setCurrentValue(int(choices_.schedule));
    autoCheck_->setChecked(choices_.autoCheck);
    rules_->setEnabled(!busy_);
    reminder_->setEnabled(!busy_);
    schedule_->setEnabled(!busy_ && choices_.reminderEnabled);
    autoCheck_->setEnabled(!busy_);
}

// The early return limits busyChanged to real changes. The controls are updated before the signal,
// so a listener finds them already in the new state.
void SettingsStep::setBusy(bool busy)
{
    if (busy_ == busy) {
        return;
    }
    busy_ = busy;
    refresh();
    Q_EMIT busyChanged(busy_);
}

void SettingsStep::setCreateError(bool shown, StorageCause cause)
{
    // The cause is kept for retranslate(). Hiding the error with the default argument also resets
    // it to StorageCause::storage.
    createCause_ = cause;
    error_->setMessage(AppLocalizations::of(this).saveFailedFor(createCause_, AppLocalizations::of(this).wizardCreateFailed()));
    errorRow_->setVisible(shown);
}

// Runs one creation at a time: a second call while busy returns at once. After a failure it can be
// called again with the same draft and the current choices.
QCoro::Task<> SettingsStep::create()
{
    if (busy_) {
        co_return;
    }
    // The step can be deleted while the coroutine is suspended, so no member may be used after the
    // wait until this pointer has been checked.
    const QPointer<SettingsStep> self(this);
    // Removes the message of an earlier failed attempt before the new one begins.
    setCreateError(false);
    setBusy(true);
    // Declared outside the try block because it is read afterwards. If an exception is caught, it
    // still has its default value, and that value picks the branch below.
    FirstWorkspaceResult result;
    try {
        QFuture<FirstWorkspaceResult> creating = createFirstWorkspace(container_, draft_, choices_);
        result = co_await creating;
    } catch (...) {
        reportUnexpected(std::current_exception(), "SettingsStep::create");
    }
    if (!self) {
        co_return;
    }
    // Only this outcome keeps the user on the step. A workspace whose settings could not be stored
    // still counts as created and is reported through the flag of finished().
    if (result.outcome == FirstWorkspaceOutcome::notCreated) {
        setBusy(false);
        setCreateError(true, result.cause);
        co_return;
    }
    // Stays busy: the step is left.
    Q_EMIT finished(result.outcome == FirstWorkspaceOutcome::createdWithSettingsError);
}

SwitchLine* SettingsStep::statusesLine() const
{
    return rules_->statusesLine();
}

AppSegmented<AmountBasis>* SettingsStep::amounts() const
{
    return rules_->amountsChoice();
}
