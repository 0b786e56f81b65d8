/*
 * Runs a check on a timer, and once soon after the first show, that asks for a backup when the
 * reminder is due. A check passes several gates (not already asking, on screen, no open dialog, no
 * running tour, due by the clock) before it builds the dialog and waits for the answer. Skipping
 * moves the reminder to its next date; the other answers put it off, and creating also opens the
 * backup tab of the settings. The flag asking_ spans the whole wait, so ticks during it do
 * nothing.
 */
#include "features/backup/ui/backup_reminder_watcher.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/date_format.h"
#include "core/widgets/choice_dialog.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_host.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/settings/domain/settings_tab.h"
#include "features/tour/domain/tour_controller.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// The timer starts here, before the widget is shown; ticks that come while it is hidden end at the
// onScreen test in check.
BackupReminderWatcher::BackupReminderWatcher(PageContext context, QWidget* child, QWidget* parent)
    : PassThrough(child, parent), container_(context.container), router_(context.router), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("backupReminderWatcher"));
    timer_->setInterval(defaultInterval);
    connect(timer_, &QTimer::timeout, this, [this] { check(); });
    timer_->start();
}

void BackupReminderWatcher::setInterval(std::chrono::milliseconds interval)
{
    // A running timer starts its wait over with the new interval.
    timer_->setInterval(interval);
}

void BackupReminderWatcher::showEvent(QShowEvent* event)
{
    PassThrough::showEvent(event);
    // A show event comes again whenever the widget is hidden and shown, so the flag limits the
    // early check to the first one.
    if (!checkedOnce_) {
        checkedOnce_ = true;
        // After the first frame, not before it.
        QTimer::singleShot(0, this, [this] { check(); });
    }
}

bool BackupReminderWatcher::onScreen() const
{
    // This is also false when a parent is hidden, not just this widget.
    return isVisible();
}

QCoro::Task<> BackupReminderWatcher::check()
{
    // The widget can be destroyed during any co_await below. The guard then turns null, and
    // members may be touched after a wait only once it has been tested.
    QPointer<BackupReminderWatcher> self(this);
    try {
        // Each check reads the wall clock, so a sleep or a clock change delays a reminder by one tick at most.
        const QDateTime now = container_.read(backupReminderClockProvider).now();
        if (asking_ || !onScreen()) {
            co_return;
        }
        // A dialog already open (a backup running, a form) or the tour: ask at the next tick.
        if (DialogHost::of(this).openCount() > 0 || container_.read(tourProvider).state()) {
            co_return;
        }
        // The shared pointer lives in the coroutine, so the notifier stays alive through the waits
        // until the answer is stored.
        const std::shared_ptr<BackupReminderNotifier> reminder = container_.get(backupReminderProvider);
        if (!reminder->state().isDueAt(now)) {
            co_return;
        }
        // Set before the first co_await, since a tick can arrive while the last backup is being
        // read and would otherwise open a second dialog.
        asking_ = true;
        QString lastBackup = co_await lastBackupText();
        if (!self || !onScreen()) {
            if (self) {
                asking_ = false;
            }
            co_return;
        }

        const AppLocalizations& texts = AppLocalizations::of(this);
        QString message = texts.backupReminderMessage();
        if (!lastBackup.isEmpty()) {
            message += QStringLiteral("\n\n") + lastBackup;
        }
        auto* skip = dialogButton(texts.backupReminderSkip(), AppButtonKind::text, QStringLiteral("reminderSkip"));
        setDestructive(skip);
        auto* later = dialogButton(texts.backupReminderLater(), AppButtonKind::text, QStringLiteral("reminderLater"));
        auto* create = dialogButton(texts.backupReminderCreate(), AppButtonKind::filled, QStringLiteral("reminderCreate"));
        auto* dialog = new ChoiceDialog(QStringLiteral("content-save"), texts.backupReminderTitle(), message, skip,
                                        {later, create});
        dialog->setObjectName(QStringLiteral("backupReminderDialog"));
        dialog->setInitialFocus(create);
        connect(skip, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, Choice::skip); });
        connect(later, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, Choice::later); });
        connect(create, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, Choice::create); });
        QFuture<std::optional<Choice>> answered =
            openDialogForResult<Choice>(this, dialog, DialogDismissal::buttonsOnly);
        const std::optional<Choice> answer = co_await answered;
        if (!self) {
            co_return;
        }
        asking_ = false;
        if (!onScreen()) {
            co_return;
        }
        if (answer == Choice::skip) {
            QFuture<void> moved = reminder->moveToNextDate();
            co_await moved;
            co_return;
        }
        // Later, create and an empty answer all come here. Opening the tab does not yet make a
        // backup, so with create the reminder is only put off; BackupSection::create moves it to
        // the next date once a file is written.
        QFuture<void> postponed = reminder->remindLater();
        co_await postponed;
        if (answer == Choice::create && self && onScreen()) {
            container_.read(settingsTabProvider).setState(SettingsTab::backup);
            router_.go(AppRoutes::settings);
        }
    } catch (...) {
        // An exception can come while asking_ is still set; left so, it would stop every later
        // check.
        if (self) {
            asking_ = false;
        }
        reportUnexpected(std::current_exception(), "BackupReminderWatcher::check");
    }
}

QCoro::Task<QString> BackupReminderWatcher::lastBackupText()
{
    QPointer<BackupReminderWatcher> self(this);
    std::optional<QDateTime> last;
    try {
        QFuture<std::optional<QDateTime>> reading = container_.read(workspaceBackupsProvider).lastBackupAt();
        last = co_await reading;
    } catch (const AppFailure&) {
        // The dialog goes without the line.
        co_return QString();
    }
    // An empty text serves as the answer here; the caller makes the same test again before it
    // builds the dialog.
    if (!self || !onScreen()) {
        co_return QString();
    }
    const AppLocalizations& texts = AppLocalizations::of(this);
    if (!last) {
        co_return texts.backupNeverMade();
    }
    co_return texts.backupLastBackup(formatAppDateTime(last->toLocalTime(), texts.localeName()));
}
