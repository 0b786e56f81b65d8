#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

#include <optional>

// The orders list, all orders or those of one client or vehicle; its screen is not built yet.
class OrdersPage final : public PlaceholderPage {
    Q_OBJECT
public:
    OrdersPage(PageContext context, std::optional<QString> clientId, std::optional<QString> vehicleId,
               std::optional<QString> recordName, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& clientId() const { return clientId_; }
    [[nodiscard]] const std::optional<QString>& vehicleId() const { return vehicleId_; }
    [[nodiscard]] const std::optional<QString>& recordName() const { return recordName_; }

private:
    std::optional<QString> clientId_;
    std::optional<QString> vehicleId_;
    std::optional<QString> recordName_;
};
