#include "backends/local/workspace_rows.h"

#include "backends/local/app_database.h"
#include "backends/local/workspace_tables.h"
#include "database_test_support.h"
#include "support/wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WorkspaceRowsTest : public testing::Test {
protected:
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database = AppDatabase::file(folder.filePath(QStringLiteral("data.sqlite")), testKey);

    template <class F>
    auto run(F&& body)
    {
        return awaitFuture(database->run(std::forward<F>(body)));
    }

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
        vehicle.vin = std::optional<QString>();  // present, NULL
        vehicle.searchText = QStringLiteral("opel astra wx1");
        insertRow(connection, vehiclesTable(), vehicle.values());
    }

    static OrdersCompanion minimalOrder(const QString& id)
    {
        OrdersCompanion order;
        order.id = id;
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
        insertRow(connection, workspaceProfilesTable(),
                  workspaceProfileInsert(QStringLiteral("user"), QStringLiteral("company"), QStringLiteral("address")).values());
        EXPECT_THROW(insertRow(connection, workspaceProfilesTable(),
                               workspaceProfileInsert(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("a")).values()),
                     SqlError);
        WorkspaceProfilesCompanion second = workspaceProfileInsert(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("a"));
        second.id = 2;
        EXPECT_THROW(insertRow(connection, workspaceProfilesTable(), second.values()), SqlError);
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
        connection.execute(QStringLiteral("DELETE FROM orders"));
        const qint64 three = insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o3")).values());
        return std::tuple{one, two, three,
                          OrderRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM orders")))};
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(row.number, 3);
    EXPECT_EQ(row.status, OrderStatus::waiting);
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
        noTotal.totalGross.reset();
        try {
            insertRow(connection, ordersTable(), noTotal.values());
            ADD_FAILURE();
        } catch (const SqlError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith(QStringLiteral("totalGross")));
        }
        insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o1")).values());
        const SqlWhere first = SqlWhere::equals(ordersTable().qualified(QStringLiteral("id")), QStringLiteral("o1"));
        OrdersCompanion note;
        note.note = QStringLiteral("n");
        EXPECT_EQ(updateRows(connection, ordersTable(), note.values(), first), 1);
        // The value sets cannot hold a NULL for a NOT NULL column; a hand-made write is checked too.
        SqlValueSet nullTotal;
        nullTotal.set(QStringLiteral("note"), QStringLiteral("other"));
        nullTotal.set(QStringLiteral("totalGross"), SqlValue());
        EXPECT_THROW(updateRows(connection, ordersTable(), nullTotal, first), SqlError);
        const auto row = OrderRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM orders")));
        EXPECT_EQ(row.totalGross, 100);
        EXPECT_EQ(row.note, QStringLiteral("n"));
        EXPECT_THROW(insertRow(connection, clientsTable(), ClientsCompanion{}.values()), SqlError);
    });
}

TEST_F(WorkspaceRowsTest, KeysUniquenessAndReferencesHoldInTheDatabase)
{
    struct Case {
        const char* statement;
        bool accepted;
    };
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
        insertRow(connection, ordersTable(), minimalOrder(QStringLiteral("o1")).values());
        for (const Case& each : cases) {
            bool accepted = true;
            try {
                connection.execute(QString::fromUtf8(each.statement));
            } catch (const SqlError&) {
                accepted = false;
            }
            EXPECT_EQ(accepted, each.accepted) << each.statement;
        }
        // Deleting what no order names takes its links and lines along.
        connection.execute(QStringLiteral("DELETE FROM orders"));
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM order_items")), SqlValue(0));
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

TEST_F(WorkspaceRowsTest, UnknownStatusNameFailsTheRead)
{
    run([](Connection& connection) {
        insertClientAndVehicle(connection);
        OrdersCompanion order = minimalOrder(QStringLiteral("o1"));
        insertRow(connection, ordersTable(), order.values());
        connection.execute(QStringLiteral("UPDATE orders SET status = 'lost'"));
        EXPECT_THROW(OrderRow::read(*connection.queryFirst(QStringLiteral("SELECT * FROM orders"))), SqlError);
    });
}

}  // namespace
