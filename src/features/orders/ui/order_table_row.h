#pragma once

#include "features/orders/domain/order.h"

#include <QWidget>

#include <functional>

class AppTableBand;
class AppTableHeading;
class Container;
class ElidedLabel;
class OrderStatusChip;
class QBoxLayout;
class QLabel;
class QPushButton;
class PlateChip;
class ShowOrderStatusesNotifier;

// Below this width an order list shows its rows as narrow cards and no header.
inline constexpr int orderTableWideWidth = 760;

// The width of a wide row's number column that shows the number whole in every language; the
// lists give all their rows and the header the width of their largest number.
[[nodiscard]] int orderNumberColumnWidth(qint64 largestNumber);
// The same for the largest number among the orders.
[[nodiscard]] int orderNumberColumnWidth(const QList<OrderSummary>& orders);

// The header band of an order list; takes no space while narrower than a wide row.
class OrderTableHeader final : public QWidget {
    Q_OBJECT
public:
    OrderTableHeader(Container& container, bool showDate, QWidget* parent = nullptr);

    [[nodiscard]] bool isBandShown() const;
    [[nodiscard]] QStringList headings() const;
    // The number column's width, the same as the rows'.
    void setNumberWidth(int width);
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyWidth(int width);

    std::shared_ptr<ShowOrderStatusesNotifier> shown_;
    bool showDate_;
    AppTableBand* band_;
    AppTableHeading* number_;
    AppTableHeading* plate_;
    AppTableHeading* client_;
    AppTableHeading* date_ = nullptr;
    AppTableHeading* status_;
    AppTableHeading* amount_;
};

// One order of a list: a tap opens it, its print button prints it. Wide from 760 px,
// a narrow card below.
class OrderTableRow final : public QWidget {
    Q_OBJECT
public:
    OrderTableRow(Container& container, OrderSummary summary, std::function<void()> onOpen,
        std::function<void()> onPrint, bool showDate, QWidget* parent = nullptr);

    [[nodiscard]] const OrderSummary& summary() const { return summary_; }
    [[nodiscard]] bool isWide() const { return wide_; }
    // The wide row's number column (orderNumberColumnWidth of its list).
    void setNumberWidth(int width);
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void arrange(bool wide);

    OrderSummary summary_;
    std::function<void()> onPrint_;
    bool showDate_;
    bool wide_ = true;
    bool arranged_ = false;
    int numberWidth_;
    QWidget* content_;
    QLabel* number_;
    PlateChip* plate_;
    ElidedLabel* vehicle_;
    ElidedLabel* client_;
    QLabel* date_ = nullptr;
    OrderStatusChip* status_;
    QLabel* amount_;
    QPushButton* print_;
};
