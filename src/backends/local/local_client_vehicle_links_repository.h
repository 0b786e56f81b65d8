/*
 * Declares the database-backed store of client and vehicle links, whose four operations share one
 * database function and keep no other state.
 */
#pragma once

#include "backends/local/database_opener.h"
#include "features/links/domain/client_vehicle_links_repository.h"

class LocalClientVehicleLinksRepository final : public ClientVehicleLinksRepository {
public:
    explicit LocalClientVehicleLinksRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<void> link(const QString& clientId, const QString& vehicleId) override;
    [[nodiscard]] QFuture<void> unlink(const QString& clientId, const QString& vehicleId) override;
    [[nodiscard]] QFuture<QList<Client>> clientsOfVehicle(const QString& vehicleId) override;
    [[nodiscard]] QFuture<QList<Vehicle>> vehiclesOfClient(const QString& clientId) override;

private:
    /* The work of each call gets its connection through this function; no connection is held here. */
    DatabaseFunction database_;
};
