#pragma once

#include "features/orders/domain/order_totals.h"
#include "features/settings/domain/workspace_settings.h"

#include <QList>

#include <optional>

// The sum band of the item table: column sums before discounts, in the typing basis. The
// net figures are converted from the sums, so they may differ from the rows' net cells.
struct OrderItemsSums {
    qint64 work = 0;
    qint64 part = 0;
    std::optional<qint64> cost;  // with the details shown
    qint64 net = 0;
    qint64 gross = 0;

    friend bool operator==(const OrderItemsSums&, const OrderItemsSums&) = default;
};
[[nodiscard]] OrderItemsSums orderItemsSums(const OrderTotals& totals, qint64 vatBasisPoints, bool showCost,
    AmountBasis basis);

// A table row's own figures: net and gross of work plus part; the cost never counts.
struct OrderItemRowFigures {
    qint64 net = 0;
    qint64 gross = 0;
};
[[nodiscard]] OrderItemRowFigures orderItemRowFigures(const OrderItem& item, qint64 vatBasisPoints);

enum class OrderTotalsLine { workGross, partsGross, workAfterDiscount, partsAfterDiscount, totalNet, partsEarnings };

struct OrderTotalsEntry {
    OrderTotalsLine line;
    qint64 amount;

    friend bool operator==(const OrderTotalsEntry&, const OrderTotalsEntry&) = default;
};

// The lines of the totals panel above the grand total, in order. The compact form (cards)
// repeats the two gross sums that the table's band shows otherwise.
[[nodiscard]] QList<OrderTotalsEntry> orderTotalsLines(const OrderTotals& totals, bool compact, bool showDetails,
    AmountBasis reportBasis);
