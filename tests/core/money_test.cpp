/*
 * Covers money as whole hundredths in a qint64, written with a decimal comma, and VAT rates as
 * hundredths of a percent, so 2300 means 23%. Parsing returns nullopt for text it rejects.
 * Conversions between net and gross round to a whole hundredth, and the formatters must hold over
 * the full qint64 range.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// The no-break space that separates thousands, named because it looks like a plain space in a
// literal.
const QString nbsp(QChar(0x00A0));

TEST(Money, FormatsWithAndWithoutGroups)
{
    struct Case {
        qint64 amount;
        QString plain;
        QString grouped;
    };
    // Hundredths are padded to two digits, so 5 gives 0,05. The first amount to get a group
    // separator is 100000, which is 1000,00.
    const Case cases[] = {
        {0, "0,00", "0,00"},
        {5, "0,05", "0,05"},
        {99999, "999,99", "999,99"},
        {100000, "1000,00", "1" + nbsp + "000,00"},
        {123456, "1234,56", "1" + nbsp + "234,56"},
        {123456789, "1234567,89", "1" + nbsp + "234" + nbsp + "567,89"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMoney(c.amount), c.plain) << c.amount;
        EXPECT_EQ(formatMoneyGrouped(c.amount), c.grouped) << c.amount;
    }
}

TEST(Money, NegativeShowsSignAndAbsoluteValue)
{
    // For -5 the whole part is zero and carries no sign, so the minus has to be written separately
    // from the digits.
    EXPECT_EQ(formatMoneyGrouped(-150), "-1,50");
    EXPECT_EQ(formatMoneyGrouped(-5), "-0,05");
    EXPECT_EQ(formatMoneyGrouped(-100000), "-1" + nbsp + "000,00");
    EXPECT_EQ(formatMoney(-5), "-0,05");
    EXPECT_EQ(formatMoney(-123456), "-1234,56");
}

TEST(Money, FormatsTheExtremesOfTheRange)
{
    struct Case {
        qint64 amount;
        QString plain;
        QString grouped;
    };
    // The minimum has no positive counterpart in qint64, so plain negation would overflow. Its
    // last digits, 58,08, are one hundredth beyond those of the maximum.
    const Case cases[] = {
        {std::numeric_limits<qint64>::min(), "-92233720368547758,08",
         "-92" + nbsp + "233" + nbsp + "720" + nbsp + "368" + nbsp + "547" + nbsp + "758,08"},
        {std::numeric_limits<qint64>::min() + 1, "-92233720368547758,07",
         "-92" + nbsp + "233" + nbsp + "720" + nbsp + "368" + nbsp + "547" + nbsp + "758,07"},
        {std::numeric_limits<qint64>::max(), "92233720368547758,07",
         "92" + nbsp + "233" + nbsp + "720" + nbsp + "368" + nbsp + "547" + nbsp + "758,07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMoney(c.amount), c.plain) << c.amount;
        EXPECT_EQ(formatMoneyGrouped(c.amount), c.grouped) << c.amount;
    }
}

TEST(Money, ParsesAmountsWithinTheLimit)
{
    struct Case {
        QString text;
        std::optional<qint64> expected;
    };
    // Blank text counts as zero. Whitespace is dropped even between digits, so 12, a tab and 3
    // read as 123 and give 12300. The largest accepted amount is 9999999,99, and a number too long
    // for qint64 must be refused, not wrapped. A separator needs digits on both sides, at most two
    // after it.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"0,5", 50},
        {"0.05", 5},
        {"12,3", 1230},
        {"007", 700},
        {"1 234,56", 123456},
        {"1" + nbsp + "234,56", 123456},
        {" 12\t3\n", 12300},
        {"9999999,99", 999999999},
        {"10000000", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"12,345", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-5", std::nullopt},
        {"5,", std::nullopt},
        {",5", std::nullopt},
        {"12a", std::nullopt},
        {QString::fromUtf8("١٢"), std::nullopt},  // non-ASCII digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseMoney(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(Money, NetAndGrossRoundHalfUp)
{
    struct Case {
        qint64 amount;
        qint64 rate;
        qint64 net;  // netFromGross(amount)
    };
    // At 23% the net of 100 is 100 * 10000 / 12300 = 81.3, which gives 81, and the net of 1 is
    // 0.81, which rounds up to 1. A zero rate returns the amount unchanged.
    const Case toNet[] = {{12300, 2300, 10000}, {100, 2300, 81}, {1, 2300, 1}, {199, 800, 184}, {777, 0, 777}, {0, 2300, 0}};
    for (const Case& c : toNet) {
        EXPECT_EQ(netFromGross(c.amount, c.rate), c.net) << c.amount << " at " << c.rate;
    }
    // Here the net field holds the expected gross. 81 at 23% is 99.63 and rounds to 100, while 1
    // is 1.23 and stays 1.
    const Case toGross[] = {{10000, 2300, 12300}, {81, 2300, 100}, {1, 2300, 1}, {777, 0, 777}};
    for (const Case& c : toGross) {
        EXPECT_EQ(grossFromNet(c.amount, c.rate), c.net) << c.amount << " at " << c.rate;
    }
}

TEST(Money, ParsesVatPercent)
{
    struct Case {
        QString text;
        std::optional<qint64> expected;
    };
    // Stricter than parseMoney: empty text is refused instead of read as zero, and spaces are
    // accepted around the number but not inside it. 100 is the highest rate, so 100,01 fails.
    const Case cases[] = {
        {"23", 2300},  {"23,5", 2350},         {"8.25", 825},          {"0", 0},
        {" 23 ", 2300}, {"100", 10000},        {"100,01", std::nullopt}, {"101", std::nullopt},
        {"", std::nullopt}, {"1000", std::nullopt}, {"2 3", std::nullopt}, {"23,505", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseVatPercent(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(Money, FormatsVatPercent)
{
    struct Case {
        qint64 rate;
        QString text;
    };
    // Trailing zeros after the comma are dropped, so 2350 is 23,5, but 2305 keeps its inner zero
    // as 23,05.
    const Case cases[] = {{2300, "23"}, {0, "0"}, {10000, "100"}, {2350, "23,5"}, {2305, "23,05"}, {810, "8,1"}, {5, "0,05"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatVatPercent(c.rate), c.text) << c.rate;
    }
    // A round trip keeps the rate, 2350, not the text that was typed.
    EXPECT_EQ(formatVatPercent(*parseVatPercent("23,50")), "23,5");
}

}  // namespace
