/*
 * Gives access to stored vehicles: paged lists, duplicate search, changes and form suggestions.
 * Every operation answers through a future, so a caller can wait without blocking the interface.
 */
#pragma once

#include "core/container.h"
#include "core/paged_result.h"
#include "features/vehicles/domain/vehicle.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <optional>

class VehiclesRepository {
public:
    virtual ~VehiclesRepository() = default;

    [[nodiscard]] virtual QFuture<PagedResult<Vehicle>> list(qint64 page, const QString& query) = 0;
    // Another vehicle with the same plate, else with the same VIN.
    [[nodiscard]] virtual QFuture<std::optional<VehicleDuplicate>> findDuplicate(const Vehicle& vehicle) = 0;
    [[nodiscard]] virtual QFuture<void> create(const Vehicle& vehicle) = 0;
    [[nodiscard]] virtual QFuture<void> update(const Vehicle& vehicle) = 0;
    [[nodiscard]] virtual QFuture<void> remove(const QString& vehicleId) = 0;
    // At most 10 each.
    [[nodiscard]] virtual QFuture<QStringList> suggestBrands(const QString& prefix) = 0;
    // The vehicle form passes the brand trimmed, and it is empty when the user starts with the
    // model.
    [[nodiscard]] virtual QFuture<QStringList> suggestModels(const QString& brand, const QString& prefix) = 0;
};

inline const Provider<VehiclesRepository> vehiclesRepositoryProvider{"vehiclesRepositoryProvider"};
