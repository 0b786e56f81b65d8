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
// A month of a year as it stands alone: "grudzień 2026", "декабрь 2026 г.", "грудень 2026 р.".
[[nodiscard]] QString formatAppMonthYear(const QDate& date, QStringView languageCode);
// A day with the month's name in the genitive: "27 grudnia 2026", "27 декабря 2026 г.",
// "27 грудня 2026 р.".
[[nodiscard]] QString formatAppLongDate(const QDate& date, QStringView languageCode);
// The long date, a space and the time, in local time: "27 grudnia 2026 18:05".
[[nodiscard]] QString formatAppLongDateTime(const QDateTime& dateTime, QStringView languageCode);
// The weekday and the long date: "niedziela, 27 grudnia 2026", "воскресенье, 27 декабря 2026 г.".
[[nodiscard]] QString formatAppDayHeader(const QDate& date, QStringView languageCode);
// The weekday's short name (1 Monday .. 7 Sunday): "pon.", "пн", "пн".
[[nodiscard]] QString weekdayShortName(int dayOfWeek, QStringView languageCode);
