#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The present parts joined by one blank, lower-cased; an absent part is skipped,
// an empty one kept.
[[nodiscard]] QString buildSearchText(const QList<std::optional<QString>>& parts);

[[nodiscard]] QString buildOrderSearchText(qint64 number, const QString& clientName, const QString& clientPhone,
                                           const QString& brand, const QString& model, const QString& plate,
                                           const std::optional<QString>& vin);

// A WHERE condition with its bound values, in the order of the "?" marks.
struct SqlCondition {
    QString sql;
    QVariantList values;
};

// Queries of more distinct words than this are tested in one expression over all of them.
inline constexpr qsizetype inlineSearchWords = 32;

// Every word of the query occurs in the column's text (a substring test, no wildcards);
// a query without words matches every row. The column is an identifier from code, never input.
[[nodiscard]] SqlCondition matchesAllWords(const QString& column, const QString& query);
