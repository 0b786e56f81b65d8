#pragma once

#include "features/orders/domain/order.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppLocalizations;
class Container;
class ShowOrderStatusesNotifier;
struct AppPalette;

// The label of one status, as shown while statuses are shown.
[[nodiscard]] QString orderStatusLabel(const AppLocalizations& texts, OrderStatus status);
// The heading of a status column: "Status" with statuses shown, "Stan" without.
[[nodiscard]] QString orderStatusHeading(const AppLocalizations& texts, bool statusesShown);
// Without shown statuses an order is only open or closed (archived).
[[nodiscard]] QString orderStatusChipLabel(const AppLocalizations& texts, OrderStatus status, bool statusesShown);

// Without shown statuses an open order looks waiting and a closed one archived.
[[nodiscard]] OrderStatus orderStatusLookOf(OrderStatus status, bool statusesShown);

struct OrderStatusColors {
    QColor background;
    QColor text;
    QColor border;

    friend bool operator==(const OrderStatusColors&, const OrderStatusColors&) = default;
};
[[nodiscard]] OrderStatusColors orderStatusColors(const AppPalette& palette, OrderStatus look);

// The coloured chip of one status; follows the shown-statuses rule, the theme and the language.
class OrderStatusChip final : public QWidget {
    Q_OBJECT
public:
    OrderStatusChip(Container& container, OrderStatus status, QWidget* parent = nullptr);

    void setStatus(OrderStatus status);
    [[nodiscard]] OrderStatus status() const { return status_; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] OrderStatus look() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] bool statusesShown() const;
    void refresh();

    std::shared_ptr<ShowOrderStatusesNotifier> shown_;
    OrderStatus status_;
};
