/*
 * Keeps the reminder's state in memory and decides when the next one is due. The constructor loads
 * the stored values and replaces an unusable date; later changes copy the state, alter the copy
 * and hand it to apply or moveTo. Both set the state and emit changed before they save, so
 * listeners hear of a change even when its save fails.
 */
#include "features/backup/domain/backup_reminder_notifier.h"

#include "core/app_failure.h"
#include "core/async.h"

#include <QPromise>
#include <QTimer>

namespace {

// A stored date further ahead than any schedule reaches was written by a clock that ran
// ahead; keeping it would silence the reminder until that day.
constexpr qint64 furthestPlausibleDays = 32;

// Five hours.
constexpr qint64 remindLaterSeconds = 5 * 60 * 60;

// Gives a day after today, never today itself.
QDate nextReminderDay(BackupReminderSchedule schedule, QDate today)
{
    switch (schedule) {
    case BackupReminderSchedule::everyMonday:
        // The remainder is brought into 0 to 6 before 1 is added, so the result is 1 to 7 days. On
        // a Monday (1) it is -1, then 6, so 7 days; on a Sunday (7) it is -7, then 0, so 1 day.
        return today.addDays(((1 - today.dayOfWeek() - 1) % 7 + 7) % 7 + 1);
    case BackupReminderSchedule::everyFriday:
        return today.addDays(((5 - today.dayOfWeek() - 1) % 7 + 7) % 7 + 1);
    case BackupReminderSchedule::monthStart:
        // Goes through the first of this month, so the length of the month plays no part.
        return QDate(today.year(), today.month(), 1).addMonths(1);
    }
    return today.addDays(1);
}

}  // namespace

QDateTime nextBackupReminder(BackupReminderSchedule schedule, const QDateTime& now)
{
    return nextReminderDay(schedule, now.date()).startOfDay();
}

BackupReminderNotifier::BackupReminderNotifier(Container& container, QObject* parent)
    : QObject(parent),
      preference_(container.get(backupReminderPreferenceProvider)),
      clock_(container.get(backupReminderClockProvider))
{
    state_.enabled = preference_->backupReminderEnabled();
    state_.schedule = preference_->backupReminderSchedule();
    const QDateTime current = now();
    const std::optional<QDateTime> stored = preference_->backupReminderNextAt();
    // Only dates too far ahead are refused. One in the past gives a negative count and is kept, so
    // a reminder missed while the program was closed is due at once.
    const bool usable = stored && stored->isValid() && current.daysTo(*stored) <= furthestPlausibleDays;
    state_.next = usable ? *stored : nextBackupReminder(state_.schedule, current);
    if (!usable) {
        // Written once, right after the first build.
        QTimer::singleShot(0, this, [this] { saveQuietly(state_); });
    }
}

QDateTime BackupReminderNotifier::now() const
{
    return clock_->now();
}

QFuture<void> BackupReminderNotifier::setEnabled(bool enabled)
{
    BackupReminderState next = state_;
    next.enabled = enabled;
    if (enabled) {
        // Computed anew, so a date that passed while the reminder was off does not make it due at
        // once.
        next.next = nextBackupReminder(next.schedule, now());
    }
    return apply(next);
}

QFuture<void> BackupReminderNotifier::setSchedule(BackupReminderSchedule schedule)
{
    BackupReminderState next = state_;
    next.schedule = schedule;
    next.next = nextBackupReminder(schedule, now());
    return apply(next);
}

QFuture<void> BackupReminderNotifier::moveToNextDate()
{
    return moveTo(nextBackupReminder(state_.schedule, now()));
}

QFuture<void> BackupReminderNotifier::remindLater()
{
    return moveTo(now().addSecs(remindLaterSeconds));
}

void BackupReminderNotifier::set(const BackupReminderState& state)
{
    state_ = state;
    Q_EMIT changed(state_);
}

QFuture<void> BackupReminderNotifier::apply(const BackupReminderState& state)
{
    set(state);
    return preference_->saveBackupReminder(state);
}

QFuture<void> BackupReminderNotifier::moveTo(const QDateTime& next)
{
    BackupReminderState moved = state_;
    moved.next = next;
    set(moved);
    return saveQuietly(moved);
}

QFuture<void> BackupReminderNotifier::saveQuietly(const BackupReminderState& state)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    // The caller gets the promise's future, not this one, so that a storage failure can be left
    // out.
    QFuture<void> saved = preference_->saveBackupReminder(state);
    whenFinished<void>(this, saved, [promise](QFuture<void> finished) {
        try {
            // Already finished, so this only rethrows what the save stored for the catches to
            // sort.
            finished.waitForFinished();
        } catch (const AppFailure&) {
            // Memory and file differ until the next save; the next start reads the file.
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return result;
}
