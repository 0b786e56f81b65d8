/*
 * Checks that the typed records of the workspace agree with the tables they are stored in. A
 * companion collects the values to write and turns them into a value set for insertRow or
 * updateRows; a row type's read takes a result row and gives back a record. The fixture tests run
 * their bodies through AppDatabase on a keyed file and cover defaults, refused writes, constraints
 * and joins. The mapping tests use a plain in-memory connection and compare both directions with
 * rows written by hand in SQL, listed once in sampleRows and addressed by position.
 */
#include "backends/local/workspace_rows.h"

#include "backends/local/app_database.h"
#include "backends/local/workspace_tables.h"
#include "database_test_support.h"
#include "support/wait.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

namespace {

class WorkspaceRowsTest : public testing::Test {
protected:
    // Declared before the database, whose file lies in it, so that the folder is also the last of
    // the two to be destroyed.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database = AppDatabase::file(folder.filePath(QStringLiteral("data.sqlite")), testKey);

    // Hands the body to the database and waits for its future, so the test goes on only after the
    // body has finished. What the body returns becomes the result here, which is how records and
    // row numbers get out to the test's own checks.
    template <class F>
    auto run(F&& body)
    {
        return awaitFuture(database->run(std::forward<F>(body)));
    }

    // Orders refer to client c1 and vehicle v1, so this has to run before any minimalOrder is
    // inserted; otherwise the reference check refuses the order.
    static void insertClientAndVehicle(Connection& connection)
    {
        ClientsCompanion client;
        client.id = QStringLiteral("c1");
        client.name = QStringLiteral("Jan");
        client.phone = QStringLiteral("1");
        client.searchText = QStringLiteral("jan 1");
        insertRow(connection, clientsTable(), client.values());
        VehiclesCompanion vehicle;
        vehicle.id = QStringLiteral("v1");
        vehicle.brand = QStringLiteral("Opel");
        vehicle.model = QStringLiteral("Astra");
        vehicle.plate = QStringLiteral("WX1");
        // Assigning an empty inner optional makes the field present with NULL. Not assigning it at
        // all, as with the client's e-mail, leaves the column out of the insert.
        vehicle.vin = std::optional<QString>();  // present, NULL
        vehicle.searchText = QStringLiteral("opel astra wx1");
        insertRow(connection, vehiclesTable(), vehicle.values());
    }

    // Sets the columns that an insert cannot do without. The number is left to the database, and
    // the status, the copied client and vehicle data and the search text are left to the columns'
    // defaults.
    static OrdersCompanion minimalOrder(const QString& id)
    {
        OrdersCompanion order;
        order.id = id;
        // The extra 999 milliseconds are there to be dropped: the value reads back as 1700000000
        // seconds, neither rounded up nor kept.
        order.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000999);
        order.clientId = QStringLiteral("c1");
        order.vehicleId = QStringLiteral("v1");
        order.discountPercent = 0;
        order.vatBasisPoints = 2300;
        order.totalGross = 100;
        return order;
    }
};

TEST_F(WorkspaceRowsTest, NewProfileRowTakesTheDefaultsAndStaysSingle)
{
    const auto profile = run([](Connection& connection) {
        // Three texts are given and the other columns come from their defaults, which the expected
        // record below spells out: 2300 for VAT, "pl" for the language, false for the statuses and
        // net amounts.
        insertRow(connection, workspaceProfilesTable(),
                  workspaceProfileInsert(QStringLiteral("user"), QStringLiteral("company"), QStringLiteral("address")).values());
        // A second profile is refused when it takes the default id, and the next attempt shows
        // that choosing another id, 2, does not help either. The table can therefore hold a single
        // row.
        EXPECT_THROW(insertRow(connection, workspaceProfilesTable(),
                               workspaceProfileInsert(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("a")).values()),
                     SqlError);
        WorkspaceProfilesCompanion second = workspaceProfileInsert(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("a"));
        second.id = 2;
        EXPECT_THROW(insertRow(connection, workspaceProfilesTable(), second.values()), SqlError);
        // The statement always finds a row here, as the first insert went in, so the optional can
        // be dereferenced.
        return WorkspaceProfileRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM workspace_profile")));
    });
    const WorkspaceProfileRow expected{1,           QStringLiteral("user"), QStringLiteral("company"),
                                       QStringLiteral("address"), 2300, std::nullopt,
                                       QStringLiteral("pl"), std::nullopt, std::nullopt,
                                       false,       AmountBasis::net};
    EXPECT_EQ(profile, expected);
}

TEST_F(WorkspaceRowsTest, OrderInsertTakesDefaultsAndNumbersAreNeverReused)
{
    const auto [first, second, third, row] = run([](Connection& connection) {
        insertClientAndVehicle(connection);
        const qint64 one = insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o1")).values());
        const qint64 two = insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o2")).values());
        // Emptying the table is the point of the test. A number derived from the rows still
        // present would start again at 1, but the third order has to get 3.
        connection.execute(QStringLiteral("DELETE FROM orders"));
        const qint64 three = insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o3")).values());
        return std::tuple{one, two, three,
                          OrderRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM orders")))};
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    // insertRow returned the same 3, so its result can be used as the order's number.
    EXPECT_EQ(row.number, 3);
    EXPECT_EQ(row.status, OrderStatus::waiting);
    // The copied name and the search text default to empty text, whereas closedAt and clientEmail,
    // also left out, read back as NULL.
    EXPECT_EQ(row.clientName, QString());
    EXPECT_EQ(row.searchText, QString());
    EXPECT_EQ(row.workDiscountPercent, 0);
    EXPECT_EQ(row.closedAt, std::nullopt);
    EXPECT_EQ(row.clientEmail, std::nullopt);
    EXPECT_EQ(row.createdAt, QDateTime::fromSecsSinceEpoch(1700000000));  // whole seconds
}

TEST_F(WorkspaceRowsTest, RefusedWritesNameTheirFieldsAndWriteNothing)
{
    run([](Connection& connection) {
        insertClientAndVehicle(connection);
        OrdersCompanion noTotal = minimalOrder(QStringLiteral("o1"));
        // Makes the field absent again, which is different from present with NULL. Having no
        // default, the column is then reported by its field name.
        noTotal.totalGross.reset();
        try {
            insertRow(connection, ordersTable(), noTotal.values());
            ADD_FAILURE();
        } catch (const SqlError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith(QStringLiteral("totalGross")));
        }
        // The same id is accepted now, which shows that the refused insert left no row behind.
        insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o1")).values());
        const SqlWhere first = SqlWhere::equals(ordersTable().qualified(QStringLiteral("id")), QStringLiteral("o1"));
        OrdersCompanion note;
        note.note = QStringLiteral("n");
        // Updating one field is allowed although the companion lacks all the required ones; those
        // are demanded for inserts.
        EXPECT_EQ(updateRows(connection, ordersTable(), note.values(), first), 1);
        // The value sets cannot hold a NULL for a NOT NULL column; a hand-made write is checked too.
        SqlValueSet nullTotal;
        nullTotal.set(QStringLiteral("note"), QStringLiteral("other"));
        nullTotal.set(QStringLiteral("totalGross"), SqlValue());
        // The set is refused as a whole. Its note is valid by itself, yet the row keeps "n" and
        // not "other", as the checks below show.
        EXPECT_THROW(updateRows(connection, ordersTable(), nullTotal, first), SqlError);
        const auto row = OrderRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM orders")));
        EXPECT_EQ(row.totalGross, 100);
        EXPECT_EQ(row.note, QStringLiteral("n"));
        EXPECT_THROW(insertRow(connection, clientsTable(), ClientsCompanion{}.values()), SqlError);
    });
}

TEST_F(WorkspaceRowsTest, KeysUniquenessAndReferencesHoldInTheDatabase)
{
    // The statements are plain SQL and bypass checkWrite, so the outcome depends on the
    // constraints in the tables themselves.
    struct Case {
        const char* statement;
        bool accepted;
    };
    // The order matters because accepted statements stay in force for later ones. VIN1 goes to v1
    // and is then refused for v2, and the link c1 to v1 is accepted once, refused when repeated,
    // and passed over with OR IGNORE. The two packages differ in id and name but share their third
    // value, so that value must be unique. The profile table is still empty when its row is
    // refused, so the cause there is the 2 in a yes-or-no column.
    const std::vector<Case> cases{
        {"INSERT INTO clients VALUES ('c2', 'B', '2', NULL, 'b 2')", true},  // a second NULL e-mail
        {"INSERT INTO clients VALUES ('c3', 'C', '2', NULL, 'c 2')", false},  // phone taken
        {"INSERT INTO vehicles (id, brand, model, plate, search_text) VALUES ('v2', 'A', 'B', 'WX2', 's')", true},
        {"INSERT INTO vehicles (id, brand, model, plate, search_text) VALUES ('v3', 'A', 'B', 'WX1', 's')", false},
        {"UPDATE vehicles SET vin = 'VIN1' WHERE id = 'v1'", true},
        {"UPDATE vehicles SET vin = 'VIN1' WHERE id = 'v2'", false},
        {"INSERT INTO client_vehicles VALUES ('c1', 'v1')", true},
        {"INSERT INTO client_vehicles VALUES ('c1', 'v1')", false},
        {"INSERT OR IGNORE INTO client_vehicles VALUES ('c1', 'v1')", true},
        {"INSERT INTO client_vehicles VALUES ('nobody', 'v1')", false},
        {"INSERT INTO seen_tour_steps VALUES ('s1')", true},
        {"INSERT INTO seen_tour_steps VALUES ('s1')", false},
        {"INSERT INTO order_items (id, order_id, position, title, work_gross, part_gross) "
         "VALUES ('i1', 'o1', 0, 't', 1, 2)", true},
        {"INSERT INTO order_items (id, order_id, position, title, work_gross, part_gross) "
         "VALUES ('i2', 'o1', 0, 't', 1, 2)", true},  // the same position twice in one order
        {"INSERT INTO order_items (id, order_id, position, title, work_gross, part_gross) "
         "VALUES ('i3', 'none', 0, 't', 1, 2)", false},
        {"INSERT INTO service_packages VALUES ('p1', 'Przegląd', 'przegląd')", true},
        {"INSERT INTO service_packages VALUES ('p2', 'PRZEGLĄD', 'przegląd')", false},
        {"INSERT INTO service_package_items VALUES ('p1', 0, 't', 1)", true},
        {"INSERT INTO service_package_items VALUES ('p1', 0, 'u', 1)", false},
        {"INSERT INTO workspace_profile (user_name, company_name, company_address, show_order_statuses) "
         "VALUES ('u', 'c', 'a', 2)", false},
        {"DELETE FROM clients WHERE id = 'c1'", false},  // an order names it
        {"DELETE FROM vehicles WHERE id = 'v1'", false},
    };
    run([&](Connection& connection) {
        insertClientAndVehicle(connection);
        // Order o1 has to exist first: the items i1 and i2 refer to it, and it is what keeps c1
        // and v1 from being deleted at the end of the list.
        insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o1")).values());
        for (const Case& each : cases) {
            bool accepted = true;
            try {
                // Each refusal is caught on its own, so the following statements still run on the
                // same connection.
                connection.execute(QString::fromUtf8(each.statement));
            } catch (const SqlError&) {
                accepted = false;
            }
            EXPECT_EQ(accepted, each.accepted) << each.statement;
        }
        // Deleting what no order names takes its links and lines along.
        connection.execute(QStringLiteral("DELETE FROM orders"));
        // Items i1 and i2 were accepted above, so a count of 0 means they went with their order.
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM order_items")), SqlValue(0));
        // Refused in the list above and possible now that no order names the client. The link to
        // v1 disappears with it, though the vehicle itself stays.
        connection.execute(QStringLiteral("DELETE FROM clients WHERE id = 'c1'"));
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM client_vehicles")), SqlValue(0));
        connection.execute(QStringLiteral("DELETE FROM service_packages"));
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM service_package_items")), SqlValue(0));
    });
}

TEST_F(WorkspaceRowsTest, RowsOfSeveralTablesAreReadFromOneJoinByPrefix)
{
    const auto [client, vehicle] = run([](Connection& connection) {
        insertClientAndVehicle(connection);
        insertRow(connection, clientVehiclesTable(), clientVehicleInsert(QStringLiteral("c1"), QStringLiteral("v1")).values());
        // Both tables have columns called id and search_text. The prefixes keep them apart in the
        // single result row, so each read below must be given the prefix its select list used.
        const auto row = connection.queryFirst(
            QStringLiteral("SELECT ") + clientsTable().selectList(QStringLiteral("clients")) + QStringLiteral(", ")
            + vehiclesTable().selectList(QStringLiteral("vehicles"))
            + QStringLiteral(" FROM clients JOIN client_vehicles ON client_vehicles.client_id = clients.id "
                             "JOIN vehicles ON vehicles.id = client_vehicles.vehicle_id"));
        return std::pair{ClientRow::read(*row, QStringLiteral("clients")),
                         VehicleRow::read(*row, QStringLiteral("vehicles"))};
    });
    EXPECT_EQ(client.id, QStringLiteral("c1"));
    EXPECT_EQ(client.email, std::nullopt);
    EXPECT_EQ(vehicle.id, QStringLiteral("v1"));
    EXPECT_EQ(vehicle.plate, QStringLiteral("WX1"));
    EXPECT_EQ(vehicle.vin, std::nullopt);
}

// A row of each table with a distinct value in every column, as plain SQL writes it.
struct SampleRow {
    const SqlTable& table;
    // Has no column list, so the values follow the order in which the table declares its columns.
    // Changing that order breaks the sample.
    const char* insert;
};

const std::vector<SampleRow>& sampleRows()
{
    // Other tests address these rows by position: 0 is the profile, 5 the full order and 10 the
    // tour step. A row inserted in the middle shifts those numbers, and the case lists below have
    // to move with it. Vehicles and orders come twice, the second time with NULL wherever the
    // column allows it.
    static const std::vector<SampleRow> rows{
        {workspaceProfilesTable(), "INSERT INTO workspace_profile VALUES "
                                   "(1, 'user', 'company', 'address', 800, 'phone', 'uk', 'title', 'text', 1, 'gross')"},
        {clientsTable(), "INSERT INTO clients VALUES ('c1', 'name', 'phone', 'email', 'search')"},
        {vehiclesTable(), "INSERT INTO vehicles VALUES "
                          "('v1', 'brand', 'model', 'plate', 'vin', 2001, 'engine', 'power', 'search')"},
        {vehiclesTable(), "INSERT INTO vehicles VALUES "
                          "('v2', 'brand', 'model', 'plate', NULL, NULL, NULL, NULL, 'search')"},
        {clientVehiclesTable(), "INSERT INTO client_vehicles VALUES ('client', 'vehicle')"},
        {ordersTable(), "INSERT INTO orders VALUES (7, 'o1', 1700000000, 'client', 'vehicle', 'name', 'phone', "
                        "'email', 'brand', 'model', 'plate', 'vin', 2001, 'engine', 'power', 'done', 1700003600, "
                        "'search', 12345, 'note', 5, 10, 2300, 9999)"},
        {ordersTable(), "INSERT INTO orders VALUES (8, 'o2', 1700000000, 'client', 'vehicle', 'name', 'phone', "
                        "NULL, 'brand', 'model', 'plate', NULL, NULL, NULL, NULL, 'inProgress', NULL, "
                        "'search', NULL, NULL, 5, 10, 2300, 9999)"},
        {orderItemsTable(), "INSERT INTO order_items VALUES ('i1', 'o1', 3, 'title', 100, 200, 50)"},
        {servicePackagesTable(), "INSERT INTO service_packages VALUES ('p1', 'name', 'search')"},
        {servicePackageItemsTable(), "INSERT INTO service_package_items VALUES ('p1', 2, 'title', 300)"},
        {seenTourStepsTable(), "INSERT INTO seen_tour_steps VALUES ('step')"},
    };
    return rows;
}

// The tables without their foreign keys enforced, so that each sample stands alone.
std::unique_ptr<Connection> sampleDatabase()
{
    // An in-memory SQLite database lives as long as its connection, so the caller keeps the
    // returned pointer for the whole test and leaves nothing on disk.
    auto connection = std::make_unique<Connection>(QString(), SqlOpenMode::inMemory);
    for (const SqlTable* table : allSchemaEntities()) {
        connection->execute(table->createSql());
    }
    return connection;
}

SqlRow sampleRow(Connection& connection, const SampleRow& sample)
{
    // Samples can share a table, such as the two vehicles, so it is emptied first. The single row
    // left is then the one queryFirst returns.
    connection.execute(QStringLiteral("DELETE FROM ") + sample.table.name);
    connection.execute(QString::fromUtf8(sample.insert));
    return *connection.queryFirst(QStringLiteral("SELECT * FROM ") + sample.table.name);
}

// Each cell with its kind, readable in a failure.
std::vector<std::string> cells(const SqlRow& row)
{
    std::vector<std::string> result;
    for (int i = 0; i < row.columnCount(); ++i) {
        // Integers, text, bytes and NULL get different spellings, so a 1 stored as text shows as
        // '1' in quotes and does not pass for the number 1. The last branch takes the remaining
        // kinds, which must be numbers for std::to_string to accept them.
        result.push_back(std::visit(
            [](const auto& stored) -> std::string {
                using T = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return "NULL";
                } else if constexpr (std::is_same_v<T, QString>) {
                    return '\'' + stored.toStdString() + '\'';
                } else if constexpr (std::is_same_v<T, QByteArray>) {
                    return "x'" + stored.toHex().toStdString() + '\'';
                } else {
                    return std::to_string(stored);
                }
            },
            row.value(i).storage()));
    }
    return result;
}

TEST(WorkspaceRowMapping, EveryFieldIsWrittenAndReadUnderItsOwnColumn)
{
    const auto time = [](qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); };
    const auto localTime = [](const QDateTime& value) { return value.timeSpec() == Qt::LocalTime; };
    // Typed empties: assigned to a companion field they mean present with NULL, as with the vin in
    // insertClientAndVehicle, so the column is written explicitly.
    const std::optional<QString> nullText;
    const std::optional<qint64> nullInteger;

    // The companion, the expected record and the first row of sampleRows must all hold the same
    // values. Most text values differ from each other, so two swapped columns show up as a
    // mismatch.
    WorkspaceProfilesCompanion profile;
    profile.id = 1;
    profile.userName = QStringLiteral("user");
    profile.companyName = QStringLiteral("company");
    profile.companyAddress = QStringLiteral("address");
    profile.vatBasisPoints = 800;
    profile.companyPhone = QStringLiteral("phone");
    profile.documentLanguage = QStringLiteral("uk");
    profile.agreementTitle = QStringLiteral("title");
    profile.agreementText = QStringLiteral("text");
    profile.showOrderStatuses = true;
    profile.reportAmounts = AmountBasis::gross;
    // Filled by position, so it depends on the order in which the record declares its members.
    const WorkspaceProfileRow profileRow{1, QStringLiteral("user"), QStringLiteral("company"),
                                         QStringLiteral("address"), 800, QStringLiteral("phone"),
                                         QStringLiteral("uk"), QStringLiteral("title"), QStringLiteral("text"),
                                         true, AmountBasis::gross};

    const ClientsCompanion client{QStringLiteral("c1"), QStringLiteral("name"), QStringLiteral("phone"),
                                  QStringLiteral("email"), QStringLiteral("search")};
    const ClientRow clientRow{QStringLiteral("c1"), QStringLiteral("name"), QStringLiteral("phone"),
                              QStringLiteral("email"), QStringLiteral("search")};

    const VehiclesCompanion vehicle{QStringLiteral("v1"), QStringLiteral("brand"), QStringLiteral("model"),
                              QStringLiteral("plate"), QStringLiteral("vin"), qint64(2001),
                              QStringLiteral("engine"), QStringLiteral("power"), QStringLiteral("search")};
    const VehicleRow vehicleRow{QStringLiteral("v1"), QStringLiteral("brand"), QStringLiteral("model"),
                                QStringLiteral("plate"), QStringLiteral("vin"), 2001,
                                QStringLiteral("engine"), QStringLiteral("power"), QStringLiteral("search")};
    // Copies the full vehicle and changes what differs in the second vehicle of sampleRows: the
    // id, and the four columns that may be NULL.
    VehiclesCompanion nullVehicle = vehicle;
    nullVehicle.id = QStringLiteral("v2");
    nullVehicle.vin = nullText;
    nullVehicle.year = nullInteger;
    nullVehicle.engine = nullText;
    nullVehicle.enginePower = nullText;
    const VehicleRow nullVehicleRow{QStringLiteral("v2"), QStringLiteral("brand"), QStringLiteral("model"),
                                    QStringLiteral("plate"), std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, QStringLiteral("search")};

    OrdersCompanion order;
    // Set by hand so that the row matches the sample's 7; a number assigned by the database would
    // be 1 here.
    order.number = 7;
    order.id = QStringLiteral("o1");
    order.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000999);  // the fraction is dropped
    order.clientId = QStringLiteral("client");
    order.vehicleId = QStringLiteral("vehicle");
    order.clientName = QStringLiteral("name");
    order.clientPhone = QStringLiteral("phone");
    order.clientEmail = QStringLiteral("email");
    order.vehicleBrand = QStringLiteral("brand");
    order.vehicleModel = QStringLiteral("model");
    order.vehiclePlate = QStringLiteral("plate");
    order.vehicleVin = QStringLiteral("vin");
    order.vehicleYear = 2001;
    order.vehicleEngine = QStringLiteral("engine");
    order.vehicleEnginePower = QStringLiteral("power");
    order.status = OrderStatus::done;
    // Half a second past the stored value: 1700003600500 milliseconds are written as 1700003600
    // seconds, just as the creation time loses its 999.
    order.closedAt = QDateTime::fromMSecsSinceEpoch(1700003600500);
    order.searchText = QStringLiteral("search");
    order.mileage = 12345;
    order.note = QStringLiteral("note");
    order.discountPercent = 5;
    order.workDiscountPercent = 10;
    order.vatBasisPoints = 2300;
    order.totalGross = 9999;
    const OrderRow orderRow{7, QStringLiteral("o1"), time(1700000000), QStringLiteral("client"),
                            QStringLiteral("vehicle"), QStringLiteral("name"), QStringLiteral("phone"),
                            QStringLiteral("email"), QStringLiteral("brand"), QStringLiteral("model"),
                            QStringLiteral("plate"), QStringLiteral("vin"), 2001, QStringLiteral("engine"),
                            QStringLiteral("power"), OrderStatus::done, time(1700003600), QStringLiteral("search"),
                            12345, QStringLiteral("note"), 5, 10, 2300, 9999};
    // The second sample order, its NULL-able columns empty; the same for the value set and the record.
    const auto withoutOptionals = [&](auto order) {
        // Works on a copy, so the full order stays as it was. Being generic, it serves both the
        // companion and the record, which use the same member names: the companion gets present
        // NULLs from the typed empties and the record gets empty optionals.
        order.number = 8;
        order.id = QStringLiteral("o2");
        order.status = OrderStatus::inProgress;
        order.clientEmail = nullText;
        order.vehicleVin = nullText;
        order.vehicleYear = nullInteger;
        order.vehicleEngine = nullText;
        order.vehicleEnginePower = nullText;
        order.closedAt = std::optional<QDateTime>();
        order.mileage = nullInteger;
        order.note = nullText;
        return order;
    };
    const OrdersCompanion nullOrder = withoutOptionals(order);
    const OrderRow nullOrderRow = withoutOptionals(orderRow);

    struct Case {
        // Holds the columns and values as they will be written, already detached from the type of
        // the companion.
        SqlValueSet written;
        // Hides the record type, so that tables with different records fit into one list.
        std::function<void(const SqlRow&)> expectRead;
    };
    // In the order of sampleRows().
    const std::vector<Case> cases{
        {profile.values(), [&](const SqlRow& row) { EXPECT_EQ(WorkspaceProfileRow::read(row), profileRow); }},
        {client.values(), [&](const SqlRow& row) { EXPECT_EQ(ClientRow::read(row), clientRow); }},
        {vehicle.values(), [&](const SqlRow& row) { EXPECT_EQ(VehicleRow::read(row), vehicleRow); }},
        {nullVehicle.values(), [&](const SqlRow& row) { EXPECT_EQ(VehicleRow::read(row), nullVehicleRow); }},
        {ClientVehiclesCompanion{QStringLiteral("client"), QStringLiteral("vehicle")}.values(),
         [](const SqlRow& row) {
             EXPECT_EQ(ClientVehicleRow::read(row),
                       (ClientVehicleRow{QStringLiteral("client"), QStringLiteral("vehicle")}));
         }},
        {order.values(),
         [&](const SqlRow& row) {
             // QDateTime compares moments and would call a UTC value equal to a local one, so the
             // local time is checked separately.
             const OrderRow read = OrderRow::read(row);
             EXPECT_EQ(read, orderRow);
             EXPECT_TRUE(localTime(read.createdAt));
             EXPECT_TRUE(read.closedAt && localTime(*read.closedAt));
         }},
        {nullOrder.values(), [&](const SqlRow& row) { EXPECT_EQ(OrderRow::read(row), nullOrderRow); }},
        {OrderItemsCompanion{QStringLiteral("i1"), QStringLiteral("o1"), qint64(3), QStringLiteral("title"),
                             qint64(100), qint64(200), qint64(50)}
             .values(),
         [](const SqlRow& row) {
             EXPECT_EQ(OrderItemRow::read(row),
                       (OrderItemRow{QStringLiteral("i1"), QStringLiteral("o1"), 3, QStringLiteral("title"), 100,
                                     200, 50}));
         }},
        {ServicePackagesCompanion{QStringLiteral("p1"), QStringLiteral("name"), QStringLiteral("search")}.values(),
         [](const SqlRow& row) {
             EXPECT_EQ(ServicePackageRow::read(row),
                       (ServicePackageRow{QStringLiteral("p1"), QStringLiteral("name"), QStringLiteral("search")}));
         }},
        {ServicePackageItemsCompanion{QStringLiteral("p1"), qint64(2), QStringLiteral("title"), qint64(300)}.values(),
         [](const SqlRow& row) {
             EXPECT_EQ(ServicePackageItemRow::read(row),
                       (ServicePackageItemRow{QStringLiteral("p1"), 2, QStringLiteral("title"), 300}));
         }},
        {SeenTourStepsCompanion{QStringLiteral("step")}.values(),
         [](const SqlRow& row) { EXPECT_EQ(SeenTourStepRow::read(row), SeenTourStepRow{QStringLiteral("step")}); }},
    };
    // Fatal, because the loop below uses one index for both lists. It compares the lengths; the
    // matching order has to be kept by hand.
    ASSERT_EQ(cases.size(), sampleRows().size());

    const auto connection = sampleDatabase();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SampleRow& sample = sampleRows()[i];
        SCOPED_TRACE(sample.insert);
        // The row written by the SQL text is kept as the reference for both halves: first it is
        // read into a record, then the value set's own row is compared with it after the table has
        // been emptied.
        const SqlRow stored = sampleRow(*connection, sample);
        cases[i].expectRead(stored);
        // The value set writes the very row the SQL wrote.
        connection->execute(QStringLiteral("DELETE FROM ") + sample.table.name);
        insertRow(*connection, sample.table, cases[i].written);
        // Compares raw cells instead of records, so a value stored in the wrong kind is noticed
        // even if read would convert it.
        EXPECT_EQ(cells(*connection->queryFirst(QStringLiteral("SELECT * FROM ") + sample.table.name)), cells(stored));
    }
}

// Gives every record type the same plain signature, so that its address can stand in the case
// table. The record is dropped, since the callers care about whether the read throws.
template <class Row>
void readAs(const SqlRow& row, const QString& prefix)
{
    (void)Row::read(row, prefix);
}

TEST(WorkspaceRowMapping, ReadsFailNamingTheColumnWithItsPrefix)
{
    struct Case {
        std::size_t sample;  // index in sampleRows()
        void (*read)(const SqlRow&, const QString&);
        const char* prefix;
        const char* column;
        // An empty optional leaves the column out, while a present SqlValue() puts NULL in it. The
        // two lead to different errors: "No result column" and "NULL in column".
        std::optional<SqlValue> value;  // none: the column is missing
        const char* error;
    };
    // The error names the column as the result row does: status read with prefix o is reported as
    // o.status, and with an empty prefix as plain status. The message leaves out the stored text,
    // so "lost" does not appear in it.
    const std::vector<Case> cases{
        {5, &readAs<OrderRow>, "o", "status", SqlValue(QStringLiteral("lost")), "Unknown name in column o.status"},
        {5, &readAs<OrderRow>, "", "status", SqlValue(QStringLiteral("Waiting")), "Unknown name in column status"},
        {5, &readAs<OrderRow>, "", "status", SqlValue(), "NULL in column status"},
        {5, &readAs<OrderRow>, "o", "created_at", SqlValue(), "NULL in column o.created_at"},
        {5, &readAs<OrderRow>, "o", "note", std::nullopt, "No result column o.note"},
        {0, &readAs<WorkspaceProfileRow>, "", "report_amounts", SqlValue(QStringLiteral("both")),
         "Unknown name in column report_amounts"},
        {0, &readAs<WorkspaceProfileRow>, "p", "show_order_statuses", SqlValue(qint64(2)),
         "Not a boolean in column p.show_order_statuses"},
        {1, &readAs<ClientRow>, "clients", "name", SqlValue(), "NULL in column clients.name"},
        {2, &readAs<VehicleRow>, "v", "search_text", std::nullopt, "No result column v.search_text"},
        {10, &readAs<SeenTourStepRow>, "", "step_id", std::nullopt, "No result column step_id"},
    };
    const auto connection = sampleDatabase();
    for (const Case& each : cases) {
        const SampleRow& sample = sampleRows()[each.sample];
        const QString prefix = QString::fromLatin1(each.prefix);
        const QString changed = QString::fromLatin1(each.column);
        SCOPED_TRACE(each.error);
        const SqlRow stored = sampleRow(*connection, sample);
        // The stored row as a select list with this prefix names it, one cell changed or left out.
        auto names = std::make_shared<QStringList>();
        std::vector<SqlValue> values;
        for (std::size_t i = 0; i < sample.table.columns.size(); ++i) {
            const QString& column = sample.table.columns[i].name;
            // Skips the name and the value together. The two lists are matched by position, so
            // dropping just one would shift every later cell.
            if (column == changed && !each.value) {
                continue;
            }
            // For prefix "o" the column created_at becomes o.created_at; an empty prefix adds no
            // dot either.
            names->append(prefix.isEmpty() ? column : prefix + u'.' + column);
            values.push_back(column == changed ? *each.value : stored.value(static_cast<int>(i)));
        }
        // The unchanged row must read without an error first, which ties the failure below to the
        // one cell that was changed or left out.
        ASSERT_NO_THROW(each.read(stored, QString()));
        try {
            each.read(SqlRow(names, values), prefix);
            ADD_FAILURE() << "read without an error";
        } catch (const SqlError& error) {
            // The whole message is compared, so neither the prefix nor the wording can drift
            // unnoticed.
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromLatin1(each.error));
        }
    }
}

TEST_F(WorkspaceRowsTest, UnknownStatusNameFailsTheRead)
{
    run([](Connection& connection) {
        insertClientAndVehicle(connection);
        OrdersCompanion order = minimalOrder(QStringLiteral("o1"));
        insertRow(connection, ordersTable(), order.values());
        // Written as plain SQL because the companion's status is an enum and cannot hold such a
        // name. The table accepts the text, so the unknown name is caught when the row is read.
        connection.execute(QStringLiteral("UPDATE orders SET status = 'lost'"));
        EXPECT_THROW(OrderRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM orders"))), SqlError);
    });
}

}  // namespace
