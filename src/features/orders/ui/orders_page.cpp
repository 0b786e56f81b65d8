#include "features/orders/ui/orders_page.h"

#include "l10n/app_localizations.h"

OrdersPage::OrdersPage(PageContext /*context*/, std::optional<QString> clientId, std::optional<QString> vehicleId,
                       std::optional<QString> recordName, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuOrders(); }, parent),
      clientId_(std::move(clientId)), vehicleId_(std::move(vehicleId)), recordName_(std::move(recordName))
{
    setObjectName(QStringLiteral("ordersPage"));
}
