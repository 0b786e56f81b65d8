/*
 * Builds the dialog that picks one vehicle and delivers it through a future. The body stacks an
 * optional block of suggested vehicles above a searchable, paged list fed by the repository, and
 * both use the same tile builder, so a click on either closes the dialog with that vehicle. The
 * button for a new vehicle opens the vehicle form on top and hands the form's result on as the
 * picker's own. A cancelled picker gives no value, and pickVehicle reduces the result to a plain
 * vehicle.
 */
#include "features/vehicles/ui/vehicle_picker_dialog.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/paged_search_list.h"
#include "core/widgets/plate_chip.h"
#include "core/widgets/two_line_tile.h"
#include "features/links/ui/record_divider.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "features/vehicles/ui/vehicle_form_dialog.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int plateBoxWidth = 132;
constexpr int suggestedMaxHeight = 180;

// Grows with its content up to the maximum, then scrolls.
class CappedScroll final : public QScrollArea {
public:
    // Takes over the content, since QScrollArea owns the widget it is given. The Fixed vertical
    // policy makes the layout use exactly the height from sizeHint, which is what enforces the
    // cap.
    CappedScroll(QWidget* content, int maxHeight, QWidget* parent) : QScrollArea(parent), maxHeight_(maxHeight)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(content);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Asks the content itself, because the scroll area's own hint does not follow the content
        // to the cap. With a maximum of 180, content 120 high gives 120 and no scrolling, while
        // content 400 high gives 180 and scrolls.
        const int content = widget()->sizeHint().height();
        return {QScrollArea::sizeHint().width(), std::min(content, maxHeight_)};
    }

private:
    int maxHeight_;
};

class VehiclePickerBody final : public QWidget {
public:
    VehiclePickerBody(PageContext context, FormSaveMode mode, const QList<Vehicle>& suggested)
        : context_(context), mode_(mode)
    {
        setObjectName(QStringLiteral("vehiclePickerBody"));
        const AppLocalizations& texts = AppLocalizations::of();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        // Without suggestions the heading, the block and the divider are all left out, and the
        // list starts at the top.
        if (!suggested.isEmpty()) {
            auto* heading = new AppLabel(texts.clientVehicles(), appTextFont(AppTextRole::titleSmall), &AppPalette::text,
                this);
            heading->setObjectName(QStringLiteral("vehiclePickerSuggestedHeading"));
            column->addWidget(heading);
            // Needs no parent here: the scroll area below adopts it.
            auto* lines = new QWidget();
            auto* linesLayout = new QVBoxLayout(lines);
            linesLayout->setContentsMargins(0, 0, 0, 0);
            linesLayout->setSpacing(0);
            for (const Vehicle& vehicle : suggested) {
                linesLayout->addWidget(tile(vehicle));
            }
            auto* scroll = new CappedScroll(lines, suggestedMaxHeight, this);
            scroll->setObjectName(QStringLiteral("vehiclePickerSuggested"));
            column->addWidget(scroll);
            auto* divider = new RecordDivider(9, this);
            divider->setObjectName(QStringLiteral("vehiclePickerDivider"));
            column->addWidget(divider);
        }
        auto repository = context.container.get(vehiclesRepositoryProvider);
        PagedSearchListOptions options;
        options.emptyText = texts.vehiclesEmpty();
        list_ = new PagedSearchList<Vehicle>(
            [repository](qint64 page, const QString& query) { return repository->list(page, query); },
            [this](const Vehicle& vehicle) { return tile(vehicle); }, std::move(options), this);
        list_->setObjectName(QStringLiteral("vehiclePickerList"));
        // The stretch gives the list the height that the suggestions leave over.
        column->addWidget(list_, 1);

        auto* cancel = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("vehiclePickerCancel"));
        connect(cancel, &QPushButton::clicked, this, [this] { closeDialog(this); });
        auto* create = dialogButton(texts.vehicleNew(), AppButtonKind::filled, QStringLiteral("vehiclePickerNew"));
        connect(create, &QPushButton::clicked, this, [this] { createNew(); });
        // The buttons are only collected here. The dialog frame receives them through actions(),
        // in this order, so they stay out of the body's column.
        actions_ << cancel << create;
    }

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }

private:
    // Makes one clickable line for both the suggestions and the list. The plate sits in a box of
    // fixed width, so titles start at the same position whatever the plate's length.
    QWidget* tile(const Vehicle& vehicle)
    {
        auto* box = new QWidget();
        box->setFixedWidth(plateBoxWidth);
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* chip = new PlateChip(vehicle.plate, false, box);
        chip->setScaleToFit(true);
        // Ignoring the chip's own width hint lets the layout fit it to the box; together with
        // scaling, a long plate shrinks instead of widening the line.
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        boxLayout->addWidget(chip);
        // Holds its own copy of the vehicle, as the reference passed in need not outlive this
        // call.
        auto* tile = new TwoLineTile(vehicle.title(), std::nullopt, [this, vehicle] {
            closeDialogWith(this, VehicleFormResult(VehicleExistingChosen{vehicle}));
        });
        tile->setObjectName(QStringLiteral("recordLine"));
        tile->setLeading(box);
        return tile;
    }

    // Runs the form over the picker and waits without blocking the event loop. The picker stays
    // open meanwhile, so the user returns to it after cancelling the form.
    QCoro::Task<> createNew()
    {
        // The picker can be destroyed while the form is open. After the wait no member may be
        // touched until this pointer has been checked.
        const QPointer<QWidget> alive(this);
        QFuture<std::optional<VehicleFormResult>> adding =
            showVehicleFormDialog(this, context_, std::nullopt, mode_);
        const std::optional<VehicleFormResult> result = co_await adding;
        if (!alive || !result) {
            co_return;
        }
        // Lists elsewhere must show a vehicle stored here even when the caller's form is cancelled.
        if (mode_ == FormSaveMode::persist && std::holds_alternative<VehicleSaved>(*result)) {
            context_.container.read(dataRevisionProvider).bump();
        }
        // Passes on whatever the form returned, not only a newly saved vehicle, so the caller has
        // to handle every alternative of VehicleFormResult.
        closeDialogWith(this, *result);
    }

    PageContext context_;
    FormSaveMode mode_;
    PagedSearchList<Vehicle>* list_;
    QList<QWidget*> actions_;
};

}  // namespace

QFuture<std::optional<VehicleFormResult>> showVehiclePicker(
    QWidget* place, PageContext context, FormSaveMode mode, QList<Vehicle> suggested)
{
    return showFormDialog<VehicleFormResult>(place, [&]() -> QWidget* {
        auto* body = new VehiclePickerBody(context, mode, suggested);
        auto* frame = new FormDialogFrame(AppLocalizations::of().vehiclePickerTitle(), body, body->actions(),
            [body] { closeDialog(body); }, false, 560);
        frame->setObjectName(QStringLiteral("vehiclePickerDialog"));
        return frame;
    });
}

QFuture<std::optional<Vehicle>> pickVehicle(QWidget* place, PageContext context)
{
    return showVehiclePicker(place, context, FormSaveMode::persist)
        .then(QtFuture::Launch::Sync, [](const std::optional<VehicleFormResult>& result) {
            // The pointer refers into the result, which lives only during this call, so the
            // vehicle is copied out before returning. A null pointer, as with a cancelled picker,
            // becomes no value.
            const Vehicle* vehicle = result ? vehicleOf(*result) : nullptr;
            return vehicle ? std::optional<Vehicle>(*vehicle) : std::nullopt;
        });
}
