/*
 * Checks field texts and brings phone numbers and vehicle codes into a uniform form. The validate
 * functions trim the text and return the first FieldError found, or no value when it passes.
 * validateClientPhone measures what normalizeClientPhone leaves, so a change to the prefix rules
 * also moves which numbers are valid.
 */
#include "core/validation.h"

#include "core/text_rules.h"

#include <limits>

std::optional<FieldError> validateRequired(const std::optional<QString>& text, qsizetype maxLength)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        return FieldError::required;
    }
    if (trimmed.size() > maxLength) {
        return FieldError::tooLong;
    }
    return std::nullopt;
}

std::optional<FieldError> validateOptional(const std::optional<QString>& text, qsizetype maxLength)
{
    if (text.value_or(QString()).trimmed().size() > maxLength) {
        return FieldError::tooLong;
    }
    return std::nullopt;
}

std::optional<QString> emptyToNull(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

QString normalizeClientPhone(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        }
    }
    if (digits.startsWith(QLatin1String("0048"))) {
        return digits.mid(4);
    }
    // The plus sign is already gone, so "+48 123 456 789" arrives here as 48123456789 and loses
    // its 48. A nine-digit 481234567 stays whole, since its 48 can belong to the number itself.
    if (digits.startsWith(QLatin1String("48")) && digits.size() > 9) {
        return digits.mid(2);
    }
    // From ten digits on, all leading zeros go: 0123456789 becomes 123456789, and ten zeros leave
    // an empty text. Shorter numbers keep theirs.
    if (digits.startsWith(u'0') && digits.size() > 9) {
        qsizetype zeros = 0;
        while (zeros < digits.size() && digits.at(zeros) == u'0') {
            ++zeros;
        }
        return digits.mid(zeros);
    }
    return digits;
}

std::optional<FieldError> validateClientPhone(const std::optional<QString>& text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        return FieldError::required;
    }
    const qsizetype length = normalizeClientPhone(trimmed).size();
    if (length < 7 || length > 15) {
        return FieldError::invalid;
    }
    return std::nullopt;
}

QString normalizeVehicleCode(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'-') {
            kept.append(c);
        }
    }
    return kept.toUpper();
}

std::optional<qint64> parseWholeNumber(const QString& text)
{
    QStringView digits = QStringView(text).trimmed();
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    // The limit itself is excluded, so the magnitude stays below the largest qint64 and can be
    // negated without overflow. A second sign is not a digit and gives no value.
    const auto value = parseDigitsBelow(digits, std::numeric_limits<qint64>::max());
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

std::optional<FieldError> validateVehicleYear(const std::optional<QString>& text, int currentYear)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const auto year = parseWholeNumber(trimmed);
    // With a currentYear of 2026 the years 1900 to 2027 pass, both ends included.
    if (!year || *year < 1900 || *year > currentYear + 1) {
        return FieldError::invalid;
    }
    return std::nullopt;
}
