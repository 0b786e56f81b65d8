#include "core/search_text.h"

#include "core/text_rules.h"

#include <QJsonArray>
#include <QJsonDocument>

QString buildSearchText(const QList<std::optional<QString>>& parts)
{
    QStringList present;
    for (const auto& part : parts) {
        if (part) {
            present.append(*part);
        }
    }
    return lowerText(present.join(u' '));
}

QString buildOrderSearchText(qint64 number, const QString& clientName, const QString& clientPhone,
                             const QString& brand, const QString& model, const QString& plate,
                             const std::optional<QString>& vin)
{
    return buildSearchText({QString::number(number), clientName, clientPhone, brand, model, plate, vin});
}

SqlCondition matchesAllWords(const QString& column, const QString& query)
{
    QStringList words = splitWords(lowerText(query));
    // A repeated word asks nothing more.
    words.removeDuplicates();
    if (words.isEmpty()) {
        return {QStringLiteral("1"), {}};
    }
    SqlCondition condition;
    if (words.size() > inlineSearchWords) {
        // One test per word would nest too deep for SQLite (its expression tree and its bound
        // values are limited); the words go as one JSON array, and a row matches when none of
        // them is missing from its text. Null texts match nothing, as in the short form.
        condition.sql = QStringLiteral("NOT EXISTS (SELECT 1 FROM json_each(?) AS search_word "
                                       "WHERE NOT coalesce(instr(%1, search_word.value) > 0, 0))")
                            .arg(column);
        const QJsonDocument list(QJsonArray::fromStringList(words));
        condition.values.append(QString::fromUtf8(list.toJson(QJsonDocument::Compact)));
        return condition;
    }
    QStringList parts;
    for (const QString& word : words) {
        parts.append(QStringLiteral("instr(%1, ?) > 0").arg(column));
        condition.values.append(word);
    }
    condition.sql = parts.join(QStringLiteral(" AND "));
    return condition;
}
