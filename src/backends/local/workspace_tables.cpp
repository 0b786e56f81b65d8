/*
 * Builds the column-by-column description of the database tables that the rest of the storage
 * layer names columns and creates tables from. Small helpers start a column and then wrap it, so a
 * definition reads as nested calls. A table function builds its description on the first call,
 * keeps it in a local static and returns a reference to that one object. The last function gathers
 * their addresses in an order where a referenced table comes before those that refer to it.
 */
#include "backends/local/workspace_tables.h"

namespace {

// The starting point for a text column: not nullable, with no default and no constraint, until a
// wrapper below changes that.
SqlColumn text(QString name, QString field)
{
    return {std::move(name), std::move(field), SqlType::text, false, {}, {}, false};
}

SqlColumn integer(QString name, QString field)
{
    return {std::move(name), std::move(field), SqlType::integer, false, {}, {}, false};
}

// The wrappers take the column by value and return the changed copy, so they nest in any order, as
// in with(nullable(text(...)), "UNIQUE").
SqlColumn nullable(SqlColumn column)
{
    column.nullable = true;
    return column;
}

// The default is SQL source, not a plain value: a text default carries its own quotes, as in
// 'net', while a number such as 2300 stands bare.
SqlColumn withDefault(SqlColumn column, QString defaultSql)
{
    column.defaultSql = std::move(defaultSql);
    return column;
}

// Replaces the constraint instead of adding to it: of two nested calls only the outer one
// survives, and around boolean() it would drop the 0/1 check.
SqlColumn with(SqlColumn column, QString constraint)
{
    column.constraint = std::move(constraint);
    return column;
}

SqlColumn boolean(QString name, QString field)
{
    // The name is copied, not moved, because the check on the next line still needs it.
    SqlColumn column = integer(name, std::move(field));
    // For show_order_statuses this gives CHECK ("show_order_statuses" IN (0, 1)), so a stray
    // integer is refused by the database itself.
    column.constraint = QStringLiteral("CHECK (\"%1\" IN (0, 1))").arg(name);
    column.defaultSql = QStringLiteral("0");
    return column;
}

// Built during static initialization and copied by ordersTable(), so that function must not first
// run from another file's static initializer.
const QString emptyText = QStringLiteral("''");

}  // namespace

// Holds at most one row: id is the key, defaults to 1 and may be nothing else, so a second insert
// fails and later changes have to update the existing row.
const SqlTable& workspaceProfilesTable()
{
    static const SqlTable table{
        QStringLiteral("workspace_profile"),
        {
            withDefault(with(integer(QStringLiteral("id"), QStringLiteral("id")), QStringLiteral("CHECK (id = 1)")),
                        QStringLiteral("1")),
            text(QStringLiteral("user_name"), QStringLiteral("userName")),
            text(QStringLiteral("company_name"), QStringLiteral("companyName")),
            text(QStringLiteral("company_address"), QStringLiteral("companyAddress")),
            withDefault(integer(QStringLiteral("vat_basis_points"), QStringLiteral("vatBasisPoints")),
                        QStringLiteral("2300")),
            nullable(text(QStringLiteral("company_phone"), QStringLiteral("companyPhone"))),
            withDefault(text(QStringLiteral("document_language"), QStringLiteral("documentLanguage")),
                        QStringLiteral("'pl'")),
            nullable(text(QStringLiteral("agreement_title"), QStringLiteral("agreementTitle"))),
            nullable(text(QStringLiteral("agreement_text"), QStringLiteral("agreementText"))),
            boolean(QStringLiteral("show_order_statuses"), QStringLiteral("showOrderStatuses")),
            withDefault(text(QStringLiteral("report_amounts"), QStringLiteral("reportAmounts")),
                        QStringLiteral("'net'")),
        },
        {QStringLiteral("id")}};
    return table;
}

// SQLite counts NULLs as distinct under UNIQUE, so many clients may have no email. An absent one
// must be stored as NULL, since two empty strings would collide. The phone is required, so there
// even an empty string can occur only once.
const SqlTable& clientsTable()
{
    static const SqlTable table{
        QStringLiteral("clients"),
        {
            text(QStringLiteral("id"), QStringLiteral("id")),
            text(QStringLiteral("name"), QStringLiteral("name")),
            with(text(QStringLiteral("phone"), QStringLiteral("phone")), QStringLiteral("UNIQUE")),
            with(nullable(text(QStringLiteral("email"), QStringLiteral("email"))), QStringLiteral("UNIQUE")),
            text(QStringLiteral("search_text"), QStringLiteral("searchText")),
        },
        {QStringLiteral("id")}};
    return table;
}

// The plate is required and unique, while the VIN is unique only where present: unknown ones go in
// as NULL, as with a client's email.
const SqlTable& vehiclesTable()
{
    static const SqlTable table{
        QStringLiteral("vehicles"),
        {
            text(QStringLiteral("id"), QStringLiteral("id")),
            text(QStringLiteral("brand"), QStringLiteral("brand")),
            text(QStringLiteral("model"), QStringLiteral("model")),
            with(text(QStringLiteral("plate"), QStringLiteral("plate")), QStringLiteral("UNIQUE")),
            with(nullable(text(QStringLiteral("vin"), QStringLiteral("vin"))), QStringLiteral("UNIQUE")),
            nullable(integer(QStringLiteral("year"), QStringLiteral("year"))),
            nullable(text(QStringLiteral("engine"), QStringLiteral("engine"))),
            nullable(text(QStringLiteral("engine_power"), QStringLiteral("enginePower"))),
            text(QStringLiteral("search_text"), QStringLiteral("searchText")),
        },
        {QStringLiteral("id")}};
    return table;
}

// The pair is the key, so the same client and vehicle link only once, though either may appear in
// many pairs. Deleting one side removes its links and leaves the other side's row alone. The
// cascades work only on a connection with foreign keys switched on.
const SqlTable& clientVehiclesTable()
{
    static const SqlTable table{
        QStringLiteral("client_vehicles"),
        {
            with(text(QStringLiteral("client_id"), QStringLiteral("clientId")),
                 QStringLiteral("REFERENCES clients (id) ON DELETE CASCADE")),
            with(text(QStringLiteral("vehicle_id"), QStringLiteral("vehicleId")),
                 QStringLiteral("REFERENCES vehicles (id) ON DELETE CASCADE")),
        },
        {QStringLiteral("client_id"), QStringLiteral("vehicle_id")}};
    return table;
}

// A row has client and vehicle fields of its own beside the two ids, so it can be read without a
// join, and a change in the clients or vehicles table does not reach it by itself. RESTRICT
// refuses to delete a client or vehicle while an order still refers to it.
const SqlTable& ordersTable()
{
    // A lambda, because the number column needs a flag that no wrapper sets; it still runs only
    // once, for the static.
    static const SqlTable table = [] {
        // SQLite accepts AUTOINCREMENT only within the column's own PRIMARY KEY clause, which is
        // why the key list at the end of this table is empty: naming the key there too would
        // declare it twice. Numbers are not reused: if order 7 was the latest and is deleted, the
        // next one gets 8.
        SqlColumn number = with(integer(QStringLiteral("number"), QStringLiteral("number")),
                                QStringLiteral("PRIMARY KEY AUTOINCREMENT"));
        number.autoIncrement = true;
        return SqlTable{
            QStringLiteral("orders"),
            {
                number,
                with(text(QStringLiteral("id"), QStringLiteral("id")), QStringLiteral("UNIQUE")),
                integer(QStringLiteral("created_at"), QStringLiteral("createdAt")),
                with(text(QStringLiteral("client_id"), QStringLiteral("clientId")),
                     QStringLiteral("REFERENCES clients (id) ON DELETE RESTRICT")),
                with(text(QStringLiteral("vehicle_id"), QStringLiteral("vehicleId")),
                     QStringLiteral("REFERENCES vehicles (id) ON DELETE RESTRICT")),
                withDefault(text(QStringLiteral("client_name"), QStringLiteral("clientName")), emptyText),
                withDefault(text(QStringLiteral("client_phone"), QStringLiteral("clientPhone")), emptyText),
                nullable(text(QStringLiteral("client_email"), QStringLiteral("clientEmail"))),
                withDefault(text(QStringLiteral("vehicle_brand"), QStringLiteral("vehicleBrand")), emptyText),
                withDefault(text(QStringLiteral("vehicle_model"), QStringLiteral("vehicleModel")), emptyText),
                withDefault(text(QStringLiteral("vehicle_plate"), QStringLiteral("vehiclePlate")), emptyText),
                nullable(text(QStringLiteral("vehicle_vin"), QStringLiteral("vehicleVin"))),
                nullable(integer(QStringLiteral("vehicle_year"), QStringLiteral("vehicleYear"))),
                nullable(text(QStringLiteral("vehicle_engine"), QStringLiteral("vehicleEngine"))),
                nullable(text(QStringLiteral("vehicle_engine_power"), QStringLiteral("vehicleEnginePower"))),
                withDefault(text(QStringLiteral("status"), QStringLiteral("status")), QStringLiteral("'waiting'")),
                nullable(integer(QStringLiteral("closed_at"), QStringLiteral("closedAt"))),
                withDefault(text(QStringLiteral("search_text"), QStringLiteral("searchText")), emptyText),
                nullable(integer(QStringLiteral("mileage"), QStringLiteral("mileage"))),
                nullable(text(QStringLiteral("note"), QStringLiteral("note"))),
                integer(QStringLiteral("discount_percent"), QStringLiteral("discountPercent")),
                withDefault(integer(QStringLiteral("work_discount_percent"), QStringLiteral("workDiscountPercent")),
                            QStringLiteral("0")),
                integer(QStringLiteral("vat_basis_points"), QStringLiteral("vatBasisPoints")),
                integer(QStringLiteral("total_gross"), QStringLiteral("totalGross")),
            },
            {}};
    }();
    return table;
}

// Items refer to the order's text id, not its number. A foreign key may point there only because
// orders.id is UNIQUE. Position is not constrained here, so two items of one order may share a
// value.
const SqlTable& orderItemsTable()
{
    static const SqlTable table{
        QStringLiteral("order_items"),
        {
            text(QStringLiteral("id"), QStringLiteral("id")),
            with(text(QStringLiteral("order_id"), QStringLiteral("orderId")),
                 QStringLiteral("REFERENCES orders (id) ON DELETE CASCADE")),
            integer(QStringLiteral("position"), QStringLiteral("position")),
            text(QStringLiteral("title"), QStringLiteral("title")),
            integer(QStringLiteral("work_gross"), QStringLiteral("workGross")),
            integer(QStringLiteral("part_gross"), QStringLiteral("partGross")),
            withDefault(integer(QStringLiteral("part_cost_gross"), QStringLiteral("partCostGross")),
                        QStringLiteral("0")),
        },
        {QStringLiteral("id")}};
    return table;
}

// Uniqueness rests on search_name, so two packages whose names differ still collide when their
// search names are equal.
const SqlTable& servicePackagesTable()
{
    static const SqlTable table{
        QStringLiteral("service_packages"),
        {
            text(QStringLiteral("id"), QStringLiteral("id")),
            text(QStringLiteral("name"), QStringLiteral("name")),
            with(text(QStringLiteral("search_name"), QStringLiteral("searchName")), QStringLiteral("UNIQUE")),
        },
        {QStringLiteral("id")}};
    return table;
}

// Items have no id of their own: package and position form the key. Swapping positions 1 and 2 by
// two plain updates fails at the first one, since SQLite checks uniqueness row by row.
const SqlTable& servicePackageItemsTable()
{
    static const SqlTable table{
        QStringLiteral("service_package_items"),
        {
            with(text(QStringLiteral("package_id"), QStringLiteral("packageId")),
                 QStringLiteral("REFERENCES service_packages (id) ON DELETE CASCADE")),
            integer(QStringLiteral("position"), QStringLiteral("position")),
            text(QStringLiteral("title"), QStringLiteral("title")),
            integer(QStringLiteral("work_gross"), QStringLiteral("workGross")),
        },
        {QStringLiteral("package_id"), QStringLiteral("position")}};
    return table;
}

// The row's presence is the whole record, and the key makes a plain second insert of the same step
// fail.
const SqlTable& seenTourStepsTable()
{
    static const SqlTable table{QStringLiteral("seen_tour_steps"),
                                {text(QStringLiteral("step_id"), QStringLiteral("stepId"))},
                                {QStringLiteral("step_id")}};
    return table;
}

// Keep parents ahead of children when adding a table: clients and vehicles before client_vehicles
// and orders, orders before order_items. The pointers refer to the statics above, so they stay
// valid and must not be deleted.
const std::vector<const SqlTable*>& allSchemaEntities()
{
    static const std::vector<const SqlTable*> tables{
        &workspaceProfilesTable(), &clientsTable(),           &vehiclesTable(),
        &clientVehiclesTable(),    &ordersTable(),            &orderItemsTable(),
        &servicePackagesTable(),   &servicePackageItemsTable(), &seenTourStepsTable(),
    };
    return tables;
}
