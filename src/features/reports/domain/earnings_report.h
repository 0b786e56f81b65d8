#pragma once

#include "core/paged_result.h"
#include "features/orders/domain/order.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// month -> week -> day -> order: the child of each grouping is its drill-down.
enum class ReportGrouping { order, day, week, month };

[[nodiscard]] std::optional<ReportGrouping> childGrouping(ReportGrouping grouping);

struct EarningsOrder {
    QString id;
    qint64 number = 0;
    QString clientName;
    QString vehicleTitle;
    QString plate;
    QDateTime date;  // closing time, else creation time
    QList<OrderItem> items;
    qint64 discountPercent = 0;
    qint64 workDiscountPercent = 0;
    qint64 vatBasisPoints = 0;
};

struct EarningsAmounts {
    qint64 count = 0;
    qint64 work = 0;       // after the work discount
    qint64 parts = 0;      // after the parts discount
    qint64 partsCost = 0;  // never discounted
    qint64 discount = 0;
    qint64 vat = 0;

    [[nodiscard]] qint64 earned() const { return work + parts - partsCost; }
    // Mean of work + parts per order, rounded half up; none without orders.
    [[nodiscard]] std::optional<qint64> averageCheck() const;

    friend EarningsAmounts operator+(const EarningsAmounts& a, const EarningsAmounts& b);
};

struct EarningsSums {
    EarningsAmounts net;
    EarningsAmounts gross;

    friend EarningsSums operator+(const EarningsSums& a, const EarningsSums& b);
};

struct EarningsRow {
    QDateTime date;  // the order's date, or the period's first day at midnight
    EarningsSums sums;
    std::optional<EarningsOrder> order;  // on order rows only
};

struct EarningsReport {
    PagedResult<EarningsRow> rows;
    EarningsSums totals;        // over every order of the report, not only the page
    qint64 partsWithoutCost = 0;  // items with a part price and no purchase cost
};

// Local midnight of the first day of the grouping's period that holds the date;
// weeks start on Monday.
[[nodiscard]] QDateTime periodStart(const QDateTime& date, ReportGrouping grouping);
// The last day of the period that begins at start.
[[nodiscard]] QDateTime periodEnd(const QDateTime& start, ReportGrouping grouping);
// The half-open period [start, next period) cut to [from, to).
[[nodiscard]] std::pair<QDateTime, QDateTime> clippedPeriod(const QDateTime& start, ReportGrouping grouping,
                                                            const QDateTime& from, const QDateTime& to);

// Pure: rows newest first, 25 a page; the order of the input does not matter.
[[nodiscard]] EarningsReport buildEarningsReport(const QList<EarningsOrder>& orders, ReportGrouping grouping,
                                                 qint64 page);

// One order as a report sums it, so that its sums can be kept and reused.
struct SummedEarningsOrder {
    qint64 number = 0;
    // The date as milliseconds since the epoch, the lowest qint64 when it is not valid (the
    // order rows' ordering), and the local day of the date (the periods' grouping).
    qint64 instant = 0;
    QDate day;
    EarningsSums sums;
    qint64 partsWithoutCost = 0;
};

[[nodiscard]] SummedEarningsOrder summedEarningsOrder(const EarningsOrder& order);

// The same report from orders summed beforehand; orderAt(i) gives the i-th order in full for
// an order row of the page.
[[nodiscard]] EarningsReport buildEarningsReport(const std::vector<SummedEarningsOrder>& orders,
                                                 ReportGrouping grouping, qint64 page,
                                                 const std::function<EarningsOrder(std::size_t)>& orderAt);
