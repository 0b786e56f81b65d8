#pragma once

#include "core/saturating.h"

#include <QList>

#include <algorithm>

// One page of a list query; total counts the matching rows over all pages.
template <class T>
struct PagedResult {
    QList<T> items;
    qint64 total = 0;

    friend bool operator==(const PagedResult&, const PagedResult&) = default;
};

inline constexpr int defaultPageSize = 25;

// The rows before a page, for OFFSET: a page before the first is the first, and a page too far
// to count gives an offset past every row instead of a wrapped one.
[[nodiscard]] constexpr qint64 pageOffset(qint64 page, qint64 pageSize)
{
    return saturatingMultiply(std::max<qint64>(page, 0), std::max<qint64>(pageSize, 0));
}
