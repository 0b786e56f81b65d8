#include "features/dashboard/ui/dashboard_page.h"

#include "l10n/app_localizations.h"

DashboardPage::DashboardPage(PageContext /*context*/, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuDashboard(); }, parent)
{
    setObjectName(QStringLiteral("dashboardPage"));
}
