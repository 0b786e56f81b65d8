#include "features/vehicles/ui/vehicles_page.h"

#include "l10n/app_localizations.h"

VehiclesPage::VehiclesPage(PageContext /*context*/, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuVehicles(); }, parent)
{
    setObjectName(QStringLiteral("vehiclesPage"));
}
