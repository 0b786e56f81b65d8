#pragma once

#include "app/page_context.h"
#include "core/paged_result.h"
#include "features/links/ui/record_list_page.h"
#include "features/vehicles/domain/vehicle.h"

#include <QCoroTask>

#include <optional>

class AppTableHeading;
template <class T>
class PagedSearchList;

// The stored vehicles with plate, VIN and year: searched, paged, opened in the vehicle form. Any
// change counted anywhere reloads it, also while it is hidden.
class VehiclesPage final : public RecordListPage {
    Q_OBJECT
public:
    static constexpr int columnsFromWidth = 640;

    explicit VehiclesPage(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] PagedSearchList<Vehicle>* list() const { return list_; }

    // Opens the form on the vehicle (none: a new one) and acts on its result.
    QCoro::Task<> open(std::optional<Vehicle> vehicle);

private:
    [[nodiscard]] QWidget* line(const Vehicle& item);
    void openNew() override;
    [[nodiscard]] QString titleText() const override;
    [[nodiscard]] QString newText() const override;
    void retranslateList() override;

    QList<AppTableHeading*> headings_;
    PagedSearchList<Vehicle>* list_;
};
