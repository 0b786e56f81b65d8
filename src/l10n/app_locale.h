#pragma once

#include "l10n/text_area.h"

#include <QLocale>
#include <QString>

#include <optional>

class AppLocalizations;

// The catalogue for the chosen language, else the system's language when it is one of the
// three, else Polish.
[[nodiscard]] const AppLocalizations& resolveAppLocalizations(
    const std::optional<QString>& chosenLanguage, const QLocale& system = QLocale::system());

// Puts the catalogue in effect: the default QLocale and Qt's own control texts follow it, and
// every widget receives QEvent::LanguageChange.
void applyAppLocalizations(const AppLocalizations& localizations);

[[nodiscard]] AppLanguage appLanguageInEffect();
