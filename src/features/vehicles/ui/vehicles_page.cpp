#include "features/vehicles/ui/vehicles_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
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
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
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

VehiclesPage::VehiclesPage(PageContext context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("vehiclesPage"));
    const AppLocalizations& texts = AppLocalizations::of();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    bar_ = new AppPageBar(texts.vehiclesTitle(), this);
    create_ = new QPushButton(appIcon(u"plus"), texts.vehicleNew());
    create_->setObjectName(QStringLiteral("vehiclesNew"));
    setAppButtonKind(create_, AppButtonKind::filled);
    connect(create_, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    bar_->setActions({new TourStep(TourStepId::vehiclesNew, create_)});
    column->addWidget(bar_);

    auto* headings = new QWidget();
    headings_ = {new AppTableHeading(texts.vehicleTitle(), Qt::AlignLeft),
        new AppTableHeading(texts.vehiclePlate(), Qt::AlignLeft), new AppTableHeading(texts.vehicleVin(), Qt::AlignLeft),
        new AppTableHeading(texts.vehicleYear(), Qt::AlignLeft)};
    headings->setLayout(columns({headings_.begin(), headings_.end()}));
    band_ = new AppTableBand(headings);
    band_->setObjectName(QStringLiteral("vehiclesBand"));

    auto repository = context.container.get(vehiclesRepositoryProvider);
    PagedSearchListOptions options;
    options.emptyText = texts.vehiclesEmpty();
    options.header = band_;
    options.firstRowWrapper = [](QWidget* row) { return new TourStep(TourStepId::vehiclesList, row); };
    list_ = new PagedSearchList<Vehicle>(
        [repository](qint64 page, const QString& query) { return repository->list(page, query); },
        [this](const Vehicle& vehicle) { return line(vehicle); }, std::move(options));
    list_->setObjectName(QStringLiteral("vehiclesList"));
    list_->installEventFilter(this);
    auto* panel = new AppPanel(list_, std::nullopt, QMargins(0, 0, 0, 0), std::nullopt, this);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(24, 0, 24, 20);
    body->addWidget(panel);
    column->addLayout(body, 1);

    connect(&context.container.read(dataRevisionProvider), &DataRevision::changed, this,
        [this] { static_cast<void>(list_->reload()); });
}

QWidget* VehiclesPage::line(const Vehicle& vehicle)
{
    auto* line = new RecordLine(columnsFromWidth);
    auto* title = new ElidedLabel(vehicle.title(), appFont(14, 600), &AppPalette::text, 1, line);
    title->setObjectName(QStringLiteral("vehicleLineTitle"));
    auto* plateBox = new QWidget(line);
    auto* plateLayout = new QHBoxLayout(plateBox);
    plateLayout->setContentsMargins(0, 0, 0, 0);
    auto* chip = new PlateChip(vehicle.plate, false, plateBox);
    plateLayout->addWidget(chip, 0, Qt::AlignLeft);
    plateLayout->addStretch(1);
    const QFont figures = appMoneyStyle(std::nullopt, 13).font;
    auto* vin = new ElidedLabel(vehicle.vin.value_or(QString()), figures, &AppPalette::mutedText, 1, line);
    vin->setObjectName(QStringLiteral("vehicleLineVin"));
    auto* year = new AppLabel(vehicle.year ? QString::number(*vehicle.year) : QString(), figures,
        &AppPalette::mutedText, line);
    year->setObjectName(QStringLiteral("vehicleLineYear"));
    const bool hasVin = vehicle.vin.has_value();
    line->setArrange([=](bool wide) -> QLayout* {
        year->setVisible(wide);
        if (wide) {
            vin->show();
            return columns({title, plateBox, vin, year});
        }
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
    const QPointer<VehiclesPage> alive(this);
    // A chosen stored vehicle opens its own form next, in this loop.
    while (true) {
        QFuture<std::optional<VehicleFormResult>> closing =
            showVehicleFormDialog(this, context_, vehicle, FormSaveMode::persist);
        const std::optional<VehicleFormResult> result = co_await closing;
        if (!alive || !result) {
            co_return;
        }
        context_.container.read(dataRevisionProvider).bump();
        const auto* chosen = std::get_if<VehicleExistingChosen>(&*result);
        if (!chosen) {
            co_return;
        }
        vehicle = chosen->vehicle;
    }
}

bool VehiclesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::Resize) {
        band_->setVisible(list_->width() >= columnsFromWidth);
    }
    return QWidget::eventFilter(watched, event);
}

void VehiclesPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void VehiclesPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of();
    bar_->setTitle(texts.vehiclesTitle());
    create_->setText(texts.vehicleNew());
    headings_.at(0)->setLabel(texts.vehicleTitle());
    headings_.at(1)->setLabel(texts.vehiclePlate());
    headings_.at(2)->setLabel(texts.vehicleVin());
    headings_.at(3)->setLabel(texts.vehicleYear());
    list_->setEmptyText(texts.vehiclesEmpty());
}
