#pragma once

#include "app/page_context.h"
#include "core/paged_result.h"
#include "features/vehicles/domain/vehicle.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class AppPageBar;
class AppTableBand;
class AppTableHeading;
class QPushButton;
template <class T>
class PagedSearchList;

// The stored vehicles with plate, VIN and year: searched, paged, opened in the vehicle form. Any
// change counted anywhere reloads it, also while it is hidden.
class VehiclesPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnsFromWidth = 640;

    explicit VehiclesPage(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] PagedSearchList<Vehicle>* list() const { return list_; }
    [[nodiscard]] AppTableBand* band() const { return band_; }

    // Opens the form on the vehicle (none: a new one) and acts on its result.
    QCoro::Task<> open(std::optional<Vehicle> vehicle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QWidget* line(const Vehicle& item);
    void retranslate();

    PageContext context_;
    AppPageBar* bar_;
    QPushButton* create_;
    AppTableBand* band_;
    QList<AppTableHeading*> headings_;
    PagedSearchList<Vehicle>* list_;
};
