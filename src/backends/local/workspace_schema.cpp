#include "backends/local/workspace_schema.h"

#include "backends/local/sql.h"
#include "backends/local/workspace_tables.h"
#include "core/app_failure.h"
#include "core/search_text.h"

namespace {

void create(Connection& connection, const SqlTable& table)
{
    connection.execute(table.createSql());
}

void addColumns(Connection& connection, const SqlTable& table, std::initializer_list<const char*> fields)
{
    for (const char* field : fields) {
        connection.execute(table.addColumnSql(QLatin1String(field)));
    }
}

void createAll(Connection& connection)
{
    for (const SqlTable* table : allSchemaEntities()) {
        create(connection, *table);
    }
}

// A version-3 file had orders without their own copy of client and vehicle.
void addOrderSnapshot(Connection& connection)
{
    addColumns(connection, ordersTable(),
               {"clientName", "clientPhone", "clientEmail", "vehicleBrand", "vehicleModel", "vehiclePlate",
                "vehicleVin", "vehicleYear", "vehicleEngine", "vehicleEnginePower", "status", "searchText"});
    connection.execute(QStringLiteral(
        "UPDATE orders SET\n"
        "  client_name = (SELECT name FROM clients WHERE id = client_id),\n"
        "  client_phone = (SELECT phone FROM clients WHERE id = client_id),\n"
        "  client_email = (SELECT email FROM clients WHERE id = client_id),\n"
        "  vehicle_brand = (SELECT brand FROM vehicles WHERE id = vehicle_id),\n"
        "  vehicle_model = (SELECT model FROM vehicles WHERE id = vehicle_id),\n"
        "  vehicle_plate = (SELECT plate FROM vehicles WHERE id = vehicle_id),\n"
        "  vehicle_vin = (SELECT vin FROM vehicles WHERE id = vehicle_id),\n"
        "  vehicle_year = (SELECT year FROM vehicles WHERE id = vehicle_id),\n"
        "  vehicle_engine = (SELECT engine FROM vehicles WHERE id = vehicle_id),\n"
        "  vehicle_engine_power =\n"
        "    (SELECT engine_power FROM vehicles WHERE id = vehicle_id)"));
    const auto rows = connection.query(QStringLiteral(
        "SELECT number, client_name, client_phone, vehicle_brand, vehicle_model, vehicle_plate, vehicle_vin "
        "FROM orders"));
    for (const SqlRow& row : rows) {
        const qint64 number = row.integer(QStringLiteral("number"));
        const QString searchText = buildOrderSearchText(
            number, row.text(QStringLiteral("client_name")), row.text(QStringLiteral("client_phone")),
            row.text(QStringLiteral("vehicle_brand")), row.text(QStringLiteral("vehicle_model")),
            row.text(QStringLiteral("vehicle_plate")), row.optionalText(QStringLiteral("vehicle_vin")));
        connection.execute(QStringLiteral("UPDATE orders SET search_text = ? WHERE number = ?"), {searchText, number});
    }
}

// Indexes for the reads of the stores; made on every open, so a file of the current version
// written before an index existed gets it too. The list and period indexes hold the very
// expressions of the orders store's ordering and report period; the list index also carries
// what the order counts, the search and the dashboard figures read, so those scan it instead
// of the much wider table. The search-text indexes let a page of clients stop after its rows
// instead of sorting every match; the brand index answers the brand and model suggestions
// without a sort. The period and item indexes also carry every column that the reports sum,
// so a year's report reads neither table; they replace narrower ones of earlier versions.
void createIndexes(Connection& connection)
{
    for (const char* sql : {
             "DROP INDEX IF EXISTS order_items_by_order",
             "DROP INDEX IF EXISTS orders_by_period",
             "CREATE INDEX IF NOT EXISTS order_items_by_order_amounts ON order_items (order_id, position, "
             "work_gross, part_gross, part_cost_gross)",
             "CREATE INDEX IF NOT EXISTS orders_by_list_order ON orders ((status = 'archived'), created_at DESC, "
             "number DESC, status, total_gross, search_text)",
             "CREATE INDEX IF NOT EXISTS orders_by_period_amounts ON orders (COALESCE(closed_at, created_at), "
             "status, id, created_at, closed_at, discount_percent, work_discount_percent, vat_basis_points)",
             "CREATE INDEX IF NOT EXISTS orders_by_client ON orders (client_id)",
             "CREATE INDEX IF NOT EXISTS orders_by_vehicle ON orders (vehicle_id)",
             "CREATE INDEX IF NOT EXISTS clients_by_search_text ON clients (search_text, id)",
             "CREATE INDEX IF NOT EXISTS vehicles_by_brand ON vehicles (brand, model)",
         }) {
        connection.execute(QString::fromLatin1(sql));
    }
}

void upgrade(Connection& connection, int version)
{
    const SqlTable& profile = workspaceProfilesTable();
    if (version < 2) {
        create(connection, clientsTable());
        create(connection, vehiclesTable());
        create(connection, clientVehiclesTable());
    }
    if (version < 3) {
        addColumns(connection, profile, {"vatBasisPoints"});
        create(connection, ordersTable());
        create(connection, orderItemsTable());
    }
    if (version < 4) {
        addColumns(connection, profile, {"companyPhone"});
    }
    if (version == 3) {
        addOrderSnapshot(connection);
    }
    if (version == 3 || version == 4) {
        addColumns(connection, ordersTable(), {"note"});
    }
    if (version < 6) {
        addColumns(connection, profile, {"documentLanguage", "agreementTitle", "agreementText"});
    }
    if (version >= 3 && version < 7) {
        addColumns(connection, orderItemsTable(), {"partCostGross"});
    }
    if (version >= 3 && version < 8) {
        addColumns(connection, ordersTable(), {"closedAt"});
    }
    if (version >= 3 && version < 9) {
        addColumns(connection, ordersTable(), {"workDiscountPercent"});
    }
    if (version < 10) {
        create(connection, servicePackagesTable());
        create(connection, servicePackageItemsTable());
    }
    if (version < 11) {
        addColumns(connection, profile, {"showOrderStatuses"});
    }
    if (version < 12) {
        addColumns(connection, profile, {"reportAmounts"});
    }
    if (version < 13) {
        create(connection, seenTourStepsTable());
    }
}

}  // namespace

void runBeforeOpen(Connection& connection)
{
    connection.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Lists and reports scan whole tables; the default 2 MiB cache would decrypt every page
    // again on each call. A cap, filled only as pages are read.
    connection.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    (void)connection.query(QStringLiteral("PRAGMA journal_mode = WAL"));
}

void migrateWorkspaceDatabase(Connection& connection, int version)
{
    if (version > workspaceSchemaVersion || version < 0) {
        throw StorageFailure(QStringLiteral("Неподдерживаемая версия базы: %1").arg(version));
    }
    if (version < workspaceSchemaVersion) {
        connection.transaction([&] {
            if (version == 0) {
                createAll(connection);
            } else {
                upgrade(connection, version);
            }
            createIndexes(connection);
            connection.setUserVersion(workspaceSchemaVersion);
        });
    } else {
        createIndexes(connection);
    }
    // Foreign keys cannot be switched inside a transaction, so this follows the commit.
    runBeforeOpen(connection);
}
