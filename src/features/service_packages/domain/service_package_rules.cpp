/*
 * Adds typed amounts through parseMoney, so one unreadable text leaves the others counted.
 */
#include "features/service_packages/domain/service_package_rules.h"

#include "core/money.h"

qint64 packageTotalOf(const QStringList& amountTexts)
{
    qint64 total = 0;
    for (const QString& text : amountTexts) {
        total += parseMoney(text).value_or(0);
    }
    return total;
}
