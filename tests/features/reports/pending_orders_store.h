/*
 * Holds report queries open so that a test decides when and how they end. An earnings call starts
 * a promise, records it with its arguments in calls and hands back the future; the test later
 * completes that entry by index, in whatever order it likes, with a report or an exception. Calls
 * still open when the store is destroyed end with a StorageFailure.
 */
#pragma once

#include "core/app_failure.h"
#include "features/orders/domain/orders_repository.h"

#include <QPromise>

#include <memory>
#include <stdexcept>
#include <vector>

// An orders store whose earnings calls wait until the test answers them; the other calls are
// not used by the reports.
class PendingOrdersStore final : public OrdersRepository {
public:
    struct Call {
        QDateTime from;
        QDateTime to;
        ReportGrouping grouping;
        QSet<OrderStatus> statuses;
        qint64 page;
        // QPromise is move-only; sharing it keeps Call copyable, and a copy still completes the
        // same future.
        std::shared_ptr<QPromise<EarningsReport>> promise;
    };

    PendingOrdersStore() = default;
    // A copy would share the promises, and the first of the two stores to go would fail the open
    // calls of the other.
    PendingOrdersStore(const PendingOrdersStore&) = delete;
    PendingOrdersStore& operator=(const PendingOrdersStore&) = delete;
    // A future whose promise dies unanswered would finish without a result.
    ~PendingOrdersStore() override
    {
        for (const Call& call : calls) {
            if (!call.promise->future().isFinished()) {
                call.promise->setException(std::make_exception_ptr(StorageFailure("store gone")));
                call.promise->finish();
            }
        }
    }

    QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
                                     const QSet<OrderStatus>& statuses, qint64 page) override
    {
        auto promise = std::make_shared<QPromise<EarningsReport>>();
        promise->start();
        calls.push_back({from, to, grouping, statuses, page, promise});
        return promise->future();
    }

    void answer(std::size_t call, const EarningsReport& report)
    {
        // An index not asked for yet throws std::out_of_range. The result goes in before finish,
        // because a finished promise takes no more results.
        calls.at(call).promise->addResult(report);
        calls.at(call).promise->finish();
    }
    template <class E>
    void fail(std::size_t call, E error)
    {
        // The exception keeps the type E, so a handler for that type catches it.
        calls.at(call).promise->setException(std::make_exception_ptr(std::move(error)));
        calls.at(call).promise->finish();
    }
    // Needs at least one recorded call. The reference holds until the next earnings call, which
    // may reallocate the vector.
    [[nodiscard]] const Call& last() const { return calls.back(); }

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

    std::vector<Call> calls;
};

// A report of `total` period rows on the page (only the first `shown` of them listed),
// starting at `first` and going back a day per row.
[[nodiscard]] inline EarningsReport periodReport(qint64 total, qint64 shown, const QDate& first = QDate(2026, 3, 31))
{
    EarningsReport report;
    report.rows.total = total;
    // With total 60 and shown 25, the report claims 60 rows but lists 25, by default from 31 March
    // back to 7 March 2026.
    for (qint64 i = 0; i < shown; ++i) {
        EarningsRow row;
        row.date = first.addDays(-i).startOfDay();
        row.sums.net.count = 1;
        row.sums.gross.count = 1;
        report.rows.items.push_back(row);
    }
    // Each row stands for one order, so the counts use total and include the rows that are not
    // listed.
    report.totals.net.count = total;
    report.totals.gross.count = total;
    return report;
}
