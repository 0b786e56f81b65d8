#include "features/service_packages/ui/service_packages_page.h"

#include "l10n/app_localizations.h"

ServicePackagesPage::ServicePackagesPage(PageContext /*context*/, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuOrders(); }, parent)
{
    setObjectName(QStringLiteral("servicePackagesPage"));
}
