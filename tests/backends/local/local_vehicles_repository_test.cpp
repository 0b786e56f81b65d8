/*
 * Runs LocalVehiclesRepository against a real database shared by the suite and cleared before each
 * test. Vehicles go in through the store, or through the static createOn when a test holds the
 * connection and transaction itself. The tests then look at pages, duplicates, suggestions and
 * failures, and read the table directly for what the store does not return, such as the search
 * text. Much of the expected order follows from code points, in which capitals come before small
 * letters and ł and š after both.
 */
#include "backends/local/local_vehicles_repository.h"

#include "support/expect_failure.h"
#include "support/temp_workspace.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

Vehicle vehicle(const QString& id, const QString& brand, const QString& model, const QString& plate,
                std::optional<QString> vin = std::nullopt)
{
    // Year, engine and engine power stay empty; a test that needs them sets them afterwards.
    return Vehicle{id, brand, model, plate, std::move(vin), std::nullopt, std::nullopt, std::nullopt};
}

class LocalVehiclesRepositoryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { workspace = std::make_unique<TempWorkspace>(); }
    static void TearDownTestSuite() { workspace.reset(); }
    void SetUp() override { workspace->clear(); }

    void add(const Vehicle& record) { awaitFuture(store.create(record)); }

    // A page of 100 holds all the vehicles of the tests that use this, so they need not deal with
    // paging.
    QList<Vehicle> stored() { return awaitFuture(store.list(0, {}, 100)).items; }

    // Reads the column behind search and order.
    QString searchText(const QString& id)
    {
        return workspace->run([id](Connection& connection) {
            return connection.queryValue(QStringLiteral("SELECT search_text FROM vehicles WHERE id = ?"), {id}).toText();
        });
    }

    static inline std::unique_ptr<TempWorkspace> workspace;
    LocalVehiclesRepository store{workspace->databaseFunction()};
};

TEST_F(LocalVehiclesRepositoryTest, ListsMatchingVehiclesByAnyFieldWithTheFullTotal)
{
    add(vehicle("1", "Volkswagen", "Golf", "WX12345", "WVWZZZ1JZXW000001"));
    add(vehicle("2", "Opel", "Astra", "KR555"));
    add(vehicle("3", "Škoda", "Octavia", "WE777"));

    struct Case {
        const char* query;
        QStringList ids;
    };
    // Every word must occur somewhere in the same vehicle, but the words may sit in different
    // fields: "golf wx" finds model and plate of vehicle 1, while "opel golf" finds nothing
    // because no vehicle has both. "zzz1" matches inside a VIN. "w" is found in "volkswagen" and
    // in "we777".
    const Case cases[] = {
        {"", {"2", "1", "3"}},
        {"  ", {"2", "1", "3"}},
        {"golf wx", {"1"}},
        {"zzz1", {"1"}},
        {"ŠKODA", {"3"}},
        {"w", {"1", "3"}},
        {"opel golf", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        const auto page = awaitFuture(store.list(0, QString::fromUtf8(each.query)));
        QStringList ids;
        for (const Vehicle& found : page.items) {
            ids.append(found.id);
        }
        EXPECT_EQ(ids, each.ids);
        EXPECT_EQ(page.total, each.ids.size());
    }
    // The fields are lowercased and joined by single spaces. A missing VIN leaves no trailing
    // space, as the next line shows.
    EXPECT_EQ(searchText("1"), "volkswagen golf wx12345 wvwzzz1jzxw000001");
    EXPECT_EQ(searchText("2"), "opel astra kr555");
}

TEST_F(LocalVehiclesRepositoryTest, EqualSearchTextsPageInIdOrderAndPagesPastTheEndKeepTheTotal)
{
    // A plate and VIN read like the end of another vehicle's model and its plate.
    add(vehicle("b", "Alfa", "Romeo", "WA1", "X"));
    // Both this vehicle and "b" get the search text "alfa romeo wa1 x". They are added in the
    // order b, a, so insertion order cannot pass for id order.
    add(vehicle("a", "Alfa", "Romeo WA1", "X"));
    add(vehicle("c", "Alfa", "Mito", "WA2"));
    QStringList ids;
    // With one vehicle to a page, an unsettled order among equal texts could show one vehicle
    // twice and skip the other. The id breaks the tie, and c comes first because "mito" sorts
    // before "romeo".
    for (int page = 0; page < 3; ++page) {
        for (const Vehicle& each : awaitFuture(store.list(page, {}, 1)).items) {
            ids.append(each.id);
        }
    }
    EXPECT_EQ(ids, (QStringList{"c", "a", "b"}));
    const auto past = awaitFuture(store.list(1, {}));
    EXPECT_TRUE(past.items.isEmpty());
    EXPECT_EQ(past.total, 3);
}

TEST_F(LocalVehiclesRepositoryTest, DuplicateNamesThePlateBeforeTheVin)
{
    const Vehicle first = vehicle("1", "Audi", "A4", "WA1", "VIN1");
    const Vehicle second = vehicle("2", "Audi", "A6", "WA2", "VIN2");
    add(first);
    add(second);
    add(vehicle("3", "Fiat", "Panda", "WA3"));

    struct Case {
        const char* name;
        Vehicle candidate;
        std::optional<VehicleDuplicate> duplicate;
        const char* conflict;  // nullptr: saved
    };
    // A vehicle is no duplicate of its own row. When the plate belongs to one vehicle and the VIN
    // to another, the plate's owner is returned. An absent VIN does not clash with the absent VIN
    // of vehicle 3.
    const Case cases[] = {
        {"own row", vehicle("1", "Audi", "A4", "WA1", "VIN1"), std::nullopt, nullptr},
        {"plate taken", vehicle("9", "BMW", "3", "WA1"), VehicleDuplicate{VehicleUniqueField::plate, first},
         "Значение занято: plate"},
        {"vin taken", vehicle("9", "BMW", "3", "NEW", "VIN2"), VehicleDuplicate{VehicleUniqueField::vin, second},
         "Значение занято: vin"},
        {"both taken", vehicle("9", "BMW", "3", "WA1", "VIN2"), VehicleDuplicate{VehicleUniqueField::plate, first},
         "Значение занято: plate"},
        {"no vin beside others without", vehicle("9", "BMW", "3", "NEW"), std::nullopt, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(awaitFuture(store.findDuplicate(each.candidate)), each.duplicate);
        // Rows without an expected conflict are only looked up, so nothing is written in this loop
        // and three vehicles remain.
        if (each.conflict) {
            EXPECT_EQ(failureMessage<ConflictFailure>(store.create(each.candidate)), QString::fromUtf8(each.conflict));
            // Most candidates with a conflict have id 9, which is not stored: update reports the
            // taken value ahead of the missing row.
            EXPECT_EQ(failureMessage<ConflictFailure>(store.update(each.candidate)),
                      QString::fromUtf8(each.conflict));
        }
    }
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(LocalVehiclesRepositoryTest, UpdateWritesEveryColumnAndNeedsTheRow)
{
    Vehicle full = vehicle("1", "Audi", "A4", "WA1", "VIN1");
    full.year = 2010;
    full.engine = "2.0 TDI";
    full.enginePower = "140 KM";
    add(full);
    add(vehicle("2", "Fiat", "Panda", "WA2", "VIN2"));

    awaitFuture(store.update(full));  // nothing differs: still a row updated
    EXPECT_EQ(stored().first(), full);

    // This record has no VIN, year or engine data, so update has to overwrite the old values with
    // nothing instead of skipping empty fields.
    const Vehicle cleared = vehicle("1", "Audi", "A4 Avant", "WA1");
    awaitFuture(store.update(cleared));
    EXPECT_EQ(stored().first(), cleared);
    EXPECT_EQ(searchText("1"), "audi a4 avant wa1");

    EXPECT_EQ(failureMessage<ConflictFailure>(store.update(vehicle("1", "Audi", "A4", "WA2"))), "Значение занято: plate");
    // Plate and VIN are free here, so the missing row itself is reported. On the next call VIN2 is
    // taken, and that comes first.
    EXPECT_EQ(failureMessage<StorageFailure>(store.update(vehicle("9", "BMW", "3", "NEW"))), "Машина не найдена: 9");
    EXPECT_EQ(failureMessage<ConflictFailure>(store.update(vehicle("9", "BMW", "3", "NEW", "VIN2"))),
              "Значение занято: vin");
    EXPECT_EQ(stored(), (QList<Vehicle>{cleared, vehicle("2", "Fiat", "Panda", "WA2", "VIN2")}));
}

TEST_F(LocalVehiclesRepositoryTest, RemoveIsRefusedWhileOrdersReferToTheVehicleAndTakesItsLinks)
{
    add(vehicle("1", "Audi", "A4", "WA1"));
    add(vehicle("2", "Fiat", "Panda", "WA2"));
    workspace->execute("INSERT INTO clients (id, name, phone, search_text) VALUES ('c', 'Anna', '111', 'anna 111')");
    workspace->execute("INSERT INTO client_vehicles (client_id, vehicle_id) VALUES ('c', '1'), ('c', '2')");
    // Even an archived order keeps its vehicle from being removed.
    workspace->insertOrder("o1", "c", "1", "archived");

    EXPECT_EQ(failureMessage<InUseFailure>(store.remove("1")), "У машины есть заказы: 1");
    awaitFuture(store.remove("2"));
    awaitFuture(store.remove("missing"));

    EXPECT_EQ(stored(), (QList<Vehicle>{vehicle("1", "Audi", "A4", "WA1")}));
    // The link of vehicle 2 goes with it, and the link of vehicle 1 stays because its removal was
    // refused.
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM client_vehicles"), 1);
}

TEST_F(LocalVehiclesRepositoryTest, SuggestionsAreDistinctInExactCaseAndLimitedAfterThePrefix)
{
    workspace->run([](Connection& connection) {
        connection.transaction([&] {
            int plate = 0;
            // The counter serves as both id and plate, which keeps the plates unique while brands
            // and models repeat.
            const auto put = [&](const QString& brand, const QString& model) {
                LocalVehiclesRepository::createOn(connection,
                                                  vehicle(QString::number(plate), brand, model, QString::number(plate)));
                ++plate;
            };
            for (const char* brand : {"Audi", "AUDI", "Alfa Romeo", "Audi", "Łada", "Zastava"}) {
                put(QString::fromUtf8(brand), QStringLiteral("X"));
            }
            // Twelve brands that begin with "b", after ten that do not.
            for (int i = 0; i < 10; ++i) {
                put(QStringLiteral("A%1").arg(i), QStringLiteral("X"));
            }
            for (int i = 0; i < 12; ++i) {
                put(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("X"));
            }
            for (const char* model : {"A4", "A6", "a3", "A4", "Q5"}) {
                put(QStringLiteral("Audi"), QString::fromUtf8(model));
            }
        });
    });

    // The prefix ignores letter case, but the results keep theirs: "AUDI" and "Audi" are two
    // entries, and the repeated "Audi" appears once.
    EXPECT_EQ(awaitFuture(store.suggestBrands("au")), (QStringList{"AUDI", "Audi"}));
    EXPECT_EQ(awaitFuture(store.suggestBrands("AL")), (QStringList{"Alfa Romeo"}));
    EXPECT_EQ(awaitFuture(store.suggestBrands("ŁA")), (QStringList{"Łada"}));
    // Twelve brands match and ten are returned, B00 to B09. Were the limit applied before the
    // prefix, brands beginning with A would fill all ten places and none would be left.
    const QStringList bees = awaitFuture(store.suggestBrands("b"));
    ASSERT_EQ(bees.size(), 10);
    EXPECT_EQ(bees.first(), "B00");
    EXPECT_EQ(bees.last(), "B09");
    const QStringList all = awaitFuture(store.suggestBrands({}));
    EXPECT_EQ(all.size(), 10);
    // A digit sorts before any letter, so "A0" precedes "AUDI" and "Alfa Romeo".
    EXPECT_EQ(all.first(), "A0");

    EXPECT_EQ(awaitFuture(store.suggestModels("Audi", "a")), (QStringList{"A4", "A6", "a3"}));
    // "X" comes from the brand rows added at the start. Capitals sort first, which puts "a3" last.
    EXPECT_EQ(awaitFuture(store.suggestModels("Audi", {})), (QStringList{"A4", "A6", "Q5", "X", "a3"}));
    // Unlike the prefix, the brand must match in exact letter case; an empty brand gives no
    // models.
    EXPECT_TRUE(awaitFuture(store.suggestModels("audi", {})).isEmpty());
    EXPECT_TRUE(awaitFuture(store.suggestModels({}, {})).isEmpty());
}

TEST_F(LocalVehiclesRepositoryTest, CreateOnUndoesWithTheEnclosingTransaction)
{
    add(vehicle("1", "Audi", "A4", "WA1", "VIN1"));
    // The first createOn succeeds and the second fails on the taken VIN1. The failure leaves the
    // transaction and must take vehicle 2 with it, so createOn may not commit on its own.
    EXPECT_THROW(workspace->run([](Connection& connection) {
        connection.transaction([&] {
            LocalVehiclesRepository::createOn(connection, vehicle("2", "Fiat", "Panda", "WA2"));
            LocalVehiclesRepository::createOn(connection, vehicle("3", "Fiat", "Uno", "WA3", "VIN1"));
        });
    }),
                 ConflictFailure);
    EXPECT_EQ(stored().size(), 1);
}

}  // namespace
