#include "features/printing/ui/order_print_page.h"

#include "l10n/app_localizations.h"

OrderPrintPage::OrderPrintPage(PageContext /*context*/, QString orderId, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuOrders(); }, parent),
      orderId_(std::move(orderId))
{
    setObjectName(QStringLiteral("orderPrintPage"));
}
