/*
 * Keeps the current settings tab and signals only real changes.
 */
#include "features/settings/domain/settings_tab.h"

void SettingsTabNotifier::setState(SettingsTab tab)
{
    if (tab == state_) {
        return;
    }
    state_ = tab;
    Q_EMIT changed(state_);
}
