#include "l10n/texts_settings.h"

SettingsTexts::SettingsTexts() = default;
