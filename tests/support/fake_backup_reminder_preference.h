#pragma once

#include "core/app_failure.h"
#include "core/async.h"
#include "features/backup/domain/backup_reminder.h"

#include <optional>
#include <vector>

// The stored reminder in memory; saves can be made to fail.
class FakeBackupReminderPreference final : public BackupReminderPreference {
public:
    bool enabled = true;
    BackupReminderSchedule schedule = BackupReminderSchedule::everyMonday;
    std::optional<QDateTime> nextAt;
    bool failSaves = false;
    std::vector<BackupReminderState> saved;

    bool backupReminderEnabled() const override { return enabled; }
    BackupReminderSchedule backupReminderSchedule() const override { return schedule; }
    std::optional<QDateTime> backupReminderNextAt() const override { return nextAt; }
    QFuture<void> saveBackupReminder(const BackupReminderState& state) override
    {
        if (failSaves) {
            return failedFuture<void>(StorageFailure(QStringLiteral("disk full")));
        }
        saved.push_back(state);
        enabled = state.enabled;
        schedule = state.schedule;
        nextAt = state.next;
        return readyFuture();
    }
};
