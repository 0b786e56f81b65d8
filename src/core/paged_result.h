#pragma once

#include <QList>

// One page of a list query; total counts the matching rows over all pages.
template <class T>
struct PagedResult {
    QList<T> items;
    qint64 total = 0;

    friend bool operator==(const PagedResult&, const PagedResult&) = default;
};

inline constexpr int defaultPageSize = 25;
