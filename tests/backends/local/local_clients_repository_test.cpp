/*
 * Tests the clients repository against a real database: searching and paging, order counts,
 * duplicate phones, and the checks made on create, update and remove. One workspace is shared by
 * the suite and emptied before each test. Most records go in through the repository, while raw SQL
 * sets up vehicles, links and column values it does not offer here. Refused calls are checked by
 * failure type and message, and afterwards by what is still stored.
 */
#include "backends/local/local_clients_repository.h"

#include "support/expect_failure.h"
#include "support/temp_workspace.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

class LocalClientsRepositoryTest : public testing::Test {
protected:
    // Runs before the first fixture object is built, so store can take its database function from
    // the workspace.
    static void SetUpTestSuite() { workspace = std::make_unique<TempWorkspace>(); }
    static void TearDownTestSuite() { workspace.reset(); }
    void SetUp() override { workspace->clear(); }

    static Client client(const QString& id, const QString& name, const QString& phone) { return {id, name, phone}; }

    void add(const Client& record) { awaitFuture(store.create(record)); }

    // Written with plain SQL and an empty search text: the tests need a vehicle row for orders and
    // links to refer to, not one that can be searched.
    void addVehicle(const QString& id, const QString& plate)
    {
        workspace->execute(QStringLiteral("INSERT INTO vehicles (id, brand, model, plate, search_text) "
                                          "VALUES (?, 'Opel', 'Astra', ?, '')"),
                           {id, plate});
    }

    static QStringList names(const PagedResult<Client>& page)
    {
        QStringList result;
        for (const Client& each : page.items) {
            result.append(each.name);
        }
        return result;
    }

    // The first page at a size of 100, which is more than the tests using it store, so it stands
    // for the whole table in search-text order.
    QList<Client> stored() { return awaitFuture(store.list(0, {}, 100)).items; }

    static inline std::unique_ptr<TempWorkspace> workspace;
    LocalClientsRepository store{workspace->databaseFunction()};
};

TEST_F(LocalClientsRepositoryTest, ListsMatchingClientsInCodePointOrderWithTheFullTotal)
{
    add(client("1", "Zenon Nowak", "700100200"));
    add(client("2", "Łucja Wrona", "500100200"));
    add(client("3", "Jan Kowalski", "601234567"));
    add(client("4", "adam Kowalczyk", "601000000"));

    struct Case {
        const char* query;
        QStringList names;
    };
    // Blank queries match everyone. Otherwise each word has to occur somewhere in the search text,
    // in whatever order: "ski jan" finds "jan kowalski 601234567", and "KOWAL 601" matches name
    // and phone together. A percent sign is an ordinary character and no wildcard, so it finds
    // nobody. Łucja comes last because ł lies after z in code points.
    const Case cases[] = {
        {"", {"adam Kowalczyk", "Jan Kowalski", "Zenon Nowak", "Łucja Wrona"}},
        {"   ", {"adam Kowalczyk", "Jan Kowalski", "Zenon Nowak", "Łucja Wrona"}},
        {"KOWAL 601", {"adam Kowalczyk", "Jan Kowalski"}},
        {"ski jan", {"Jan Kowalski"}},
        {"kowal nowak", {}},
        {"ŁUCJA", {"Łucja Wrona"}},
        {"%", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        const PagedResult<Client> page = awaitFuture(store.list(0, QString::fromUtf8(each.query)));
        EXPECT_EQ(names(page), each.names);
        // These results fit on one page, so the total has to equal the number of names.
        EXPECT_EQ(page.total, each.names.size());
    }
}

TEST_F(LocalClientsRepositoryTest, PagesHoldTwentyFiveAndAPagePastTheEndKeepsTheTotal)
{
    workspace->run([](Connection& connection) {
        connection.transaction([&] {
            // One transaction covers the 27 inserts. The names are padded to two digits so that
            // text order equals number order, and the phones 100 to 126 are distinct because a
            // taken phone is refused.
            for (int i = 0; i < 27; ++i) {
                LocalClientsRepository::createOn(
                    connection, client(QStringLiteral("id%1").arg(i), QStringLiteral("Client %1").arg(i, 2, 10, QLatin1Char('0')),
                                       QString::number(100 + i)));
            }
        });
    });
    const auto first = awaitFuture(store.list(0, {}));
    const auto second = awaitFuture(store.list(1, {}));
    const auto past = awaitFuture(store.list(5, {}));
    EXPECT_EQ(first.items.size(), 25);
    EXPECT_EQ(second.items.size(), 2);
    // The first page holds "Client 00" to "Client 24", so the second starts with number 25.
    EXPECT_EQ(second.items.first().name, "Client 25");
    EXPECT_TRUE(past.items.isEmpty());
    EXPECT_EQ(first.total, 27);
    EXPECT_EQ(past.total, 27);
    // At ten a page, page 2 starts at row 20 and holds rows 20 to 26.
    EXPECT_EQ(awaitFuture(store.list(2, {}, 10)).items.size(), 7);
    // Pages no list offers (a crafted request): past every row, never a wrapped offset that
    // lands on the first page again.
    for (const qint64 page : {std::numeric_limits<qint64>::max() / 25 + 1, std::numeric_limits<qint64>::max()}) {
        // The smaller of these page numbers is the first whose offset does not fit:
        // 368934881474191033 times 25 is 18 above the largest qint64.
        const auto far = awaitFuture(store.list(page, {}));
        EXPECT_TRUE(far.items.isEmpty()) << page;
        EXPECT_EQ(far.total, 27) << page;
        EXPECT_TRUE(awaitFuture(store.listWithOrderCounts(page, {})).items.isEmpty()) << page;
    }
}

TEST_F(LocalClientsRepositoryTest, AQueryOfAThousandWordsFindsWhatHasThemAll)
{
    QStringList words;
    for (int i = 0; i < 1000; ++i) {
        // The closing x keeps the words apart: without it "w1" would also be found inside "w10",
        // and a missing word could go unnoticed.
        words << QStringLiteral("w%1x").arg(i);
    }
    add(client("1", words.join(u' '), "700100200"));
    add(client("2", "Jan Kowalski", "601234567"));
    struct Case {
        const char* name;
        QString query;
        QStringList found;
    };
    // The queries run to 1000 words and more, up to 2000 with the repeats. A chain of one SQL
    // condition for each word would run into SQLite's default expression depth limit of 1000.
    const Case cases[] = {
        {"every word of the first", words.join(u' '), {words.join(u' ')}},
        {"the same words twice", words.join(u' ') + u' ' + words.join(u' '), {words.join(u' ')}},
        {"one word missing", words.join(u' ') + QStringLiteral(" kowalski"), {}},
        {"words nobody has", QStringLiteral("zz ").repeated(500) + words.mid(0, 500).join(u' '), {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const PagedResult<Client> page = awaitFuture(store.list(0, each.query));
        EXPECT_EQ(names(page), each.found);
        EXPECT_EQ(page.total, each.found.size());
    }
}

TEST_F(LocalClientsRepositoryTest, EqualSearchTextsPageInIdOrder)
{
    // The store keeps phones as given; two clients can share one search text.
    add(client("b", "Anna", "1 2"));
    // Both records give "anna 1 2": "Anna" with phone "1 2", and "Anna 1" with phone "2".
    add(client("a", "Anna 1", "2"));
    QStringList ids;
    // One client a page, so the tie falls on a page boundary. Without a fixed order among equals,
    // a client could appear on both pages or on neither.
    for (int page = 0; page < 2; ++page) {
        for (const Client& each : awaitFuture(store.list(page, {}, 1)).items) {
            ids.append(each.id);
        }
    }
    // b was created first, so this is id order and not insertion order.
    EXPECT_EQ(ids, (QStringList{"a", "b"}));
}

TEST_F(LocalClientsRepositoryTest, OrderCountsIncludeArchivedOrdersAndZeroForNone)
{
    add(client("1", "Anna", "111"));
    add(client("2", "Beata", "222"));
    add(client("3", "Celina", "333"));
    addVehicle("v", "WX1");
    workspace->insertOrder("o1", "1", "v");
    workspace->insertOrder("o2", "1", "v", "archived");
    workspace->insertOrder("o3", "3", "v", "done");

    const auto page = awaitFuture(store.listWithOrderCounts(0, {}));
    ASSERT_EQ(page.items.size(), 3);
    EXPECT_EQ(page.total, 3);
    EXPECT_EQ(page.items[0], (ClientListItem{client("1", "Anna", "111"), 2}));
    EXPECT_EQ(page.items[1].orderCount, 0);
    EXPECT_EQ(page.items[2].orderCount, 1);

    // A page past the end is empty but still reports the full total, as list does.
    const auto past = awaitFuture(store.listWithOrderCounts(4, {}));
    EXPECT_TRUE(past.items.isEmpty());
    EXPECT_EQ(past.total, 3);
}

TEST_F(LocalClientsRepositoryTest, DuplicatePhoneIsAnotherClientsNeverItsOwn)
{
    add(client("1", "Anna", "111"));
    // The record's own id is left out of the comparison, so saving a client with an unchanged
    // phone is no duplicate.
    EXPECT_EQ(awaitFuture(store.findDuplicate(client("1", "Anna B", "111"))), std::nullopt);
    EXPECT_EQ(awaitFuture(store.findDuplicate(client("2", "Beata", "111"))),
              ClientDuplicate{client("1", "Anna", "111")});
    EXPECT_EQ(awaitFuture(store.findDuplicate(client("2", "Beata", "222"))), std::nullopt);
}

TEST_F(LocalClientsRepositoryTest, CreateWritesTheSearchTextAndRefusesATakenPhone)
{
    add(client("1", "Jan KOWALSKI", "123"));
    // The search text is the lower-cased name, a space and the phone. The email column is left
    // NULL by create.
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM clients WHERE search_text = 'jan kowalski 123' AND email IS NULL"),
              1);

    EXPECT_EQ(failureMessage<ConflictFailure>(store.create(client("2", "Other", "123"))), "Значение занято: phone");
    // A taken id is reported as a general database error, unlike a taken phone, which has its own
    // failure naming the field.
    EXPECT_TRUE(failureMessage<StorageFailure>(store.create(client("1", "Same id", "999")))
                    .startsWith("Ошибка базы данных: "));
    EXPECT_EQ(stored(), (QList<Client>{client("1", "Jan KOWALSKI", "123")}));
}

TEST_F(LocalClientsRepositoryTest, UpdateChecksThePhoneFirstAndNeedsTheRow)
{
    add(client("1", "Anna", "111"));
    add(client("2", "Beata", "222"));
    // Client has no email here, so it is set by SQL; the last check shows that updates leave the
    // column alone.
    workspace->execute("UPDATE clients SET email = 'anna@example.com' WHERE id = '1'");

    awaitFuture(store.update(client("1", "Anna", "111")));  // nothing differs: still a row updated
    awaitFuture(store.update(client("1", "Anna Nowak", "111")));
    EXPECT_EQ(failureMessage<ConflictFailure>(store.update(client("1", "Anna", "222"))), "Значение занято: phone");
    EXPECT_EQ(failureMessage<StorageFailure>(store.update(client("9", "Nobody", "999"))), "Клиент не найден: 9");
    // The id is missing and the phone is taken: the phone is checked first, so the conflict wins
    // over "not found".
    EXPECT_EQ(failureMessage<ConflictFailure>(store.update(client("9", "Nobody", "222"))), "Значение занято: phone");

    EXPECT_EQ(stored(), (QList<Client>{client("1", "Anna Nowak", "111"), client("2", "Beata", "222")}));
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM clients WHERE id = '1' AND email = 'anna@example.com' "
                               "AND search_text = 'anna nowak 111'"),
              1);
}

TEST_F(LocalClientsRepositoryTest, RemoveIsRefusedWhileOrdersReferToTheClientAndTakesItsLinks)
{
    add(client("1", "Anna", "111"));
    add(client("2", "Beata", "222"));
    addVehicle("v", "WX1");
    workspace->execute("INSERT INTO client_vehicles (client_id, vehicle_id) VALUES ('1', 'v'), ('2', 'v')");
    // An archived order blocks the removal just as an open one does.
    workspace->insertOrder("o1", "1", "v", "archived");

    EXPECT_EQ(failureMessage<InUseFailure>(store.remove("1")), "У клиента есть заказы: 1");
    awaitFuture(store.remove("2"));
    // Removing an unknown id is no failure.
    awaitFuture(store.remove("missing"));

    EXPECT_EQ(stored(), (QList<Client>{client("1", "Anna", "111")}));
    // The link of the removed client went with it, and the one of the refused client stayed.
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM client_vehicles"), 1);
}

TEST_F(LocalClientsRepositoryTest, CreateOnUndoesWithTheEnclosingTransaction)
{
    add(client("1", "Anna", "111"));
    EXPECT_THROW(workspace->run([](Connection& connection) {
        connection.transaction([&] {
            LocalClientsRepository::createOn(connection, client("2", "Beata", "222"));
            // This phone is already taken, so the failure leaves the transaction and undoes Beata,
            // who had been inserted just before. createOn therefore relies on the caller's
            // transaction and keeps nothing on its own.
            LocalClientsRepository::createOn(connection, client("3", "Celina", "111"));
        });
    }),
                 ConflictFailure);
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(LocalClientsRepositoryTest, FailuresOfTheOpenReachTheCallerThroughTheGuard)
{
    // A StorageFailure delivered by the future keeps its message as it is.
    LocalClientsRepository keyless([] {
        return failedFuture<std::shared_ptr<AppDatabase>>(StorageFailure(QStringLiteral("Нет ключа базы")));
    });
    EXPECT_EQ(failureMessage<StorageFailure>(keyless.list(0, {})), "Нет ключа базы");

    // Here the database function itself throws, before there is a future. The exception still
    // arrives as a StorageFailure, with the general prefix before its text.
    LocalClientsRepository broken([]() -> QFuture<std::shared_ptr<AppDatabase>> { throw std::runtime_error("disk"); });
    EXPECT_EQ(failureMessage<StorageFailure>(broken.create(client("1", "Anna", "111"))), "Ошибка базы данных: disk");

    const int before = workspace->opens;
    (void)awaitFuture(store.list(0, {}));
    awaitFuture(store.remove("x"));
    // The repository asks for the database again on each call and does not hold on to the first
    // one.
    EXPECT_EQ(workspace->opens, before + 2);
}

}  // namespace
