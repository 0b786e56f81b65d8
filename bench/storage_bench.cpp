// Store calls on a generated workspace, each beside its floor: the very statements the store
// ran (caught with sqlite3_trace_v2, values expanded), run straight through the SQLite C API on
// a second connection to the same file, reading every column of every row.

#include "workspace_generator.h"

#include "backends/local/app_database.h"
#include "backends/local/backup_file.h"
#include "backends/local/database_copy.h"
#include "backends/local/database_key.h"
#include "backends/local/local_clients_repository.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/local_vehicles_repository.h"
#include "backends/local/sql.h"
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
};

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
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("ZELBRIN_BENCH_WORKSPACE");
    const QString path = kept.isEmpty() ? folder.filePath(QStringLiteral("workspace.sqlite")) : kept;
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    const WorkspaceSize size;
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
    LocalClientsRepository clients(opener);
    LocalVehiclesRepository vehicles(opener);

    // The floor's connection is opened as every workspace connection is: key, then the
    // settings of an open (the schema is current already).
    Connection floor(path, SqlOpenMode::existingOnly);
    applyDatabaseKey(floor, benchKey);
    migrateWorkspaceDatabase(floor, floor.userVersion());

    const QSet<OrderStatus> allStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                        OrderStatus::archived};
    const QSet<OrderStatus> closedStatuses{OrderStatus::done, OrderStatus::archived};
    const qint64 lastPage = (size.orders - 1) / defaultPageSize;
    const QDateTime yearStart(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime yearEnd(QDate(2027, 1, 1), QTime(0, 0));
    const QDateTime monthStart(QDate(2026, 11, 1), QTime(0, 0));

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

    const std::vector<Case> cases{
        // The dashboard's groups (5 rows) and its paged list (6 rows).
        {"OrdersRepository.list done, page 0 of 5",
         [&] { (void)orders.list(0, {OrderStatus::done}, {.pageSize = 5}).result(); }},
        {"OrdersRepository.list waiting, page 0 of 5",
         [&] { (void)orders.list(0, {OrderStatus::waiting}, {.pageSize = 5}).result(); }},
        {"OrdersRepository.list in progress, page 0 of 6",
         [&] { (void)orders.list(0, {OrderStatus::inProgress}, {.pageSize = 6}).result(); }},
        {"OrdersRepository.list open orders, page 0 of 6",
         [&] { (void)orders.list(0, openStatuses, {.pageSize = 6}).result(); }},
        // The orders page at "Aktywne", and limited to one client.
        {"OrdersRepository.list active, page 0", [&] { (void)orders.list(0, openStatuses).result(); }},
        {"OrdersRepository.list one client, page 0",
         [&] { (void)orders.list(0, allStatuses, {.clientId = someClientId}).result(); }},
        {"OrdersRepository.list page 0, query \"nowak opel\"",
         [&] { (void)orders.list(0, allStatuses, {.query = QStringLiteral("nowak opel")}).result(); }},
        {"OrdersRepository.list page 0, no query", [&] { (void)orders.list(0, allStatuses).result(); }},
        {"OrdersRepository.list last page, no query", [&] { (void)orders.list(lastPage, allStatuses).result(); }},
        {"OrdersRepository.overview", [&] { (void)orders.overview(now).result(); }},
        {"OrdersRepository.earnings 2026 by week",
         [&] { (void)orders.earnings(yearStart, yearEnd, ReportGrouping::week, closedStatuses, 0).result(); },
         10},
        {"OrdersRepository.earnings 2026 by month",
         [&] { (void)orders.earnings(yearStart, yearEnd, ReportGrouping::month, closedStatuses, 0).result(); },
         10},
        // Order rows carry the client, vehicle and plate texts.
        {"OrdersRepository.earnings 2026 by order",
         [&] { (void)orders.earnings(yearStart, yearEnd, ReportGrouping::order, closedStatuses, 0).result(); },
         10},
        // What a drill-down into one month asks for.
        {"OrdersRepository.earnings November 2026 by week",
         [&] { (void)orders.earnings(monthStart, yearEnd.addMonths(-1), ReportGrouping::week, closedStatuses, 0).result(); }},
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

    Samples samples;
    std::vector<std::string> names;
    for (const Case& each : cases) {
        const std::vector<std::string> statements = statementsOf(*database, each.store);
        if (qEnvironmentVariableIsSet("ZELBRIN_BENCH_PLANS")) {
            printPlans(floor.handle(), each.name, statements);
        }
        names.push_back(each.name);
        // Store and floor alternate within one run, so a change in the machine's load
        // touches both alike; the reported time is the store's.
        benchmark::RegisterBenchmark(each.name.c_str(),
                                     [&samples, &floor, name = each.name, store = each.store,
                                      statements](benchmark::State& state) {
                                         for (auto _ : state) {
                                             const double storeTime = millisecondsOf(store);
                                             const double floorTime = millisecondsOf([&] {
                                                 benchmark::DoNotOptimize(runFloor(floor.handle(), statements));
                                             });
                                             state.SetIterationTime(storeTime / 1000.0);
                                             samples[name + " / store"].push_back(storeTime);
                                             samples[name + " / floor"].push_back(floorTime);
                                         }
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(each.iterations);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n| call | store, median ms | floor, median ms | store / floor |\n|---|---:|---:|---:|\n");
    for (const std::string& name : names) {
        const auto store = samples.find(name + " / store");
        const auto raw = samples.find(name + " / floor");
        if (store == samples.end() || raw == samples.end()) {
            continue;  // filtered out
        }
        const double storeMedian = median(store->second);
        const double floorMedian = median(raw->second);
        std::printf("| %s | %.1f | %.1f | %.2f |\n", name.c_str(), storeMedian, floorMedian, storeMedian / floorMedian);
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
    database->close().waitForFinished();
    return 0;
}
