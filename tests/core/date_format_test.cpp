#include "core/date_format.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(DateFormat, FixedPatternsPerLanguage)
{
    struct Case {
        QDate date;
        const char16_t* language;
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2026, 3, 7), u"pl", "7.03.2026"},
        {QDate(2026, 12, 27), u"pl", "27.12.2026"},
        {QDate(2026, 3, 7), u"ru", "07.03.2026"},
        {QDate(2026, 3, 7), u"uk", "07.03.2026"},
        {QDate(1999, 1, 1), u"en", "1.01.1999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatAppDate(c.date, QStringView(c.language)), QString::fromUtf8(c.expected));
    }
}

TEST(DateFormat, TimeIsTwentyFourHourInLocalTime)
{
    EXPECT_EQ(formatAppTime(QTime(7, 5)), QStringLiteral("07:05"));
    // 22:30 UTC is half past eleven in Warsaw in winter.
    const QDateTime utc(QDate(2026, 1, 14), QTime(22, 30), QTimeZone::utc());
    EXPECT_EQ(formatAppDateTime(utc, u"uk"), QStringLiteral("14.01.2026 23:30"));
}

TEST(DateFormat, MonthsStandAloneInTheNominative)
{
    EXPECT_EQ(standaloneMonthName(12, u"pl"), QStringLiteral("grudzień"));
    EXPECT_EQ(standaloneMonthName(12, u"ru"), QStringLiteral("декабрь"));
    EXPECT_EQ(standaloneMonthName(12, u"uk"), QStringLiteral("грудень"));
    EXPECT_EQ(formatAppMonthYear(QDate(2026, 5, 31), u"pl"), QStringLiteral("maj 2026"));
}

} // namespace
