#pragma once

#include "backends/local/database_opener.h"
#include "features/vehicles/domain/vehicles_repository.h"

#include <QString>
#include <QStringList>

#include <optional>

class Connection;
struct VehicleRow;

[[nodiscard]] Vehicle vehicleFromRow(const VehicleRow& row);

class LocalVehiclesRepository final : public VehiclesRepository {
public:
    explicit LocalVehiclesRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<PagedResult<Vehicle>> list(qint64 page, const QString& query) override;
    [[nodiscard]] QFuture<PagedResult<Vehicle>> list(qint64 page, const QString& query, int pageSize);
    [[nodiscard]] QFuture<std::optional<VehicleDuplicate>> findDuplicate(const Vehicle& vehicle) override;
    [[nodiscard]] QFuture<void> create(const Vehicle& vehicle) override;
    [[nodiscard]] QFuture<void> update(const Vehicle& vehicle) override;
    [[nodiscard]] QFuture<void> remove(const QString& vehicleId) override;
    [[nodiscard]] QFuture<QStringList> suggestBrands(const QString& prefix) override;
    [[nodiscard]] QFuture<QStringList> suggestModels(const QString& brand, const QString& prefix) override;

    // The work of create on an open connection, in a transaction of its own (a savepoint
    // inside one already open), for stores that add a vehicle within their own transaction.
    static void createOn(Connection& connection, const Vehicle& vehicle);

private:
    DatabaseFunction database_;
};
