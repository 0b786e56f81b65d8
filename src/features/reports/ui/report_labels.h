#pragma once

#include "features/reports/domain/reports_notifier.h"

#include <QDate>
#include <QString>

class AppLocalizations;

// Two days as "{first} – {last}", or the one day alone when they are the same.
[[nodiscard]] QString dateRangeText(const AppLocalizations& texts, const QDate& first, const QDate& last);

// A period row's label in the list it belongs to: a day, the days of a week inside the list's
// range, or a month's name and year.
[[nodiscard]] QString periodLabel(const AppLocalizations& texts, const EarningsRow& row, const RowsQuery& query);

[[nodiscard]] QString presetLabel(const AppLocalizations& texts, PeriodPreset preset,
                                  const std::optional<ReportDateRange>& customRange);
[[nodiscard]] QString groupingLabel(const AppLocalizations& texts, ReportGrouping grouping);
