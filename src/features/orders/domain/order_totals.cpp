#include "features/orders/domain/order_totals.h"

#include "core/money.h"

namespace {

// The sum less its percent, rounded half up.
qint64 afterDiscount(qint64 sum, qint64 discountPercent)
{
    return ((100 - discountPercent) * sum * 2 + 100) / 200;
}

}  // namespace

OrderTotals calculateOrderTotals(qint64 discountPercent, const QList<OrderItem>& items, qint64 vatBasisPoints,
                                 qint64 workDiscountPercent)
{
    OrderTotals totals;
    for (const OrderItem& item : items) {
        totals.workGross += item.workGross;
        totals.partsGross += item.partGross;
        totals.partsCost += item.partCostGross;
    }
    totals.partsAfterDiscount = afterDiscount(totals.partsGross, discountPercent);
    totals.workAfterDiscount = afterDiscount(totals.workGross, workDiscountPercent);
    totals.totalGross = totals.workAfterDiscount + totals.partsAfterDiscount;
    totals.totalNet = netFromGross(totals.totalGross, vatBasisPoints);
    totals.partsMargin =
        netFromGross(totals.partsAfterDiscount, vatBasisPoints) - netFromGross(totals.partsCost, vatBasisPoints);
    return totals;
}
