#pragma once

#include <QList>
#include <QString>

struct ServicePackageItem {
    QString title;
    qint64 workGross = 0;

    friend bool operator==(const ServicePackageItem&, const ServicePackageItem&) = default;
};

// No value equality: a package is identified by its id.
struct ServicePackage {
    QString id;
    QString name;  // unique without regard to letter case
    QList<ServicePackageItem> items;

    [[nodiscard]] qint64 workGrossTotal() const;
};
