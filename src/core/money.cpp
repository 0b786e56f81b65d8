/*
 * Converts amounts between qint64 minor units and text, and between gross and net. The parsers
 * match the text against a pattern first and then hand it to splitDecimal, which relies on that
 * match and tests nothing itself. The money formatters go through moneyParts, which separates the
 * sign from an unsigned magnitude. The VAT functions compute in WideInteger and narrow the result
 * with saturated.
 */
#include "core/money.h"

#include "core/saturating.h"
#include "core/text_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qint64 moneyLimit = largestMoneyAmount + 1;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The quotient truncates toward zero; the remainder is never negative.
qint64 fractionOf(qint64 amount)
{
    // In C++ -130 % 100 is -30, which becomes 70.
    const qint64 remainder = amount % 100;
    return remainder < 0 ? remainder + 100 : remainder;
}

// Whole part and decimals of "digits[,.]d{1,2}"; the decimals padded on the right.
struct DecimalParts {
    QStringView whole;
    qint64 fraction = 0;
};

// The text must already have matched a pattern: at least one digit has to follow a mark, since
// decimals.at(0) is read unchecked. "12,5" gives 12 and 50, "12.05" gives 12 and 5.
DecimalParts splitDecimal(QStringView text)
{
    qsizetype mark = text.indexOf(u',');
    if (mark < 0) {
        mark = text.indexOf(u'.');
    }
    if (mark < 0) {
        return {text, 0};
    }
    const QStringView decimals = text.mid(mark + 1);
    qint64 fraction = (decimals.at(0).unicode() - u'0') * 10;
    if (decimals.size() > 1) {
        fraction += decimals.at(1).unicode() - u'0';
    }
    return {text.left(mark), fraction};
}

// Sign and magnitude; the magnitude is unsigned so the smallest amount needs no negation.
struct MoneyParts {
    bool negative = false;
    quint64 whole = 0;
    quint64 cents = 0;
};

MoneyParts moneyParts(qint64 amount)
{
    const bool negative = amount < 0;
    // Unsigned arithmetic wraps, so 0 minus the converted -150 is 150, which splits into 1 and 50.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(amount) : static_cast<quint64>(amount);
    return {negative, magnitude / 100, magnitude % 100};
}

QString signAndCents(const MoneyParts& parts, const QString& whole)
{
    return (parts.negative ? QStringLiteral("-") : QString()) + whole + u','
           + QStringLiteral("%1").arg(parts.cents, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString formatMoney(qint64 amount)
{
    const MoneyParts parts = moneyParts(amount);
    return signAndCents(parts, QString::number(parts.whole));
}

QString formatMoneyGrouped(qint64 amount)
{
    const MoneyParts parts = moneyParts(amount);
    const QString whole = QString::number(parts.whole);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "1234567"
        // breaks before the 2 and before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped.append(QChar(0x00A0));
        }
        grouped.append(whole.at(i));
    }
    return signAndCents(parts, grouped);
}

std::optional<qint64> parseMoney(const QString& text)
{
    static const QRegularExpression moneyPattern(QStringLiteral("^[0-9]+([.,][0-9]{1,2})?$"));
    // White space goes before the match, so a grouped amount with no-break spaces reads back; a
    // minus sign does not match the pattern.
    const QString compact = withoutWhiteSpace(text);
    if (compact.isEmpty()) {
        return 0;
    }
    if (!moneyPattern.match(compact).hasMatch()) {
        return std::nullopt;
    }
    const DecimalParts parts = splitDecimal(compact);
    // Bounding the whole part is enough: it stays below 10 000 000, and 9 999 999 with 99 decimals
    // gives exactly largestMoneyAmount.
    const auto whole = parseDigitsBelow(parts.whole, moneyLimit / 100);
    if (!whole) {
        return std::nullopt;
    }
    return *whole * 100 + parts.fraction;
}

// A rate outside 0..100 % (no input gives one) counts as its nearest end; the products are
// taken wide, so stored amounts of any size neither wrap nor divide by zero.
qint64 netFromGross(qint64 gross, qint64 vatBasisPoints)
{
    const qint64 vat = std::clamp<qint64>(vatBasisPoints, 0, 10000);
    // Numerator and divisor are doubled so that the added 10000 + vat is exactly one half: 12300
    // at 2300 gives 246012300 / 24600, which truncates to 10000.
    return saturated((20000 * static_cast<WideInteger>(gross) + vat + 10000) / (2 * (10000 + vat)));
}

qint64 grossFromNet(qint64 net, qint64 vatBasisPoints)
{
    const qint64 vat = std::clamp<qint64>(vatBasisPoints, 0, 10000);
    // The added 10000 is half the divisor: 50 at 2300 is 61.5 and gives 1240000 / 20000 = 62.
    return saturated((2 * static_cast<WideInteger>(net) * (10000 + vat) + 10000) / 20000);
}

std::optional<qint64> parseVatPercent(const QString& text)
{
    static const QRegularExpression percentPattern(QStringLiteral("^[0-9]{1,3}([.,][0-9]{1,2})?$"));
    const QString trimmed = text.trimmed();
    if (!percentPattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    const DecimalParts parts = splitDecimal(trimmed);
    // The pattern admits at most three whole digits, so the number is below 1000 and the optional
    // holds a value.
    const qint64 value = *parseDigitsBelow(parts.whole, 1000) * 100 + parts.fraction;
    // Tested on the combined value, as the decimals count too: "100,00" passes and "100,01" does
    // not.
    if (value > 10000) {
        return std::nullopt;
    }
    return value;
}

QString formatVatPercent(qint64 vatBasisPoints)
{
    const qint64 whole = vatBasisPoints / 100;
    const qint64 fraction = fractionOf(vatBasisPoints);
    if (fraction == 0) {
        return QString::number(whole);
    }
    QString decimals = twoDigits(fraction);
    // One trailing zero goes: 2350 shows as "23,5", while 2305 stays "23,05".
    if (decimals.endsWith(u'0')) {
        decimals.chop(1);
    }
    return QString::number(whole) + u',' + decimals;
}
