#include "features/reports/ui/reports_page.h"

#include "l10n/app_localizations.h"

ReportsPage::ReportsPage(PageContext /*context*/, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuReports(); }, parent)
{
    setObjectName(QStringLiteral("reportsPage"));
}
