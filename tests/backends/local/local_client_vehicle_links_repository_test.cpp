/*
 * Tests linking and unlinking clients and vehicles, the order in which linked records are listed,
 * and what happens to links when a record is removed. One workspace serves the whole suite and is
 * emptied before each test, then filled with three clients and two vehicles through their own
 * repositories. The link table is also counted directly with SQL, beside what the repository
 * reports.
 */
#include "backends/local/local_client_vehicle_links_repository.h"

#include "backends/local/local_clients_repository.h"
#include "backends/local/local_vehicles_repository.h"
#include "support/expect_failure.h"
#include "support/temp_workspace.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LocalClientVehicleLinksRepositoryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { workspace = std::make_unique<TempWorkspace>(); }
    static void TearDownTestSuite() { workspace.reset(); }

    void SetUp() override
    {
        // Clearing comes first, since the same ids are created again for each test.
        workspace->clear();
        for (const Client& each : {zenon, lucja, adam}) {
            awaitFuture(clients.create(each));
        }
        for (const Vehicle& each : {astra, golf}) {
            awaitFuture(vehicles.create(each));
        }
    }

    qint64 links() { return workspace->count("SELECT COUNT(*) FROM client_vehicles"); }

    // Static, so it exists before a fixture object is built and the repositories below can take
    // their database function from it.
    static inline std::unique_ptr<TempWorkspace> workspace;
    LocalClientVehicleLinksRepository store{workspace->databaseFunction()};
    LocalClientsRepository clients{workspace->databaseFunction()};
    LocalVehiclesRepository vehicles{workspace->databaseFunction()};

    // The names are chosen for sorting: by plain text "Zenon" would precede "adam", and Ł has a
    // code point after z.
    const Client zenon{"c1", "Zenon", "111"};
    const Client lucja{"c2", "Łucja", "222"};
    const Client adam{"c3", "adam", "333"};
    const Vehicle astra{"v1", "Opel", "Astra", "WX1", std::nullopt, 2004, std::nullopt, std::nullopt};
    const Vehicle golf{"v2", "Audi", "A4", "WX2", "VIN2", std::nullopt, "2.0", "140"};
};

TEST_F(LocalClientVehicleLinksRepositoryTest, LinkedRecordsComeInSearchTextOrder)
{
    for (const Client& each : {zenon, lucja, adam}) {
        awaitFuture(store.link(each.id, astra.id));
    }
    awaitFuture(store.link(zenon.id, golf.id));

    // Linked as zenon, lucja, adam but listed as adam, zenon, lucja: the order ignores case and
    // puts ł after z.
    EXPECT_EQ(awaitFuture(store.clientsOfVehicle(astra.id)), (QList<Client>{adam, zenon, lucja}));
    // golf was linked last yet comes first, because its brand Audi sorts before Opel.
    EXPECT_EQ(awaitFuture(store.vehiclesOfClient(zenon.id)), (QList<Vehicle>{golf, astra}));
    EXPECT_EQ(awaitFuture(store.vehiclesOfClient(lucja.id)), (QList<Vehicle>{astra}));
    EXPECT_TRUE(awaitFuture(store.clientsOfVehicle("missing")).isEmpty());
}

TEST_F(LocalClientVehicleLinksRepositoryTest, LinkingTwiceAndUnlinkingAMissingPairChangeNothing)
{
    awaitFuture(store.link(zenon.id, astra.id));
    // The second link of the same pair is accepted silently and adds no row.
    awaitFuture(store.link(zenon.id, astra.id));
    EXPECT_EQ(links(), 1);

    awaitFuture(store.unlink(zenon.id, golf.id));
    awaitFuture(store.unlink(astra.id, zenon.id));  // the client's id comes first
    EXPECT_EQ(links(), 1);
    awaitFuture(store.unlink(zenon.id, astra.id));
    EXPECT_EQ(links(), 0);
}

TEST_F(LocalClientVehicleLinksRepositoryTest, LinkingAMissingRecordFailsAndWritesNothing)
{
    EXPECT_TRUE(failureMessage<StorageFailure>(store.link("missing", astra.id)).startsWith("Ошибка базы данных: "));
    EXPECT_TRUE(failureMessage<StorageFailure>(store.link(zenon.id, "missing")).startsWith("Ошибка базы данных: "));
    EXPECT_EQ(links(), 0);
}

TEST_F(LocalClientVehicleLinksRepositoryTest, RemovedRecordsTakeTheirLinks)
{
    awaitFuture(store.link(zenon.id, astra.id));
    awaitFuture(store.link(lucja.id, golf.id));
    awaitFuture(clients.remove(zenon.id));
    awaitFuture(vehicles.remove(golf.id));
    EXPECT_TRUE(awaitFuture(store.vehiclesOfClient(zenon.id)).isEmpty());
    EXPECT_TRUE(awaitFuture(store.vehiclesOfClient(lucja.id)).isEmpty());
    // Counting the table shows that the rows are gone; the empty lists above could also come from
    // a query that skips links to missing records.
    EXPECT_EQ(links(), 0);
}

}  // namespace
