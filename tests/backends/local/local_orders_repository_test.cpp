/*
 * Tests the orders repository on an encrypted database file: saving and reading orders, lists, the
 * overview figures and the earnings reports. A save is followed into the tables with direct SQL,
 * to check the derived columns such as search text, total, closing time and item positions. A fake
 * clock decides when an order counts as closed, and dates are local times. Some tests run a second
 * repository that reads the tables only and compare or repeat the checks with it. Later fixtures
 * build on the first, adding orders with a given total and then report helpers.
 */
#include "backends/local/local_orders_repository.h"

#include "answer_text.h"
#include "backends/local/app_database.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "database_test_support.h"
#include "support/fake_clock.h"
#include "support/wait.h"

#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

#include <memory>
#include <tuple>
#include <utility>

namespace {

// An empty status set selects no orders, so tests that want them all have to pass the four
// statuses.
const QSet<OrderStatus> allStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                    OrderStatus::archived};

// Gives local time. The default of noon keeps dates away from midnight, so tests of day and month
// borders state the hour themselves.
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

OrderItem item(const QString& id, const QString& title, qint64 work = 0, qint64 part = 0, qint64 cost = 0)
{
    return OrderItem{id, title, work, part, cost};
}

class LocalOrdersRepositoryTest : public testing::Test {
protected:
    // Runs the body through the database and waits for it, so the body's SQL is finished, and its
    // result at hand, when this returns.
    template <class F>
    auto run(F body)
    {
        return awaitFuture(database->run(std::move(body)));
    }

    void SetUp() override
    {
        run([](Connection& connection) {
            for (const char* id : {"c1", "c2"}) {
                // Gives the phones 600000001 and 600000002, and the vehicles below get the plates
                // WXv1 and WXv2. The tests of taken values collide with these on purpose.
                connection.execute(QStringLiteral("INSERT INTO clients (id, name, phone, search_text) VALUES (?, ?, ?, '')"),
                                   {QString::fromLatin1(id), QStringLiteral("Client %1").arg(QLatin1String(id)),
                                    QStringLiteral("60000000%1").arg(QLatin1String(id).back())});
            }
            for (const char* id : {"v1", "v2"}) {
                connection.execute(
                    QStringLiteral("INSERT INTO vehicles (id, brand, model, plate, search_text) VALUES (?, 'Opel', 'Astra', ?, '')"),
                    {QString::fromLatin1(id), QStringLiteral("WX%1").arg(QLatin1String(id))});
            }
        });
    }

    [[nodiscard]] SqlValue scalar(const QString& sql, const SqlValues& values = {})
    {
        // The statement and its values are captured by copy, so the task does not depend on the
        // caller's arguments.
        return run([sql, values](Connection& connection) { return connection.queryValue(sql, values); });
    }

    // The client and vehicle details differ from the stored records of the same ids: client c1 is
    // "Client c1" there and "Jan Kowalski" here. An order keeps its own copy, so what is read back
    // shows which of the two was used.
    [[nodiscard]] Order order(const QString& id, const QDateTime& createdAt,
                              OrderStatus status = OrderStatus::waiting, const QString& clientId = QStringLiteral("c1"),
                              const QString& vehicleId = QStringLiteral("v1")) const
    {
        Order result;
        result.id = id;
        result.createdAt = createdAt;
        result.client = Client{clientId, QStringLiteral("Jan Kowalski"), QStringLiteral("123456789")};
        result.vehicle = Vehicle{vehicleId, QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WX12345"),
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        result.status = status;
        // Basis points: 2300 is 23 percent.
        result.vatBasisPoints = 2300;
        return result;
    }

    // The flags say whether the order's client and vehicle are to be stored as new records in the
    // same save. Left false, their ids have to exist already.
    void create(const Order& order, bool newClient = false, bool newVehicle = false)
    {
        awaitFuture(repository.create(order, newClient, newVehicle));
    }

    [[nodiscard]] PagedResult<OrderSummary> list(qint64 page, const QSet<OrderStatus>& statuses,
                                                 const OrderListOptions& options = {})
    {
        return awaitFuture(repository.list(page, statuses, options));
    }

    [[nodiscard]] static QStringList ids(const PagedResult<OrderSummary>& result)
    {
        QStringList ids;
        for (const OrderSummary& summary : result.items) {
            ids.append(summary.id);
        }
        return ids;
    }

    // The order of these members matters: the database file lies in the folder, and the repository
    // is given the clock and reads database through this.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database = AppDatabase::file(folder.filePath(QStringLiteral("data.sqlite")), testKey);
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(at(2026, 3, 10));
    // The function hands out the database that is already open, so the repository and the
    // fixture's direct SQL work on the same one.
    LocalOrdersRepository repository{[this] { return readyFuture(database); }, clock};
};

TEST_F(LocalOrdersRepositoryTest, GetGivesBackTheSavedOrderWithItsItemsInListOrder)
{
    Order saved = order(QStringLiteral("o1"), at(2026, 3, 1, 9, 30), OrderStatus::inProgress);
    saved.vehicle.vin = QStringLiteral("VIN1");
    saved.vehicle.year = 2015;
    saved.vehicle.engine = QStringLiteral("1.6");
    saved.vehicle.enginePower = QStringLiteral("85 kW");
    saved.note = QStringLiteral("noisy");
    saved.mileage = 120000;
    saved.discountPercent = 10;
    saved.workDiscountPercent = 5;
    // The ids are out of alphabetical order, so items sorted by id instead of list position would
    // fail the comparison.
    saved.items = {item(QStringLiteral("i2"), QStringLiteral("Oil"), 5000, 12000, 8000),
                   item(QStringLiteral("i1"), QStringLiteral("Brakes"), 20000),
                   // Amounts typing cannot give are read back as they are, never as 0.
                   item(QStringLiteral("i3"), QStringLiteral("Engine"), 1'229'999'999, -500, 1'500'000'000)};
    create(saved);

    const Order read = awaitFuture(repository.get(QStringLiteral("o1")));
    EXPECT_EQ(read.number, 1);
    EXPECT_EQ(read.createdAt, saved.createdAt);
    EXPECT_EQ(read.client, saved.client);
    EXPECT_EQ(read.vehicle, saved.vehicle);
    EXPECT_EQ(read.status, OrderStatus::inProgress);
    EXPECT_EQ(read.note, saved.note);
    EXPECT_EQ(read.mileage, saved.mileage);
    EXPECT_EQ(read.discountPercent, 10);
    EXPECT_EQ(read.workDiscountPercent, 5);
    EXPECT_EQ(read.vatBasisPoints, 2300);
    EXPECT_EQ(read.items, saved.items);
    // No client email was given with the order, and the column stays NULL.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT client_email FROM orders")).isNull());
    // The order keeps its copy when the client record changes later.
    run([](Connection& connection) { connection.execute(QStringLiteral("UPDATE clients SET phone = '999' WHERE id = 'c1'")); });
    EXPECT_EQ(awaitFuture(repository.get(QStringLiteral("o1"))).client.phone, QStringLiteral("123456789"));
}

TEST_F(LocalOrdersRepositoryTest, GetOfAnUnknownIdNamesIt)
{
    try {
        (void)awaitFuture(repository.get(QStringLiteral("nope")));
        // Reached just when nothing was thrown. The try block is used because the message is
        // checked, not the type alone.
        FAIL() << "no failure";
    } catch (const StorageFailure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Заказ не найден: nope"));
    }
}

TEST_F(LocalOrdersRepositoryTest, SearchTextCarriesTheAssignedNumberAndNumbersAreNeverReused)
{
    Order first = order(QStringLiteral("o1"), at(2026, 3, 1));
    first.number = 999;  // not used
    create(first);
    create(order(QStringLiteral("o2"), at(2026, 3, 1)));
    // The text is put together after the number is assigned: number, client name, phone, brand,
    // model and plate, in lower case. The 999 set above shows up nowhere.
    EXPECT_EQ(scalar(QStringLiteral("SELECT search_text FROM orders WHERE id = 'o1'")).toText(),
              QStringLiteral("1 jan kowalski 123456789 opel astra wx12345"));

    awaitFuture(repository.remove(QStringLiteral("o2")));
    create(order(QStringLiteral("o3"), at(2026, 3, 1)));
    // Number 2 was the highest when its order was removed. Taking the highest remaining number
    // plus one would give 2 again; the expected number is 3.
    EXPECT_EQ(awaitFuture(repository.get(QStringLiteral("o3"))).number, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT search_text FROM orders WHERE id = 'o3'")).toText(),
              QStringLiteral("3 jan kowalski 123456789 opel astra wx12345"));
}

TEST_F(LocalOrdersRepositoryTest, RemoveTakesTheItemsAndKeepsTheLinkAndRecords)
{
    Order saved = order(QStringLiteral("o1"), at(2026, 3, 1));
    saved.items = {item(QStringLiteral("i1"), QStringLiteral("Oil"))};
    create(saved);
    awaitFuture(repository.remove(QStringLiteral("o1")));
    awaitFuture(repository.remove(QStringLiteral("o1")));  // a missing id does nothing

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM order_items")).toInteger(), 0);
    // Saving the order linked its client and vehicle, and that link outlives the order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client_vehicles")).toInteger(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInteger(), 2);
}

TEST_F(LocalOrdersRepositoryTest, UpdateReplacesItemsRenumbersThemAndLinksOnce)
{
    Order saved = order(QStringLiteral("o1"), at(2026, 3, 1));
    saved.items = {item(QStringLiteral("a"), QStringLiteral("A"), 100), item(QStringLiteral("b"), QStringLiteral("B"), 200),
                   item(QStringLiteral("c"), QStringLiteral("C"), 300)};
    create(saved);

    // Drops b and puts c before a, so one update covers a removed, a moved and a kept item.
    saved.items = {saved.items[2], saved.items[0]};
    saved.client.name = QStringLiteral("Anna Nowak");
    awaitFuture(repository.update(saved, false, false));
    const auto positions = run([](Connection& connection) {
        QStringList rows;
        for (const SqlRow& row :
             connection.query(QStringLiteral("SELECT id, position FROM order_items ORDER BY position"))) {
            rows.append(row.text(QStringLiteral("id")) + QString::number(row.integer(QStringLiteral("position"))));
        }
        return rows;
    });
    // Positions count up from 0 in the new list order, with no gap left by the removed item.
    EXPECT_EQ(positions, (QStringList{QStringLiteral("c0"), QStringLiteral("a1")}));
    // 300 for c and 100 for a; the 200 of the dropped item no longer counts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT total_gross FROM orders")).toInteger(), 400);
    // The text follows the new client name, while the order keeps its number 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT search_text FROM orders")).toText(),
              QStringLiteral("1 anna nowak 123456789 opel astra wx12345"));

    saved.items.clear();
    awaitFuture(repository.update(saved, false, false));
    EXPECT_TRUE(awaitFuture(repository.get(QStringLiteral("o1"))).items.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT total_gross FROM orders")).toInteger(), 0);
    // Three saves of the same client and vehicle have left a single link.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client_vehicles")).toInteger(), 1);

    saved.vehicle.id = QStringLiteral("v2");
    awaitFuture(repository.update(saved, false, false));
    // Changing the vehicle adds a link for the new pair and leaves the old one in place.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client_vehicles")).toInteger(), 2);
}

TEST_F(LocalOrdersRepositoryTest, NewClientAndVehicleAreStoredWithTheOrder)
{
    Order saved = order(QStringLiteral("o1"), at(2026, 3, 1), OrderStatus::waiting, QStringLiteral("c9"),
                        QStringLiteral("v9"));
    saved.client.phone = QStringLiteral("777777777");
    saved.vehicle.plate = QStringLiteral("KR777");
    // The ids c9 and v9 are in no table yet, so the order could not refer to them unless both
    // records were written with it.
    create(saved, true, true);

    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM clients WHERE id = 'c9'")).toText(), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT plate FROM vehicles WHERE id = 'v9'")).toText(), QStringLiteral("KR777"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client_vehicles WHERE client_id = 'c9' AND vehicle_id = 'v9'"))
                  .toInteger(),
              1);
}

TEST_F(LocalOrdersRepositoryTest, ATakenPhoneOrPlateUndoesTheWholeSave)
{
    struct Case {
        const char* name;
        QString phone;
        QString plate;
    };
    // The client is stored first, so a taken plate has to undo a client already written.
    const std::vector<Case> cases{
        {"taken phone", QStringLiteral("600000001"), QStringLiteral("KR777")},
        {"taken plate", QStringLiteral("777777777"), QStringLiteral("WXv1")},
    };
    for (const Case& each : cases) {
        // Both cases use the same new ids. That works because a refused save leaves nothing
        // behind, so the second case starts from the same tables as the first.
        Order saved = order(QStringLiteral("o1"), at(2026, 3, 1), OrderStatus::waiting, QStringLiteral("c9"),
                            QStringLiteral("v9"));
        saved.client.phone = each.phone;
        saved.vehicle.plate = each.plate;
        EXPECT_THROW(create(saved, true, true), ConflictFailure) << each.name;
        // The two clients and two vehicles are those from SetUp.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInteger(), 2) << each.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vehicles")).toInteger(), 2) << each.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInteger(), 0) << each.name;
    }
}

TEST_F(LocalOrdersRepositoryTest, UpdateOfAMissingOrderFailsAndUndoesTheNewRecords)
{
    Order ghost = order(QStringLiteral("ghost"), at(2026, 3, 1), OrderStatus::waiting, QStringLiteral("c9"),
                        QStringLiteral("v9"));
    ghost.client.phone = QStringLiteral("777777777");
    ghost.vehicle.plate = QStringLiteral("KR777");
    try {
        // The flags ask for a new client and vehicle, but there is no such order to update, so the
        // whole save has to be undone, the link included.
        awaitFuture(repository.update(ghost, true, true));
        FAIL() << "no failure";
    } catch (const StorageFailure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Заказ не найден: ghost"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM clients")).toInteger(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vehicles")).toInteger(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM client_vehicles")).toInteger(), 0);
}

TEST_F(LocalOrdersRepositoryTest, DatabaseRefusalsBecomeStorageFailuresAndUndoTheSave)
{
    create(order(QStringLiteral("o1"), at(2026, 3, 1)));
    Order taken = order(QStringLiteral("o1"), at(2026, 3, 2));
    // The client is unknown and not announced as new, so the database refuses the reference. The
    // other order repeats an id that is already stored.
    Order unknownClient = order(QStringLiteral("o2"), at(2026, 3, 2), OrderStatus::waiting, QStringLiteral("nobody"));
    for (const Order& refused : {taken, unknownClient}) {
        try {
            create(refused);
            FAIL() << "no failure for " << refused.id.toStdString();
        } catch (const StorageFailure& failure) {
            EXPECT_TRUE(failure.message().startsWith(QStringLiteral("Ошибка базы данных: "))) << failure.message().toStdString();
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInteger(), 1);
}

TEST_F(LocalOrdersRepositoryTest, ClosingTimeFollowsTheStatusChanges)
{
    struct Step {
        OrderStatus status;
        int day;                  // the clock's day of March at the save
        std::optional<int> closedOn;  // the stored closing day afterwards
    };
    // Done and archived both count as closed. Moving between them keeps the first closing time,
    // going back to an open status clears it, and closing again takes the time of that save.
    const std::vector<Step> steps{
        {OrderStatus::inProgress, 1, std::nullopt},  // created open
        {OrderStatus::archived, 2, 2},               // closed now
        {OrderStatus::archived, 3, 2},               // stays closed: the first time kept
        {OrderStatus::done, 4, 2},
        {OrderStatus::waiting, 5, std::nullopt},     // reopened
        {OrderStatus::done, 6, 6},                   // closed again later
    };
    Order saved = order(QStringLiteral("o1"), at(2026, 3, 1));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Set before the save, because the repository takes the closing time from the clock and
        // not from the order.
        clock->set(at(2026, 3, steps[i].day));
        saved.status = steps[i].status;
        if (i == 0) {
            create(saved);
        } else {
            awaitFuture(repository.update(saved, false, false));
        }
        const SqlValue closedAt = scalar(QStringLiteral("SELECT closed_at FROM orders"));
        if (steps[i].closedOn) {
            // The column holds seconds since the epoch, here for noon of the expected day.
            EXPECT_EQ(closedAt, SqlValue(at(2026, 3, *steps[i].closedOn).toSecsSinceEpoch())) << "step " << i;
        } else {
            EXPECT_TRUE(closedAt.isNull()) << "step " << i;
        }
    }

    // Created closed: the time of the save. A closed order stored without a closing time keeps none.
    clock->set(at(2026, 3, 7));
    // Created on 1 March but saved as done on 7 March, so the closing time cannot have come from
    // the creation date.
    create(order(QStringLiteral("o2"), at(2026, 3, 1), OrderStatus::done));
    EXPECT_EQ(scalar(QStringLiteral("SELECT closed_at FROM orders WHERE id = 'o2'")),
              SqlValue(at(2026, 3, 7).toSecsSinceEpoch()));
    run([](Connection& connection) { connection.execute(QStringLiteral("UPDATE orders SET closed_at = NULL WHERE id = 'o2'")); });
    // The order was closed before and is closed now, so no closing happens at this save and the
    // missing time stays missing.
    awaitFuture(repository.update(order(QStringLiteral("o2"), at(2026, 3, 1), OrderStatus::archived), false, false));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT closed_at FROM orders WHERE id = 'o2'")).isNull());
}

TEST_F(LocalOrdersRepositoryTest, SuggestItemTitlesReadsEveryDistinctTitle)
{
    Order first = order(QStringLiteral("o1"), at(2026, 3, 1));
    // Titles that differ just in case count as one; these two orders hold "oil change" and "Oil
    // change" for that.
    first.items = {item(QStringLiteral("i1"), QStringLiteral("oil change")), item(QStringLiteral("i2"), QStringLiteral("Brake pads"))};
    Order second = order(QStringLiteral("o2"), at(2026, 3, 1));
    second.items = {item(QStringLiteral("i3"), QStringLiteral("Oil change")), item(QStringLiteral("i4"), QStringLiteral("Oil filter")),
                    item(QStringLiteral("i5"), QStringLiteral("Oil"))};
    create(first);
    create(second);

    // "Oil change" sorts before "oil change" in the plain text order and is the one kept.
    EXPECT_EQ(awaitFuture(repository.suggestItemTitles(QStringLiteral("oil"))),
              (QStringList{QStringLiteral("Oil change"), QStringLiteral("Oil filter")}));
    EXPECT_EQ(awaitFuture(repository.suggestItemTitles({})),
              (QStringList{QStringLiteral("Brake pads"), QStringLiteral("Oil"), QStringLiteral("Oil change"),
                           QStringLiteral("Oil filter")}));
}

TEST_F(LocalOrdersRepositoryTest, ListPutsArchivedOrdersLastThenNewestThenHigherNumber)
{
    // Two orders share this moment, which leaves their numbers to decide between them.
    const QDateTime second = at(2026, 3, 5);
    create(order(QStringLiteral("old"), at(2026, 3, 1), OrderStatus::done));
    create(order(QStringLiteral("archivedNew"), at(2026, 3, 9), OrderStatus::archived));
    create(order(QStringLiteral("sameA"), second, OrderStatus::waiting));
    create(order(QStringLiteral("sameB"), second, OrderStatus::inProgress));
    create(order(QStringLiteral("archivedOld"), at(2026, 2, 1), OrderStatus::archived));

    const auto result = list(0, allStatuses);
    // sameB has number 4 and sameA number 3, so sameB leads. archivedNew is newer than old but
    // still comes after it, because archived orders follow the others whatever their date.
    EXPECT_EQ(ids(result), (QStringList{QStringLiteral("sameB"), QStringLiteral("sameA"), QStringLiteral("old"),
                                        QStringLiteral("archivedNew"), QStringLiteral("archivedOld")}));
    EXPECT_EQ(result.total, 5);
    const OrderSummary& first = result.items.front();
    EXPECT_EQ(first.number, 4);
    EXPECT_EQ(first.createdAt, second);
    EXPECT_EQ(first.clientName, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(first.vehicleTitle, QStringLiteral("Opel Astra"));
    EXPECT_EQ(first.plate, QStringLiteral("WX12345"));
    EXPECT_EQ(first.status, OrderStatus::inProgress);

    EXPECT_EQ(ids(list(0, {OrderStatus::done, OrderStatus::archived})),
              (QStringList{QStringLiteral("old"), QStringLiteral("archivedNew"), QStringLiteral("archivedOld")}));
    // No statuses selected means no orders, not a list without a status filter.
    const auto none = list(0, {});
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_EQ(none.total, 0);
}

TEST_F(LocalOrdersRepositoryTest, ListPagesKeepTheTotal)
{
    for (int i = 0; i < 7; ++i) {
        // One order a day from 1 to 7 March, so the newest-first list runs from o6 down to o0.
        create(order(QStringLiteral("o%1").arg(i), at(2026, 3, 1 + i)));
    }
    const auto page = list(1, allStatuses, {.pageSize = 3});
    // Pages count from 0: page 1 skips o6, o5 and o4.
    EXPECT_EQ(ids(page), (QStringList{QStringLiteral("o3"), QStringLiteral("o2"), QStringLiteral("o1")}));
    EXPECT_EQ(page.total, 7);
    const auto beyond = list(5, allStatuses, {.pageSize = 3});
    EXPECT_TRUE(beyond.items.isEmpty());
    EXPECT_EQ(beyond.total, 7);
}

TEST_F(LocalOrdersRepositoryTest, AListThatNobodyWaitsForAnyMoreReadsNothing)
{
    create(order(QStringLiteral("o1"), at(2026, 3, 1)));
    LocalOrdersRepository tables{[this] { return readyFuture(database); }, clock,
                                 LocalOrdersRepository::Reads::tablesOnly};
    // Both ways of reading have to honour the flag.
    for (LocalOrdersRepository* store : {&repository, &tables}) {
        // The database thread is busy while the user types on.
        QSemaphore busy;
        // The task blocks the database thread until the semaphore is released, so the flag can be
        // set before the lists below get their turn. It holds busy by reference and has to finish
        // before busy goes out of scope.
        const QFuture<void> held = database->run([&busy](Connection&) { busy.acquire(); });
        const auto stale = std::make_shared<std::atomic_bool>(false);
        const auto current = std::make_shared<std::atomic_bool>(false);
        const QFuture<PagedResult<OrderSummary>> staleList =
            store->list(0, allStatuses, {.query = QStringLiteral("kowalski"), .superseded = stale});
        const QFuture<PagedResult<OrderSummary>> currentList =
            store->list(0, allStatuses, {.query = QStringLiteral("kowalski"), .superseded = current});
        // Set after the call and before the read, so the flag has to be looked at when the work
        // starts; a look at call time would still see false.
        stale->store(true);
        // Released before anything is awaited; awaiting first would block for good.
        busy.release();
        awaitFuture(held);
        // A superseded list ends with an empty page and a total of 0 and not with a failure,
        // although one order matches.
        const PagedResult<OrderSummary> skipped = awaitFuture(staleList);
        EXPECT_EQ(skipped.total, 0);
        EXPECT_TRUE(skipped.items.isEmpty());
        // The same query with its own flag still unset gives the order, so skipping one list does
        // not affect the next.
        EXPECT_EQ(ids(awaitFuture(currentList)), QStringList{QStringLiteral("o1")});
    }
}

TEST_F(LocalOrdersRepositoryTest, ListFiltersByWordsClientAndVehicle)
{
    Order nowak = order(QStringLiteral("nowak"), at(2026, 3, 1), OrderStatus::waiting, QStringLiteral("c2"));
    nowak.client.name = QStringLiteral("Anna Nowak");
    // An order without a model: its title keeps the space after the brand, as the last check
    // shows.
    nowak.vehicle.model = QString();
    create(nowak);
    create(order(QStringLiteral("c1v1"), at(2026, 3, 2)));
    create(order(QStringLiteral("c1v2"), at(2026, 3, 3), OrderStatus::waiting, QStringLiteral("c1"), QStringLiteral("v2")));

    struct Case {
        OrderListOptions options;
        QStringList expected;
    };
    // Words have to be found in the same order's text, so "kowal nowak" finds none although each
    // word matches some order. Client and vehicle filters go by id and narrow each other: c1 has
    // two orders and v1 has two, but they share one.
    const std::vector<Case> cases{
        {{.query = QStringLiteral("ASTRA kowal")}, {QStringLiteral("c1v2"), QStringLiteral("c1v1")}},
        {{.query = QStringLiteral("kowal nowak")}, {}},
        {{.query = QStringLiteral("   ")}, {QStringLiteral("c1v2"), QStringLiteral("c1v1"), QStringLiteral("nowak")}},
        {{.clientId = QStringLiteral("c1")}, {QStringLiteral("c1v2"), QStringLiteral("c1v1")}},
        {{.vehicleId = QStringLiteral("v1")}, {QStringLiteral("c1v1"), QStringLiteral("nowak")}},
        {{.clientId = QStringLiteral("c1"), .vehicleId = QStringLiteral("v1")}, {QStringLiteral("c1v1")}},
    };
    for (const Case& each : cases) {
        const auto result = list(0, allStatuses, each.options);
        EXPECT_EQ(ids(result), each.expected) << each.options.query.toStdString();
        // The total counts the orders that pass the filters, not those in the table.
        EXPECT_EQ(result.total, each.expected.size());
    }
    EXPECT_EQ(list(0, allStatuses, {.clientId = QStringLiteral("c2")}).items.front().vehicleTitle, QStringLiteral("Opel "));
}

class OverviewTest : public LocalOrdersRepositoryTest {
protected:
    // Puts the whole amount into the work of a single item. The order has no discount, so its
    // stored total equals the amount. The item id is derived from the order id, so no two orders
    // share one.
    void createWithTotal(const QString& id, const QDateTime& createdAt, qint64 total,
                         OrderStatus status = OrderStatus::waiting)
    {
        Order saved = order(id, createdAt, status);
        saved.items = {item(id + QStringLiteral("-item"), QStringLiteral("Work"), total)};
        create(saved);
    }
};

TEST_F(OverviewTest, WithoutOrdersEverythingIsZero)
{
    const OrdersOverview overview = awaitFuture(repository.overview(at(2026, 1, 15)));
    EXPECT_FALSE(overview.hasOrders);
    EXPECT_EQ(overview.doneTotal + overview.monthTotal + overview.previousMonthTotal, 0);
    // The list has seven entries even without orders, one for each day.
    EXPECT_EQ(overview.lastSevenDays, QList<qint64>(7, 0));
}

TEST_F(OverviewTest, CountsByStatusAndSumsMonthsAcrossTheYear)
{
    // The totals are powers of two, so a sum tells exactly which orders went into it.
    createWithTotal(QStringLiteral("w"), at(2026, 1, 1, 0, 0), 1);  // first second of this month
    createWithTotal(QStringLiteral("p"), at(2026, 1, 31, 23, 59), 2, OrderStatus::inProgress);
    createWithTotal(QStringLiteral("d"), at(2025, 12, 1, 0, 0), 4, OrderStatus::done);
    createWithTotal(QStringLiteral("a"), at(2025, 12, 31, 23, 59), 8, OrderStatus::archived);
    createWithTotal(QStringLiteral("late"), at(2026, 2, 1, 0, 0), 16, OrderStatus::done);
    // Lies one minute before the previous month begins, as the order above it lies at the first
    // moment of the next; neither belongs in the two month sums.
    createWithTotal(QStringLiteral("early"), at(2025, 11, 30, 23, 59), 32);

    const OrdersOverview overview = awaitFuture(repository.overview(at(2026, 1, 15)));
    EXPECT_TRUE(overview.hasOrders);
    EXPECT_EQ(overview.waitingCount, 2);
    EXPECT_EQ(overview.inProgressCount, 1);
    EXPECT_EQ(overview.doneCount, 2);
    // Archived orders are left out: the 8 is missing from this sum. The date plays no part, so the
    // order of February is in.
    EXPECT_EQ(overview.doneTotal, 4 + 16);
    EXPECT_EQ(overview.monthTotal, 1 + 2);
    // Both of these orders were closed at the fixture's clock, in March 2026. That they count for
    // December shows that the month sums go by creation time.
    EXPECT_EQ(overview.previousMonthTotal, 4 + 8);
}

TEST_F(OverviewTest, DaySlotsFollowCalendarDaysAcrossADaylightSavingChange)
{
    // Summer time begins on 29 March 2026 in Warsaw: that day has 23 hours.
    const QDateTime now = at(2026, 3, 31, 10, 0);
    createWithTotal(QStringLiteral("today"), at(2026, 3, 31, 0, 1), 1);
    createWithTotal(QStringLiteral("yesterday"), at(2026, 3, 30, 23, 59), 2, OrderStatus::archived);
    createWithTotal(QStringLiteral("changeDay"), at(2026, 3, 29, 0, 30), 4);
    createWithTotal(QStringLiteral("changeDayEnd"), at(2026, 3, 29, 23, 30), 8);
    createWithTotal(QStringLiteral("sixDaysAgo"), at(2026, 3, 25, 0, 0), 16);
    // One minute too old for the oldest slot. With Warsaw time, going back six times 24 hours from
    // midnight would reach 23:00 on 24 March and wrongly take this order in.
    createWithTotal(QStringLiteral("sevenDaysAgo"), at(2026, 3, 24, 23, 59), 32);
    createWithTotal(QStringLiteral("tomorrow"), at(2026, 4, 1, 0, 0), 64);

    const OrdersOverview overview = awaitFuture(repository.overview(now));
    // The oldest day comes first and today last: slot 0 is 25 March, slot 4 the day of the change
    // with both its orders, slot 6 is 31 March. Tomorrow's 64 is in none of them.
    EXPECT_EQ(overview.lastSevenDays, (QList<qint64>{16, 0, 0, 0, 4 + 8, 2, 1}));
}

TEST_F(OverviewTest, CraftedTotalsStopAtTheLimitsInsteadOfWrapping)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const QDateTime now = at(2026, 1, 15, 12, 0);
    for (const char* id : {"a", "b", "c"}) {
        createWithTotal(QString::fromLatin1(id), at(2026, 1, 15, 8, 0), 1, OrderStatus::done);
    }
    createWithTotal(QStringLiteral("last month"), at(2025, 12, 10), 1, OrderStatus::done);
    // Totals no form allows, written into the file as a crafted workspace holds them.
    run([](Connection& connection) {
        // Each total becomes 2 to the power of 62. One fits, but two together are one more than
        // the largest qint64, so the sums of several orders have to stop at the limit.
        connection.execute(QStringLiteral("UPDATE orders SET total_gross = ?"), {SqlValue(most / 2 + 1)});
    });

    const OrdersOverview overview = awaitFuture(repository.overview(now));
    EXPECT_EQ(overview.doneTotal, most);
    EXPECT_EQ(overview.monthTotal, most);
    // A single order falls in the previous month, so this sum is exact and shows that limiting
    // does not touch values that fit.
    EXPECT_EQ(overview.previousMonthTotal, most / 2 + 1);
    EXPECT_EQ(overview.lastSevenDays.back(), most);
    // The limited month is one short of twice the previous one, so the change is a hair under 100
    // percent and comes out as 100.
    EXPECT_EQ(overview.monthChangePercent(), 100);

    OrdersOverview extreme;
    extreme.monthTotal = most;
    extreme.previousMonthTotal = 1;
    ASSERT_TRUE(extreme.monthChangePercent().has_value());
    // The true percentage lies far beyond qint64, so just the sign is checked. A wrapped product
    // could come out negative.
    EXPECT_GT(*extreme.monthChangePercent(), 0);
    // The smallest value is the other end: subtracting the previous 1 from it already leaves the
    // range.
    extreme.monthTotal = std::numeric_limits<qint64>::min();
    EXPECT_LT(*extreme.monthChangePercent(), 0);
}

class EarningsTest : public OverviewTest {
protected:
    // Gives the order ids on the first page of a report grouped by order. They are sorted, so the
    // tests compare which orders are in the period and not their sequence.
    [[nodiscard]] QStringList reportedIds(const QDateTime& from, const QDateTime& to,
                                          const QSet<OrderStatus>& statuses = allStatuses)
    {
        const EarningsReport report =
            awaitFuture(repository.earnings(from, to, ReportGrouping::order, statuses, 0));
        QStringList ids;
        for (const EarningsRow& row : report.rows.items) {
            // In this grouping each row carries its order; rows for days, weeks or months have
            // none.
            ids.append(row.order->id);
        }
        ids.sort();
        return ids;
    }
};

TEST_F(EarningsTest, SumsThatStopAtTheLimitsComeOutAsTheTablesGiveThem)
{
    // One date and three statuses: the tables give the orders by status, the numbers run the
    // other way, and where a sum stops at an end of qint64 the order of the additions shows.
    const qint64 most = std::numeric_limits<qint64>::max();
    const QDateTime date = at(2026, 3, 5);
    // The two closed orders count at their closing time, so the clock is set to the creation date
    // to give all three orders the same date.
    clock->set(date);
    const struct {
        const char* id;
        OrderStatus status;
        qint64 work;
    } orders[] = {{"w", OrderStatus::waiting, most}, {"d", OrderStatus::done, most}, {"a", OrderStatus::archived, -most}};
    // Saved as most, most, -most. Added in that order the sum stops at most and then drops to 0;
    // with -most in the middle it ends at most.
    for (const auto& each : orders) {
        Order saved = order(QString::fromLatin1(each.id), date, each.status);
        saved.items = {item(QString::fromLatin1(each.id) + QStringLiteral("-item"), QStringLiteral("Work"), each.work)};
        create(saved);
    }
    // Works on the same database but reads the tables only, and its answer is the one the other
    // repository has to match.
    LocalOrdersRepository tables{[this] { return readyFuture(database); }, clock,
                                 LocalOrdersRepository::Reads::tablesOnly};
    for (const ReportGrouping grouping : {ReportGrouping::order, ReportGrouping::week}) {
        for (int twice = 0; twice < 2; ++twice) {  // the first call reads the dates, the second has them
            SCOPED_TRACE(std::to_string(static_cast<int>(grouping)) + " call " + std::to_string(twice));
            EXPECT_EQ(answerText(awaitFuture(
                          repository.earnings(at(2026, 3, 1, 0, 0), at(2026, 4, 1, 0, 0), grouping, allStatuses, 0))),
                      answerText(awaitFuture(
                          tables.earnings(at(2026, 3, 1, 0, 0), at(2026, 4, 1, 0, 0), grouping, allStatuses, 0))));
        }
    }
}

TEST_F(EarningsTest, PeriodTakesTheClosingTimeOverTheCreationTimeFromInclusiveToExclusive)
{
    // The order saved as done below closes at this time, so it belongs to March although it was
    // created in February.
    clock->set(at(2026, 3, 2));
    createWithTotal(QStringLiteral("closedInMarch"), at(2026, 2, 25), 100, OrderStatus::done);
    createWithTotal(QStringLiteral("openInFebruary"), at(2026, 2, 26), 100);
    createWithTotal(QStringLiteral("atFrom"), at(2026, 3, 1, 0, 0), 100);
    // Exactly at the end of the period and therefore outside it, while atFrom, exactly at the
    // start, is inside.
    createWithTotal(QStringLiteral("atTo"), at(2026, 4, 1, 0, 0), 100);
    const QDateTime march = at(2026, 3, 1, 0, 0);
    const QDateTime april = at(2026, 4, 1, 0, 0);

    EXPECT_EQ(reportedIds(march, april), (QStringList{QStringLiteral("atFrom"), QStringLiteral("closedInMarch")}));
    // closedInMarch is missing here even though it was created in February: a closing time
    // replaces the creation time and does not add a second date.
    EXPECT_EQ(reportedIds(at(2026, 2, 1, 0, 0), march), (QStringList{QStringLiteral("openInFebruary")}));
    EXPECT_EQ(reportedIds(march, april, {OrderStatus::done}), (QStringList{QStringLiteral("closedInMarch")}));
    EXPECT_TRUE(reportedIds(march, april, {}).isEmpty());
}

TEST_F(EarningsTest, OrdersCarryTheirCopyAndItemsInPositionOrder)
{
    // This becomes the closing time of the done order and so its date in the report.
    clock->set(at(2026, 3, 20, 15, 0));
    Order saved = order(QStringLiteral("o1"), at(2026, 3, 2), OrderStatus::done);
    saved.discountPercent = 10;
    saved.workDiscountPercent = 20;
    // Neither the ids nor the titles are in alphabetical order, so the list order can come from
    // the stored positions alone.
    saved.items = {item(QStringLiteral("z"), QStringLiteral("Second"), 100), item(QStringLiteral("a"), QStringLiteral("First"), 0, 500, 300)};
    create(saved);
    awaitFuture(repository.update(saved, false, false));  // rewritten items keep their list order
    create(order(QStringLiteral("empty"), at(2026, 3, 3)));

    const EarningsReport report = awaitFuture(
        repository.earnings(at(2026, 3, 1, 0, 0), at(2026, 4, 1, 0, 0), ReportGrouping::order, allStatuses, 0));
    ASSERT_EQ(report.rows.total, 2);
    // Dated 20 March by its closing. By creation, on 2 March, it would come after the order of 3
    // March.
    const EarningsOrder& closed = *report.rows.items.at(0).order;  // newest date first
    EXPECT_EQ(closed.id, QStringLiteral("o1"));
    EXPECT_EQ(closed.number, 1);
    EXPECT_EQ(closed.clientName, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(closed.vehicleTitle, QStringLiteral("Opel Astra"));
    EXPECT_EQ(closed.plate, QStringLiteral("WX12345"));
    EXPECT_EQ(closed.date, at(2026, 3, 20, 15, 0));
    EXPECT_EQ(closed.items, saved.items);
    EXPECT_EQ(closed.discountPercent, 10);
    EXPECT_EQ(closed.workDiscountPercent, 20);
    EXPECT_EQ(closed.vatBasisPoints, 2300);
    // An order without items still has a row.
    EXPECT_TRUE(report.rows.items.at(1).order->items.isEmpty());
    // The one item with a part amount also has a cost, and the item without a part is not counted.
    EXPECT_EQ(report.partsWithoutCost, 0);
}

TEST_F(EarningsTest, PeriodRowsSumTheirOrdersAsTheOrderRowsDo)
{
    Order first = order(QStringLiteral("o1"), at(2026, 3, 2, 8, 0));
    first.discountPercent = 10;
    first.workDiscountPercent = 5;
    // This item has a part amount and no cost, like item d further down; these are the two that
    // partsWithoutCost counts at the end.
    first.items = {item(QStringLiteral("a"), QStringLiteral("Olej"), 10000, 20000, 0),
                   item(QStringLiteral("b"), QStringLiteral("Filtr"), 0, 3000, 2000)};
    create(first);
    Order second = order(QStringLiteral("o2"), at(2026, 3, 3, 23, 30));
    second.items = {item(QStringLiteral("c"), QStringLiteral("Praca"), 7000)};
    create(second);
    Order third = order(QStringLiteral("o3"), at(2026, 3, 31, 0, 30));  // the week that ends in April
    third.items = {item(QStringLiteral("d"), QStringLiteral("Olej"), 0, 4000, 0)};
    create(third);
    create(order(QStringLiteral("empty"), at(2026, 3, 9, 9, 0)));
    const QDateTime from = at(2026, 3, 1, 0, 0);
    const QDateTime to = at(2026, 4, 1, 0, 0);
    // The report by order is the reference: the rows of each other grouping have to be sums of
    // these rows.
    const EarningsReport byOrder = awaitFuture(repository.earnings(from, to, ReportGrouping::order, allStatuses, 0));
    ASSERT_EQ(byOrder.rows.total, 4);

    struct Case {
        ReportGrouping grouping;
        QList<QDateTime> starts;  // newest first
    };
    // 2, 9 and 30 March 2026 are Mondays. The orders of 2 and 3 March therefore share a week, and
    // the one of 31 March belongs to the week starting on the 30th. The order without items still
    // gives its day and week a row.
    const Case cases[] = {
        {ReportGrouping::day, {at(2026, 3, 31, 0, 0), at(2026, 3, 9, 0, 0), at(2026, 3, 3, 0, 0), at(2026, 3, 2, 0, 0)}},
        {ReportGrouping::week, {at(2026, 3, 30, 0, 0), at(2026, 3, 9, 0, 0), at(2026, 3, 2, 0, 0)}},
        {ReportGrouping::month, {at(2026, 3, 1, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grouping));
        const EarningsReport report = awaitFuture(repository.earnings(from, to, c.grouping, allStatuses, 0));
        QList<QDateTime> starts;
        for (const EarningsRow& row : report.rows.items) {
            starts.append(row.date);
            EXPECT_FALSE(row.order.has_value());
            EarningsSums expected;
            for (const EarningsRow& orderRow : byOrder.rows.items) {
                // Picks the orders belonging to this row by computing the start of their period
                // and comparing it with the row's date.
                if (periodStart(orderRow.date, c.grouping) == row.date) {
                    expected = expected + orderRow.sums;
                }
            }
            // Net and gross are compared field by field, so differences that would cancel out in
            // one total still show.
            for (const auto& [got, want] : {std::pair{row.sums.net, expected.net}, std::pair{row.sums.gross, expected.gross}}) {
                EXPECT_EQ(std::tuple(got.count, got.work, got.parts, got.partsCost, got.discount, got.vat),
                          std::tuple(want.count, want.work, want.parts, want.partsCost, want.discount, want.vat));
            }
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(report.rows.total, c.starts.size());
        // The grand totals cover the same orders, so the grouping must not change them.
        EXPECT_EQ(report.totals.gross.work + report.totals.gross.parts,
                  byOrder.totals.gross.work + byOrder.totals.gross.parts);
        EXPECT_EQ(report.partsWithoutCost, 2);
    }
}

}  // namespace
