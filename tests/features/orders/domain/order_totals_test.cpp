#include "features/orders/domain/order_totals.h"

#include <gtest/gtest.h>

namespace {

OrderItem item(qint64 work, qint64 part, qint64 cost)
{
    return OrderItem{"i", "t", work, part, cost};
}

TEST(OrderTotals, WorkedExampleWithBothDiscounts)
{
    const OrderTotals totals =
        calculateOrderTotals(10, {item(10000, 5000, 3000), item(2550, 1999, 0)}, 2300, /*workDiscountPercent=*/5);
    EXPECT_EQ(totals, (OrderTotals{12550, 11923, 6999, 6299, 3000, 18222, 14815, 2682}));
}

TEST(OrderTotals, DiscountEdges)
{
    struct Case {
        qint64 partsDiscount;
        qint64 workDiscount;
        QList<OrderItem> items;
        OrderTotals expected;
    };
    const Case cases[] = {
        {10, 5, {}, OrderTotals{}},
        {0, 0, {item(100, 200, 0)}, OrderTotals{100, 100, 200, 200, 0, 300, 244, 163}},
        {100, 100, {item(999, 777, 0)}, OrderTotals{999, 0, 777, 0, 0, 0, 0, 0}},
        {50, 0, {item(0, 15, 0)}, OrderTotals{0, 0, 15, 8, 0, 8, 7, 7}},
        // Sold below cost: the margin goes negative.
        {0, 0, {item(0, 1000, 2000)}, OrderTotals{0, 0, 1000, 1000, 2000, 1000, 813, -813}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calculateOrderTotals(c.partsDiscount, c.items, 2300, c.workDiscount), c.expected)
            << c.partsDiscount << "/" << c.workDiscount;
    }
}

}  // namespace
