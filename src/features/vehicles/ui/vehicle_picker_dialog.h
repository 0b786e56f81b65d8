#pragma once

#include "app/page_context.h"
#include "core/form_save_mode.h"
#include "features/vehicles/domain/vehicle_form_result.h"

#include <QFuture>
#include <QList>

#include <optional>

class QWidget;

// Chooses a vehicle (the suggested ones first, then all stored ones) or adds one through the
// vehicle form in the given mode. In persist mode a vehicle stored through it bumps the change
// counter once; draft mode never does.
[[nodiscard]] QFuture<std::optional<VehicleFormResult>> showVehiclePicker(QWidget* place, PageContext context,
    FormSaveMode mode = FormSaveMode::persist, QList<Vehicle> suggested = {});

// The picker in persist mode without suggestions: the chosen or newly stored vehicle, or none.
[[nodiscard]] QFuture<std::optional<Vehicle>> pickVehicle(QWidget* place, PageContext context);
