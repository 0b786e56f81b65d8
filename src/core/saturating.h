#pragma once

#include <QtGlobal>

#include <limits>

// Sums and products of stored amounts, counts and pages stop at the ends of qint64 instead of
// wrapping: a crafted workspace can hold values that no input allows.
__extension__ typedef __int128 WideInteger;

[[nodiscard]] constexpr qint64 saturated(WideInteger value)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    if (value < lowest) {
        return lowest;
    }
    if (value > highest) {
        return highest;
    }
    return static_cast<qint64>(value);
}

[[nodiscard]] constexpr qint64 saturatingAdd(qint64 a, qint64 b)
{
    return saturated(static_cast<WideInteger>(a) + b);
}

[[nodiscard]] constexpr qint64 saturatingSubtract(qint64 a, qint64 b)
{
    return saturated(static_cast<WideInteger>(a) - b);
}

[[nodiscard]] constexpr qint64 saturatingMultiply(qint64 a, qint64 b)
{
    return saturated(static_cast<WideInteger>(a) * b);
}
