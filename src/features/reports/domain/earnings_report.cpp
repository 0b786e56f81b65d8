#include "features/reports/domain/earnings_report.h"

#include "core/money.h"
#include "features/orders/domain/order_totals.h"

#include <QDate>
#include <QMap>

#include <algorithm>

namespace {

constexpr qint64 reportPageSize = defaultPageSize;

QDate localDate(const QDateTime& date)
{
    return date.toLocalTime().date();
}

EarningsSums sumsOf(const EarningsOrder& order)
{
    const qint64 rate = order.vatBasisPoints;
    const OrderTotals totals =
        calculateOrderTotals(order.discountPercent, order.items, rate, order.workDiscountPercent);
    const auto net = [rate](qint64 gross) { return netFromGross(gross, rate); };
    const qint64 vat = totals.totalGross - totals.totalNet;

    EarningsSums sums;
    // Net work is what is left of the net total, so net work + net parts is exact.
    sums.net = EarningsAmounts{1,
                               totals.totalNet - net(totals.partsAfterDiscount),
                               net(totals.partsAfterDiscount),
                               net(totals.partsCost),
                               net(totals.workGross + totals.partsGross) - totals.totalNet,
                               vat};
    sums.gross = EarningsAmounts{1,
                                 totals.workAfterDiscount,
                                 totals.partsAfterDiscount,
                                 totals.partsCost,
                                 totals.workGross + totals.partsGross - totals.totalGross,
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
    return ((work + parts) * 2 + count) / (count * 2);
}

EarningsAmounts operator+(const EarningsAmounts& a, const EarningsAmounts& b)
{
    return EarningsAmounts{a.count + b.count,         a.work + b.work,         a.parts + b.parts,
                           a.partsCost + b.partsCost, a.discount + b.discount, a.vat + b.vat};
}

EarningsSums operator+(const EarningsSums& a, const EarningsSums& b)
{
    return EarningsSums{a.net + b.net, a.gross + b.gross};
}

QDateTime periodStart(const QDateTime& date, ReportGrouping grouping)
{
    const QDate day = localDate(date);
    switch (grouping) {
    case ReportGrouping::order:
    case ReportGrouping::day:
        return day.startOfDay();
    case ReportGrouping::week:
        return day.addDays(1 - day.dayOfWeek()).startOfDay();
    case ReportGrouping::month:
        return QDate(day.year(), day.month(), 1).startOfDay();
    }
    return day.startOfDay();
}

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
    const QDateTime next = localDate(periodEnd(start, grouping)).addDays(1).startOfDay();
    return {start < from ? from : start, next > to ? to : next};
}

EarningsReport buildEarningsReport(const QList<EarningsOrder>& orders, ReportGrouping grouping, qint64 page)
{
    QList<EarningsRow> rows;
    QMap<QDateTime, EarningsSums> periods;
    EarningsReport report;

    for (const EarningsOrder& order : orders) {
        const EarningsSums sums = sumsOf(order);
        if (grouping == ReportGrouping::order) {
            rows.append(EarningsRow{order.date, sums, order});
        } else {
            EarningsSums& entry = periods[periodStart(order.date, grouping)];
            entry = entry + sums;
        }
        report.totals = report.totals + sums;
        report.partsWithoutCost += std::count_if(order.items.cbegin(), order.items.cend(), [](const OrderItem& item) {
            return item.partGross > 0 && item.partCostGross == 0;
        });
    }
    for (auto it = periods.cbegin(); it != periods.cend(); ++it) {
        rows.append(EarningsRow{it.key(), it.value(), std::nullopt});
    }

    const auto numberOf = [](const EarningsRow& row) { return row.order ? row.order->number : 0; };
    std::sort(rows.begin(), rows.end(), [&numberOf](const EarningsRow& a, const EarningsRow& b) {
        if (a.date != b.date) {
            return a.date > b.date;
        }
        return numberOf(a) > numberOf(b);
    });

    report.rows.total = rows.size();
    const qint64 first = page * reportPageSize;
    if (page >= 0 && first < rows.size()) {
        report.rows.items = rows.mid(first, reportPageSize);
    }
    return report;
}
