#include "features/orders/domain/order.h"

#include "core/saturating.h"

#include <algorithm>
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
    // Taken wide: stored totals may be as large as the type allows.
    const double change = static_cast<double>((static_cast<WideInteger>(monthTotal) - previousMonthTotal) * 100) /
                          static_cast<double>(previousMonthTotal);
    // std::round rounds halves away from zero; a change too large to count stops at the limits.
    constexpr double limit = 1e15;
    return static_cast<qint64>(std::round(std::clamp(change, -limit, limit)));
}
