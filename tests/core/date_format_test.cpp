/*
 * Fixes the exact wording of dates, times, months and weekdays in Polish, Russian and Ukrainian;
 * the English and German cases expect the Polish forms. Moments given in UTC are converted to
 * local time before formatting, so the date-time tests pass only where the local zone is one hour
 * ahead of UTC in winter.
 */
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
    // Polish leaves the day unpadded but pads the month, so 7 March is 7.03.2026, while Russian
    // and Ukrainian pad both and give 07.03.2026.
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
    // The day, 31, plays no part in the result. Russian and Ukrainian add their abbreviated word
    // for year after the number, Polish adds nothing.
    EXPECT_EQ(formatAppMonthYear(QDate(2026, 5, 31), u"pl"), QStringLiteral("maj 2026"));
    EXPECT_EQ(formatAppMonthYear(QDate(2026, 5, 31), u"ru"), QStringLiteral("май 2026 г."));
    EXPECT_EQ(formatAppMonthYear(QDate(2026, 5, 31), u"uk"), QStringLiteral("травень 2026 р."));
}

// The monday text does not depend on date: it is the short name of weekday 1.
struct LongDateCase {
    const char* language;
    QDate date;
    const char* longDate;
    const char* header;
    const char* monday;
};

class LongDates : public testing::TestWithParam<LongDateCase> {};

TEST_P(LongDates, GenitiveMonthsAndTheYearWordOfEachLanguage)
{
    const LongDateCase& c = GetParam();
    const QString language = QString::fromLatin1(c.language);
    EXPECT_EQ(formatAppLongDate(c.date, language), QString::fromUtf8(c.longDate));
    EXPECT_EQ(formatAppDayHeader(c.date, language), QString::fromUtf8(c.header));
    EXPECT_EQ(weekdayShortName(1, language), QString::fromUtf8(c.monday));
}

// Test names must be unique within a suite and are built from the language alone, so a second case
// for the same language would need another name scheme. 1 March 2026 is a Sunday, which the
// headers spell out.
INSTANTIATE_TEST_SUITE_P(DateFormat, LongDates,
    testing::Values(LongDateCase{"pl", QDate(2026, 3, 1), "1 marca 2026", "niedziela, 1 marca 2026", "pon."},
        LongDateCase{"ru", QDate(2026, 3, 1), "1 марта 2026 г.", "воскресенье, 1 марта 2026 г.", "пн"},
        LongDateCase{"uk", QDate(2026, 3, 1), "1 березня 2026 р.", "неділя, 1 березня 2026 р.", "пн"},
        LongDateCase{"de", QDate(2026, 12, 27), "27 grudnia 2026", "niedziela, 27 grudnia 2026", "pon."}),
    [](const testing::TestParamInfo<LongDateCase>& info) { return std::string(info.param.language); });

TEST(DateFormat, LongDateTimeInLocalTime)
{
    // 23:30 UTC on the last day of the year is already the next year in Warsaw.
    const QDateTime utc(QDate(2026, 12, 31), QTime(23, 30), Qt::UTC);
    // One hour is added before the date is split up, so day, month and year all change together
    // with the time.
    EXPECT_EQ(formatAppLongDateTime(utc, u"pl"), QStringLiteral("1 stycznia 2027 00:30"));
    EXPECT_EQ(formatAppLongDateTime(utc, u"ru"), QStringLiteral("1 января 2027 г. 00:30"));
}

} // namespace
