/*
 * Turns order totals and single lines into the amounts the editor displays, through functions that
 * keep no state. Sums and line amounts come in gross and are converted to net here, while the net
 * total and the parts margin are passed on as given.
 */
#include "features/orders/domain/order_editor_figures.h"

#include "core/money.h"

OrderItemsSums orderItemsSums(const OrderTotals& totals, qint64 vatBasisPoints, bool showCost, AmountBasis basis)
{
    const auto shown = [&](qint64 sum) { return basis == AmountBasis::net ? netFromGross(sum, vatBasisPoints) : sum; };
    OrderItemsSums sums;
    sums.work = shown(totals.workGross);
    sums.part = shown(totals.partsGross);
    // With the details hidden the cost stays empty, which differs from a cost of 0.
    if (showCost) {
        sums.cost = shown(totals.partsCost);
    }
    // Built from the unconverted sums, so the basis never affects it: work 10000 and parts 5000
    // give 15000 even when the columns show net.
    sums.gross = totals.workGross + totals.partsGross;
    sums.net = netFromGross(sums.gross, vatBasisPoints);
    return sums;
}

OrderItemRowFigures orderItemRowFigures(const OrderItem& item, qint64 vatBasisPoints)
{
    const qint64 gross = item.workGross + item.partGross;
    return {netFromGross(gross, vatBasisPoints), gross};
}

QList<OrderTotalsEntry> orderTotalsLines(const OrderTotals& totals, bool compact, bool showDetails,
    AmountBasis reportBasis)
{
    QList<OrderTotalsEntry> lines;
    if (compact) {
        lines.append({OrderTotalsLine::workGross, totals.workGross});
        lines.append({OrderTotalsLine::partsGross, totals.partsGross});
    }
    // Appears only when a discount changed the sum.
    if (totals.workAfterDiscount != totals.workGross) {
        lines.append({OrderTotalsLine::workAfterDiscount, totals.workAfterDiscount});
    }
    if (totals.partsAfterDiscount != totals.partsGross) {
        lines.append({OrderTotalsLine::partsAfterDiscount, totals.partsAfterDiscount});
    }
    lines.append({OrderTotalsLine::totalNet, totals.totalNet});
    if (showDetails) {
        // Negative when the parts cost more than they bring in after the discount.
        const qint64 earnings = reportBasis == AmountBasis::gross ? totals.partsAfterDiscount - totals.partsCost
                                                                  : totals.partsMargin;
        lines.append({OrderTotalsLine::partsEarnings, earnings});
    }
    return lines;
}
