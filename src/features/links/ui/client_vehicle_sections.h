#pragma once

#include "app/page_context.h"
#include "features/clients/domain/client.h"
#include "features/links/ui/linked_items_section.h"
#include "features/vehicles/domain/vehicle.h"

// The vehicles linked with a stored client, in the client form; picks through the vehicle
// picker in persist mode.
class ClientVehicles final : public LinkedItemsSection<Vehicle> {
public:
    ClientVehicles(PageContext context, const QString& clientId, QWidget* parent = nullptr);
};

// The clients linked with a stored vehicle, in the vehicle form.
class VehicleClients final : public LinkedItemsSection<Client> {
public:
    VehicleClients(PageContext context, const QString& vehicleId, QWidget* parent = nullptr);
};
