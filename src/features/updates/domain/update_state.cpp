/*
 * Makes a changed copy of the update state and leaves the original as it was.
 */
#include "features/updates/domain/update_state.h"

UpdateState UpdateState::copyWith(std::optional<bool> autoCheck, std::optional<std::optional<QDateTime>> lastCheckedAt,
                                  std::optional<bool> isChecking, std::optional<std::optional<AppVersion>> available,
                                  std::optional<bool> isBannerClosed) const
{
    // value_or strips only the outer optional, so an outer one holding an empty inner one clears
    // the field.
    return UpdateState{autoCheck.value_or(this->autoCheck), lastCheckedAt.value_or(this->lastCheckedAt),
                       isChecking.value_or(this->isChecking), available.value_or(this->available),
                       isBannerClosed.value_or(this->isBannerClosed)};
}
