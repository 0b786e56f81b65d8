#include "features/clients/ui/clients_page.h"

#include "l10n/app_localizations.h"

ClientsPage::ClientsPage(PageContext /*context*/, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuClients(); }, parent)
{
    setObjectName(QStringLiteral("clientsPage"));
}
