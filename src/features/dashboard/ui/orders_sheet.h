#pragma once

#include "features/orders/domain/order.h"

#include <QList>
#include <QWidget>

#include <functional>

class AppLocalizations;
class Container;
class DashboardNotifier;
class QPushButton;
class QVBoxLayout;

// The dashboard's sheet of orders: the groups of the open statuses, or one paged list, or its
// failure with a retry; a footer leads to all orders.
class OrdersSheet final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const OrderSummary&)> open;
        std::function<void(const OrderSummary&)> print;
        std::function<void(OrderStatus)> showGroup;
        std::function<void(qint64 page)> openPage;
        std::function<void()> retry;
        std::function<void()> allOrders;
    };

    OrdersSheet(Container& container, const DashboardNotifier& notifier, Actions actions, QWidget* parent = nullptr);

    // Builds the body again from the notifier's state.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QWidget* buildFailure();
    [[nodiscard]] QWidget* buildGroups();
    [[nodiscard]] QWidget* buildList();
    [[nodiscard]] QWidget* buildSpinner();
    [[nodiscard]] QWidget* buildEmpty();
    [[nodiscard]] QWidget* rowOf(const OrderSummary& summary, int numberWidth, QWidget* parent);

    Container& container_;
    const DashboardNotifier& notifier_;
    Actions actions_;
    QVBoxLayout* bodyColumn_;
    QWidget* body_ = nullptr;
    QPushButton* allOrders_;
    // The texts of the current body, set again on a language change.
    QList<std::function<void(const AppLocalizations&)>> retranslators_;
};
