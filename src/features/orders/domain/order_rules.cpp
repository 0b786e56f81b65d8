/*
 * Holds two rules about orders that need no storage and no clock: which stored titles to offer for
 * a typed query, and which closing time a saved order carries. The caller passes in the titles and
 * the current time.
 */
#include "features/orders/domain/order_rules.h"

#include "core/text_rules.h"

#include <QSet>

#include <algorithm>

QStringList itemTitleSuggestions(const QStringList& titles, const QString& query)
{
    const QString q = lowerText(query.trimmed());
    const QStringList words = splitWords(q);

    struct Kept {
        QString title;
        QString lower;
    };
    QList<Kept> kept;
    QSet<QString> seen;
    for (const QString& title : titles) {
        const QString lower = lowerText(title);
        if (lower == q || seen.contains(lower)) {
            continue;
        }
        const bool hasEveryWord =
            std::all_of(words.cbegin(), words.cend(), [&lower](const QString& word) { return lower.contains(word); });
        if (hasEveryWord) {
            // The first spelling met in titles is the one kept; later case variants are dropped by
            // the check above.
            seen.insert(lower);
            kept.append({title, lower});
        }
    }
    // For the query "oil", "Oil filter" comes before "Change oil", although c sorts before o.
    std::stable_sort(kept.begin(), kept.end(), [&q](const Kept& a, const Kept& b) {
        const bool aFirst = a.lower.startsWith(q);
        const bool bFirst = b.lower.startsWith(q);
        if (aFirst != bFirst) {
            return aFirst;
        }
        // QString's operator< compares UTF-16 code units, without locale rules.
        return a.lower < b.lower;
    });
    QStringList result;
    for (qsizetype i = 0; i < kept.size() && i < 10; ++i) {
        result.append(kept.at(i).title);
    }
    return result;
}

std::optional<QDateTime> closedAtAfterSave(const QDateTime& now, const std::optional<QDateTime>& storedClosedAt,
                                           std::optional<OrderStatus> storedStatus, OrderStatus newStatus)
{
    if (!isClosedStatus(newStatus)) {
        return std::nullopt;
    }
    // A move between two closed statuses keeps the stored time, even an empty one.
    if (storedStatus && isClosedStatus(*storedStatus)) {
        return storedClosedAt;
    }
    return now;
}
