/*
 * Brings a workspace database to the current schema and sets up its connection. A new file gets
 * the current tables at once, while an older one runs the upgrade steps that match its starting
 * version; indexes and the version number follow in the same transaction, and the connection
 * settings come after it. The list of steps also serves in reverse: workspaceTablesAt takes away
 * what the steps would make and so describes the tables of an older file.
 */
#include "backends/local/workspace_schema.h"

#include "backends/local/sql.h"
#include "backends/local/workspace_tables.h"
#include "core/app_failure.h"
#include "core/search_text.h"

#include <algorithm>
#include <vector>

namespace {

void create(Connection& connection, const SqlTable& table)
{
    connection.execute(table.createSql());
}

// Takes field names such as vatBasisPoints, not SQL column names. There is one statement per field
// because SQLite's ALTER TABLE adds a single column at a time.
void addColumns(Connection& connection, const SqlTable& table, const std::vector<const char*>& fields)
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

// Fills the copies of client and vehicle that a version-3 file's orders have just been given.
void fillOrderSnapshot(Connection& connection)
{
    // Inside each subquery a bare id means the client's or vehicle's id, because the inner table
    // hides orders.id, while client_id and vehicle_id come from the order being updated. An id
    // without a match gives NULL.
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
    // Reads back the copies just written, so this query must stay after the update. The search
    // text comes from a C++ function, so the orders are handled one by one.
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

// An upgrade step: it runs for a file of version V when from <= V < below, and either
// creates a table (no fields) or adds the fields' columns to it, then runs its fill.
struct UpgradeStep {
    // For added columns, the first version whose files already have the table: the column steps of
    // orders start at 3, because files of version 1 and 2 get that table whole from a create step.
    int from;
    // The first version that already contains the change: a step from 3 below 5 runs for files of
    // version 3 and 4 but not for 5.
    int below;
    const SqlTable& (*table)();
    std::vector<const char*> fields;
    void (*fill)(Connection&) = nullptr;

    [[nodiscard]] bool runsFor(int version) const { return from <= version && version < below; }
};

// In the order they run. A table is always created in its current shape, so what a file of
// version V lacks is exactly what the steps that run for it make.
const std::vector<UpgradeStep>& upgradeSteps()
{
    // For a version 2 file, vatBasisPoints is added and orders is created whole; the steps
    // starting at 3 are skipped, since adding note to the new orders table would repeat a column.
    // A new step needs workspaceSchemaVersion raised to its upper bound, or files at the present
    // version will not run it.
    static const std::vector<UpgradeStep> steps{
        {1, 2, clientsTable, {}},
        {1, 2, vehiclesTable, {}},
        {1, 2, clientVehiclesTable, {}},
        {1, 3, workspaceProfilesTable, {"vatBasisPoints"}},
        {1, 3, ordersTable, {}},
        {1, 3, orderItemsTable, {}},
        {1, 4, workspaceProfilesTable, {"companyPhone"}},
        // A version-3 file had orders without their own copy of client and vehicle.
        {3, 4, ordersTable,
         {"clientName", "clientPhone", "clientEmail", "vehicleBrand", "vehicleModel", "vehiclePlate", "vehicleVin",
          "vehicleYear", "vehicleEngine", "vehicleEnginePower", "status", "searchText"},
         fillOrderSnapshot},
        {3, 5, ordersTable, {"note"}},
        {1, 6, workspaceProfilesTable, {"documentLanguage", "agreementTitle", "agreementText"}},
        {3, 7, orderItemsTable, {"partCostGross"}},
        {3, 8, ordersTable, {"closedAt"}},
        {3, 9, ordersTable, {"workDiscountPercent"}},
        {1, 10, servicePackagesTable, {}},
        {1, 10, servicePackageItemsTable, {}},
        {1, 11, workspaceProfilesTable, {"showOrderStatuses"}},
        {1, 12, workspaceProfilesTable, {"reportAmounts"}},
        {1, 13, seenTourStepsTable, {}},
    };
    return steps;
}

void createIndexes(Connection& connection)
{
    // A changed index needs a new name, with the old one listed as retired: CREATE INDEX IF NOT
    // EXISTS looks at the name and would keep the old definition.
    for (const WorkspaceIndex& index : retiredWorkspaceIndexes()) {
        connection.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(index.name));
    }
    for (const WorkspaceIndex& index : workspaceIndexes()) {
        connection.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2").arg(index.name, index.definition));
    }
}

void upgrade(Connection& connection, int version)
{
    for (const UpgradeStep& step : upgradeSteps()) {
        // The file's starting version is tested throughout; it does not advance from step to step.
        if (!step.runsFor(version)) {
            continue;
        }
        if (step.fields.empty()) {
            create(connection, step.table());
        } else {
            addColumns(connection, step.table(), step.fields);
        }
        if (step.fill) {
            step.fill(connection);
        }
    }
}

}  // namespace

void runBeforeOpen(Connection& connection)
{
    // SQLite keeps this setting per connection, not in the file, so it is needed at each opening.
    // The negative cache size further down is in KiB: 131072 KiB is 128 MiB.
    connection.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Lists and reports scan whole tables; the default 2 MiB cache would decrypt every page
    // again on each call. A cap, filled only as pages are read.
    connection.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    (void)connection.query(QStringLiteral("PRAGMA journal_mode = WAL"));
}

void migrateWorkspaceDatabase(Connection& connection, int version)
{
    // Refuses a file from a newer schema, or a negative version, before anything is written.
    if (version > workspaceSchemaVersion || version < 0) {
        throw StorageFailure(QStringLiteral("Неподдерживаемая версия базы: %1").arg(version));
    }
    if (version < workspaceSchemaVersion) {
        // Tables, fills and version number belong to one transaction, so a step that fails does
        // not leave a half-upgraded file marked as current.
        connection.transaction([&] {
            if (version == 0) {
                createAll(connection);
            } else {
                upgrade(connection, version);
            }
            // Comes after the tables because the indexes use columns that later steps add, such as
            // part_cost_gross and work_discount_percent.
            createIndexes(connection);
            connection.setUserVersion(workspaceSchemaVersion);
        });
    } else {
        // Runs at the current version too, so the set of indexes can change without a new schema
        // version.
        createIndexes(connection);
    }
    // Foreign keys cannot be switched inside a transaction, so this follows the commit.
    runBeforeOpen(connection);
}

const std::vector<WorkspaceIndex>& workspaceIndexes()
{
    // The expression status = 'archived' gives 0 or 1, so orders that are not archived come first,
    // newest first within each group. SQLite can use an index on COALESCE(closed_at, created_at)
    // when the query contains the same expression.
    static const std::vector<WorkspaceIndex> indexes{
        {QStringLiteral("order_items_by_order_amounts"), QStringLiteral("order_items"),
         QStringLiteral("order_items (order_id, position, work_gross, part_gross, part_cost_gross)")},
        {QStringLiteral("orders_by_list_order"), QStringLiteral("orders"),
         QStringLiteral("orders ((status = 'archived'), created_at DESC, number DESC, status, total_gross, search_text)")},
        {QStringLiteral("orders_by_period_amounts"), QStringLiteral("orders"),
         QStringLiteral("orders (COALESCE(closed_at, created_at), status, id, created_at, closed_at, discount_percent, "
                        "work_discount_percent, vat_basis_points)")},
        {QStringLiteral("orders_by_client"), QStringLiteral("orders"), QStringLiteral("orders (client_id)")},
        {QStringLiteral("orders_by_vehicle"), QStringLiteral("orders"), QStringLiteral("orders (vehicle_id)")},
        {QStringLiteral("clients_by_search_text"), QStringLiteral("clients"), QStringLiteral("clients (search_text, id)")},
        {QStringLiteral("vehicles_by_brand"), QStringLiteral("vehicles"), QStringLiteral("vehicles (brand, model)")},
    };
    return indexes;
}

// A name listed here must not also stand in workspaceIndexes, or createIndexes would drop and
// rebuild that index on each run.
const std::vector<WorkspaceIndex>& retiredWorkspaceIndexes()
{
    static const std::vector<WorkspaceIndex> indexes{
        {QStringLiteral("order_items_by_order"), QStringLiteral("order_items"),
         QStringLiteral("order_items (order_id, position)")},
        {QStringLiteral("orders_by_period"), QStringLiteral("orders"),
         QStringLiteral("orders (COALESCE(closed_at, created_at))")},
    };
    return indexes;
}

// Works on copies, so the shared definitions stay as they are. For version 12 the one matching
// step creates the table of seen tour steps, so that table is left out; for version 0 no step
// matches and the current shape comes back.
std::vector<SqlTable> workspaceTablesAt(int version)
{
    std::vector<SqlTable> tables;
    for (const SqlTable* table : allSchemaEntities()) {
        tables.push_back(*table);
    }
    for (const UpgradeStep& step : upgradeSteps()) {
        if (!step.runsFor(version)) {
            continue;
        }
        const QString name = step.table().name;
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const SqlTable& t) { return t.name == name; });
        if (table == tables.end()) {
            continue;  // created by an earlier step that also ran
        }
        if (step.fields.empty()) {
            // Erasing invalidates the iterator, so the loop moves on without touching the table's
            // columns.
            tables.erase(table);
            continue;
        }
        for (const char* field : step.fields) {
            std::erase_if(table->columns, [&](const SqlColumn& column) { return column.field == QLatin1String(field); });
        }
    }
    return tables;
}
