#pragma once

#include "features/service_packages/domain/service_package.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class AppLabel;
class AppTableRow;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// The ids of the open tiles of one list. The list rebuilds its rows on every answer, so the
// owner keeps this and every tile reads and updates it.
using OpenPackageIds = std::shared_ptr<QSet<QString>>;

// One expandable row of a service package: a header with name, count and total, the trailing
// buttons, and when open the package's lines. Lays out by its own width (narrow below 480).
class ServicePackageTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideFromWidth = 480;

    ServicePackageTile(ServicePackage servicePackage, QWidget* trailing, int rightInset, OpenPackageIds openIds,
        QWidget* parent = nullptr);

    [[nodiscard]] const ServicePackage& servicePackage() const { return package_; }
    [[nodiscard]] bool isOpen() const;
    void setOpen(bool open);
    [[nodiscard]] bool isWide() const { return wide_; }

Q_SIGNALS:
    void toggled(bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool wide);
    void retranslate();
    void rebuildItems();

    ServicePackage package_;
    QWidget* trailing_;
    int rightInset_;
    OpenPackageIds openIds_;
    bool wide_ = false;
    bool arranged_ = false;
    AppTableRow* header_ = nullptr;
    QLabel* chevron_ = nullptr;
    class ElidedLabel* name_ = nullptr;
    QWidget* totalGap_ = nullptr;
    AppLabel* smallLine_ = nullptr;
    AppLabel* total_ = nullptr;
    QWidget* items_ = nullptr;
    QVBoxLayout* itemsLayout_ = nullptr;
    class AppTableHeading* titleHeading_ = nullptr;
    class AppTableHeading* priceHeading_ = nullptr;
};
