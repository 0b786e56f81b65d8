#pragma once

#include "features/orders/domain/order.h"
#include "features/reports/domain/earnings_report.h"

#include <QStringList>

#include <string>

// Store answers written out in full, so that two ways to the same answer can be compared (and a
// difference shown) without value equality on the records.
[[nodiscard]] std::string answerText(const OrderSummary& row);
[[nodiscard]] std::string answerText(const PagedResult<OrderSummary>& page);
[[nodiscard]] std::string answerText(const EarningsAmounts& amounts);
[[nodiscard]] std::string answerText(const EarningsSums& sums);
[[nodiscard]] std::string answerText(const EarningsReport& report);
[[nodiscard]] std::string answerText(const OrdersOverview& overview);
[[nodiscard]] std::string answerText(const QStringList& texts);
