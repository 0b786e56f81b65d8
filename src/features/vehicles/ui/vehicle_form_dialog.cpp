/*
 * Runs the dialog that creates, edits or deletes a vehicle and hands back how it closed. The entry
 * function builds the body, wraps it in a frame and attaches that frame, which brings the first
 * refresh(). The flow object holds the record's state: busy, duplicate and failures. User actions
 * call the flow, and its changed signal leads to refresh(), which derives enabled widgets, field
 * errors and banners from it. Saving, deleting and opening the orders are coroutines that do not
 * start while the flow is busy and test after each wait that the body still exists.
 */
#include "features/vehicles/ui/vehicle_form_dialog.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_theme.h"
#include "core/clock.h"
#include "core/container.h"
#include "core/widgets/app_form.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/suggestion_text_field.h"
#include "features/links/domain/record_form_flow.h"
#include "features/links/ui/client_vehicle_sections.h"
#include "features/vehicles/domain/vehicle_rules.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <QVBoxLayout>

namespace {

using VehicleFlow = RecordFormFlow<Vehicle, VehiclesRepository, VehicleDuplicate>;

// Qt reads a single ampersand in button text as a shortcut mark. Doubling it makes "A & B" into "A
// && B", which is shown as "A & B".
QString buttonText(const QString& text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

AppTextField::Validator lengthRule(bool required, qint64 maxLength)
{
    // The language is looked up on each run, so an error appears in the present language and not
    // in the one the form was built in.
    return [required, maxLength](const QString& text) {
        const auto error = required ? validateRequired(text, maxLength) : validateOptional(text, maxLength);
        return fieldErrorText(AppLocalizations::of(), error, maxLength);
    };
}

class VehicleFormBody final : public QWidget {
public:
    VehicleFormBody(PageContext context, std::optional<Vehicle> vehicle, FormSaveMode mode)
        : context_(context),
          flow_(new VehicleFlow(context.container.get(vehiclesRepositoryProvider), vehicle, mode, this)),
          currentYear_(context.container.read(clockProvider).now().date().year())
    {
        setObjectName(QStringLiteral("vehicleFormBody"));
        const AppLocalizations& texts = AppLocalizations::of();
        // The suggestion lambdas each hold this shared pointer, so the repository lives as long as
        // they do.
        auto repository = context.container.get(vehiclesRepositoryProvider);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);

        brand_ = new SuggestionTextField(
            [repository](const QString& text) { return repository->suggestBrands(text); }, texts.vehicleBrand(), this);
        brand_->setObjectName(QStringLiteral("vehicleBrand"));
        brand_->setValidator(lengthRule(true, vehicleBrandMaxLength));
        model_ = new SuggestionTextField(
            [this, repository](const QString& text) {
                // The brand is read when suggestions are asked for, so they follow a brand changed
                // after the form was built.
                return repository->suggestModels(brand_->text().trimmed(), text);
            },
            texts.vehicleModel(), this);
        model_->setObjectName(QStringLiteral("vehicleModel"));
        model_->setValidator(lengthRule(true, vehicleModelMaxLength));
        plate_ = new AppTextField(texts.vehiclePlate(), this);
        plate_->setObjectName(QStringLiteral("vehiclePlate"));
        plate_->input()->setInputMethodHints(Qt::ImhUppercaseOnly);
        plate_->setValidator([](const QString& text) {
            return fieldErrorText(AppLocalizations::of(), validateVehiclePlate(text), vehiclePlateMaxLength);
        });
        vin_ = new AppTextField(texts.vehicleVinOptional(), this);
        vin_->setObjectName(QStringLiteral("vehicleVin"));
        vin_->input()->setInputMethodHints(Qt::ImhUppercaseOnly);
        vin_->setValidator(lengthRule(false, vehicleVinMaxLength));
        year_ = new AppTextField(texts.vehicleYearOptional(), this);
        year_->setObjectName(QStringLiteral("vehicleYear"));
        year_->input()->setInputMethodHints(Qt::ImhDigitsOnly);
        // The year is copied when the form is built. With 2025 the message gives the range 1900 to
        // 2026.
        year_->setValidator([year = currentYear_](const QString& text) {
            return fieldErrorText(AppLocalizations::of(), validateVehicleYear(text, year), 0,
                AppLocalizations::of().vehicleYearInvalid(vehicleFirstYear, year + 1));
        });
        engine_ = new AppTextField(texts.vehicleEngineOptional(), this);
        engine_->setObjectName(QStringLiteral("vehicleEngine"));
        engine_->setValidator(lengthRule(false, vehicleEngineMaxLength));
        power_ = new AppTextField(texts.vehicleEnginePowerOptional(), this);
        power_->setObjectName(QStringLiteral("vehicleEnginePower"));
        power_->setValidator(lengthRule(false, vehicleEnginePowerMaxLength));

        // A missing optional value is shown as empty text. hasChanges() uses the same mapping; if
        // the two differed, an untouched form would count as changed.
        if (vehicle) {
            brand_->setText(vehicle->brand);
            model_->setText(vehicle->model);
            plate_->setText(vehicle->plate);
            vin_->setText(vehicle->vin.value_or(QString()));
            year_->setText(vehicle->year ? QString::number(*vehicle->year) : QString());
            engine_->setText(vehicle->engine.value_or(QString()));
            power_->setText(vehicle->enginePower.value_or(QString()));
        }
        // save() relies on this registration to validate the form, so a new field has to be listed
        // in fields() as well.
        for (AppTextField* field : fields()) {
            form_.add(field);
        }
        column->addWidget(brand_);
        column->addWidget(model_);
        for (AppTextField* field : {plate_, vin_, year_, engine_, power_}) {
            column->addWidget(field);
        }
        const QList<QLineEdit*> inputs{brand_->input(), model_->input(), plate_->input(), vin_->input(),
            year_->input(), engine_->input()};
        const QList<QLineEdit*> next{model_->input(), plate_->input(), vin_->input(), year_->input(),
            engine_->input(), power_->input()};
        // The lists are paired by index and must be equally long: Enter moves from brand to model
        // and so on, up to engine to power. The target is also the context object, so the
        // connection ends with it.
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            QLineEdit* to = next.at(i);
            connect(inputs.at(i), &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
        }
        connect(power_->input(), &QLineEdit::returnPressed, this, [this] { save(); });
        // A duplicate is a clash of plate or VIN, so editing either makes the finding out of date.
        // Other fields leave it in place.
        connect(plate_, &AppTextField::edited, this, [this] { flow_->clearDuplicate(); });
        connect(vin_, &AppTextField::edited, this, [this] { flow_->clearDuplicate(); });

        useExisting_ = new QPushButton(this);
        useExisting_->setObjectName(QStringLiteral("vehicleUseExisting"));
        setAppButtonKind(useExisting_, AppButtonKind::outlined);
        connect(useExisting_, &QPushButton::clicked, this, [this] {
            if (flow_->duplicate()) {
                // Hands back the stored record, and what was typed into this form is not saved.
                closeDialogWith(this, VehicleFormResult(VehicleExistingChosen{flow_->duplicate()->vehicle}));
            }
        });
        useRow_ = new QWidget(this);
        auto* useRow = new QHBoxLayout(useRow_);
        useRow->setContentsMargins(0, 0, 0, 0);
        useRow->addStretch(1);
        // Moves the button from the body into the row, so hiding the row hides the button and its
        // space together.
        useExisting_->setParent(useRow_);
        useRow->addWidget(useExisting_);
        column->addWidget(useRow_);

        saveBanner_ = new ErrorBanner(texts.recordSaveFailed(), this);
        saveBanner_->setObjectName(QStringLiteral("vehicleSaveFailed"));
        deleteBanner_ = new ErrorBanner(texts.recordDeleteFailed(), this);
        deleteBanner_->setObjectName(QStringLiteral("vehicleDeleteFailed"));
        column->addWidget(saveBanner_);
        column->addWidget(deleteBanner_);

        // Orders, linked clients and deletion need a stored vehicle. For a new one orders_ and
        // delete_ stay null, which refresh() and retranslate() test for.
        if (vehicle) {
            orders_ = new QPushButton(appIcon(u"receipt"), texts.vehicleOrders(), this);
            orders_->setObjectName(QStringLiteral("vehicleOrders"));
            setAppButtonKind(orders_, AppButtonKind::outlined);
            connect(orders_, &QPushButton::clicked, this, [this] { openOrders(); });
            auto* ordersRow = new QHBoxLayout();
            ordersRow->addWidget(orders_);
            ordersRow->addStretch(1);
            column->addLayout(ordersRow);
            auto* linked = new VehicleClients(context, vehicle->id, this);
            column->addWidget(linked);

            delete_ = dialogButton(texts.recordDelete(), AppButtonKind::text, QStringLiteral("vehicleDelete"));
            setDestructive(delete_);
            connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
            actions_ << delete_;
        }
        cancel_ = dialogButton(texts.recordCancel(), AppButtonKind::text, QStringLiteral("vehicleCancel"));
        connect(cancel_, &QPushButton::clicked, this, [this] { closeDialog(this); });
        save_ = dialogButton(texts.recordSave(), AppButtonKind::filled, QStringLiteral("vehicleSave"));
        connect(save_, &QPushButton::clicked, this, [this] { save(); });
        // The frame gets the buttons in this order: delete if there is one, then cancel and save.
        actions_ << cancel_ << save_;
        // Connected last, because refresh() touches nearly every widget and they must exist by
        // then.
        connect(flow_, &RecordFormFlowBase::changed, this, [this] { refresh(); });
    }

    [[nodiscard]] const QList<QWidget*>& actions() const { return actions_; }
    [[nodiscard]] QWidget* firstField() const { return brand_->input(); }

    // Call once the frame exists. The refresh() here sets the first visibility of the banners and
    // of the use-existing row, and reaches the frame's close button.
    void attach(FormDialogFrame* frame)
    {
        frame_ = frame;
        refresh();
    }

    void closeRequested()
    {
        // A save or delete under way keeps the dialog open, so its outcome can still be shown or
        // returned.
        if (!flow_->isBusy()) {
            closeDialog(this);
        }
    }

    [[nodiscard]] QString title() const
    {
        const AppLocalizations& texts = AppLocalizations::of();
        return flow_->isNew() ? texts.vehicleNew() : texts.vehicleTitle();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The shortened text depends on the width, so it is worked out again after each resize.
        fitUseText();
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        }
        QWidget::changeEvent(event);
    }

private:
    [[nodiscard]] QList<AppTextField*> fields() const
    {
        return {brand_->field(), model_->field(), plate_, vin_, year_, engine_, power_};
    }

    // Carries the flow's id, so an edited vehicle keeps its identity. The texts go as typed;
    // fromInput() trims and normalises them.
    [[nodiscard]] VehicleInput input()
    {
        return VehicleInput{flow_->id(), brand_->text(), model_->text(), plate_->text(), vin_->text(), year_->text(),
            engine_->text(), power_->text()};
    }

    QCoro::Task<> save()
    {
        // Enter in the power field calls this too, so the busy test cannot be left to the disabled
        // button. It comes first, so no validation runs during a save.
        if (flow_->isBusy() || !form_.validate()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        QCoro::Task<std::optional<Vehicle>> saving = flow_->save(Vehicle::fromInput(input()));
        const std::optional<Vehicle> saved = co_await saving;
        // No vehicle back means that nothing was saved. The dialog stays open, and refresh() shows
        // the duplicate or the failure held by the flow.
        if (!alive || !saved) {
            co_return;
        }
        closeDialogWith(this, VehicleFormResult(VehicleSaved{*saved}));
    }

    QCoro::Task<> remove()
    {
        if (flow_->isBusy() || !flow_->stored()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        // The reference serves only to word the question and is not used after the wait, when the
        // flow may have changed.
        const Vehicle& stored = *flow_->stored();
        QFuture<bool> asking =
            confirmDelete(this, AppLocalizations::of().vehicleDeleteQuestion(stored.title(), stored.plate));
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        QCoro::Task<bool> removing = flow_->remove();
        const bool removed = co_await removing;
        // A refused or failed delete leaves the dialog open with the flow's reason in the delete
        // banner.
        if (!alive || !removed) {
            co_return;
        }
        closeDialogWith(this, VehicleFormResult(VehicleDeleted{}));
    }

    QCoro::Task<> openOrders()
    {
        if (flow_->isBusy() || !flow_->stored()) {
            co_return;
        }
        const QPointer<QWidget> alive(this);
        // Leaving drops unsaved edits, so the user is asked, but only when a field differs from
        // the stored record.
        if (hasChanges()) {
            QFuture<bool> asking = confirmDiscard(this);
            const bool discard = co_await asking;
            if (!alive || !discard) {
                co_return;
            }
        }
        // The router outlives the dialog; a page that guards its leaving (an edited order) asks first.
        AppRouter& router = context_.router;
        const Vehicle& stored = *flow_->stored();
        // Worked out before the dialog closes, so that only locals are used afterwards. Brand
        // "Fiat", model "Panda" and plate "AB123" give the label "Fiat Panda AB123".
        const QString location = AppRoutes::ordersOfVehicle(flow_->id(), stored.title() + u' ' + stored.plate);
        closeDialog(this);
        static_cast<void>(router.go(location));
    }

    // A long name is elided on the button, whose tooltip keeps it whole.
    void fitUseText()
    {
        // Holds back 48 pixels of the width but never goes below 80: a width of 560 leaves 512,
        // and a width of 100 gives 80 instead of 52.
        const int room = std::max(80, width() - 48);
        // Shortened first and escaped after, so doubled ampersands neither count towards the width
        // nor get cut in half.
        useExisting_->setText(buttonText(useExisting_->fontMetrics().elidedText(useText_, Qt::ElideRight, room)));
        useExisting_->setToolTip(useText_);
    }

    // Compares the raw texts, so a blank added after the brand counts as a change although saving
    // would trim it. A new vehicle has nothing stored to compare with and gives false.
    [[nodiscard]] bool hasChanges() const
    {
        const auto& stored = flow_->stored();
        if (!stored) {
            return false;
        }
        return brand_->text() != stored->brand || model_->text() != stored->model || plate_->text() != stored->plate
            || vin_->text() != stored->vin.value_or(QString())
            || year_->text() != (stored->year ? QString::number(*stored->year) : QString())
            || engine_->text() != stored->engine.value_or(QString())
            || power_->text() != stored->enginePower.value_or(QString());
    }

    // Reads everything from the flow and keeps no earlier result, so it can run after any change
    // of state or language.
    void refresh()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        const bool busy = flow_->isBusy();
        brand_->setEnabled(!busy);
        model_->setEnabled(!busy);
        for (QWidget* widget : {static_cast<QWidget*>(plate_), static_cast<QWidget*>(vin_),
                 static_cast<QWidget*>(year_), static_cast<QWidget*>(engine_), static_cast<QWidget*>(power_),
                 static_cast<QWidget*>(cancel_), static_cast<QWidget*>(save_)}) {
            widget->setEnabled(!busy);
        }
        if (delete_) {
            delete_->setEnabled(!busy);
        }
        if (orders_) {
            orders_->setEnabled(!busy);
        }
        if (frame_) {
            frame_->closeButton()->setEnabled(!busy);
        }
        const auto& duplicate = flow_->duplicate();
        // A duplicate names one field, so at most one of the two gets the error. The other is
        // passed none, which clears an error from an earlier try.
        const bool plateTaken = duplicate && duplicate->field == VehicleUniqueField::plate;
        const bool vinTaken = duplicate && duplicate->field == VehicleUniqueField::vin;
        plate_->setForcedError(plateTaken ? std::optional(texts.vehiclePlateTaken(duplicate->vehicle.title()))
                                          : std::nullopt);
        vin_->setForcedError(vinTaken ? std::optional(texts.vehicleVinTaken(duplicate->vehicle.title()))
                                      : std::nullopt);
        // Only a new vehicle can give way to the stored one; while editing, a clash shows just as
        // a field error.
        useRow_->setVisible(duplicate && flow_->isNew());
        if (duplicate) {
            useText_ = texts.vehicleUseExisting(duplicate->vehicle.title());
            fitUseText();
        }
        saveBanner_->setVisible(flow_->saveFailed());
        // A vehicle still in use gets its own reason, other failures the general text. It is
        // chosen on each refresh, so a language change updates it as well.
        deleteBanner_->setMessage(flow_->inUse() ? texts.vehicleInUse() : texts.recordDeleteFailed());
        deleteBanner_->setVisible(flow_->deleteFailed());
    }

    void retranslate()
    {
        const AppLocalizations& texts = AppLocalizations::of();
        brand_->field()->setLabel(texts.vehicleBrand());
        model_->field()->setLabel(texts.vehicleModel());
        plate_->setLabel(texts.vehiclePlate());
        vin_->setLabel(texts.vehicleVinOptional());
        year_->setLabel(texts.vehicleYearOptional());
        engine_->setLabel(texts.vehicleEngineOptional());
        power_->setLabel(texts.vehicleEnginePowerOptional());
        saveBanner_->setMessage(texts.recordSaveFailed());
        if (orders_) {
            orders_->setText(texts.vehicleOrders());
        }
        if (delete_) {
            delete_->setText(texts.recordDelete());
        }
        cancel_->setText(texts.recordCancel());
        save_->setText(texts.recordSave());
        if (frame_) {
            frame_->setTitle(title());
        }
        // Sets the texts that depend on the flow, such as the duplicate errors and the delete
        // message, which are not set above.
        refresh();
    }

    PageContext context_;
    // Created with this body as its parent, which deletes it.
    VehicleFlow* flow_;
    int currentYear_;
    AppForm form_;
    // Turns null when the frame is destroyed, so a late refresh() skips it.
    QPointer<FormDialogFrame> frame_;
    SuggestionTextField* brand_;
    SuggestionTextField* model_;
    AppTextField* plate_;
    AppTextField* vin_;
    AppTextField* year_;
    AppTextField* engine_;
    AppTextField* power_;
    QPushButton* useExisting_;
    QWidget* useRow_;
    // The whole text for the use-existing button, kept because the button itself may hold a
    // shortened one that cannot be widened again.
    QString useText_;
    ErrorBanner* saveBanner_;
    ErrorBanner* deleteBanner_;
    QPushButton* orders_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_;
    QPushButton* save_;
    QList<QWidget*> actions_;
};

}  // namespace

QFuture<std::optional<VehicleFormResult>> showVehicleFormDialog(
    QWidget* place, PageContext context, std::optional<Vehicle> vehicle, FormSaveMode mode)
{
    // The factory captures the arguments by reference, so it has to run before this function
    // returns.
    return showFormDialog<VehicleFormResult>(place, [&]() -> QWidget* {
        auto* body = new VehicleFormBody(context, vehicle, mode);
        auto* frame = new FormDialogFrame(body->title(), body, body->actions(), [body] { body->closeRequested(); },
            true, 560);
        frame->setObjectName(QStringLiteral("vehicleFormDialog"));
        // A new vehicle starts with the cursor in the brand field; for a stored one no field is
        // picked here.
        if (!vehicle) {
            frame->setInitialFocus(body->firstField());
        }
        body->attach(frame);
        return frame;
    });
}
