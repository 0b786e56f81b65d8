/*
 * Pins down how an order's lines, two discounts and a VAT rate become its totals. Lines are summed
 * first, then discounted, added together and converted to net, each result rounded to whole grosz.
 * The last test feeds in values at the ends of the 64-bit range, where sums must stop at the
 * limit.
 */
#include "features/orders/domain/order_totals.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

OrderItem item(qint64 work, qint64 part, qint64 cost)
{
    // Id and title play no part in the totals, so each line shares the same ones.
    return OrderItem{"i", "t", work, part, cost};
}

TEST(OrderTotals, WorkedExampleWithBothDiscounts)
{
    // The parts discount comes first and the work discount last, after the items and the rate.
    // Work 12550 less 5 % is 11922,5, rounded to 11923; parts 6999 less 10 % is 6299,1, so 6299.
    // Together 18222, which / 1,23 is 14815. The margin is (6299 - 3000) / 1,23 = 2682.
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
    // In the fourth case half of 15 is 7,5 and rounds to 8, and 8 / 1,23 = 6,5 then gives 7: each
    // step starts from the rounded result before it.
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

TEST(OrderTotals, CraftedAmountsAndRatesStopAtTheLimitsInsteadOfWrapping)
{
    // Values no form allows, as a crafted workspace can hold them.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    struct Case {
        const char* name;
        qint64 partsDiscount;
        qint64 workDiscount;
        qint64 vat;
        QList<OrderItem> items;
        OrderTotals expected;
    };
    // most / 2 + 1 taken twice is one above the top, so that total stops at most. Discounts
    // outside the range act as 0 and 100. At minus 100 percent the divisor would be zero, and the
    // net stays equal to the gross. A rate past the top gives 500, as 100 percent would: 1000 / 2.
    const Case cases[] = {
        {"work sums past the top", 0, 0, 2300, {item(most, 0, 0), item(most, 0, 0)},
         OrderTotals{most, most, 0, 0, 0, most, 7498676452727460006, 0}},
        {"work and parts together past the top", 0, 0, 2300, {item(most / 2 + 1, most / 2 + 1, 0)},
         OrderTotals{most / 2 + 1, most / 2 + 1, most / 2 + 1, most / 2 + 1, 0, most, 7498676452727460006,
                     3749338226363730003}},
        {"negative amounts below the bottom", 0, 0, 0, {item(least, 0, 0), item(least, 0, 0)},
         OrderTotals{least, least + 1, 0, 0, 0, least + 1, least + 2, 0}},
        {"cost below the bottom", 0, 0, 0, {item(0, most, least), item(0, 0, least)},
         OrderTotals{0, 0, most, most, least, most, most, most}},
        {"discounts outside 0 to 100", least, most, 2300, {item(1000, 1000, 0)},
         OrderTotals{1000, 0, 1000, 1000, 0, 1000, 813, 813}},
        {"rate of minus 100 percent", 0, 0, -10000, {item(1000, 0, 0)}, OrderTotals{1000, 1000, 0, 0, 0, 1000, 1000, 0}},
        {"rate past the top", 0, 0, most, {item(1000, 0, 0)}, OrderTotals{1000, 1000, 0, 0, 0, 1000, 500, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calculateOrderTotals(c.partsDiscount, c.items, c.vat, c.workDiscount), c.expected) << c.name;
    }
}

}  // namespace
