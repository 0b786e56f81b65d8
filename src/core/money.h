#pragma once

#include <QString>

#include <optional>

// Amounts are whole minor units (grosze), gross unless a name says net; VAT rates are
// basis points (2300 is 23 %).

// The largest amount parseMoney accepts: 9 999 999,99.
inline constexpr qint64 largestMoneyAmount = 999'999'999;

// Whole units, a decimal comma and two decimals, no grouping; for amounts of zero or more.
[[nodiscard]] QString formatMoney(qint64 amount);

// As formatMoney, groups of three digits joined by a no-break space; a negative amount
// shows "-" and its absolute value.
[[nodiscard]] QString formatMoneyGrouped(qint64 amount);

// Digits with at most two decimals after a comma or a point; white space anywhere is
// ignored and an empty text is 0. 1 000 000 000 minor units or more give no value.
[[nodiscard]] std::optional<qint64> parseMoney(const QString& text);

// Both round half up.
[[nodiscard]] qint64 netFromGross(qint64 gross, qint64 vatBasisPoints);
[[nodiscard]] qint64 grossFromNet(qint64 net, qint64 vatBasisPoints);

// One to three digits, optionally a comma or a point and one or two decimals, at most 100.
[[nodiscard]] std::optional<qint64> parseVatPercent(const QString& text);
[[nodiscard]] QString formatVatPercent(qint64 vatBasisPoints);
