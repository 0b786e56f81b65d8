#include "features/orders/ui/order_form_page.h"

#include "l10n/app_localizations.h"

OrderFormPage::OrderFormPage(PageContext /*context*/, std::optional<QString> orderId, QWidget* parent)
    : PlaceholderPage([](const AppLocalizations& texts) { return texts.menuOrders(); }, parent),
      orderId_(std::move(orderId))
{
    setObjectName(QStringLiteral("orderFormPage"));
}
