/*
 * Sums the gross work amounts of a package's lines; none give 0.
 */
#include "features/service_packages/domain/service_package.h"

qint64 ServicePackage::workGrossTotal() const
{
    qint64 total = 0;
    for (const ServicePackageItem& item : items) {
        total += item.workGross;
    }
    return total;
}
