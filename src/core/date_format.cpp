/*
 * Builds date and time texts from fixed patterns and from the month and weekday names of the
 * locale that localeOf picks. The longer forms are put together from the shorter ones, so a change
 * to one pattern or to yearSuffix shows in the forms built on it. Functions that take a QDateTime
 * turn it into local time before splitting it into date and time.
 */
#include "core/date_format.h"

#include <QLocale>

namespace {

// The codes are compared exactly, so "RU" or "uk-UA" falls through to Polish, as an empty code
// does.
QLocale localeOf(QStringView languageCode)
{
    if (languageCode == u"ru") {
        return QLocale(QLocale::Russian);
    }
    if (languageCode == u"uk") {
        return QLocale(QLocale::Ukrainian);
    }
    return QLocale(QLocale::Polish);
}

// Russian and Ukrainian write an abbreviated "year" after a year's number.
QString yearSuffix(QStringView languageCode)
{
    if (languageCode == u"ru") {
        return QStringLiteral(" г.");
    }
    if (languageCode == u"uk") {
        return QStringLiteral(" р.");
    }
    // An empty suffix: after a Polish year nothing is added.
    return {};
}

} // namespace

QString formatAppDate(const QDate& date, QStringView languageCode)
{
    const bool cyrillic = languageCode == u"ru" || languageCode == u"uk";
    return date.toString(cyrillic ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("d.MM.yyyy"));
}

QString formatAppTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QString formatAppDateTime(const QDateTime& dateTime, QStringView languageCode)
{
    // Converted once, before the split: near midnight the local day can differ from the day in the
    // value's own zone.
    const QDateTime local = dateTime.toLocalTime();
    return formatAppDate(local.date(), languageCode) + u' ' + formatAppTime(local.time());
}

QString standaloneMonthName(int month, QStringView languageCode)
{
    return localeOf(languageCode).standaloneMonthName(month, QLocale::LongFormat);
}

QString formatAppMonthYear(const QDate& date, QStringView languageCode)
{
    return standaloneMonthName(date.month(), languageCode) + u' ' + QString::number(date.year())
        + yearSuffix(languageCode);
}

QString formatAppLongDate(const QDate& date, QStringView languageCode)
{
    // monthName is the form inside a date: the genitive in these languages.
    return QString::number(date.day()) + u' ' + localeOf(languageCode).monthName(date.month(), QLocale::LongFormat)
        + u' ' + QString::number(date.year()) + yearSuffix(languageCode);
}

QString formatAppLongDateTime(const QDateTime& dateTime, QStringView languageCode)
{
    const QDateTime local = dateTime.toLocalTime();
    return formatAppLongDate(local.date(), languageCode) + u' ' + formatAppTime(local.time());
}

QString formatAppDayHeader(const QDate& date, QStringView languageCode)
{
    return localeOf(languageCode).dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ")
        + formatAppLongDate(date, languageCode);
}

QString weekdayShortName(int dayOfWeek, QStringView languageCode)
{
    return localeOf(languageCode).dayName(dayOfWeek, QLocale::ShortFormat);
}
