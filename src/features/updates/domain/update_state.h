#pragma once

#include "features/updates/domain/app_version.h"

#include <QDateTime>

#include <optional>

enum class UpdateCheckResult { available, upToDate, failed };

// What the update banner, the about tab and the wizard show of the update check.
struct UpdateState {
    bool autoCheck = false;
    std::optional<QDateTime> lastCheckedAt;  // end of the last successful check
    bool isChecking = false;                 // a check by hand runs
    std::optional<AppVersion> available;     // the newer version the last successful check found
    bool isBannerClosed = false;

    // An argument not given keeps its field; `available` given as none clears the find.
    [[nodiscard]] UpdateState copyWith(std::optional<bool> autoCheck = std::nullopt,
                                       std::optional<std::optional<QDateTime>> lastCheckedAt = std::nullopt,
                                       std::optional<bool> isChecking = std::nullopt,
                                       std::optional<std::optional<AppVersion>> available = std::nullopt,
                                       std::optional<bool> isBannerClosed = std::nullopt) const;

    friend bool operator==(const UpdateState&, const UpdateState&) = default;
};
