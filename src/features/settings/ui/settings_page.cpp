#include "features/settings/ui/settings_page.h"

#include "l10n/app_localizations.h"

SettingsPage::SettingsPage(PageContext /*context*/, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuSettings(); }, parent)
{
    setObjectName(QStringLiteral("settingsPage"));
}
