#pragma once

#include "l10n/text_area.h"

// Texts of the orders page.
class OrderListTexts : public virtual TextArea {
public:
    [[nodiscard]] QString ordersPageTitle() const;
    [[nodiscard]] QString ordersServicePackages() const;
    [[nodiscard]] QString ordersNewOrder() const;
    // The chip of a list limited to one record: "Klient: {name}".
    [[nodiscard]] QString ordersOfClientChip(const QString& name) const;
    [[nodiscard]] QString ordersOfVehicleChip(const QString& name) const;
    [[nodiscard]] QString ordersShowAll() const;
    [[nodiscard]] QString ordersEmpty() const;
    [[nodiscard]] QString ordersEmptyForRecord() const;
    // The status filter; the single statuses use the status labels.
    [[nodiscard]] QString ordersFilterAll() const;
    [[nodiscard]] QString ordersFilterActive() const;
    // With statuses hidden: every open order, every closed one.
    [[nodiscard]] QString ordersFilterOpen() const;
    [[nodiscard]] QString ordersFilterClosed() const;

protected:
    OrderListTexts();
    ~OrderListTexts() = default;
    OrderListTexts(const OrderListTexts&) = default;
};
