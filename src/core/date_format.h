#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

// Dates and times shown to the user, by language code ("pl", "ru", "uk"; anything else is
// treated as Polish). Fixed patterns, never the locale's short format: its Ukrainian year has
// two digits.

// Polish "d.MM.yyyy", Russian and Ukrainian "dd.MM.yyyy".
[[nodiscard]] QString formatAppDate(const QDate& date, QStringView languageCode);
// "HH:mm".
[[nodiscard]] QString formatAppTime(const QTime& time);
// The date, a space and the time, in local time.
[[nodiscard]] QString formatAppDateTime(const QDateTime& dateTime, QStringView languageCode);
// The month's name as it stands alone (nominative), e.g. "grudzień", "декабрь", "грудень".
[[nodiscard]] QString standaloneMonthName(int month, QStringView languageCode);
// A month of a year as it stands alone: "grudzień 2026".
[[nodiscard]] QString formatAppMonthYear(const QDate& date, QStringView languageCode);
