/*
 * Declares the asynchronous interface that stores links between clients and vehicles and reads
 * them from either side, and the provider under which a container hands it out.
 */
#pragma once

#include "core/container.h"
#include "features/clients/domain/client.h"
#include "features/vehicles/domain/vehicle.h"

#include <QFuture>
#include <QList>
#include <QString>

class ClientVehicleLinksRepository {
public:
    virtual ~ClientVehicleLinksRepository() = default;

    // An existing link stays unchanged.
    [[nodiscard]] virtual QFuture<void> link(const QString& clientId, const QString& vehicleId) = 0;
    [[nodiscard]] virtual QFuture<void> unlink(const QString& clientId, const QString& vehicleId) = 0;
    [[nodiscard]] virtual QFuture<QList<Client>> clientsOfVehicle(const QString& vehicleId) = 0;
    [[nodiscard]] virtual QFuture<QList<Vehicle>> vehiclesOfClient(const QString& clientId) = 0;
};

// Being inline, it is one provider object for every source that includes it.
inline const Provider<ClientVehicleLinksRepository> clientVehicleLinksRepositoryProvider{
    "clientVehicleLinksRepositoryProvider"};
