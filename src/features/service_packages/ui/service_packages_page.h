#pragma once

#include "app/page_context.h"
#include "features/service_packages/domain/service_package.h"
#include "features/service_packages/ui/service_package_tile.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class AppPageBar;
class QPushButton;
template <class T>
class PagedSearchList;

// The price list of service packages, under the orders: reloads only after its own form.
class ServicePackagesPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileRightInset = 60;

    explicit ServicePackagesPage(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] PagedSearchList<ServicePackage>* list() const { return list_; }
    [[nodiscard]] const OpenPackageIds& openIds() const { return openIds_; }

    // Opens the form on the package (none: a new one); reloads after a save or delete.
    QCoro::Task<> open(std::optional<ServicePackage> servicePackage);

private:
    [[nodiscard]] QWidget* tile(const ServicePackage& servicePackage);
    void retranslate();

    PageContext context_;
    OpenPackageIds openIds_ = std::make_shared<QSet<QString>>();
    AppPageBar* bar_;
    QPushButton* create_;
    QPushButton* addPackage_;
    PagedSearchList<ServicePackage>* list_;
};
