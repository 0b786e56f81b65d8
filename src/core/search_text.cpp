#include "core/search_text.h"

#include "core/text_rules.h"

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
    const QStringList words = splitWords(lowerText(query));
    if (words.isEmpty()) {
        return {QStringLiteral("1"), {}};
    }
    SqlCondition condition;
    QStringList parts;
    for (const QString& word : words) {
        parts.append(QStringLiteral("instr(%1, ?) > 0").arg(column));
        condition.values.append(word);
    }
    condition.sql = parts.join(QStringLiteral(" AND "));
    return condition;
}
