/*
 * Turns form texts into a vehicle record and gives records a title and a hash.
 */
#include "features/vehicles/domain/vehicle.h"

#include "core/validation.h"

// Reports no errors, so the form's rules have to pass first. A VIN that normalises to nothing
// becomes none.
Vehicle Vehicle::fromInput(const VehicleInput& input)
{
    const QString vin = normalizeVehicleCode(input.vin);
    return Vehicle{
        input.id,
        input.brand.trimmed(),
        input.model.trimmed(),
        normalizeVehicleCode(input.plate),
        vin.isEmpty() ? std::nullopt : std::optional<QString>(vin),
        parseWholeNumber(input.year),
        emptyToNull(input.engine),
        emptyToNull(input.enginePower),
    };
}

QString Vehicle::title() const
{
    return brand + u' ' + model;
}

size_t qHash(const Vehicle& vehicle, size_t seed) noexcept
{
    // Presence is hashed beside the value, so a missing text and an empty one, which compare
    // unequal, feed different input.
    return qHashMulti(seed, vehicle.id, vehicle.brand, vehicle.model, vehicle.plate, vehicle.vin.value_or(QString()),
                      vehicle.vin.has_value(), vehicle.year.value_or(0), vehicle.year.has_value(),
                      vehicle.engine.value_or(QString()), vehicle.engine.has_value(),
                      vehicle.enginePower.value_or(QString()), vehicle.enginePower.has_value());
}
