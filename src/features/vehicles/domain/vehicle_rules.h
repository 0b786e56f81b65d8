#pragma once

#include "core/validation.h"

#include <QString>

#include <optional>

inline constexpr qsizetype vehicleBrandMaxLength = 50;
inline constexpr qsizetype vehicleModelMaxLength = 50;
inline constexpr qsizetype vehiclePlateMaxLength = 20;
inline constexpr qsizetype vehicleVinMaxLength = 32;
inline constexpr qsizetype vehicleEngineMaxLength = 100;
inline constexpr qsizetype vehicleEnginePowerMaxLength = 50;
inline constexpr int vehicleFirstYear = 1900;

// The plate's rule: required and at most 20 as typed, and required again after normalising, so a
// plate of hyphens and spaces alone is refused instead of being stored empty.
[[nodiscard]] std::optional<FieldError> validateVehiclePlate(const QString& text);
