#pragma once

#include "core/clock.h"
#include "core/container.h"
#include "features/backup/domain/backup_reminder.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <memory>

// The first moment of the next reminder day after now's calendar day: the next Monday or
// Friday, or the first of the next month. Dates are counted on the calendar, and the day's
// first moment is taken as it is, so a day whose midnight is skipped starts at 01:00.
[[nodiscard]] QDateTime nextBackupReminder(BackupReminderSchedule schedule, const QDateTime& now);

// The clock every "now" of the reminder reads; the system clock unless bound.
inline const Provider<Clock> backupReminderClockProvider{
    "backupReminderClockProvider", [](Container&) { return std::make_shared<SystemClock>(); }};

// When the user is next asked to make a backup. Each change is in effect at once and then
// stored whole; the changes the user asks for pass a failed save on, the others swallow it.
class BackupReminderNotifier final : public QObject {
    Q_OBJECT
public:
    explicit BackupReminderNotifier(Container& container, QObject* parent = nullptr);

    [[nodiscard]] const BackupReminderState& state() const { return state_; }

    // Turning on computes the next date from now; turning off keeps it.
    [[nodiscard]] QFuture<void> setEnabled(bool enabled);
    [[nodiscard]] QFuture<void> setSchedule(BackupReminderSchedule schedule);
    // After a backup, or when the user declines a reminder.
    QFuture<void> moveToNextDate();
    // Five hours from now.
    QFuture<void> remindLater();

Q_SIGNALS:
    void changed(const BackupReminderState& state);

private:
    [[nodiscard]] QDateTime now() const;
    QFuture<void> apply(const BackupReminderState& state);
    QFuture<void> moveTo(const QDateTime& next);
    QFuture<void> saveQuietly(const BackupReminderState& state);
    void set(const BackupReminderState& state);

    std::shared_ptr<BackupReminderPreference> preference_;
    std::shared_ptr<Clock> clock_;
    BackupReminderState state_;
};

inline const Provider<BackupReminderNotifier> backupReminderProvider{
    "backupReminderProvider",
    [](Container& container) { return std::make_shared<BackupReminderNotifier>(container); }};
