#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

#include <optional>

// The order form: a new order without an id, else the order with that id; not built yet.
class OrderFormPage final : public PlaceholderPage {
    Q_OBJECT
public:
    OrderFormPage(PageContext context, std::optional<QString> orderId, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& orderId() const { return orderId_; }

private:
    std::optional<QString> orderId_;
};
