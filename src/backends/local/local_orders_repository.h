#pragma once

#include "backends/local/local_workspaces.h"
#include "core/clock.h"
#include "features/orders/domain/orders_repository.h"

#include <QFuture>

#include <memory>

// The orders store. Every order row keeps its own copy of client and vehicle, its total,
// closing time and search text, so lists and reports read single rows without joins.
class LocalOrdersRepository final : public OrdersRepository {
public:
    // Where the reads over many orders find their answers: `cached` lets the lists, the
    // dashboard figures and the title suggestions answer from the orders' read cache and the
    // reports read only the columns they sum; `tablesOnly` asks the tables in full every time.
    // The answers are the same.
    enum class Reads { cached, tablesOnly };

    // The clock decides the closing times that saves store.
    explicit LocalOrdersRepository(DatabaseFunction database, std::shared_ptr<const Clock> clock = systemClock(),
                                   Reads reads = Reads::cached);

    [[nodiscard]] QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
                                                          const OrderListOptions& options = {}) override;
    [[nodiscard]] QFuture<Order> get(const QString& orderId) override;
    [[nodiscard]] QFuture<void> create(const Order& order, bool newClient, bool newVehicle) override;
    [[nodiscard]] QFuture<void> update(const Order& order, bool newClient, bool newVehicle) override;
    [[nodiscard]] QFuture<void> remove(const QString& orderId) override;
    [[nodiscard]] QFuture<QStringList> suggestItemTitles(const QString& query) override;
    [[nodiscard]] QFuture<OrdersOverview> overview(const QDateTime& now) override;
    [[nodiscard]] QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
                                                   const QSet<OrderStatus>& statuses, qint64 page) override;

private:
    DatabaseFunction database_;
    std::shared_ptr<const Clock> clock_;
    Reads reads_;
};
