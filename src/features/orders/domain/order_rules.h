#pragma once

#include "features/orders/domain/order.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// At most 10 of the stored titles that hold every word of the query: those starting
// with it first, never the query itself, one of each set of case variants.
[[nodiscard]] QStringList itemTitleSuggestions(const QStringList& titles, const QString& query);

// The closing time to store with an order saved in the new status.
[[nodiscard]] std::optional<QDateTime> closedAtAfterSave(const QDateTime& now,
                                                         const std::optional<QDateTime>& storedClosedAt,
                                                         std::optional<OrderStatus> storedStatus,
                                                         OrderStatus newStatus);
