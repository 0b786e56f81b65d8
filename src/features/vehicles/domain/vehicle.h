/*
 * Describes a vehicle as typed text and as a record. Form texts become a record through
 * fromInput(), and a clash names the field and the stored vehicle that holds it.
 */
#pragma once

#include "core/enum_names.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

// The vehicle's texts as typed into a form.
struct VehicleInput {
    QString id{};
    QString brand{};
    QString model{};
    QString plate{};
    QString vin{};
    QString year{};
    QString engine{};
    QString enginePower{};
};

struct Vehicle {
    QString id;
    QString brand;
    QString model;
    QString plate;
    std::optional<QString> vin;
    std::optional<qint64> year;
    std::optional<QString> engine;
    std::optional<QString> enginePower;

    [[nodiscard]] static Vehicle fromInput(const VehicleInput& input);

    // Brand, one blank, model.
    [[nodiscard]] QString title() const;

    // Compares the id too, so equal data under two ids is unequal. qHash() may use only compared
    // fields, or equal vehicles could hash apart.
    friend bool operator==(const Vehicle&, const Vehicle&) = default;
};

[[nodiscard]] size_t qHash(const Vehicle& vehicle, size_t seed = 0) noexcept;

enum class VehicleUniqueField { plate, vin };

template <>
struct EnumNames<VehicleUniqueField> {
    // Kept in the enumerators' order: plate at 0, vin at 1.
    static constexpr std::array<const char*, 2> names{"plate", "vin"};
};

// Another stored vehicle that already holds the plate or the VIN.
struct VehicleDuplicate {
    VehicleUniqueField field = VehicleUniqueField::plate;
    Vehicle vehicle;

    friend bool operator==(const VehicleDuplicate&, const VehicleDuplicate&) = default;
};
