/*
 * Stores vehicles and keeps their plates and VINs unique. create and update look for a duplicate
 * and write within one transaction, while findDuplicate runs the same check alone and returns the
 * clash instead of throwing. Lists search a text column that is rebuilt from the vehicle at each
 * write. Removal is refused while an order refers to the vehicle. Brand and model suggestions come
 * from the stored vehicles themselves, filtered by prefix in C++.
 */
#include "backends/local/local_vehicles_repository.h"

#include "backends/local/sql_table.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"
#include "core/enum_names.h"
#include "core/search_text.h"
#include "core/text_rules.h"

namespace {

constexpr int suggestionLimit = 10;

QString vehicleColumn(const QString& field)
{
    return vehiclesTable().qualified(field);
}

// The search text is made of brand, model, plate and VIN, so list cannot find a vehicle by its
// year or engine. If another field is added to it, rows already stored keep their old text until
// they are next saved.
SqlValueSet toCompanion(const Vehicle& vehicle)
{
    VehiclesCompanion values;
    values.id = vehicle.id;
    values.brand = vehicle.brand;
    values.model = vehicle.model;
    values.plate = vehicle.plate;
    values.vin = vehicle.vin;
    values.year = vehicle.year;
    values.engine = vehicle.engine;
    values.enginePower = vehicle.enginePower;
    values.searchText = buildSearchText({vehicle.brand, vehicle.model, vehicle.plate, vehicle.vin});
    return values.values();
}

// Returns a vehicle that meets the condition and has a different id. Leaving out the vehicle's own
// id lets an update keep its plate and VIN without clashing with itself; for a vehicle not stored
// yet, the exclusion changes nothing.
std::optional<Vehicle> findOther(Connection& connection, const QString& id, const SqlWhere& condition)
{
    const SqlWhere where = condition && SqlWhere::notEquals(vehicleColumn(QStringLiteral("id")), id);
    const auto row = connection.queryFirst(
        QStringLiteral("SELECT %1 FROM vehicles WHERE %2 LIMIT 1").arg(vehiclesTable().selectList(), where.sql),
        where.values);
    if (!row) {
        return std::nullopt;
    }
    return vehicleFromRow(VehicleRow::read(*row));
}

// The plate first: a vehicle whose plate is taken is not asked about its VIN.
std::optional<VehicleDuplicate> findDuplicateOn(Connection& connection, const Vehicle& vehicle)
{
    if (auto other = findOther(connection, vehicle.id, SqlWhere::equals(vehicleColumn(QStringLiteral("plate")), vehicle.plate))) {
        return VehicleDuplicate{VehicleUniqueField::plate, *other};
    }
    // A missing VIN is not compared, so two vehicles without one are not duplicates of each other.
    if (!vehicle.vin) {
        return std::nullopt;
    }
    if (auto other = findOther(connection, vehicle.id, SqlWhere::equals(vehicleColumn(QStringLiteral("vin")), *vehicle.vin))) {
        return VehicleDuplicate{VehicleUniqueField::vin, *other};
    }
    return std::nullopt;
}

// Turns a clash into a ConflictFailure that names the field, not the other vehicle. It belongs in
// the same transaction as the write after it, so that no other write can take the plate or VIN
// between the two.
void ensureNoDuplicate(Connection& connection, const Vehicle& vehicle)
{
    if (const auto duplicate = findDuplicateOn(connection, vehicle)) {
        throw ConflictFailure(QStringLiteral("Значение занято: ") + enumName(duplicate->field));
    }
}

// Keeps the order of the rows and stops at the tenth match, so later rows are not examined. Case
// is ignored in the comparison, but the stored spelling is returned: the prefix "bm" gives "BMW".
QStringList startingWith(const std::vector<SqlRow>& rows, const QString& column, const QString& prefix)
{
    const QString lowerPrefix = lowerText(prefix);
    QStringList kept;
    for (const SqlRow& row : rows) {
        const QString value = row.text(column);
        if (lowerText(value).startsWith(lowerPrefix)) {
            kept.append(value);
            if (kept.size() == suggestionLimit) {
                break;
            }
        }
    }
    return kept;
}

}  // namespace

Vehicle vehicleFromRow(const VehicleRow& row)
{
    // The values are passed by position, so their order must follow Vehicle's. Swapping two of the
    // same type would still compile and would mix up the fields.
    return Vehicle{row.id, row.brand, row.model, row.plate, row.vin, row.year, row.engine, row.enginePower};
}

LocalVehiclesRepository::LocalVehiclesRepository(DatabaseFunction database) : database_(std::move(database)) {}

QFuture<PagedResult<Vehicle>> LocalVehiclesRepository::list(qint64 page, const QString& query)
{
    return list(page, query, defaultPageSize);
}

QFuture<PagedResult<Vehicle>> LocalVehiclesRepository::list(qint64 page, const QString& query, int pageSize)
{
    return guardedOnDatabase(database_, [page, query, pageSize](Connection& connection) {
        const SqlWhere where = matchingWords(vehicleColumn(QStringLiteral("searchText")), query);
        PagedResult<Vehicle> result;
        // The count uses the page's condition without its limit, so it gives the number of matches
        // on all pages.
        result.total = connection
                           .queryValue(QStringLiteral("SELECT COUNT(vehicles.id) FROM vehicles WHERE %1").arg(where.sql),
                                       where.values)
                           .toInteger();
        // The condition's placeholders stand before LIMIT and OFFSET in the SQL, so its values
        // have to be bound first.
        SqlValues values = where.values;
        values << pageSize << pageOffset(page, pageSize);
        // Two vehicles can have one search text; the id settles the tie, so that pages
        // neither repeat nor skip a row.
        const auto rows = connection.query(QStringLiteral("SELECT %1 FROM vehicles WHERE %2 ORDER BY "
                                                          "vehicles.search_text ASC, vehicles.id ASC LIMIT ? OFFSET ?")
                                               .arg(vehiclesTable().selectList(), where.sql),
                                           values);
        for (const SqlRow& row : rows) {
            result.items.append(vehicleFromRow(VehicleRow::read(row)));
        }
        return result;
    });
}

// The answer can be out of date by the time the vehicle is saved, which is why create and update
// check again in their own transactions.
QFuture<std::optional<VehicleDuplicate>> LocalVehiclesRepository::findDuplicate(const Vehicle& vehicle)
{
    return guardedOnDatabase(database_,
                             [vehicle](Connection& connection) { return findDuplicateOn(connection, vehicle); });
}

void LocalVehiclesRepository::createOn(Connection& connection, const Vehicle& vehicle)
{
    connection.transaction([&] {
        ensureNoDuplicate(connection, vehicle);
        insertRow(connection, vehiclesTable(), toCompanion(vehicle));
    });
}

QFuture<void> LocalVehiclesRepository::create(const Vehicle& vehicle)
{
    return guardedOnDatabase(database_, [vehicle](Connection& connection) { createOn(connection, vehicle); });
}

QFuture<void> LocalVehiclesRepository::update(const Vehicle& vehicle)
{
    return guardedOnDatabase(database_, [vehicle](Connection& connection) {
        connection.transaction([&] {
            ensureNoDuplicate(connection, vehicle);
            const int changed = updateRows(connection, vehiclesTable(), toCompanion(vehicle),
                                           SqlWhere::equals(vehicleColumn(QStringLiteral("id")), vehicle.id));
            // Without this check, saving a vehicle that was deleted in the meantime would look
            // like a success.
            if (changed == 0) {
                throw StorageFailure(QStringLiteral("Машина не найдена: ") + vehicle.id);
            }
        });
    });
}

QFuture<void> LocalVehiclesRepository::remove(const QString& vehicleId)
{
    return guardedOnDatabase(database_, [vehicleId](Connection& connection) {
        connection.transaction([&] {
            // One order is enough to refuse, hence LIMIT 1 and no count. The check shares a
            // transaction with the delete, so that no order for the vehicle is added between them.
            const SqlWhere used = SqlWhere::equals(ordersTable().qualified(QStringLiteral("vehicleId")), vehicleId);
            if (connection.queryFirst(QStringLiteral("SELECT orders.number FROM orders WHERE %1 LIMIT 1").arg(used.sql),
                                      used.values)) {
                throw InUseFailure(QStringLiteral("У машины есть заказы: ") + vehicleId);
            }
            // The number of deleted rows is not checked, so removing a vehicle that is already
            // gone succeeds, unlike updating it.
            connection.execute(QStringLiteral("DELETE FROM vehicles WHERE vehicles.id = ?"), {vehicleId});
        });
    });
}

QFuture<QStringList> LocalVehiclesRepository::suggestBrands(const QString& prefix)
{
    return guardedOnDatabase(database_, [prefix](Connection& connection) {
        // The limit comes after the prefix filter, which lower-cases in C++ (SQL folds ASCII only).
        const auto rows =
            connection.query(QStringLiteral("SELECT DISTINCT vehicles.brand AS brand FROM vehicles ORDER BY brand ASC"));
        return startingWith(rows, QStringLiteral("brand"), prefix);
    });
}

// Only the prefix is matched without regard to case in C++, so "x" finds "X5"; the brand is left
// to the comparison in SQL. A brand with no stored vehicles gives an empty list.
QFuture<QStringList> LocalVehiclesRepository::suggestModels(const QString& brand, const QString& prefix)
{
    return guardedOnDatabase(database_, [brand, prefix](Connection& connection) {
        const auto rows = connection.query(QStringLiteral("SELECT DISTINCT vehicles.model AS model FROM vehicles "
                                                          "WHERE vehicles.brand = ? ORDER BY model ASC"),
                                           {brand});
        return startingWith(rows, QStringLiteral("model"), prefix);
    });
}
