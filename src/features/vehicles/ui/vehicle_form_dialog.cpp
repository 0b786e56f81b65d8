#include "features/vehicles/ui/vehicle_form_dialog.h"

#include "core/clock.h"
#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/suggestion_text_field.h"
#include "features/links/ui/client_vehicle_sections.h"
#include "features/links/ui/record_form_body.h"
#include "features/vehicles/domain/vehicle_rules.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "l10n/app_localizations.h"

namespace {

using VehicleBody = RecordFormBody<Vehicle, VehiclesRepository, VehicleDuplicate, VehicleFormResult>;

AppTextField::Validator lengthRule(bool required, qint64 maxLength)
{
    return [required, maxLength](const QString& text) {
        const auto error = required ? validateRequired(text, maxLength) : validateOptional(text, maxLength);
        return fieldErrorText(AppLocalizations::of(), error, maxLength);
    };
}

class VehicleFormBody final : public VehicleBody {
public:
    VehicleFormBody(PageContext context, std::optional<Vehicle> vehicle, FormSaveMode mode)
        : VehicleBody(context, context.container.get(vehiclesRepositoryProvider), vehicle, mode,
              QStringLiteral("vehicle")),
          currentYear_(context.container.read(clockProvider).now().date().year())
    {
        const AppLocalizations& texts = AppLocalizations::of();
        auto repository = context.container.get(vehiclesRepositoryProvider);

        brand_ = new SuggestionTextField(
            [repository](const QString& text) { return repository->suggestBrands(text); }, texts.vehicleBrand(), this);
        brand_->setObjectName(QStringLiteral("vehicleBrand"));
        brand_->setValidator(lengthRule(true, vehicleBrandMaxLength));
        model_ = new SuggestionTextField(
            [this, repository](const QString& text) {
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

        if (vehicle) {
            brand_->setText(vehicle->brand);
            model_->setText(vehicle->model);
            plate_->setText(vehicle->plate);
            vin_->setText(vehicle->vin.value_or(QString()));
            year_->setText(vehicle->year ? QString::number(*vehicle->year) : QString());
            engine_->setText(vehicle->engine.value_or(QString()));
            power_->setText(vehicle->enginePower.value_or(QString()));
        }
        for (AppTextField* field : fields()) {
            form().add(field);
        }
        column()->addWidget(brand_);
        column()->addWidget(model_);
        for (AppTextField* field : {plate_, vin_, year_, engine_, power_}) {
            column()->addWidget(field);
        }
        const QList<QLineEdit*> inputs{brand_->input(), model_->input(), plate_->input(), vin_->input(),
            year_->input(), engine_->input()};
        const QList<QLineEdit*> next{model_->input(), plate_->input(), vin_->input(), year_->input(),
            engine_->input(), power_->input()};
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            QLineEdit* to = next.at(i);
            connect(inputs.at(i), &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
        }
        connect(power_->input(), &QLineEdit::returnPressed, this, [this] { save(); });
        connect(plate_, &AppTextField::edited, this, [this] { flow()->clearDuplicate(); });
        connect(vin_, &AppTextField::edited, this, [this] { flow()->clearDuplicate(); });

        finishBody();
    }

    [[nodiscard]] QWidget* firstField() const override { return brand_->input(); }

    [[nodiscard]] QString title() const override
    {
        const AppLocalizations& texts = AppLocalizations::of();
        return flow()->isNew() ? texts.vehicleNew() : texts.vehicleTitle();
    }

private:
    [[nodiscard]] QList<AppTextField*> fields() const
    {
        return {brand_->field(), model_->field(), plate_, vin_, year_, engine_, power_};
    }

    [[nodiscard]] Vehicle recordFromFields() override
    {
        return Vehicle::fromInput(VehicleInput{flow()->id(), brand_->text(), model_->text(), plate_->text(),
            vin_->text(), year_->text(), engine_->text(), power_->text()});
    }

    [[nodiscard]] bool hasChanges() const override
    {
        const auto& stored = flow()->stored();
        if (!stored) {
            return false;
        }
        return brand_->text() != stored->brand || model_->text() != stored->model || plate_->text() != stored->plate
            || vin_->text() != stored->vin.value_or(QString())
            || year_->text() != (stored->year ? QString::number(*stored->year) : QString())
            || engine_->text() != stored->engine.value_or(QString())
            || power_->text() != stored->enginePower.value_or(QString());
    }

    void setFieldsEnabled(bool enabled) override
    {
        brand_->setEnabled(enabled);
        model_->setEnabled(enabled);
        for (AppTextField* field : {plate_, vin_, year_, engine_, power_}) {
            field->setEnabled(enabled);
        }
    }

    void showDuplicate(const std::optional<VehicleDuplicate>& duplicate) override
    {
        const AppLocalizations& texts = AppLocalizations::of();
        const bool plateTaken = duplicate && duplicate->field == VehicleUniqueField::plate;
        const bool vinTaken = duplicate && duplicate->field == VehicleUniqueField::vin;
        plate_->setForcedError(plateTaken ? std::optional(texts.vehiclePlateTaken(duplicate->vehicle.title()))
                                          : std::nullopt);
        vin_->setForcedError(vinTaken ? std::optional(texts.vehicleVinTaken(duplicate->vehicle.title()))
                                      : std::nullopt);
    }

    void retranslateFields() override
    {
        const AppLocalizations& texts = AppLocalizations::of();
        brand_->field()->setLabel(texts.vehicleBrand());
        model_->field()->setLabel(texts.vehicleModel());
        plate_->setLabel(texts.vehiclePlate());
        vin_->setLabel(texts.vehicleVinOptional());
        year_->setLabel(texts.vehicleYearOptional());
        engine_->setLabel(texts.vehicleEngineOptional());
        power_->setLabel(texts.vehicleEnginePowerOptional());
    }

    [[nodiscard]] QString useExistingText(const VehicleDuplicate& duplicate) const override
    {
        return AppLocalizations::of().vehicleUseExisting(duplicate.vehicle.title());
    }

    [[nodiscard]] QString inUseText() const override { return AppLocalizations::of().vehicleInUse(); }
    [[nodiscard]] QString ordersText() const override { return AppLocalizations::of().vehicleOrders(); }

    [[nodiscard]] QString deleteQuestion(const Vehicle& stored) const override
    {
        return AppLocalizations::of().vehicleDeleteQuestion(stored.title(), stored.plate);
    }

    [[nodiscard]] QString ordersLocation(const Vehicle& stored) override
    {
        return AppRoutes::ordersOfVehicle(flow()->id(), stored.title() + u' ' + stored.plate);
    }

    [[nodiscard]] VehicleFormResult savedResult(const Vehicle& saved) const override
    {
        return VehicleFormResult(VehicleSaved{saved});
    }

    [[nodiscard]] VehicleFormResult deletedResult() const override { return VehicleFormResult(VehicleDeleted{}); }

    [[nodiscard]] VehicleFormResult existingResult(const VehicleDuplicate& duplicate) const override
    {
        return VehicleFormResult(VehicleExistingChosen{duplicate.vehicle});
    }

    [[nodiscard]] LinkedItemsSectionView* makeLinked(const Vehicle& stored) override
    {
        return new VehicleClients(context(), stored.id, this);
    }

    int currentYear_;
    SuggestionTextField* brand_;
    SuggestionTextField* model_;
    AppTextField* plate_;
    AppTextField* vin_;
    AppTextField* year_;
    AppTextField* engine_;
    AppTextField* power_;
};

}  // namespace

QFuture<std::optional<VehicleFormResult>> showVehicleFormDialog(
    QWidget* place, PageContext context, std::optional<Vehicle> vehicle, FormSaveMode mode)
{
    return showRecordFormDialog<VehicleFormResult, VehicleFormBody>(place, QStringLiteral("vehicleFormDialog"),
        [&] { return new VehicleFormBody(context, vehicle, mode); });
}
