#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The order document of one order; its screen is not built yet.
class OrderPrintPage final : public PlaceholderPage {
    Q_OBJECT
public:
    OrderPrintPage(PageContext context, QString orderId, QWidget* parent = nullptr);

    [[nodiscard]] const QString& orderId() const { return orderId_; }

private:
    QString orderId_;
};
