#include "features/orders/domain/order_totals.h"

#include "core/money.h"
#include "core/saturating.h"

#include <algorithm>

namespace {

// The sum less its percent, rounded half up; a percent outside what the form allows counts as
// its nearest end.
qint64 afterDiscount(qint64 sum, qint64 discountPercent)
{
    const qint64 percent = std::clamp<qint64>(discountPercent, 0, 100);
    return saturated(((100 - percent) * static_cast<WideInteger>(sum) * 2 + 100) / 200);
}

}  // namespace

OrderTotals calculateOrderTotals(qint64 discountPercent, const QList<OrderItem>& items, qint64 vatBasisPoints,
                                 qint64 workDiscountPercent)
{
    OrderTotals totals;
    for (const OrderItem& item : items) {
        // Stored amounts are not trusted to be small: the sums stop at the limits.
        totals.workGross = saturatingAdd(totals.workGross, item.workGross);
        totals.partsGross = saturatingAdd(totals.partsGross, item.partGross);
        totals.partsCost = saturatingAdd(totals.partsCost, item.partCostGross);
    }
    totals.partsAfterDiscount = afterDiscount(totals.partsGross, discountPercent);
    totals.workAfterDiscount = afterDiscount(totals.workGross, workDiscountPercent);
    totals.totalGross = saturatingAdd(totals.workAfterDiscount, totals.partsAfterDiscount);
    totals.totalNet = netFromGross(totals.totalGross, vatBasisPoints);
    totals.partsMargin = saturatingSubtract(netFromGross(totals.partsAfterDiscount, vatBasisPoints),
                                            netFromGross(totals.partsCost, vatBasisPoints));
    return totals;
}
