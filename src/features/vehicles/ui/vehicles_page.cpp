/*
 * Shows the stored vehicles as a searchable, paged table that turns into stacked lines when
 * narrow. The constructor sets up the bar, the headings and the list, whose rows come from the
 * repository and are built by line(). A click on a row, or the button for a new vehicle, leads to
 * open(), which runs the vehicle form through the base class's loop. Headings and wide rows share
 * one column helper, so their widths agree.
 */
#include "features/vehicles/ui/vehicles_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/paged_search_list.h"
#include "core/widgets/plate_chip.h"
#include "features/links/ui/record_columns.h"
#include "features/tour/ui/tour_step.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "features/vehicles/ui/vehicle_form_dialog.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int plateColumnWidth = 170;
constexpr int yearColumnWidth = 110;

// Title and VIN share the free width 4 : 4; plate and year have fixed columns.
QHBoxLayout* columns(const QList<QWidget*>& cells)
{
    return recordColumnsLayout({{4, 0}, {0, plateColumnWidth}, {4, 0}, {0, yearColumnWidth}}, cells);
}

}  // namespace

VehiclesPage::VehiclesPage(PageContext context, QWidget* parent) : RecordListPage(context, columnsFromWidth, parent)
{
    setObjectName(QStringLiteral("vehiclesPage"));
    const AppLocalizations& texts = AppLocalizations::of();
    addBar(texts.vehiclesTitle(), texts.vehicleNew(), QStringLiteral("vehiclesNew"), TourStepId::vehiclesNew);

    // The order must match both the columns and the indexes used in retranslateList().
    headings_ = {new AppTableHeading(texts.vehicleTitle(), Qt::AlignLeft),
        new AppTableHeading(texts.vehiclePlate(), Qt::AlignLeft), new AppTableHeading(texts.vehicleVin(), Qt::AlignLeft),
        new AppTableHeading(texts.vehicleYear(), Qt::AlignLeft)};
    AppTableBand* band = makeBand(columns({headings_.begin(), headings_.end()}), QStringLiteral("vehiclesBand"));

    auto repository = context.container.get(vehiclesRepositoryProvider);
    PagedSearchListOptions options;
    options.emptyText = texts.vehiclesEmpty();
    options.header = band;
    options.firstRowWrapper = [](QWidget* row) { return new TourStep(TourStepId::vehiclesList, row); };
    list_ = new PagedSearchList<Vehicle>(
        [repository](qint64 page, const QString& query) { return repository->list(page, query); },
        [this](const Vehicle& vehicle) { return line(vehicle); }, std::move(options));
    list_->setObjectName(QStringLiteral("vehiclesList"));
    addList(list_, [this] { static_cast<void>(list_->reload()); });
}

// Creates the row's widgets once and leaves their placement to the arrange callback, which can lay
// out the same widgets either way.
QWidget* VehiclesPage::line(const Vehicle& vehicle)
{
    auto* line = new RecordLine(columnsFromWidth);
    auto* title = new ElidedLabel(vehicle.title(), appFont(14, 600), &AppPalette::text, 1, line);
    title->setObjectName(QStringLiteral("vehicleLineTitle"));
    auto* plateBox = new QWidget(line);
    auto* plateLayout = new QHBoxLayout(plateBox);
    plateLayout->setContentsMargins(0, 0, 0, 0);
    auto* chip = new PlateChip(vehicle.plate, false, plateBox);
    // A plate longer than the column is drawn smaller, as in the picker, not cut.
    chip->setScaleToFit(true);
    plateLayout->addWidget(chip, 0, Qt::AlignLeft);
    plateLayout->addStretch(1);
    const QFont figures = appMoneyStyle(std::nullopt, 13).font;
    auto* vin = new ElidedLabel(vehicle.vin.value_or(QString()), figures, &AppPalette::mutedText, 1, line);
    vin->setObjectName(QStringLiteral("vehicleLineVin"));
    auto* year = new AppLabel(vehicle.year ? QString::number(*vehicle.year) : QString(), figures,
        &AppPalette::mutedText, line);
    year->setObjectName(QStringLiteral("vehicleLineYear"));
    const bool hasVin = vehicle.vin.has_value();
    // Copies the pointers and hasVin, since it runs after this method has returned. Visibility is
    // set in both branches because the previous arrangement may have been the other one.
    line->setArrange([=](bool wide) -> QLayout* {
        year->setVisible(wide);
        if (wide) {
            // Even an empty VIN is shown here: its cell keeps the year in the fourth column. The
            // narrow form hides it instead, so this also undoes that.
            vin->show();
            return columns({title, plateBox, vin, year});
        }
        // Lifts both limits of the fixed column width, which would otherwise still hold the plate
        // to 170 in the stacked form.
        plateBox->setMinimumWidth(0);
        plateBox->setMaximumWidth(QWIDGETSIZE_MAX);
        auto* stack = new QVBoxLayout();
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        stack->addWidget(title);
        stack->addSpacing(4);
        stack->addWidget(plateBox);
        vin->setVisible(hasVin);
        if (hasVin) {
            stack->addWidget(vin);
        }
        return stack;
    });
    return new AppTableRow(line, [this, vehicle] { open(vehicle); });
}

QCoro::Task<> VehiclesPage::open(std::optional<Vehicle> vehicle)
{
    // Default arguments do not travel with a function pointer, so the save mode has to come from
    // openLoop. The member pointer tells the loop where a chosen existing vehicle is found.
    return openLoop<Vehicle, VehicleFormResult, VehicleExistingChosen>(
        std::move(vehicle), &showVehicleFormDialog, &VehicleExistingChosen::vehicle);
}

void VehiclesPage::openNew()
{
    // The task can be dropped: a QCoro task starts at once and runs on without its handle.
    static_cast<void>(open(std::nullopt));
}

QString VehiclesPage::titleText() const
{
    return AppLocalizations::of().vehiclesTitle();
}

QString VehiclesPage::newText() const
{
    return AppLocalizations::of().vehicleNew();
}

void VehiclesPage::retranslateList()
{
    // Rows hold only vehicle data, so just the headings and the empty text need new wording.
    const AppLocalizations& texts = AppLocalizations::of();
    headings_.at(0)->setLabel(texts.vehicleTitle());
    headings_.at(1)->setLabel(texts.vehiclePlate());
    headings_.at(2)->setLabel(texts.vehicleVin());
    headings_.at(3)->setLabel(texts.vehicleYear());
    list_->setEmptyText(texts.vehiclesEmpty());
}
