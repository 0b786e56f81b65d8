/*
 * Turns the link repository into the callbacks a LinkedItemsSection works with, once seen from a
 * client and once from a vehicle. Each constructor calls its builder before the base class exists,
 * and the base then runs the callbacks whenever it loads, picks, links or unlinks. The two
 * builders mirror each other: the captured id stays fixed and the item passed in supplies the
 * other one.
 */
#include "features/links/ui/client_vehicle_sections.h"

#include "core/container.h"
#include "features/clients/ui/client_picker_dialog.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/vehicles/ui/vehicle_picker_dialog.h"
#include "l10n/app_localizations.h"

namespace {

LinkedItemsSection<Vehicle>::Source vehiclesOfClient(PageContext context, const QString& clientId)
{
    // No widget is passed, since this runs before the section's base is constructed. The texts are
    // read once, here.
    const AppLocalizations& texts = AppLocalizations::of();
    auto links = context.container.get(clientVehicleLinksRepositoryProvider);
    LinkedItemsSection<Vehicle>::Source source;
    source.title = texts.clientVehicles();
    source.emptyText = texts.clientVehiclesEmpty();
    // The id is captured as a copy because the callback runs after the reference parameter has
    // gone.
    source.load = [links, clientId] { return links->vehiclesOfClient(clientId); };
    source.itemTitle = [](const Vehicle& vehicle) { return vehicle.title(); };
    source.itemSubtitle = [](const Vehicle& vehicle) { return vehicle.plate; };
    source.pick = [context](QWidget* place) { return pickVehicle(place, context); };
    source.link = [links, clientId](const Vehicle& vehicle) { return links->link(clientId, vehicle.id); };
    source.unlink = [links, clientId](const Vehicle& vehicle) { return links->unlink(clientId, vehicle.id); };
    return source;
}

LinkedItemsSection<Client>::Source clientsOfVehicle(PageContext context, const QString& vehicleId)
{
    const AppLocalizations& texts = AppLocalizations::of();
    auto links = context.container.get(clientVehicleLinksRepositoryProvider);
    LinkedItemsSection<Client>::Source source;
    source.title = texts.vehicleClients();
    source.emptyText = texts.vehicleClientsEmpty();
    source.load = [links, vehicleId] { return links->clientsOfVehicle(vehicleId); };
    source.itemTitle = [](const Client& client) { return client.name; };
    source.itemSubtitle = [](const Client& client) { return client.phone; };
    source.pick = [context](QWidget* place) { return pickClient(place, context); };
    // Both ids are strings, so the compiler cannot catch a swap: the client's id goes first here
    // too.
    source.link = [links, vehicleId](const Client& client) { return links->link(client.id, vehicleId); };
    source.unlink = [links, vehicleId](const Client& client) { return links->unlink(client.id, vehicleId); };
    return source;
}

}  // namespace

ClientVehicles::ClientVehicles(PageContext context, const QString& clientId, QWidget* parent)
    : LinkedItemsSection<Vehicle>(vehiclesOfClient(context, clientId), parent)
{
    // Replaces the object name that the base constructor set.
    setObjectName(QStringLiteral("clientVehicles"));
}

VehicleClients::VehicleClients(PageContext context, const QString& vehicleId, QWidget* parent)
    : LinkedItemsSection<Client>(clientsOfVehicle(context, vehicleId), parent)
{
    setObjectName(QStringLiteral("vehicleClients"));
}
