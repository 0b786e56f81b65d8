#pragma once

#include "core/enum_names.h"
#include "features/clients/domain/client.h"
#include "features/vehicles/domain/vehicle.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// Declaration order is the status order; stored by name.
enum class OrderStatus { waiting, inProgress, done, archived };

template <>
struct EnumNames<OrderStatus> {
    static constexpr std::array<const char*, 4> names{"waiting", "inProgress", "done", "archived"};
};

[[nodiscard]] inline size_t qHash(OrderStatus status, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(status), seed);
}

// done and archived set the closing time.
[[nodiscard]] bool isClosedStatus(OrderStatus status);

// Amounts are gross minor units.
struct OrderItem {
    QString id;
    QString title;
    qint64 workGross = 0;
    qint64 partGross = 0;
    qint64 partCostGross = 0;

    friend bool operator==(const OrderItem&, const OrderItem&) = default;
};

[[nodiscard]] size_t qHash(const OrderItem& item, size_t seed = 0) noexcept;

// No value equality: an order is identified by its id.
struct Order {
    QString id;
    std::optional<qint64> number;  // assigned by the database on the first save
    QDateTime createdAt;
    Client client;    // the order's own copy
    Vehicle vehicle;  // the order's own copy
    OrderStatus status = OrderStatus::waiting;
    std::optional<QString> note;
    std::optional<qint64> mileage;
    qint64 discountPercent = 0;
    qint64 workDiscountPercent = 0;
    qint64 vatBasisPoints = 0;
    QList<OrderItem> items;
};

struct OrderSummary {
    QString id;
    qint64 number = 0;
    QDateTime createdAt;
    QString clientName;
    QString vehicleTitle;
    QString plate;
    qint64 totalGross = 0;
    OrderStatus status = OrderStatus::waiting;
};

struct OrdersOverview {
    bool hasOrders = false;
    qint64 waitingCount = 0;
    qint64 inProgressCount = 0;
    qint64 doneCount = 0;
    qint64 doneTotal = 0;
    qint64 monthTotal = 0;
    qint64 previousMonthTotal = 0;
    QList<qint64> lastSevenDays;  // oldest day first, today last

    // No value when the previous month had nothing to compare with.
    [[nodiscard]] std::optional<qint64> monthChangePercent() const;
};
