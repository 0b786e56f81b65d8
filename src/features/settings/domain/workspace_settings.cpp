/*
 * Copies settings with some fields replaced and hashes them by value.
 */
#include "features/settings/domain/workspace_settings.h"

WorkspaceSettings WorkspaceSettings::copyWith(std::optional<bool> showOrderStatuses,
                                              std::optional<AmountBasis> reportAmounts) const
{
    // value_or tests for presence, not truth, so an explicit false does replace true.
    return WorkspaceSettings{showOrderStatuses.value_or(this->showOrderStatuses),
                             reportAmounts.value_or(this->reportAmounts)};
}

size_t qHash(const WorkspaceSettings& settings, size_t seed) noexcept
{
    return qHashMulti(seed, settings.showOrderStatuses, static_cast<int>(settings.reportAmounts));
}
