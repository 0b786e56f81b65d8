#pragma once

#include "core/container.h"
#include "core/enum_names.h"

#include <QDateTime>
#include <QFuture>

#include <optional>

enum class BackupReminderSchedule { everyMonday, everyFriday, monthStart };

template <>
struct EnumNames<BackupReminderSchedule> {
    static constexpr std::array<const char*, 3> names{"everyMonday", "everyFriday", "monthStart"};
};

struct BackupReminderState {
    bool enabled = true;
    BackupReminderSchedule schedule = BackupReminderSchedule::everyMonday;
    QDateTime next;  // local time from which the reminder is due

    // At next or later, and only while enabled.
    [[nodiscard]] bool isDueAt(const QDateTime& time) const { return enabled && time >= next; }
};

class BackupReminderPreference {
public:
    virtual ~BackupReminderPreference() = default;

    [[nodiscard]] virtual bool backupReminderEnabled() const = 0;
    [[nodiscard]] virtual BackupReminderSchedule backupReminderSchedule() const = 0;
    [[nodiscard]] virtual std::optional<QDateTime> backupReminderNextAt() const = 0;
    // The three values in one write; fails with StorageFailure.
    [[nodiscard]] virtual QFuture<void> saveBackupReminder(const BackupReminderState& state) = 0;
};

inline const Provider<BackupReminderPreference> backupReminderPreferenceProvider{"backupReminderPreferenceProvider"};
