/*
 * Keeps the automatic-check switch and the time of the last check: reads answer at once, while
 * saves finish through a future that can carry a failure.
 */
#pragma once

#include "core/container.h"

#include <QDateTime>
#include <QFuture>

#include <optional>

class UpdatePreference {
public:
    virtual ~UpdatePreference() = default;

    [[nodiscard]] virtual bool autoCheck() const = 0;
    [[nodiscard]] virtual std::optional<QDateTime> lastCheckedAt() const = 0;
    // Both fail with StorageFailure when the file cannot be written.
    [[nodiscard]] virtual QFuture<void> saveAutoCheck(bool autoCheck) = 0;
    [[nodiscard]] virtual QFuture<void> saveLastCheckedAt(const QDateTime& time) = 0;
};

inline const Provider<UpdatePreference> updatePreferenceProvider{"updatePreferenceProvider"};
