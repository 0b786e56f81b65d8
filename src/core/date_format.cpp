#include "core/date_format.h"

#include <QLocale>

namespace {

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
    const QDateTime local = dateTime.toLocalTime();
    return formatAppDate(local.date(), languageCode) + u' ' + formatAppTime(local.time());
}

QString standaloneMonthName(int month, QStringView languageCode)
{
    return localeOf(languageCode).standaloneMonthName(month, QLocale::LongFormat);
}

QString formatAppMonthYear(const QDate& date, QStringView languageCode)
{
    return standaloneMonthName(date.month(), languageCode) + u' ' + QString::number(date.year());
}
