#pragma once

#include "core/container.h"
#include "core/paged_result.h"
#include "features/orders/domain/order.h"
#include "features/reports/domain/earnings_report.h"

#include <QDateTime>
#include <QFuture>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

// The optional arguments of OrdersRepository::list.
struct OrderListOptions {
    std::optional<QString> clientId{};  // only this client's orders
    qint64 pageSize = defaultPageSize;
    QString query{};
    std::optional<QString> vehicleId{};  // only this vehicle's orders
    // Set by the caller once nobody waits for the answer any more: a call that has not begun by
    // then reads nothing and answers an empty page.
    std::shared_ptr<const std::atomic_bool> superseded{};
};

class OrdersRepository {
public:
    virtual ~OrdersRepository() = default;

    [[nodiscard]] virtual QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
                                                                  const OrderListOptions& options = {}) = 0;
    [[nodiscard]] virtual QFuture<Order> get(const QString& orderId) = 0;
    // The flags say that the order's client or vehicle is new and is stored in the
    // order's transaction.
    [[nodiscard]] virtual QFuture<void> create(const Order& order, bool newClient, bool newVehicle) = 0;
    [[nodiscard]] virtual QFuture<void> update(const Order& order, bool newClient, bool newVehicle) = 0;
    [[nodiscard]] virtual QFuture<void> remove(const QString& orderId) = 0;
    [[nodiscard]] virtual QFuture<QStringList> suggestItemTitles(const QString& query) = 0;
    [[nodiscard]] virtual QFuture<OrdersOverview> overview(const QDateTime& now) = 0;
    // Orders closed (else created) in [from, to) with a status of the set.
    [[nodiscard]] virtual QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to,
                                                           ReportGrouping grouping, const QSet<OrderStatus>& statuses,
                                                           qint64 page) = 0;
};

inline const Provider<OrdersRepository> ordersRepositoryProvider{"ordersRepositoryProvider"};
