// Store calls on a generated workspace, each beside its floor: the statements that the same call
// runs when the orders store asks its tables in full (caught with sqlite3_trace_v2, values
// expanded), run straight through the SQLite C API on a second connection to the same file,
// reading every column of every row. The searched lists also stand beside a second floor: one
// scan of every order's search text held in memory. Each orders call's answer is compared with
// the tables' answer.

#include "answer_text.h"
#include "resident_memory.h"
#include "workspace_generator.h"

#include "backends/local/app_database.h"
#include "backends/local/backup_file.h"
#include "backends/local/database_copy.h"
#include "backends/local/database_key.h"
#include "backends/local/local_clients_repository.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/local_vehicles_repository.h"
#include "backends/local/sql.h"
#include "backends/local/orders_read_cache.h"
#include "backends/local/workspace_schema.h"
#include "core/async.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QString benchKey = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

using Samples = std::map<std::string, std::vector<double>>;

int collectStatement(unsigned type, void* context, void* statement, void* sqlText)
{
    if (type == SQLITE_TRACE_STMT && std::string_view(static_cast<const char*>(sqlText)).substr(0, 2) != "--") {
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (expanded != nullptr) {
            static_cast<std::vector<std::string>*>(context)->emplace_back(expanded);
            sqlite3_free(expanded);
        }
    }
    return 0;
}

// The statements one call of the action runs on the store's connection.
std::vector<std::string> statementsOf(AppDatabase& database, const std::function<void()>& action)
{
    std::vector<std::string> statements;
    database
        .run([&statements](Connection& connection) {
            sqlite3_trace_v2(connection.handle(), SQLITE_TRACE_STMT, collectStatement, &statements);
        })
        .waitForFinished();
    action();
    database.run([](Connection& connection) { sqlite3_trace_v2(connection.handle(), 0, nullptr, nullptr); })
        .waitForFinished();
    return statements;
}

// Runs each statement to its end and touches every value, as a minimal reader would.
qint64 runFloor(sqlite3* handle, const std::vector<std::string>& statements)
{
    qint64 touched = 0;
    for (const std::string& sql : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(handle));
            std::abort();
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(statement);
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    touched += sqlite3_column_int64(statement, i) & 1;
                    break;
                case SQLITE_TEXT:
                    touched += sqlite3_column_bytes(statement, i) > 0 ? sqlite3_column_text(statement, i)[0] : 0;
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(statement);
    }
    return touched;
}

void printPlans(sqlite3* handle, const std::string& name, const std::vector<std::string>& statements)
{
    std::printf("%s\n", name.c_str());
    for (const std::string& sql : statements) {
        std::printf("  %s\n", sql.substr(0, 160).c_str());
        const std::string explain = "EXPLAIN QUERY PLAN " + sql;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, explain.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        }
        sqlite3_finalize(statement);
    }
}

struct Case {
    std::string name;
    std::function<void()> store;
    int iterations = 30;
    // The same call on the store that asks its tables in full (its statements are the floor),
    // and whether both give the same answer; empty where the store has one way only.
    std::function<void()> tables{};
    std::function<bool()> same{};
    // The words of a searched list, for the in-memory floor.
    QString query{};
};

// Every order's search text, in memory, in the list's order.
std::vector<std::string> allSearchTexts(sqlite3* handle)
{
    std::vector<std::string> texts;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle,
                           "SELECT search_text FROM orders ORDER BY (status = 'archived') ASC, created_at DESC, "
                           "number DESC",
                           -1, &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            texts.emplace_back(text == nullptr ? "" : text);
        }
    }
    sqlite3_finalize(statement);
    return texts;
}

// The matches of every word among all search texts: what no search can go below.
qint64 scanSearchTexts(const std::vector<std::string>& texts, const std::vector<std::string>& words)
{
    qint64 matches = 0;
    for (const std::string& text : texts) {
        bool all = true;
        for (const std::string& word : words) {
            if (text.find(word) == std::string::npos) {
                all = false;
                break;
            }
        }
        matches += all ? 1 : 0;
    }
    return matches;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <class F>
double millisecondsOf(F&& body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    // ZELBRIN_BENCH_PLANS prints each call's statements with their query plans.
    // ZELBRIN_BENCH_WORKSPACE names a file to keep the generated workspace in (and reuse it).
    // ZELBRIN_BENCH_ORDERS sets the number of orders of a new workspace (clients and vehicles
    // grow with it).
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("ZELBRIN_BENCH_WORKSPACE");
    const QString path = kept.isEmpty() ? folder.filePath(QStringLiteral("workspace.sqlite")) : kept;
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    WorkspaceSize size;
    if (const int orders = qEnvironmentVariableIntValue("ZELBRIN_BENCH_ORDERS"); orders > 0) {
        size.clients = size.vehicles = std::max(1, orders / 5);
        size.orders = orders;
    }
    if (!QFileInfo::exists(path)) {
        QElapsedTimer generation;
        generation.start();
        const GeneratedWorkspace generated = generateWorkspace(path, benchKey, size, now);
        std::printf("Generated %lld orders with %lld items in %.1f s\n", static_cast<long long>(generated.orders),
                    static_cast<long long>(generated.items), static_cast<double>(generation.elapsed()) / 1000.0);
    }
    std::printf("Workspace file: %.1f MB\n", static_cast<double>(QFileInfo(path).size()) / 1e6);

    const std::shared_ptr<AppDatabase> database = AppDatabase::file(path, benchKey);
    const DatabaseFunction opener = [database] { return readyFuture(database); };
    LocalOrdersRepository orders(opener);
    LocalOrdersRepository tablesOrders(opener, systemClock(), LocalOrdersRepository::Reads::tablesOnly);
    LocalClientsRepository clients(opener);
    LocalVehiclesRepository vehicles(opener);

    // The floor's connection is opened as every workspace connection is: key, then the
    // settings of an open (the schema is current already).
    Connection floor(path, SqlOpenMode::existingOnly);
    applyDatabaseKey(floor, benchKey);
    migrateWorkspaceDatabase(floor, floor.userVersion());

    // The first searched list after the open, which builds the orders' read cache, against the
    // same list asked of the tables on a connection of its own.
    {
        database->run([](Connection&) {}).waitForFinished();
        const double cachedFirst = millisecondsOf([&] {
            (void)orders.list(0, {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                  OrderStatus::archived},
                              {.query = QStringLiteral("nowak opel")})
                .result();
        });
        const std::shared_ptr<AppDatabase> other = AppDatabase::file(path, benchKey);
        other->run([](Connection&) {}).waitForFinished();
        LocalOrdersRepository otherTables([other] { return readyFuture(other); }, systemClock(),
                                          LocalOrdersRepository::Reads::tablesOnly);
        const double tablesFirst = millisecondsOf([&] {
            (void)otherTables
                .list(0, {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done, OrderStatus::archived},
                      {.query = QStringLiteral("nowak opel")})
                .result();
        });
        other->close().waitForFinished();
        std::printf("First searched list after the open (\"nowak opel\"): %.1f ms with the read cache built in it, "
                    "%.1f ms from the tables\n",
                    cachedFirst, tablesFirst);
        std::printf("Resident memory after it: %.1f MiB\n", residentMiB());
        // The cache built again from pages already in memory: the build's own share.
        const double rebuilt = millisecondsOf([&] {
            database->run([](Connection& connection) { OrdersReadCache::discard(connection); }).waitForFinished();
            (void)orders.list(0, {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                  OrderStatus::archived},
                              {.query = QStringLiteral("nowak opel")})
                .result();
        });
        std::printf("The same list with the cache built again, its pages read already: %.1f ms\n", rebuilt);
    }

    const QSet<OrderStatus> allStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                        OrderStatus::archived};
    const QSet<OrderStatus> closedStatuses{OrderStatus::done, OrderStatus::archived};
    const qint64 lastPage = (size.orders - 1) / defaultPageSize;
    const QDateTime yearStart(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime yearEnd(QDate(2027, 1, 1), QTime(0, 0));
    const QDateTime monthStart(QDate(2026, 11, 1), QTime(0, 0));

    // The first year's report after the open, which reads the year's sums into the read cache.
    {
        const double cachedFirst = millisecondsOf([&] {
            (void)orders.earnings(yearStart, yearEnd, ReportGrouping::week, closedStatuses, 0).result();
        });
        const double tablesFirst = millisecondsOf([&] {
            (void)tablesOrders.earnings(yearStart, yearEnd, ReportGrouping::week, closedStatuses, 0).result();
        });
        std::printf("First year's report by week after the open: %.1f ms reading the year's sums into the read cache, "
                    "%.1f ms from the tables right after it\n",
                    cachedFirst, tablesFirst);
    }

    // A stored client and vehicle to check for duplicates, as the forms do before a save.
    const Client someClient = clients.list(0, QString()).result().items.value(0);
    const Vehicle someVehicle = vehicles.list(0, QString()).result().items.value(0);
    const qint64 lastClientPage = (size.clients - 1) / defaultPageSize;
    const qint64 lastVehiclePage = (size.vehicles - 1) / defaultPageSize;
    const QSet<OrderStatus> openStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done};
    // A client of the latest order, for the list of one client's orders.
    QString someClientId;
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(floor.handle(), "SELECT client_id FROM orders ORDER BY created_at DESC LIMIT 1", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            someClientId = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }

    // An orders call, on the store and on the store that asks its tables in full.
    const auto ordersCase = [&orders, &tablesOrders](std::string name, auto call, int iterations = 30,
                                                       QString query = {}) {
        return Case{std::move(name),
                    [&orders, call] { (void)call(orders).result(); },
                    iterations,
                    [&tablesOrders, call] { (void)call(tablesOrders).result(); },
                    [&orders, &tablesOrders, call] {
                        return answerText(call(orders).result()) == answerText(call(tablesOrders).result());
                    },
                    std::move(query)};
    };
    const auto searched = [&](const QString& query) {
        return ordersCase("OrdersRepository.list page 0, query \"" + query.toStdString() + "\"",
                          [allStatuses, query](OrdersRepository& store) {
                              return store.list(0, allStatuses, {.query = query});
                          },
                          30, query);
    };

    const std::vector<Case> cases{
        // The dashboard's groups (5 rows) and its paged list (6 rows).
        ordersCase("OrdersRepository.list done, page 0 of 5",
                   [](OrdersRepository& store) { return store.list(0, {OrderStatus::done}, {.pageSize = 5}); }),
        ordersCase("OrdersRepository.list waiting, page 0 of 5",
                   [](OrdersRepository& store) { return store.list(0, {OrderStatus::waiting}, {.pageSize = 5}); }),
        ordersCase("OrdersRepository.list in progress, page 0 of 6",
                   [](OrdersRepository& store) { return store.list(0, {OrderStatus::inProgress}, {.pageSize = 6}); }),
        ordersCase("OrdersRepository.list open orders, page 0 of 6",
                   [openStatuses](OrdersRepository& store) { return store.list(0, openStatuses, {.pageSize = 6}); }),
        // The orders page at "Aktywne", and limited to one client.
        ordersCase("OrdersRepository.list active, page 0",
                   [openStatuses](OrdersRepository& store) { return store.list(0, openStatuses); }),
        ordersCase("OrdersRepository.list one client, page 0",
                   [allStatuses, someClientId](OrdersRepository& store) {
                       return store.list(0, allStatuses, {.clientId = someClientId});
                   }),
        // Search as the user types it.
        searched(QStringLiteral("n")),
        searched(QStringLiteral("no")),
        searched(QStringLiteral("now")),
        searched(QStringLiteral("nowa")),
        searched(QStringLiteral("nowak")),
        searched(QStringLiteral("nowak opel")),
        ordersCase("OrdersRepository.list page 0, no query",
                   [allStatuses](OrdersRepository& store) { return store.list(0, allStatuses); }),
        ordersCase("OrdersRepository.list last page, no query",
                   [allStatuses, lastPage](OrdersRepository& store) { return store.list(lastPage, allStatuses); }),
        ordersCase("OrdersRepository.overview", [now](OrdersRepository& store) { return store.overview(now); }),
        // The item title field, keystroke by keystroke.
        ordersCase("OrdersRepository.suggestItemTitles \"w\"",
                   [](OrdersRepository& store) { return store.suggestItemTitles(QStringLiteral("w")); }),
        ordersCase("OrdersRepository.suggestItemTitles \"wym\"",
                   [](OrdersRepository& store) { return store.suggestItemTitles(QStringLiteral("wym")); }),
        ordersCase("OrdersRepository.earnings 2026 by week",
                   [&](OrdersRepository& store) {
                       return store.earnings(yearStart, yearEnd, ReportGrouping::week, closedStatuses, 0);
                   },
                   10),
        ordersCase("OrdersRepository.earnings 2026 by month",
                   [&](OrdersRepository& store) {
                       return store.earnings(yearStart, yearEnd, ReportGrouping::month, closedStatuses, 0);
                   },
                   10),
        // Order rows carry the client, vehicle and plate texts.
        ordersCase("OrdersRepository.earnings 2026 by order",
                   [&](OrdersRepository& store) {
                       return store.earnings(yearStart, yearEnd, ReportGrouping::order, closedStatuses, 0);
                   },
                   10),
        // What a drill-down into one month asks for.
        ordersCase("OrdersRepository.earnings November 2026 by week",
                   [&](OrdersRepository& store) {
                       return store.earnings(monthStart, yearEnd.addMonths(-1), ReportGrouping::week, closedStatuses,
                                             0);
                   }),
        {"ClientsRepository.listWithOrderCounts page 0, query \"kowal\"",
         [&] { (void)clients.listWithOrderCounts(0, QStringLiteral("kowal")).result(); }},
        {"VehiclesRepository.suggestBrands \"o\"", [&] { (void)vehicles.suggestBrands(QStringLiteral("o")).result(); }},
        {"ClientsRepository.list page 0, query \"kowal\"",
         [&] { (void)clients.list(0, QStringLiteral("kowal")).result(); }},
        {"ClientsRepository.listWithOrderCounts last page, no query",
         [&] { (void)clients.listWithOrderCounts(lastClientPage, QString()).result(); }},
        {"VehiclesRepository.list page 0, query \"opel\"",
         [&] { (void)vehicles.list(0, QStringLiteral("opel")).result(); }},
        {"VehiclesRepository.list last page, no query",
         [&] { (void)vehicles.list(lastVehiclePage, QString()).result(); }},
        {"VehiclesRepository.suggestModels \"Opel\" \"a\"",
         [&] { (void)vehicles.suggestModels(QStringLiteral("Opel"), QStringLiteral("a")).result(); }},
        {"ClientsRepository.findDuplicate", [&] { (void)clients.findDuplicate(someClient).result(); }},
        {"VehiclesRepository.findDuplicate", [&] { (void)vehicles.findDuplicate(someVehicle).result(); }},
    };

    const std::vector<std::string> searchTexts = allSearchTexts(floor.handle());
    Samples samples;
    std::vector<std::string> names;
    std::map<std::string, bool> sameAnswers;
    for (const Case& each : cases) {
        // Today's statements: those of the store that asks its tables in full.
        const std::vector<std::string> statements = statementsOf(*database, each.tables ? each.tables : each.store);
        if (qEnvironmentVariableIsSet("ZELBRIN_BENCH_PLANS")) {
            printPlans(floor.handle(), each.name, statements);
            if (each.tables) {
                printPlans(floor.handle(), each.name + " (store)", statementsOf(*database, each.store));
            }
        }
        if (each.same) {
            sameAnswers[each.name] = each.same();
        }
        names.push_back(each.name);
        std::vector<std::string> words;
        if (!each.query.isEmpty()) {
            words = queryWordsUtf8(each.query);
        }
        // Store and floors alternate within one run, so a change in the machine's load
        // touches them alike; the reported time is the store's.
        benchmark::RegisterBenchmark(each.name.c_str(),
                                     [&samples, &floor, &searchTexts, &database, name = each.name, store = each.store, statements,
                                      words](benchmark::State& state) {
                                         for (auto _ : state) {
                                             const double storeTime = millisecondsOf(store);
                                             const double floorTime = millisecondsOf([&] {
                                                 benchmark::DoNotOptimize(runFloor(floor.handle(), statements));
                                             });
                                             state.SetIterationTime(storeTime / 1000.0);
                                             samples[name + " / store"].push_back(storeTime);
                                             samples[name + " / floor"].push_back(floorTime);
                                             // A floor that allocates much (the distinct titles)
                                             // delays the worker's next closure by a tenth of a
                                             // second; an untimed empty closure takes that.
                                             database->run([](Connection&) {}).waitForFinished();
                                             if (!words.empty()) {
                                                 samples[name + " / scan"].push_back(millisecondsOf([&] {
                                                     benchmark::DoNotOptimize(scanSearchTexts(searchTexts, words));
                                                 }));
                                             }
                                         }
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(each.iterations);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n| call | store, median ms | floor: today's SQL, median ms | store / floor | floor: scan of all "
                "search texts in memory, median ms | same answer as the tables |\n|---|---:|---:|---:|---:|---|\n");
    for (const std::string& name : names) {
        const auto store = samples.find(name + " / store");
        const auto raw = samples.find(name + " / floor");
        if (store == samples.end() || raw == samples.end()) {
            continue;  // filtered out
        }
        const double storeMedian = median(store->second);
        const double floorMedian = median(raw->second);
        const auto scan = samples.find(name + " / scan");
        char scanText[32] = "";
        if (scan != samples.end()) {
            std::snprintf(scanText, sizeof scanText, "%.1f", median(scan->second));
        }
        const auto same = sameAnswers.find(name);
        std::printf("| %s | %.1f | %.1f | %.2f | %s | %s |\n", name.c_str(), storeMedian, floorMedian,
                    storeMedian / floorMedian, scanText,
                    same == sameAnswers.end() ? "" : (same->second ? "yes" : "NO"));
    }
    // A restore's check of a backup of this workspace, as a whole and as SQLite's integrity
    // check alone (what the check was before it read the schema and the rows).
    if (!qEnvironmentVariableIsSet("ZELBRIN_BENCH_SKIP_BACKUP_CHECK")) {
        const QString snapshot = folder.filePath(QStringLiteral("snapshot.sqlite"));
        database->run([&snapshot](Connection& connection) { copyDatabase(connection, snapshot, benchKey); })
            .waitForFinished();
        std::vector<double> whole;
        std::vector<double> integrity;
        for (int i = 0; i < 5; ++i) {
            whole.push_back(millisecondsOf([&] { validateBackupFileNow(snapshot, benchKey); }));
            integrity.push_back(millisecondsOf([&] {
                auto connection = unlockReadOnly(std::make_unique<Connection>(snapshot, SqlOpenMode::readOnly), benchKey);
                (void)connection->queryValue(QStringLiteral("PRAGMA integrity_check"));
            }));
        }
        std::printf("\n| backup check | median ms |\n|---|---:|\n| validateBackupFile | %.0f |\n"
                    "| integrity check alone | %.0f |\n",
                    median(whole), median(integrity));
    }
    std::printf("\nResident memory at the end: %.1f MiB\n", residentMiB());
    database->close().waitForFinished();
    return 0;
}
