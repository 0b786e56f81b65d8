/*
 * Checks how orders turn into an earnings report: sums on a net and a gross basis, grouping by
 * calendar period, sorting, paging and the step to a finer grouping. The tests pass hand-made
 * orders to buildEarningsReport() or call the date helpers directly, with no store in between.
 * Dates are in local time and amounts are whole numbers, so rounding shows in the expected values.
 */
#include "features/reports/domain/earnings_report.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The id follows from the number, so order 1 is "o1". 2300 basis points are 23 percent VAT, which
// makes gross 1.23 times net.
EarningsOrder orderOn(qint64 number, const QDateTime& date, QList<OrderItem> items = {})
{
    EarningsOrder order;
    order.id = QString("o%1").arg(number);
    order.number = number;
    order.date = date;
    order.items = std::move(items);
    order.vatBasisPoints = 2300;
    return order;
}

// Puts the amounts into one tuple so that a single comparison covers the six of them. Expected
// tuples must keep this order: count, work, parts, cost of parts, discount, VAT.
auto fields(const EarningsAmounts& a)
{
    return std::make_tuple(a.count, a.work, a.parts, a.partsCost, a.discount, a.vat);
}

TEST(EarningsReport, SumsOneOrderOnBothBases)
{
    struct Case {
        qint64 workDiscount;
        qint64 partsDiscount;
        std::tuple<qint64, qint64, qint64, qint64, qint64, qint64> net;
        std::tuple<qint64, qint64, qint64, qint64, qint64, qint64> gross;
    };
    // Gross work is 6000 + 4000 = 10000, and 10000 / 1.23 gives 8130 net. In the second case 10
    // percent off work and 5 percent off parts take 1000 each, leaving 9000 and 19000 with a
    // discount of 2000. VAT is then 28000 - 7317 - 15447 = 5236. The cost of parts stays 15000, as
    // discounts do not touch it.
    const Case cases[] = {
        {0, 0, {1, 8130, 16260, 12195, 0, 5610}, {1, 10000, 20000, 15000, 0, 5610}},
        {10, 5, {1, 7317, 15447, 12195, 1626, 5236}, {1, 9000, 19000, 15000, 2000, 5236}},
    };
    for (const Case& c : cases) {
        EarningsOrder order =
            orderOn(1, at(2026, 5, 4, 10), {{"a", "Olej", 6000, 20000, 15000}, {"b", "Praca", 4000, 0, 0}});
        order.workDiscountPercent = c.workDiscount;
        order.discountPercent = c.partsDiscount;
        const EarningsReport report = buildEarningsReport({order}, ReportGrouping::order, 0);
        ASSERT_EQ(report.rows.items.size(), 1);
        const EarningsRow& row = report.rows.items.first();
        EXPECT_EQ(fields(row.sums.net), c.net);
        EXPECT_EQ(fields(row.sums.gross), c.gross);
        EXPECT_EQ(row.date, order.date);
        // A row carries its order when grouping by order; rows of longer periods have none.
        ASSERT_TRUE(row.order.has_value());
        EXPECT_EQ(row.order->id, "o1");
        // Net work and parts add up to the order's net total exactly.
        EXPECT_EQ(row.sums.net.work + row.sums.net.parts + row.sums.net.vat, row.sums.gross.work + row.sums.gross.parts);
    }
}

TEST(EarningsReport, EmptyInputAndOrderWithoutItems)
{
    const EarningsReport empty = buildEarningsReport({}, ReportGrouping::month, 0);
    EXPECT_TRUE(empty.rows.items.isEmpty());
    EXPECT_EQ(empty.rows.total, 0);
    EXPECT_EQ(fields(empty.totals.net), std::make_tuple(0, 0, 0, 0, 0, 0));
    // With a count of zero there is nothing to divide by, so the average is absent rather than 0.
    EXPECT_EQ(empty.totals.gross.averageCheck(), std::nullopt);
    EXPECT_EQ(empty.partsWithoutCost, 0);

    // An order without items still counts as one order, with zero amounts.
    const EarningsReport bare = buildEarningsReport({orderOn(1, at(2026, 1, 1))}, ReportGrouping::day, 0);
    EXPECT_EQ(fields(bare.totals.gross), std::make_tuple(1, 0, 0, 0, 0, 0));
}

TEST(EarningsReport, PeriodStartsOnLocalCalendar)
{
    using G = ReportGrouping;
    struct Case {
        QDateTime date;
        G grouping;
        QDateTime start;
    };
    // Weeks start on Monday. Grouping by order gives the start of the order's day, the same as
    // grouping by day.
    const Case cases[] = {
        {at(2026, 2, 1, 18), G::week, at(2026, 1, 26)},      // Sunday belongs to the week before
        {at(2027, 1, 1, 9), G::week, at(2026, 12, 28)},       // week across the year end
        {at(2026, 12, 28, 0), G::week, at(2026, 12, 28)},
        {at(2026, 3, 29, 12), G::week, at(2026, 3, 23)},      // daylight-saving start
        {at(2026, 10, 25, 23, 59), G::week, at(2026, 10, 19)},  // daylight-saving end
        {at(2026, 3, 29, 12), G::day, at(2026, 3, 29)},
        {at(2026, 10, 25, 23, 59), G::order, at(2026, 10, 25)},
        {at(2026, 2, 28, 23, 59), G::month, at(2026, 2, 1)},
    };
    for (const Case& c : cases) {
        const QDateTime start = periodStart(c.date, c.grouping);
        EXPECT_EQ(start, c.start) << c.date.toString(Qt::ISODate).toStdString();
        // Going back in steps of 24 hours across a clock change would land an hour away from
        // midnight, so the start has to be found by calendar days.
        EXPECT_EQ(start.time(), QTime(0, 0));
    }
}

// The range runs from its start up to, but not including, its end. The week of 28 December is cut
// to begin on 1 January, while the week of 25 January reaches 1 February by itself and needs no
// cut.
TEST(EarningsReport, ClippedPeriodsAtTheEdgesOfTheRange)
{
    using G = ReportGrouping;
    const QDateTime from = at(2027, 1, 1);
    const QDateTime to = at(2027, 2, 1);
    struct Case {
        QDateTime start;
        G grouping;
        QDateTime clippedStart;
        QDateTime clippedEnd;
    };
    const Case cases[] = {
        {at(2026, 12, 28), G::week, at(2027, 1, 1), at(2027, 1, 4)},
        {at(2027, 1, 25), G::week, at(2027, 1, 25), at(2027, 2, 1)},
        {at(2027, 1, 1), G::month, at(2027, 1, 1), at(2027, 2, 1)},
        {at(2027, 1, 15), G::day, at(2027, 1, 15), at(2027, 1, 16)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clippedPeriod(c.start, c.grouping, from, to), std::make_pair(c.clippedStart, c.clippedEnd))
            << c.start.toString(Qt::ISODate).toStdString();
    }
    // periodEnd() names the last day inside the period, unlike the end of clippedPeriod(), which
    // is the first moment after it. For the week of 28 December that is 3 January here and 4
    // January above.
    EXPECT_EQ(periodEnd(at(2028, 2, 1), G::month), at(2028, 2, 29));
    EXPECT_EQ(periodEnd(at(2026, 12, 28), G::week), at(2027, 1, 3));
}

TEST(EarningsReport, PeriodRowsSumOnlyPeriodsWithOrders)
{
    const QList<EarningsOrder> orders{
        orderOn(1, at(2026, 12, 29, 10), {{"a", "x", 100, 0, 0}}),
        orderOn(2, at(2027, 1, 3, 18), {{"b", "x", 200, 0, 0}}),   // Sunday, same week as order 1
        orderOn(3, at(2027, 1, 20, 8), {{"c", "x", 400, 0, 0}}),
    };
    // Orders 1 and 2 share the week of 28 December and add up to 100 + 200 = 300. The weeks of 4
    // and 11 January have no orders and so no rows. The newest week comes first.
    const EarningsReport weeks = buildEarningsReport(orders, ReportGrouping::week, 0);
    ASSERT_EQ(weeks.rows.items.size(), 2);
    EXPECT_EQ(weeks.rows.items[0].date, at(2027, 1, 18));
    EXPECT_EQ(weeks.rows.items[1].date, at(2026, 12, 28));
    EXPECT_EQ(weeks.rows.items[1].sums.gross.count, 2);
    EXPECT_EQ(weeks.rows.items[1].sums.gross.work, 300);
    EXPECT_FALSE(weeks.rows.items[1].order.has_value());
    EXPECT_EQ(weeks.totals.gross.work, 700);

    // By month the split differs: orders 2 and 3 fall in January, order 1 in December.
    const EarningsReport months = buildEarningsReport(orders, ReportGrouping::month, 0);
    ASSERT_EQ(months.rows.items.size(), 2);
    EXPECT_EQ(months.rows.items[0].date, at(2027, 1, 1));
    EXPECT_EQ(months.rows.items[0].sums.gross.count, 2);
}

TEST(EarningsReport, SortsNewestFirstAndPagesByTwentyFive)
{
    QList<EarningsOrder> orders;
    for (int n = 1; n <= 26; ++n) {
        // Orders 25 and 26 share one moment; each order has one part without cost.
        const QDateTime date = n >= 25 ? at(2026, 6, 30, 12) : at(2026, 6, n, 12);
        // The first item has a price of 100 and no cost, so it counts as a part without cost. The
        // second has a cost of 50 and does not, which gives 26 such parts and not 52.
        orders.append(orderOn(n, date, {{"i", "t", 0, 100, 0}, {"j", "t", 0, 0, 50}}));
    }
    std::reverse(orders.begin(), orders.end());

    const EarningsReport first = buildEarningsReport(orders, ReportGrouping::order, 0);
    const EarningsReport second = buildEarningsReport(orders, ReportGrouping::order, 1);
    const EarningsReport beyond = buildEarningsReport(orders, ReportGrouping::order, 2);
    ASSERT_EQ(first.rows.items.size(), 25);
    // Orders 26 and 25 have the same moment, so the higher number decides and goes first.
    EXPECT_EQ(first.rows.items[0].order->number, 26);
    EXPECT_EQ(first.rows.items[1].order->number, 25);
    EXPECT_EQ(first.rows.items[2].order->number, 24);
    ASSERT_EQ(second.rows.items.size(), 1);
    EXPECT_EQ(second.rows.items[0].order->number, 1);
    EXPECT_TRUE(beyond.rows.items.isEmpty());
    // Totals cover the 26 orders whichever page is asked for, even page 2, which lies past the end
    // and has no rows.
    for (const EarningsReport* report : {&first, &second, &beyond}) {
        EXPECT_EQ(report->rows.total, 26);
        EXPECT_EQ(report->partsWithoutCost, 26);
        EXPECT_EQ(report->totals.gross.count, 26);
        EXPECT_EQ(report->totals.gross.partsCost, 26 * 50);
    }
}

TEST(EarningsReport, AverageCheckRoundsHalfUp)
{
    struct Case {
        qint64 count;
        qint64 work;
        qint64 parts;
        qint64 expected;
    };
    // The average is work plus parts over count: 101 / 2 = 50.5 goes up to 51, 1 / 3 goes down to
    // 0, and 2 / 3 goes up to 1.
    const Case cases[] = {{2, 100, 1, 51}, {3, 1, 0, 0}, {3, 0, 2, 1}, {1, 1234, 0, 1234}};
    for (const Case& c : cases) {
        EarningsAmounts amounts;
        amounts.count = c.count;
        amounts.work = c.work;
        amounts.parts = c.parts;
        EXPECT_EQ(amounts.averageCheck(), c.expected);
    }
    EarningsAmounts earned;
    earned.work = 100;
    earned.parts = 50;
    earned.partsCost = 30;
    // Work and parts less the cost of parts: 100 + 50 - 30 = 120.
    EXPECT_EQ(earned.earned(), 120);
}

// An order is the finest level, so there is nothing below it to open.
TEST(EarningsReport, DrillDownGoesOneGroupingFiner)
{
    EXPECT_EQ(childGrouping(ReportGrouping::month), ReportGrouping::week);
    EXPECT_EQ(childGrouping(ReportGrouping::week), ReportGrouping::day);
    EXPECT_EQ(childGrouping(ReportGrouping::day), ReportGrouping::order);
    EXPECT_EQ(childGrouping(ReportGrouping::order), std::nullopt);
}

}  // namespace
