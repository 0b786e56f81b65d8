#include "features/orders/domain/order.h"

#include <cmath>

bool isClosedStatus(OrderStatus status)
{
    return status == OrderStatus::done || status == OrderStatus::archived;
}

size_t qHash(const OrderItem& item, size_t seed) noexcept
{
    return qHashMulti(seed, item.id, item.title, item.workGross, item.partGross, item.partCostGross);
}

std::optional<qint64> OrdersOverview::monthChangePercent() const
{
    if (previousMonthTotal == 0) {
        return std::nullopt;
    }
    const double change = static_cast<double>((monthTotal - previousMonthTotal) * 100) /
                          static_cast<double>(previousMonthTotal);
    // std::round rounds halves away from zero.
    return static_cast<qint64>(std::round(change));
}
