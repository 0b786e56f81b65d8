/*
 * Checks the texts that name report periods and the period chips, calling the label functions
 * directly with no window or store. Texts are taken for a given language, so the cases do not
 * depend on the one the application is set to. A row carries just the start of its period;
 * periodLabel works out the end from the grouping and cuts both ends to the query.
 */
#include "features/reports/ui/report_labels.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace {

// startOfDay gives the first valid moment of the day, even where a clock change skips midnight.
QDateTime midnight(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay();
}

EarningsRow periodRow(const QDateTime& date)
{
    EarningsRow row;
    row.date = date;
    return row;
}

TEST(ReportLabels, PeriodRowsAreNamedByThePartInsideTheirList)
{
    // The end of a query is exclusive: 1 February here means up to and including 31 January.
    const RowsQuery january{midnight(2027, 1, 1), midnight(2027, 2, 1), ReportGrouping::week, {}, 0};
    const RowsQuery upTo26th{midnight(2027, 1, 1), midnight(2027, 1, 26), ReportGrouping::week, {}, 0};
    const RowsQuery march2026{midnight(2026, 3, 1), midnight(2026, 4, 1), ReportGrouping::week, {}, 0};
    const RowsQuery year{midnight(2027, 1, 1), midnight(2028, 1, 1), ReportGrouping::month, {}, 0};
    const RowsQuery days{midnight(2027, 1, 1), midnight(2027, 1, 4), ReportGrouping::day, {}, 0};
    struct Case {
        const char* name;
        AppLanguage language;
        RowsQuery query;
        QDateTime date;
        QString label;
    };
    // The week of 28 December is cut to start on 1 January. In the query ending on the 26th, the
    // week of the 25th keeps one day and shows a single date. Where clocks go forward on 29 March
    // 2026, that week has 167 hours, so its end must be counted in days.
    const Case cases[] = {
        {"week cut at the start", AppLanguage::pl, january, midnight(2026, 12, 28), u"1.01.2027 – 3.01.2027"_qs},
        {"whole week", AppLanguage::pl, january, midnight(2027, 1, 11), u"11.01.2027 – 17.01.2027"_qs},
        {"one-day remainder", AppLanguage::pl, upTo26th, midnight(2027, 1, 25), u"25.01.2027"_qs},
        {"week over the clock change", AppLanguage::pl, march2026, midnight(2026, 3, 23),
         u"23.03.2026 – 29.03.2026"_qs},
        {"month", AppLanguage::pl, year, midnight(2027, 1, 1), u"styczeń 2027"_qs},
        {"day", AppLanguage::pl, days, midnight(2027, 1, 3), u"3.01.2027"_qs},
        {"Russian week", AppLanguage::ru, january, midnight(2026, 12, 28), u"01.01.2027 – 03.01.2027"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(periodLabel(AppLocalizations::forLanguage(c.language), periodRow(c.date), c.query), c.label);
    }
}

TEST(ReportLabels, CustomChipShowsTheAppliedRange)
{
    const AppLocalizations& texts = AppLocalizations::forLanguage(AppLanguage::pl);
    // Without a range the chip invites a choice; a range of one day shows one date, and a longer
    // one shows both ends, as its last day is inclusive.
    EXPECT_EQ(presetLabel(texts, PeriodPreset::custom, std::nullopt), u"Wybierz daty"_qs);
    EXPECT_EQ(presetLabel(texts, PeriodPreset::custom, ReportDateRange{{2027, 2, 3}, {2027, 2, 3}}), u"3.02.2027"_qs);
    EXPECT_EQ(presetLabel(texts, PeriodPreset::custom, ReportDateRange{{2027, 2, 3}, {2027, 3, 1}}),
              u"3.02.2027 – 1.03.2027"_qs);
    // Other presets keep their own name even when a custom range is passed.
    EXPECT_EQ(presetLabel(texts, PeriodPreset::thisYear, ReportDateRange{{2027, 2, 3}, {2027, 3, 1}}), u"Ten rok"_qs);
}

}  // namespace
