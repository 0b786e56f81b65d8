/*
 * Cleans, splits, parses and shortens text, keeping no state between calls. White space is what
 * QChar::isSpace accepts, which includes the no-break space.
 */
#include "core/text_rules.h"

#include <algorithm>

QString lowerText(const QString& text)
{
    return text.toLower();
}

QString withoutWhiteSpace(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) {
            result.append(c);
        }
    }
    return result;
}

QStringList splitWords(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty()) {
                words.append(word);
                word.clear();
            }
        } else {
            word.append(c);
        }
    }
    // A word that runs to the end of the text has no white space after it to close it.
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

std::optional<qint64> parseDigitsBelow(QStringView digits, qint64 limit)
{
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, so value cannot overflow: with a limit of 1000, 99 followed
        // by 9 passes (99 is not above 990 / 10), while 100 followed by 0 stops. The first half
        // catches a digit too large for a small limit: with a limit of 5 and a 9, -5 / 10 would
        // truncate to 0 and let it through.
        if (limit - 1 - digit < 0 || value > (limit - 1 - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

QString shownTextPart(const QString& text, qsizetype limit)
{
    if (text.size() <= limit) {
        return text;
    }
    // QString::left returns the whole text for a negative count, so a negative limit is raised to
    // 0.
    qsizetype end = std::max<qsizetype>(limit, 0);
    if (end > 0 && text.at(end - 1).isHighSurrogate()) {
        --end;
    }
    return text.left(end);
}
