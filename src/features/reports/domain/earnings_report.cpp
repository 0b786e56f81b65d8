/*
 * Turns orders into a paged earnings report. Each order is first reduced to its net and gross
 * sums, which are then added to the report's totals and, unless the rows are single orders, to the
 * sums of the period that holds its local day. Only after all orders are summed is the requested
 * page cut out, so totals and row count do not depend on the page. The period functions share the
 * same local-day arithmetic, which keeps a row's start date in line with the range its drill-down
 * covers.
 */
#include "features/reports/domain/earnings_report.h"

#include "core/money.h"
#include "core/saturating.h"
#include "features/orders/domain/order_totals.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

// ReportsNotifier finds the last page with its own pageSize, so the two values must stay equal.
constexpr qint64 reportPageSize = defaultPageSize;

QDate localDate(const QDateTime& date)
{
    return date.toLocalTime().date();
}

// Weeks start on Monday.
QDate periodFirstDay(const QDate& day, ReportGrouping grouping)
{
    switch (grouping) {
    case ReportGrouping::order:
    case ReportGrouping::day:
        return day;
    case ReportGrouping::week:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday moves by 1 - 3 = -2
        // days, a Monday by none.
        return day.addDays(1 - day.dayOfWeek());
    case ReportGrouping::month:
        return QDate(day.year(), day.month(), 1);
    }
    return day;
}

EarningsSums sumsOf(const EarningsOrder& order)
{
    const qint64 rate = order.vatBasisPoints;
    const OrderTotals totals =
        calculateOrderTotals(order.discountPercent, order.items, rate, order.workDiscountPercent);
    const auto net = [rate](qint64 gross) { return netFromGross(gross, rate); };
    const qint64 vat = saturatingSubtract(totals.totalGross, totals.totalNet);
    // The price before discounts. Taking the discounted total from it gives the discount: work 100
    // and parts 50 with a gross total of 130 leave 20.
    const qint64 listed = saturatingAdd(totals.workGross, totals.partsGross);

    EarningsSums sums;
    // Net work is what is left of the net total, so net work + net parts is exact.
    sums.net = EarningsAmounts{1,
                               saturatingSubtract(totals.totalNet, net(totals.partsAfterDiscount)),
                               net(totals.partsAfterDiscount),
                               net(totals.partsCost),
                               saturatingSubtract(net(listed), totals.totalNet),
                               vat};
    // The count of 1 on both sides lets operator+ count the orders while it adds their money. The
    // VAT is the same amount in net and gross sums.
    sums.gross = EarningsAmounts{1,
                                 totals.workAfterDiscount,
                                 totals.partsAfterDiscount,
                                 totals.partsCost,
                                 saturatingSubtract(listed, totals.totalGross),
                                 vat};
    return sums;
}

}  // namespace

std::optional<ReportGrouping> childGrouping(ReportGrouping grouping)
{
    switch (grouping) {
    case ReportGrouping::month:
        return ReportGrouping::week;
    case ReportGrouping::week:
        return ReportGrouping::day;
    case ReportGrouping::day:
        return ReportGrouping::order;
    case ReportGrouping::order:
        break;
    }
    return std::nullopt;
}

std::optional<qint64> EarningsAmounts::averageCheck() const
{
    if (count == 0) {
        return std::nullopt;
    }
    // Doubling both sides and adding count puts half a unit on before the division cuts off the
    // fraction: 7 over 2 orders gives (14 + 2) / 4 = 4, so 3.5 goes up. The wider type makes room
    // for the sum and its doubling.
    return saturated(((static_cast<WideInteger>(work) + parts) * 2 + count) / (static_cast<WideInteger>(count) * 2));
}

EarningsAmounts operator+(const EarningsAmounts& a, const EarningsAmounts& b)
{
    return EarningsAmounts{saturatingAdd(a.count, b.count),         saturatingAdd(a.work, b.work),
                           saturatingAdd(a.parts, b.parts),         saturatingAdd(a.partsCost, b.partsCost),
                           saturatingAdd(a.discount, b.discount), saturatingAdd(a.vat, b.vat)};
}

EarningsSums operator+(const EarningsSums& a, const EarningsSums& b)
{
    return EarningsSums{a.net + b.net, a.gross + b.gross};
}

QDateTime periodStart(const QDateTime& date, ReportGrouping grouping)
{
    // startOfDay() gives the first moment that exists on that day, which matters in zones where a
    // clock change skips midnight.
    return periodFirstDay(localDate(date), grouping).startOfDay();
}

// Gives the start of the last day, not the moment the period ends: a week from Monday the 3rd
// gives Sunday the 9th at midnight. A caller that needs the boundary has to add a day, as
// clippedPeriod() does.
QDateTime periodEnd(const QDateTime& start, ReportGrouping grouping)
{
    const QDate day = localDate(start);
    switch (grouping) {
    case ReportGrouping::order:
    case ReportGrouping::day:
        return start;
    case ReportGrouping::week:
        return day.addDays(6).startOfDay();
    case ReportGrouping::month:
        return QDate(day.year(), day.month(), day.daysInMonth()).startOfDay();
    }
    return start;
}

std::pair<QDateTime, QDateTime> clippedPeriod(const QDateTime& start, ReportGrouping grouping, const QDateTime& from,
                                              const QDateTime& to)
{
    // The day is added to the date, not as 24 hours, so a clock change cannot shift the boundary.
    // A week from Monday 29 June has its next start on 6 July; cut to a range from 1 July to 1
    // August it becomes 1 July to 6 July.
    const QDateTime next = localDate(periodEnd(start, grouping)).addDays(1).startOfDay();
    return {start < from ? from : start, next > to ? to : next};
}

namespace {

// The local day costs a time-zone lookup, made only where the periods need it.
SummedEarningsOrder summedOrder(const EarningsOrder& order, bool withDay)
{
    SummedEarningsOrder summed;
    summed.number = order.number;
    // An invalid date-time sorts before every valid one.
    summed.instant = order.date.isValid() ? order.date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    // Without it the day stays an invalid date, so such a result fits only the order grouping,
    // which never reads it.
    if (withDay) {
        summed.day = localDate(order.date);
    }
    summed.sums = sumsOf(order);
    summed.partsWithoutCost = std::count_if(order.items.cbegin(), order.items.cend(), [](const OrderItem& item) {
        return item.partGross > 0 && item.partCostGross == 0;
    });
    return summed;
}

}  // namespace

SummedEarningsOrder summedEarningsOrder(const EarningsOrder& order)
{
    // The day is filled in whatever the grouping, because a kept result may later serve a report
    // by day, week or month.
    return summedOrder(order, true);
}

EarningsReport buildEarningsReport(const QList<EarningsOrder>& orders, ReportGrouping grouping, qint64 page)
{
    std::vector<SummedEarningsOrder> summed;
    summed.reserve(static_cast<std::size_t>(orders.size()));
    for (const EarningsOrder& order : orders) {
        summed.push_back(summedOrder(order, grouping != ReportGrouping::order));
    }
    // summed follows the input's order, so an index into it also finds the full order in the list.
    return buildEarningsReport(summed, grouping, page,
                               [&orders](std::size_t index) { return orders.at(static_cast<qsizetype>(index)); });
}

EarningsReport buildEarningsReport(const std::vector<SummedEarningsOrder>& orders, ReportGrouping grouping,
                                   qint64 page, const std::function<EarningsOrder(std::size_t)>& orderAt)
{
    EarningsReport report;
    // Keyed by the period's first day: days order as their midnights do, and a date
    // compares without the time-zone lookups that comparing local date-times takes.
    std::map<QDate, EarningsSums> periods;
    for (const SummedEarningsOrder& order : orders) {
        if (grouping != ReportGrouping::order) {
            // A period seen for the first time starts from zero sums. Periods without orders get
            // no entry and therefore no row.
            EarningsSums& entry = periods[periodFirstDay(order.day, grouping)];
            entry = entry + order.sums;
        }
        report.totals = report.totals + order.sums;
        report.partsWithoutCost += order.partsWithoutCost;
    }

    const qint64 first = pageOffset(page, reportPageSize);
    // Both ends are held within the rows. With 60 rows at 25 a page, an offset of 50 gives 50 to
    // 60, and an offset of 125 gives 60 to 60, an empty page.
    const auto pageRange = [first](qint64 total) {
        return std::pair{std::clamp<qint64>(first, 0, total),
                         std::clamp<qint64>(saturatingAdd(first, reportPageSize), 0, total)};
    };
    if (grouping == ReportGrouping::order) {
        // Later first, then the higher number.
        std::vector<std::size_t> keys(orders.size());
        // Indexes are sorted instead of orders, so orderAt is called only for the rows of the
        // page.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] = i;
        }
        std::sort(keys.begin(), keys.end(), [&orders](std::size_t a, std::size_t b) {
            const SummedEarningsOrder& x = orders[a];
            const SummedEarningsOrder& y = orders[b];
            return x.instant != y.instant ? x.instant > y.instant : x.number > y.number;
        });
        report.rows.total = static_cast<qint64>(orders.size());
        // A negative page gives the totals and the row count without any rows.
        if (page >= 0) {
            const auto [begin, end] = pageRange(report.rows.total);
            for (qint64 i = begin; i < end; ++i) {
                const std::size_t index = keys[static_cast<std::size_t>(i)];
                EarningsOrder order = orderAt(index);
                // Copied out first, because the order itself is moved into the same row.
                const QDateTime date = order.date;
                report.rows.items.append(EarningsRow{date, orders[index].sums, std::move(order)});
            }
        }
    } else {
        report.rows.total = static_cast<qint64>(periods.size());
        if (page >= 0) {
            const auto [begin, end] = pageRange(report.rows.total);
            // The map runs from the oldest period to the newest, so it is walked backwards. begin
            // is at most the number of periods, which keeps the iterator within the map.
            auto period = std::next(periods.crbegin(), begin);
            for (qint64 i = begin; i < end; ++i, ++period) {
                report.rows.items.append(EarningsRow{period->first.startOfDay(), period->second, std::nullopt});
            }
        }
    }
    return report;
}
