/*
 * Checks a plate as typed and then normalised, so separators count towards the length limit.
 */
#include "features/vehicles/domain/vehicle_rules.h"

std::optional<FieldError> validateVehiclePlate(const QString& text)
{
    if (const auto error = validateRequired(text, vehiclePlateMaxLength)) {
        return error;
    }
    if (normalizeVehicleCode(text).isEmpty()) {
        return FieldError::required;
    }
    return std::nullopt;
}
