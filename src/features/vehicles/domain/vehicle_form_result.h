#pragma once

#include "features/vehicles/domain/vehicle.h"

#include <variant>

// The vehicle form accepted the vehicle: stored, or (a new one in draft mode) only handed back.
struct VehicleSaved {
    Vehicle vehicle;
};

// The user chose a vehicle that is already stored; the record is the stored one.
struct VehicleExistingChosen {
    Vehicle vehicle;
};

// The vehicle shown in the form was deleted.
struct VehicleDeleted {};

// What the vehicle form and the vehicle picker close with; closing without a choice gives none.
using VehicleFormResult = std::variant<VehicleSaved, VehicleExistingChosen, VehicleDeleted>;

// The vehicle held by a saved or chosen result.
[[nodiscard]] inline const Vehicle* vehicleOf(const VehicleFormResult& result)
{
    if (const auto* saved = std::get_if<VehicleSaved>(&result)) {
        return &saved->vehicle;
    }
    if (const auto* chosen = std::get_if<VehicleExistingChosen>(&result)) {
        return &chosen->vehicle;
    }
    return nullptr;
}
