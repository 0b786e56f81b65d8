/*
 * Keeps the current appearance in memory, seeded from the stored preference, and announces a
 * selection before saving it.
 */
#include "features/settings/domain/appearance.h"

Appearance Appearance::copyWith(std::optional<AppThemeName> theme, std::optional<NavigationPlacement> navigation) const
{
    return Appearance{theme.value_or(this->theme), navigation.value_or(this->navigation)};
}

AppearanceNotifier::AppearanceNotifier(Container& container, QObject* parent)
    : QObject(parent), container_(container), state_(container.read(appearancePreferenceProvider).appearance())
{
}

QFuture<void> AppearanceNotifier::select(const Appearance& appearance)
{
    // Set before the signal, so a listener that reads state() sees the new appearance.
    state_ = appearance;
    Q_EMIT changed(state_);
    return container_.read(appearancePreferenceProvider).saveAppearance(appearance);
}
