/*
 * Keeps the many-to-many pairs of clients and vehicles in the client_vehicles table and reads them
 * from either side. Each call hands its work to guardedOnDatabase with copies of the ids, and the
 * result comes back through the future. The two lists join the pair table with the wanted table
 * and turn the rows into domain objects with the converters that the client and vehicle stores
 * also provide.
 */
#include "backends/local/local_client_vehicle_links_repository.h"

#include "backends/local/local_clients_repository.h"
#include "backends/local/local_vehicles_repository.h"
#include "backends/local/sql_table.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"

LocalClientVehicleLinksRepository::LocalClientVehicleLinksRepository(DatabaseFunction database)
    : database_(std::move(database))
{
}

// Linking the same pair twice leaves one row and succeeds both times, so callers need not ask
// first whether the link exists.
QFuture<void> LocalClientVehicleLinksRepository::link(const QString& clientId, const QString& vehicleId)
{
    return guardedOnDatabase(database_, [clientId, vehicleId](Connection& connection) {
        SqlValueSet values;
        values.set(QStringLiteral("clientId"), clientId);
        values.set(QStringLiteral("vehicleId"), vehicleId);
        // Ignores an existing pair only; a missing client or vehicle still fails its reference.
        insertRow(connection, clientVehiclesTable(), values, SqlConflict::ignore);
    });
}

// Removes the pair alone; the client and the vehicle stay. A pair that is not linked matches no
// row, and no failure is raised here for it.
QFuture<void> LocalClientVehicleLinksRepository::unlink(const QString& clientId, const QString& vehicleId)
{
    return guardedOnDatabase(database_, [clientId, vehicleId](Connection& connection) {
        connection.execute(
            QStringLiteral("DELETE FROM client_vehicles WHERE client_vehicles.client_id = ? AND client_vehicles.vehicle_id = ?"),
            {clientId, vehicleId});
    });
}

// Both lists add the id after the search text: equal search texts still come in one order.
QFuture<QList<Client>> LocalClientVehicleLinksRepository::clientsOfVehicle(const QString& vehicleId)
{
    return guardedOnDatabase(database_, [vehicleId](Connection& connection) {
        // The select list takes the place of %1, while the id is bound as a value and never
        // becomes part of the SQL text.
        const auto rows = connection.query(
            QStringLiteral("SELECT %1 FROM clients INNER JOIN client_vehicles ON client_vehicles.client_id = clients.id "
                           "WHERE client_vehicles.vehicle_id = ? ORDER BY clients.search_text ASC, clients.id ASC")
                .arg(clientsTable().selectList()),
            {vehicleId});
        QList<Client> clients;
        for (const SqlRow& row : rows) {
            clients.append(clientFromRow(ClientRow::read(row)));
        }
        return clients;
    });
}

QFuture<QList<Vehicle>> LocalClientVehicleLinksRepository::vehiclesOfClient(const QString& clientId)
{
    return guardedOnDatabase(database_, [clientId](Connection& connection) {
        // The mirror image of clientsOfVehicle: the join goes through the vehicle's id and the
        // condition through the client's. A client without links gets an empty list, not a
        // failure.
        const auto rows = connection.query(
            QStringLiteral("SELECT %1 FROM vehicles INNER JOIN client_vehicles ON client_vehicles.vehicle_id = vehicles.id "
                           "WHERE client_vehicles.client_id = ? ORDER BY vehicles.search_text ASC, vehicles.id ASC")
                .arg(vehiclesTable().selectList()),
            {clientId});
        QList<Vehicle> vehicles;
        for (const SqlRow& row : rows) {
            vehicles.append(vehicleFromRow(VehicleRow::read(row)));
        }
        return vehicles;
    });
}
