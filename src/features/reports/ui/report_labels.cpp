/*
 * Turns report dates, periods and filter choices into localised text. periodLabel and presetLabel
 * pass their day ranges through dateRangeText, so a range of one day is shortened the same way in
 * both. Nothing is stored here: the language comes from the AppLocalizations passed in.
 */
#include "features/reports/ui/report_labels.h"

#include "core/date_format.h"
#include "l10n/app_localizations.h"

QString dateRangeText(const AppLocalizations& texts, const QDate& first, const QDate& last)
{
    const QString code = texts.localeName();
    if (first == last) {
        return formatAppDate(first, code);
    }
    return texts.reportsDateRange(formatAppDate(first, code), formatAppDate(last, code));
}

QString periodLabel(const AppLocalizations& texts, const EarningsRow& row, const RowsQuery& query)
{
    const QString code = texts.localeName();
    // The period's end is exclusive: a start on the 1st with an end on the 4th reads as the 1st to
    // the 3rd, and an end on the 2nd leaves the single day.
    const auto [start, end] = clippedPeriod(row.date, query.grouping, query.start, query.end);
    switch (query.grouping) {
    case ReportGrouping::order:
    case ReportGrouping::day:
        return formatAppDate(start.date(), code);
    case ReportGrouping::week:
        // The day before the exclusive end by the calendar, not 24 hours back.
        return dateRangeText(texts, start.date(), end.date().addDays(-1));
    case ReportGrouping::month:
        // Uses the row's own date rather than the clipped start, as only month and year are shown.
        return formatAppMonthYear(row.date.date(), code);
    }
    return {};
}

QString presetLabel(const AppLocalizations& texts, PeriodPreset preset,
                    const std::optional<ReportDateRange>& customRange)
{
    switch (preset) {
    case PeriodPreset::thisMonth:
        return texts.reportsThisMonth();
    case PeriodPreset::lastMonth:
        return texts.reportsLastMonth();
    case PeriodPreset::thisYear:
        return texts.reportsThisYear();
    case PeriodPreset::custom:
        break;
    }
    // Until a range has been applied, the custom choice prompts for one.
    return customRange ? dateRangeText(texts, customRange->first, customRange->last) : texts.reportsPickDates();
}

QString groupingLabel(const AppLocalizations& texts, ReportGrouping grouping)
{
    switch (grouping) {
    case ReportGrouping::order:
        return texts.reportsGroupOrder();
    case ReportGrouping::day:
        return texts.reportsGroupDay();
    case ReportGrouping::week:
        return texts.reportsGroupWeek();
    case ReportGrouping::month:
        return texts.reportsGroupMonth();
    }
    return {};
}
