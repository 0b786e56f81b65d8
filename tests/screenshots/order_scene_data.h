#pragma once

#include "app/app_router.h"
#include "core/container.h"
#include "features/orders/domain/orders_repository.h"
#include "support/frame_fakes.h"

#include <QWidget>

#include <memory>
#include <optional>

// Orders of a small shop for the order screens' scenes: lists from the in-memory store and an
// overview the scene sets, or a failing one.
class SceneOrders final : public OrdersRepository {
public:
    explicit SceneOrders(std::shared_ptr<FakeOrdersRepository> store) : store_(std::move(store)) {}

    std::optional<OrdersOverview> overviewAnswer;  // none: the overview fails
    bool listsFail = false;

    QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
        const OrderListOptions& options) override;
    QFuture<Order> get(const QString& orderId) override { return store_->get(orderId); }
    QFuture<void> create(const Order& order, bool newClient, bool newVehicle) override
    {
        return store_->create(order, newClient, newVehicle);
    }
    QFuture<void> update(const Order& order, bool newClient, bool newVehicle) override
    {
        return store_->update(order, newClient, newVehicle);
    }
    QFuture<void> remove(const QString& orderId) override { return store_->remove(orderId); }
    QFuture<QStringList> suggestItemTitles(const QString& query) override { return store_->suggestItemTitles(query); }
    QFuture<OrdersOverview> overview(const QDateTime& now) override;
    QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
        const QSet<OrderStatus>& statuses, qint64 page) override
    {
        return store_->earnings(from, to, grouping, statuses, page);
    }

private:
    std::shared_ptr<FakeOrdersRepository> store_;
};

// The sample orders: a few of each status, Polish names, some long ones; numbered down to
// firstNumber + 1.
[[nodiscard]] QList<Order> sampleSceneOrders(int count, qint64 firstNumber = 2000);
// The overview of the sample orders with month and week values.
[[nodiscard]] OrdersOverview sampleSceneOverview(const QList<Order>& orders);

// The shell at a location over the scene's orders; holds the container and router while shown.
class OrderScene final : public QWidget {
public:
    struct Setup {
        QString location;
        int orderCount = 14;
        bool showStatuses = true;
        bool overviewFails = false;
        NavigationPlacement placement = NavigationPlacement::side;
        qint64 firstNumber = 2000;
    };

    explicit OrderScene(const Setup& setup);
    ~OrderScene() override;

private:
    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};
