/*
 * Carries the sums of one order from the calculation to the views; all are gross except totalNet
 * and partsMargin, and work and parts are discounted separately before they are added up.
 */
#pragma once

#include "features/orders/domain/order.h"

#include <QList>

struct OrderTotals {
    qint64 workGross = 0;
    qint64 workAfterDiscount = 0;
    qint64 partsGross = 0;
    qint64 partsAfterDiscount = 0;
    qint64 partsCost = 0;
    qint64 totalGross = 0;
    qint64 totalNet = 0;
    qint64 partsMargin = 0;  // negative when parts were sold below cost

    friend bool operator==(const OrderTotals&, const OrderTotals&) = default;
};

[[nodiscard]] OrderTotals calculateOrderTotals(qint64 discountPercent, const QList<OrderItem>& items,
                                               qint64 vatBasisPoints, qint64 workDiscountPercent = 0);
