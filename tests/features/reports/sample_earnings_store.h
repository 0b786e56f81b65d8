/*
 * Answers report queries from a plain list of orders, so that tests can check real report figures
 * without a database. Tests fill the list with add or addSampleYear; an earnings call then filters
 * it by time and status and passes the matches to buildEarningsReport, which does the grouping and
 * paging. The future is already finished when it is returned, with a report or a failure.
 */
#pragma once

#include "core/app_failure.h"
#include "core/async.h"
#include "features/orders/domain/orders_repository.h"

#include <QList>

#include <stdexcept>

// An orders store that builds earnings reports from orders kept in memory, answering at once
// (or failing while `failing` is set). The other calls are not used by the reports.
class SampleEarningsStore final : public OrdersRepository {
public:
    struct StoredOrder {
        EarningsOrder order;
        OrderStatus status = OrderStatus::done;
    };

    QList<StoredOrder> orders;
    bool failing = false;
    int earningsCalls = 0;

    void add(qint64 number, const QDateTime& date, QList<OrderItem> items, OrderStatus status = OrderStatus::done)
    {
        EarningsOrder order;
        order.id = QStringLiteral("order-%1").arg(number);
        order.number = number;
        order.clientName = QStringLiteral("Klient %1").arg(number);
        order.vehicleTitle = QStringLiteral("Opel Astra");
        order.plate = QStringLiteral("WX %1").arg(1000 + number);
        order.date = date;
        order.items = std::move(items);
        // 2300 basis points are 23 %.
        order.vatBasisPoints = 2300;
        orders.append({order, status});
    }

    QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
                                     const QSet<OrderStatus>& statuses, qint64 page) override
    {
        // Counted before the failure check, so failed queries count too. Tests compare the counter
        // before and after an action to show that it asked for nothing.
        ++earningsCalls;
        if (failing) {
            return failedFuture<EarningsReport>(StorageFailure(QStringLiteral("sample failure")));
        }
        QList<EarningsOrder> matching;
        for (const StoredOrder& stored : orders) {
            // The range is half-open: an order at exactly from is in, one at exactly to is out, so
            // adjoining periods do not share an order.
            if (stored.order.date >= from && stored.order.date < to && statuses.contains(stored.status)) {
                matching.append(stored.order);
            }
        }
        return readyFuture(buildEarningsReport(matching, grouping, page));
    }

    QFuture<PagedResult<OrderSummary>> list(qint64, const QSet<OrderStatus>&, const OrderListOptions&) override
    {
        throw std::logic_error("not used");
    }
    QFuture<Order> get(const QString&) override { throw std::logic_error("not used"); }
    QFuture<void> create(const Order&, bool, bool) override { throw std::logic_error("not used"); }
    QFuture<void> update(const Order&, bool, bool) override { throw std::logic_error("not used"); }
    QFuture<void> remove(const QString&) override { throw std::logic_error("not used"); }
    QFuture<QStringList> suggestItemTitles(const QString&) override { throw std::logic_error("not used"); }
    QFuture<OrdersOverview> overview(const QDateTime&) override { throw std::logic_error("not used"); }
};

// Orders over 2026 and the first months of 2027, a few each week, some parts without a cost.
inline void addSampleYear(SampleEarningsStore& store)
{
    qint64 number = 1;
    // Steps of three days give 148 orders, the last on 19 March 2027. Nothing is random, so the
    // figures are the same on each run.
    for (QDate day(2026, 1, 2); day <= QDate(2027, 3, 20); day = day.addDays(3)) {
        const qint64 n = number++;
        // The remainders spread the amounts within fixed bounds: the first stays in 15000–23999,
        // the second in 24000–34999 and the cost in 16000–20999, below the second amount. Order 1
        // gets 15037, 24053 and 16017; order 9 gets cost 0.
        QList<OrderItem> items{{QStringLiteral("i%1a").arg(n), QStringLiteral("Wymiana oleju"), 15000 + n * 37 % 9000,
                                24000 + n * 53 % 11000, n % 9 == 0 ? 0 : 16000 + n * 17 % 5000}};
        if (n % 4 == 0) {
            items.append({QStringLiteral("i%1b").arg(n), QStringLiteral("Diagnostyka"), 9000, 0, 0});
        }
        // Hours run from 9 to 16. Every eleventh order is still in progress, so a query for closed
        // orders has something to leave out.
        store.add(n, QDateTime(day, QTime(9 + n % 8, 15)), items, n % 11 == 0 ? OrderStatus::inProgress : OrderStatus::done);
    }
}
