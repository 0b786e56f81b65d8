/*
 * Keeps the reminder settings in memory and lets a test decide how and when a save ends. A save is
 * parked in held, failed at once or stored at once, checked in that order. Both successful routes
 * go through store(), so the getters and the saved log change together, while a failed or still
 * held save changes neither.
 */
#pragma once

#include "core/app_failure.h"
#include "core/async.h"
#include "features/backup/domain/backup_reminder.h"

#include <QPromise>

#include <memory>
#include <optional>
#include <vector>

// The stored reminder in memory; saves can be made to fail.
class FakeBackupReminderPreference final : public BackupReminderPreference {
public:
    bool enabled = true;
    BackupReminderSchedule schedule = BackupReminderSchedule::everyMonday;
    std::optional<QDateTime> nextAt;
    bool failSaves = false;
    // Saves wait for release(), each ending as failSaves said when it was asked for.
    bool holdSaves = false;
    std::vector<BackupReminderState> saved;

    struct Held {
        std::shared_ptr<QPromise<void>> promise;
        BackupReminderState state;
        bool fails;
    };
    std::vector<Held> held;

    // The index counts from 0 in the order the saves were asked for. Released entries stay in the
    // list, so later indexes do not shift; at() throws when the index is out of range.
    void release(size_t index)
    {
        Held& save = held.at(index);
        if (save.fails) {
            save.promise->setException(std::make_exception_ptr(StorageFailure(QStringLiteral("disk full"))));
        } else {
            store(save.state);
        }
        // The future finishes only here, after the state is stored, so whoever waits for it reads
        // the new values.
        save.promise->finish();
    }

    bool backupReminderEnabled() const override { return enabled; }
    BackupReminderSchedule backupReminderSchedule() const override { return schedule; }
    std::optional<QDateTime> backupReminderNextAt() const override { return nextAt; }
    QFuture<void> saveBackupReminder(const BackupReminderState& state) override
    {
        if (holdSaves) {
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            held.push_back({promise, state, failSaves});
            return promise->future();
        }
        if (failSaves) {
            return failedFuture<void>(StorageFailure(QStringLiteral("disk full")));
        }
        store(state);
        return readyFuture();
    }

private:
    void store(const BackupReminderState& state)
    {
        saved.push_back(state);
        enabled = state.enabled;
        schedule = state.schedule;
        nextAt = state.next;
    }
};
