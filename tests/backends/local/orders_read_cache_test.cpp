// The orders store's cached reads against its reads of the tables, on a generated workspace and
// after every kind of write: the same rows, order, totals, counts, figures and suggestions.

#include "backends/local/app_database.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/sql.h"
#include "core/async.h"
#include "database_test_support.h"
#include "support/fake_clock.h"
#include "support/time_zone_scope.h"
#include "support/wait.h"
#include "answer_text.h"
#include "workspace_generator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The sets overlap on purpose of use: done belongs to the open lists and to the closed ones, so
// one order can be counted under both.
const QSet<OrderStatus> allStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                    OrderStatus::archived};
const QSet<OrderStatus> openStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done};
const QSet<OrderStatus> closedStatuses{OrderStatus::done, OrderStatus::archived};

// Fixed, so the generated orders and the fake clock agree and the 2026 reports do not depend on
// the day the tests run.
const QDateTime generatedAt(QDate(2026, 12, 15), QTime(12, 0));

// One kind of list to compare; name only labels a failure.
struct ListCase {
    const char* name;
    QSet<OrderStatus> statuses;
    qint64 pageSize;
};

// Two stores over one generated workspace: one answering from its cache, one from the tables.
class OrdersReadCacheTest : public testing::Test {
protected:
    // The workspace is generated once and shared by the tests, including the one that writes to
    // it. That works because each check compares two stores over the same rows and expects no
    // fixed values, so the tests do not depend on what another has left behind.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        path = new QString(folder->filePath(QStringLiteral("workspace.sqlite")));
        (void)generateWorkspace(*path, testKey, WorkspaceSize{80, 80, 1500, 2}, generatedAt);
    }
    // Runs after the last fixture is gone, so no test's database is still in use when the folder
    // is removed.
    static void TearDownTestSuite()
    {
        delete path;
        delete folder;
    }

    // Waits for the result, so a statement passed here has finished before the next comparison
    // starts. It uses the same AppDatabase as both stores.
    template <class F>
    auto run(F body)
    {
        return awaitFuture(database->run(std::move(body)));
    }

    // Every list the screens ask for, for the query, on its first pages, its last and one beyond.
    void expectSameLists(const QString& query)
    {
        // Small page sizes give many page borders to get wrong. The empty status set is a case of
        // its own: both stores must agree on what a list of no statuses holds.
        const std::vector<ListCase> cases{
            {"all", allStatuses, 25},   {"open", openStatuses, 25},           {"open by 6", openStatuses, 6},
            {"done", {OrderStatus::done}, 5}, {"waiting", {OrderStatus::waiting}, 5},
            {"archived", {OrderStatus::archived}, 25}, {"none", {}, 25},
        };
        for (const ListCase& each : cases) {
            // The page count comes from the tables, the side taken as right, so a wrong total in
            // the cache cannot steer which pages are compared.
            const PagedResult<OrderSummary> first =
                awaitFuture(tables.list(0, each.statuses, {.pageSize = each.pageSize, .query = query}));
            // Pages count from zero: 50 orders at 25 a page give (50 - 1) / 25 = 1, while 51 give
            // 2. An empty list has page 0 as its last.
            const qint64 last = first.total == 0 ? 0 : (first.total - 1) / each.pageSize;
            // Short lists repeat pages, for example 0, 1, 0, 1 when everything fits on one, which
            // costs time but changes nothing.
            for (const qint64 page : {qint64{0}, qint64{1}, last, last + 1}) {
                const OrderListOptions options{.pageSize = each.pageSize, .query = query};
                SCOPED_TRACE(std::string(each.name) + " \"" + query.toStdString() + "\" page " + std::to_string(page));
                EXPECT_EQ(answerText(awaitFuture(cached.list(page, each.statuses, options))),
                          answerText(awaitFuture(tables.list(page, each.statuses, options))));
            }
        }
    }

    // The overview takes its time as an argument, so asking for 15 December 2026, 5 November 2026
    // and 15 December 2025 moves the figures across a month and a year without touching the clock.
    // A cache that kept figures for one date would fail on the next.
    void expectSameFigures()
    {
        for (const QDateTime& now : {generatedAt, generatedAt.addDays(-40), generatedAt.addYears(-1)}) {
            EXPECT_EQ(answerText(awaitFuture(cached.overview(now))), answerText(awaitFuture(tables.overview(now))));
        }
        // No text, a single letter, capitals, and two words with a space between them.
        for (const QString& query : {QString(), QStringLiteral("o"), QStringLiteral("WYMIANA"), QStringLiteral("x y")}) {
            EXPECT_EQ(awaitFuture(cached.suggestItemTitles(query)), awaitFuture(tables.suggestItemTitles(query)))
                << query.toStdString();
        }
    }

    // Asks the cached store first, then the tables. The trace names the period, the grouping by
    // its enum number and the page, but not the statuses.
    void expectSameReport(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
                          const QSet<OrderStatus>& statuses, qint64 page)
    {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString() + " to " + to.toString(Qt::ISODate).toStdString()
                     + " grouping " + std::to_string(static_cast<int>(grouping)) + " page " + std::to_string(page));
        EXPECT_EQ(answerText(awaitFuture(cached.earnings(from, to, grouping, statuses, page))),
                  answerText(awaitFuture(tables.earnings(from, to, grouping, statuses, page))));
    }

    // The year's report as the reports page asks for it, and its newest orders.
    void expectSameYear()
    {
        const QDateTime yearStart(QDate(2026, 1, 1), QTime(0, 0));
        for (const ReportGrouping grouping : {ReportGrouping::order, ReportGrouping::week}) {
            expectSameReport(yearStart, yearStart.addYears(1), grouping, allStatuses, 0);
        }
        expectSameReport(yearStart, yearStart.addYears(1), ReportGrouping::month, closedStatuses, 0);
    }

    // The full comparison to run after each write. The queries suit the writes of
    // CacheFollowsSavesAndEveryOtherWriter, which puts both nowak and zmieniony into the data, so
    // rows must enter and leave the search results and not only the plain lists.
    void expectSameAfterWrite()
    {
        for (const QString& query : {QString(), QStringLiteral("nowak"), QStringLiteral("zmieniony")}) {
            expectSameLists(query);
        }
        expectSameFigures();
        expectSameYear();
    }

    // Set by SetUpTestSuite before the first fixture is built, which the initializer of database
    // relies on when it reads the path.
    static QTemporaryDir* folder;
    static QString* path;
    // Each test opens the shared file again and gets new stores with it. Declared before the
    // stores, whose lambdas reach it through this, so it also outlives them.
    std::shared_ptr<AppDatabase> database = AppDatabase::file(*path, testKey);
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(generatedAt);
    // Both stores get the same database and clock and differ only in how they read, so a
    // difference between answers lies in the cache.
    LocalOrdersRepository cached{[this] { return readyFuture(database); }, clock};
    LocalOrdersRepository tables{[this] { return readyFuture(database); }, clock,
                                 LocalOrdersRepository::Reads::tablesOnly};
};

QTemporaryDir* OrdersReadCacheTest::folder = nullptr;
QString* OrdersReadCacheTest::path = nullptr;

TEST_F(OrdersReadCacheTest, ListsFiguresAndSuggestionsAnswerAsTheTables)
{
    // Covers no query, one letter, mixed case, several words, stray spaces, Polish and Cyrillic
    // letters, digits, and a text meant to match nothing.
    for (const QString& query : {QString(), QStringLiteral("n"), QStringLiteral("nowak"), QStringLiteral("NOWAK OPEL"),
                                 QStringLiteral("  opel   astra "), QStringLiteral("ł"), QStringLiteral("шевченко"),
                                 QStringLiteral("12"), QStringLiteral("zzz")}) {
        expectSameLists(query);
    }
    expectSameFigures();
}

TEST_F(OrdersReadCacheTest, ReportsAnswerAsTheTables)
{
    // In this order the kept dates grow to the left and to the right of the first year, then
    // start anew far from them, then come back.
    const auto at = [](int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 0)); };
    // After the whole of 2026 and a month inside it, one period starts in November 2025 and one
    // ends in March 2027, so each reaches past one side. January 2024 lies far off. 30 March and
    // 26 October 2025 are the days European clocks change, lasting 23 and 25 hours there. The last
    // period starts and ends at the same moment.
    const struct {
        QDateTime from;
        QDateTime to;
    } periods[] = {
        {at(2026, 1, 1), at(2027, 1, 1)},  {at(2026, 11, 1), at(2026, 12, 1)}, {at(2025, 11, 15), at(2026, 2, 1)},
        {at(2026, 12, 1), at(2027, 3, 1)}, {at(2024, 1, 1), at(2024, 2, 1)},   {at(2025, 3, 30), at(2025, 3, 31)},
        {at(2025, 10, 26), at(2025, 10, 27)}, {at(2026, 1, 1), at(2027, 1, 1)}, {at(2026, 5, 1), at(2026, 5, 1)},
    };
    for (const auto& period : periods) {
        for (const ReportGrouping grouping :
             {ReportGrouping::order, ReportGrouping::day, ReportGrouping::week, ReportGrouping::month}) {
            for (const QSet<OrderStatus>& statuses : {closedStatuses, allStatuses, QSet<OrderStatus>{}}) {
                // Page 3 reaches deep into a long report and past the end of a short one; both
                // must answer alike.
                for (const qint64 page : {qint64{0}, qint64{3}}) {
                    expectSameReport(period.from, period.to, grouping, statuses, page);
                }
            }
        }
    }
}

TEST_F(OrdersReadCacheTest, ReportsFollowTheLocalTimeZone)
{
    const QDateTime from(QDate(2026, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2027, 1, 1), QTime(0, 0));
    expectSameReport(from, to, ReportGrouping::day, allStatuses, 0);
    {
        // Days are local: an order made at 16:00 UTC falls on the next day in Tokyo, at 01:00. Day
        // groups kept from the first call would put it under the wrong date.
        const TimeZoneScope zone("Asia/Tokyo");
        expectSameReport(from, to, ReportGrouping::day, allStatuses, 0);
    }
    // Asked again with the first zone back, so that groups built for Tokyo are not reused either.
    expectSameReport(from, to, ReportGrouping::day, allStatuses, 0);
}

// Each step changes the data in another way and then compares everything. The cache has to be
// filled before the first write, or there would be nothing stale to detect, and each comparison
// fills it again for the next step.
TEST_F(OrdersReadCacheTest, CacheFollowsSavesAndEveryOtherWriter)
{
    expectSameAfterWrite();  // builds the cache

    // The store's own saves: a new order, then the same one changed, then deleted.
    Order order;
    order.id = QStringLiteral("cached-order");
    // 12 December 2026, inside the year that expectSameYear reports on.
    order.createdAt = generatedAt.addDays(-3);
    // Taking both ids from one existing order gives the new one a client and a vehicle that are
    // already in the tables and belong together.
    const auto someClient = run([](Connection& connection) {
        return connection.queryFirst(QStringLiteral("SELECT client_id, vehicle_id FROM orders LIMIT 1"));
    });
    // Stops here if there are no orders, since the row is dereferenced below.
    ASSERT_TRUE(someClient);
    order.client = Client{someClient->text(QStringLiteral("client_id")), QStringLiteral("Zmieniony Nowak"),
                          QStringLiteral("500")};
    order.vehicle = Vehicle{someClient->text(QStringLiteral("vehicle_id")), QStringLiteral("Opel"), QStringLiteral("Astra"),
                            QStringLiteral("WZ1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    // Basis points are hundredths of a percent, so this is 23 %.
    order.vatBasisPoints = 2300;
    // A title not used before, containing the letter o that expectSameFigures asks suggestions
    // for, so a suggestion list kept from before the save can show up as a difference.
    order.items = {OrderItem{QStringLiteral("cached-item-1"), QStringLiteral("Zupełnie nowa usługa"), 1000, 0, 0}};
    awaitFuture(cached.create(order, false, false));
    expectSameAfterWrite();

    // The update moves the order from the open lists to the archived one, renames its client and
    // swaps its only item for one with another id, so the old status, name and title must all go
    // from the cache.
    order.status = OrderStatus::archived;
    order.client.name = QStringLiteral("Inny");
    order.items = {OrderItem{QStringLiteral("cached-item-2"), QStringLiteral("Druga nowa usługa"), 0, 500, 0}};
    awaitFuture(cached.update(order, false, false));
    expectSameAfterWrite();

    awaitFuture(cached.remove(order.id));
    expectSameAfterWrite();

    // Statements of others on the same connection.
    run([](Connection& connection) {
        // Goes past the store, so none of its own saves can tell the cache. Up to 40 orders take
        // the search text that the third query asks for and become done, which at 5 a page spreads
        // the done list over several pages.
        connection.execute(QStringLiteral("UPDATE orders SET search_text = 'zmieniony', status = 'done' "
                                          "WHERE number IN (SELECT number FROM orders ORDER BY number LIMIT 40)"));
        // Changes only order_items: a cache that watched the orders table alone would keep the old
        // titles in its suggestions.
        connection.execute(QStringLiteral("UPDATE order_items SET title = 'Zmieniony tytuł' "
                                          "WHERE rowid IN (SELECT rowid FROM order_items LIMIT 30)"));
    });
    expectSameAfterWrite();

    // Another connection to the file.
    {
        // These writes do not pass through the shared AppDatabase, so the cache has to notice that
        // the file was changed by someone else. The connection closes at the end of the block,
        // before the comparison.
        const std::unique_ptr<Connection> other = openKeyed(*path);
        // Removing the seven newest orders shifts the rest across page borders and changes the
        // totals.
        other->execute(QStringLiteral("DELETE FROM orders WHERE number IN (SELECT number FROM orders "
                                      "ORDER BY created_at DESC LIMIT 7)"));
        other->execute(QStringLiteral("UPDATE orders SET created_at = created_at + 86400000 WHERE number = 100"));
    }
    expectSameAfterWrite();

    // A value the program never writes, in an order of the year that a report of closed orders
    // leaves out: the reports that read every status of the year must not stumble over it.
    const qint64 yearStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    run([yearStart](Connection& connection) {
        connection.execute(QStringLiteral("UPDATE orders SET status = 'waiting', discount_percent = 'x' WHERE number = "
                                          "(SELECT number FROM orders WHERE COALESCE(closed_at, created_at) >= ? "
                                          "ORDER BY number LIMIT 1)"),
                           {yearStart});
    });
    for (const ReportGrouping grouping : {ReportGrouping::order, ReportGrouping::week}) {
        expectSameReport(QDateTime::fromSecsSinceEpoch(yearStart), QDateTime::fromSecsSinceEpoch(yearStart).addYears(1),
                         grouping, closedStatuses, 0);
    }
}

}  // namespace
