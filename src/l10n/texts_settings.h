#pragma once

#include "l10n/text_area.h"

// Texts of the settings page, its tabs and the update check.
class SettingsTexts : public virtual TextArea {
public:

protected:
    SettingsTexts();
    ~SettingsTexts() = default;
    SettingsTexts(const SettingsTexts&) = default;
};
