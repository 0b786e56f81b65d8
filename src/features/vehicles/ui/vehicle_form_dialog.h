#pragma once

#include "app/page_context.h"
#include "core/form_save_mode.h"
#include "features/vehicles/domain/vehicle_form_result.h"

#include <QFuture>

#include <optional>

class QWidget;

// Adds a vehicle (none given) or edits, deletes and inspects a stored one, over the place's window.
[[nodiscard]] QFuture<std::optional<VehicleFormResult>> showVehicleFormDialog(QWidget* place, PageContext context,
    std::optional<Vehicle> vehicle = std::nullopt, FormSaveMode mode = FormSaveMode::persist);
