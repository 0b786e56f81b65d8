/*
 * Drives the report screen's state and the list opened below a row against a store that leaves its
 * requests unanswered. A test starts the object, which sends call 0, then triggers events and
 * answers or fails the calls by index, in whatever order it wants to try. That makes late, failed
 * and superseded replies repeatable. Between steps the Qt event queue is emptied, since replies
 * arrive through it. The checks cover the query sent, the report kept on screen and the loading
 * and failed flags.
 */
#include "features/reports/domain/reports_notifier.h"

#include "core/data_revision.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/reports/pending_orders_store.h"
#include "support/fake_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Keeps the settings in memory and answers with futures that are already finished, so loading and
// saving need no disk.
class StoredSettings final : public WorkspaceSettingsRepository {
public:
    explicit StoredSettings(WorkspaceSettings settings) : settings_(settings) {}
    QFuture<WorkspaceSettings> load() override { return readyFuture(settings_); }
    QFuture<void> save(const WorkspaceSettings& settings) override
    {
        settings_ = settings;
        return readyFuture();
    }

private:
    WorkspaceSettings settings_;
};

// startOfDay() gives the first moment of the local day, which also holds in zones where a clock
// change skips midnight.
QDateTime midnight(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay();
}

const QSet<OrderStatus> closedStatuses{OrderStatus::done, OrderStatus::archived};
const QSet<OrderStatus> allStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                    OrderStatus::archived};

// The members are public because the event table below reaches them through a ReportsNotifierTest
// reference. From inside a derived test class, protected members could not be used that way.
class ReportsNotifierTest : public testing::Test {
public:
    // The clock and the bindings must be in place before the notifier is built, because it works
    // out its range from today and sends its first query at once. By default that is March 2026.
    void start(bool showStatuses = false, const QDateTime& now = QDateTime(QDate(2026, 3, 15), QTime(10, 0)))
    {
        clock->set(now);
        container->bind<OrdersRepository>(ordersRepositoryProvider, store);
        container->bind<Clock>(clockProvider, clock);
        container->bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
                                                    std::make_shared<StoredSettings>(WorkspaceSettings{showStatuses}));
        (void)container->get(showOrderStatusesProvider);
        settle();
        notifier = std::make_unique<ReportsNotifier>(*container);
    }
    // The second round takes up events that were posted while the first one ran.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // call is the index in the order of sending, starting at 0. The reply has been delivered when
    // this returns.
    void answer(std::size_t call, const EarningsReport& report)
    {
        store->answer(call, report);
        settle();
    }
    // Starts and shows the third page of a report of 100 rows.
    void showThirdPage()
    {
        // Uses calls 0 and 1, so the next request of the test is call 2. A hundred rows at 25 a
        // page make pages 0 to 3.
        start(true);
        answer(0, periodReport(100, 25));
        notifier->openPage(2);
        answer(1, periodReport(100, 25));
        ASSERT_EQ(notifier->shown()->page, 2);
    }

    // Gives a table case its own state. The notifier was built on the container and has to go
    // before it. The new store counts calls from 0 again; the clock can stay, as start() sets it.
    void fresh()
    {
        notifier.reset();
        container = std::make_unique<Container>();
        store = std::make_shared<PendingOrdersStore>();
    }

    std::shared_ptr<PendingOrdersStore> store = std::make_shared<PendingOrdersStore>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<Container> container = std::make_unique<Container>();
    // Declared last and so destroyed first, while the container it was built on still exists.
    std::unique_ptr<ReportsNotifier> notifier;
};

TEST_F(ReportsNotifierTest, RangeOfEachPeriodByLocalMidnights)
{
    struct Case {
        const char* name;
        QDate today;
        std::function<void(ReportsNotifier&)> choose;
        QDateTime start;
        QDateTime end;
        ReportDateRange dialogDays;
    };
    // The range ends at the midnight after its last day, while the dialog shows that last day
    // itself: March ends at 1 April in the query and on 31 March in the dialog. In January, last
    // month goes back to December of the year before. The single custom day is 29 March, which has
    // 23 hours where clocks change that night, so its end cannot be its start plus 24 hours.
    const Case cases[] = {
        {"this month", {2026, 3, 15}, [](ReportsNotifier&) {}, midnight(2026, 3, 1), midnight(2026, 4, 1),
         {{2026, 3, 1}, {2026, 3, 31}}},
        {"last month", {2026, 3, 15}, [](ReportsNotifier& n) { n.choosePreset(PeriodPreset::lastMonth); },
         midnight(2026, 2, 1), midnight(2026, 3, 1), {{2026, 2, 1}, {2026, 2, 28}}},
        {"this year", {2026, 3, 15}, [](ReportsNotifier& n) { n.choosePreset(PeriodPreset::thisYear); },
         midnight(2026, 1, 1), midnight(2027, 1, 1), {{2026, 1, 1}, {2026, 12, 31}}},
        {"last month in January", {2027, 1, 10},
         [](ReportsNotifier& n) { n.choosePreset(PeriodPreset::lastMonth); }, midnight(2026, 12, 1),
         midnight(2027, 1, 1), {{2026, 12, 1}, {2026, 12, 31}}},
        {"one custom day", {2026, 3, 15},
         [](ReportsNotifier& n) { n.applyCustomRange({{2026, 3, 29}, {2026, 3, 29}}); }, midnight(2026, 3, 29),
         midnight(2026, 3, 30), {{2026, 3, 29}, {2026, 3, 29}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        start(false, QDateTime(c.today, QTime(23, 30)));
        c.choose(*notifier);
        EXPECT_EQ(notifier->range(), std::make_pair(c.start, c.end));
        // Choosing a period sends its query at once. In the first case nothing is chosen, and this
        // is the query sent on construction.
        EXPECT_EQ(store->last().from, c.start);
        EXPECT_EQ(store->last().to, c.end);
        EXPECT_EQ(notifier->initialCustomRange(), c.dialogDays);
        notifier.reset();
    }
}

TEST_F(ReportsNotifierTest, DialogBoundsReachTheEndOfNextYear)
{
    // One minute before the new year the current year is still 2026, so the last day is the end of
    // 2027.
    start(false, QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    EXPECT_EQ(notifier->firstSelectableDay(), QDate(2000, 1, 1));
    EXPECT_EQ(notifier->lastSelectableDay(), QDate(2027, 12, 31));
}

TEST_F(ReportsNotifierTest, EachEventLoadsItsPageUnderANewRevision)
{
    struct Case {
        const char* name;
        std::function<void(ReportsNotifierTest&)> event;
        qint64 page;
    };
    // Starting from page 2, a change of filter returns to page 0, even when the same value is
    // chosen again, since the old page number may mean nothing in the new list. A data change and
    // a retry ask for the same list again and stay on page 2.
    const Case cases[] = {
        {"another period", [](ReportsNotifierTest& t) { t.notifier->choosePreset(PeriodPreset::thisYear); }, 0},
        {"the chosen period again", [](ReportsNotifierTest& t) { t.notifier->choosePreset(PeriodPreset::thisMonth); }, 0},
        {"a custom range", [](ReportsNotifierTest& t) { t.notifier->applyCustomRange({{2026, 1, 1}, {2026, 2, 1}}); }, 0},
        {"the chosen grouping again", [](ReportsNotifierTest& t) { t.notifier->chooseGrouping(ReportGrouping::week); }, 0},
        {"closed only", [](ReportsNotifierTest& t) { t.notifier->chooseClosedOnly(true); }, 0},
        {"a status", [](ReportsNotifierTest& t) { t.notifier->toggleStatus(OrderStatus::waiting, true); }, 0},
        {"statuses hidden",
         [](ReportsNotifierTest& t) {
             QFuture<void> saving = t.container->read(workspaceSettingsProvider).save(WorkspaceSettings{false});
             // The saved setting reaches the notifier through the event queue. The other events
             // send their query before they return and need no settling.
             settle();
         },
         0},
        {"a data change", [](ReportsNotifierTest& t) { t.container->read(dataRevisionProvider).bump(); }, 2},
        {"retry", [](ReportsNotifierTest& t) { t.notifier->retry(); }, 2},
        {"the pager", [](ReportsNotifierTest& t) { t.notifier->openPage(3); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        showThirdPage();
        const qint64 revision = notifier->revision();
        const std::size_t calls = store->calls.size();
        c.event(*this);
        ASSERT_EQ(store->calls.size(), calls + 1);
        EXPECT_EQ(store->last().page, c.page);
        // page() is the page asked for and changes at once; shown()->page follows when the reply
        // is in.
        EXPECT_EQ(notifier->page(), c.page);
        EXPECT_EQ(notifier->revision(), revision + 1);
        EXPECT_TRUE(notifier->loading());
        notifier.reset();
    }
}

TEST_F(ReportsNotifierTest, EmptyStatusSetSendsNothingAndSelectingAgainShowsTheSpinnerThenRows)
{
    start(true);
    answer(0, periodReport(3, 3));
    // Done and archived are selected from the start, so this leaves archived, and the next toggle
    // leaves nothing. An empty set matches no order, so no query goes out and the shown report is
    // dropped.
    notifier->toggleStatus(OrderStatus::done, false);
    answer(1, periodReport(2, 2));
    notifier->toggleStatus(OrderStatus::archived, false);
    EXPECT_EQ(store->calls.size(), 2u);
    EXPECT_TRUE(notifier->statuses().isEmpty());
    EXPECT_FALSE(notifier->shown());
    EXPECT_FALSE(notifier->loading());
    EXPECT_FALSE(notifier->failed());

    notifier->toggleStatus(OrderStatus::inProgress, true);
    ASSERT_EQ(store->calls.size(), 3u);
    EXPECT_EQ(store->last().statuses, QSet<OrderStatus>{OrderStatus::inProgress});
    EXPECT_FALSE(notifier->shown());  // the spinner, not an old report
    EXPECT_TRUE(notifier->loading());
    answer(2, periodReport(4, 4));
    ASSERT_TRUE(notifier->shown());
    EXPECT_EQ(notifier->shown()->report.rows.total, 4);
}

// While statuses are hidden, the single choices have no effect on the query: it asks for the four
// statuses, or for done and archived when closed only is on. The choices are still remembered.
TEST_F(ReportsNotifierTest, HiddenStatusesAskForClosedOrAllOrders)
{
    start(false);
    EXPECT_EQ(store->last().statuses, allStatuses);
    notifier->toggleStatus(OrderStatus::done, false);  // kept for when statuses are shown again
    EXPECT_EQ(store->last().statuses, allStatuses);
    notifier->chooseClosedOnly(true);
    EXPECT_EQ(store->last().statuses, closedStatuses);

    QFuture<void> saving = container->read(workspaceSettingsProvider).save(WorkspaceSettings{true});
    settle();
    // The starting choice of done and archived, less done, which was switched off while hidden.
    EXPECT_EQ(store->last().statuses, QSet<OrderStatus>{OrderStatus::archived});
    EXPECT_EQ(store->last().page, 0);
}

TEST_F(ReportsNotifierTest, SupersededReplyIsDropped)
{
    start();
    // Sends call 1 while call 0 is still open, which makes call 0 outdated.
    notifier->chooseGrouping(ReportGrouping::month);
    answer(1, periodReport(7, 7));
    // The older reply comes last, when nothing is loading any more. It must not replace the newer
    // report of 7 rows.
    answer(0, periodReport(99, 25));
    ASSERT_TRUE(notifier->shown());
    EXPECT_EQ(notifier->shown()->report.rows.total, 7);
    EXPECT_EQ(notifier->shown()->query.grouping, ReportGrouping::month);
    EXPECT_FALSE(notifier->loading());
}

TEST_F(ReportsNotifierTest, PagePastTheEndLoadsTheLastPageUnderTheSameRequest)
{
    showThirdPage();
    container->read(dataRevisionProvider).bump();  // rows were deleted elsewhere
    // Page 2 has no rows left. With 50 rows at 25 a page the last page is 1, so the notifier sends
    // call 3 for it by itself and keeps loading in between.
    answer(2, periodReport(50, 0));
    ASSERT_EQ(store->calls.size(), 4u);
    EXPECT_EQ(store->last().page, 1);
    EXPECT_TRUE(notifier->loading());
    answer(3, periodReport(50, 25));
    EXPECT_EQ(notifier->shown()->page, 1);
    EXPECT_EQ(notifier->page(), 1);
    EXPECT_EQ(notifier->shown()->report.rows.items.size(), 25);

    // A newer load started while the last page was asked for wins.
    notifier->openPage(5);
    // Page 5 was call 4, and its empty reply sends call 5 for page 1. The new grouping then sends
    // call 6, so the reply to call 5 is outdated when it arrives.
    answer(4, periodReport(50, 0));
    ASSERT_EQ(store->last().page, 1);
    notifier->chooseGrouping(ReportGrouping::day);
    answer(6, periodReport(8, 8));
    answer(5, periodReport(50, 25));
    EXPECT_EQ(notifier->shown()->report.rows.total, 8);
    EXPECT_EQ(notifier->shown()->page, 0);
}

// An expected failure and an unforeseen exception end alike: loading stops, the failed flag is set
// and the 30 rows stay on screen.
TEST_F(ReportsNotifierTest, FailureKeepsTheOldReportAndRetryShowsItUnderTheBar)
{
    struct Case {
        const char* name;
        std::function<void(PendingOrdersStore&)> fail;
    };
    const Case cases[] = {
        {"storage failure", [](PendingOrdersStore& s) { s.fail(1, StorageFailure("disk")); }},
        {"unexpected error", [](PendingOrdersStore& s) { s.fail(1, std::runtime_error("bug")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        start();
        answer(0, periodReport(30, 25));
        // Sends call 1, the one that the case lets fail.
        container->read(dataRevisionProvider).bump();
        c.fail(*store);
        settle();
        EXPECT_TRUE(notifier->failed());
        EXPECT_FALSE(notifier->loading());
        ASSERT_TRUE(notifier->shown());
        EXPECT_EQ(notifier->shown()->report.rows.total, 30);

        notifier->retry();
        // Retrying clears the failure at once, before there is a reply, and leaves the old report
        // in place.
        EXPECT_FALSE(notifier->failed());
        EXPECT_TRUE(notifier->loading());
        EXPECT_TRUE(notifier->shown());
        notifier.reset();
    }
}

TEST_F(ReportsNotifierTest, ReloadKeepsTheShownReportsQueryUnderTheCurrentRevision)
{
    start();
    answer(0, periodReport(5, 5));
    const qint64 first = notifier->revision();
    // Sends call 1, and the next line call 2, each raising the revision by one. Neither is
    // answered, so the shown query keeps the week grouping and the range of March, but carries the
    // current revision.
    notifier->chooseGrouping(ReportGrouping::month);
    notifier->choosePreset(PeriodPreset::thisYear);
    ASSERT_TRUE(notifier->shownQuery());
    EXPECT_EQ(notifier->shownQuery()->grouping, ReportGrouping::week);
    EXPECT_EQ(notifier->shownQuery()->start, midnight(2026, 3, 1));
    EXPECT_EQ(notifier->shownQuery()->end, midnight(2026, 4, 1));
    EXPECT_EQ(notifier->shownQuery()->revision, first + 2);  // open rows close at once

    store->fail(2, StorageFailure("disk"));
    settle();
    notifier->retry();
    EXPECT_EQ(notifier->shownQuery()->grouping, ReportGrouping::week);
    // The retry was call 3. Its reply brings in the month grouping and the year chosen earlier, so
    // the shown query changes together with the rows.
    answer(3, periodReport(12, 12));
    EXPECT_EQ(notifier->shownQuery()->grouping, ReportGrouping::month);
    EXPECT_EQ(notifier->shownQuery()->end, midnight(2027, 1, 1));
}

// While inactive, two data changes send nothing and are made up for by one load of the same page.
// Hiding and showing again without a change sends no query.
TEST_F(ReportsNotifierTest, DataChangeWhileHiddenReloadsWhenShownAgain)
{
    showThirdPage();
    notifier->setActive(false);
    container->read(dataRevisionProvider).bump();
    container->read(dataRevisionProvider).bump();
    EXPECT_EQ(store->calls.size(), 2u);
    notifier->setActive(true);
    ASSERT_EQ(store->calls.size(), 3u);
    EXPECT_EQ(store->last().page, 2);
    notifier->setActive(false);
    notifier->setActive(true);
    EXPECT_EQ(store->calls.size(), 3u);
}

// The store still holds the open request after the notifier is destroyed. Answering it must not
// reach the dead object; a reply that did would break the run here, as there is no value left to
// check.
TEST_F(ReportsNotifierTest, ReplyAfterTheNotifierIsGoneIsDropped)
{
    start();
    notifier.reset();
    answer(0, periodReport(5, 5));
    SUCCEED();
}

TEST(DrillDownQuery, CutsThePeriodToTheListAndStepsToTheChildGrouping)
{
    const QSet<OrderStatus> statuses{OrderStatus::done};
    const RowsQuery january{midnight(2027, 1, 1), midnight(2027, 2, 1), ReportGrouping::week, statuses, 4};
    EarningsRow week;
    week.date = midnight(2026, 12, 28);
    // The week of 28 December begins before the list does, so it is cut to 1 to 4 January.
    // Statuses and revision pass on unchanged, and the grouping goes from week to day.
    EXPECT_EQ(drillDownQuery(january, week),
              (RowsQuery{midnight(2027, 1, 1), midnight(2027, 1, 4), ReportGrouping::day, statuses, 4}));

    const RowsQuery year{midnight(2026, 1, 1), midnight(2027, 1, 1), ReportGrouping::month, statuses, 1};
    EarningsRow march;
    march.date = midnight(2026, 3, 1);
    EXPECT_EQ(drillDownQuery(year, march),
              (RowsQuery{midnight(2026, 3, 1), midnight(2026, 4, 1), ReportGrouping::week, statuses, 1}));

    EarningsRow day;
    day.date = midnight(2026, 3, 29);
    const RowsQuery days{midnight(2026, 3, 23), midnight(2026, 3, 30), ReportGrouping::day, statuses, 1};
    // The day ends at the next local midnight, even when a clock change makes it shorter than 24
    // hours.
    EXPECT_EQ(drillDownQuery(days, day)->end, midnight(2026, 3, 30));

    // Two separate reasons to give no query: the row is itself an order, or the list is already
    // grouped by order and has no finer grouping.
    EarningsRow order;
    order.order = EarningsOrder{};
    EXPECT_FALSE(drillDownQuery(days, order));
    const RowsQuery orders{midnight(2026, 3, 1), midnight(2026, 4, 1), ReportGrouping::order, statuses, 1};
    EXPECT_FALSE(drillDownQuery(orders, day));
}

// Needs neither container nor clock, since the drill-down gets its store and its query directly.
class EarningsDrillDownTest : public testing::Test {
protected:
    void answer(std::size_t call, const EarningsReport& report)
    {
        store->answer(call, report);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<PendingOrdersStore> store = std::make_shared<PendingOrdersStore>();
    const RowsQuery query{midnight(2026, 3, 1), midnight(2026, 4, 1), ReportGrouping::day, closedStatuses, 3};
};

// Construction sends call 0 for page 0. Pages 1 and 2 are then asked for in a row, so the reply
// for page 1 is outdated. With 60 rows at 25 a page, page 2 holds the last 10.
TEST_F(EarningsDrillDownTest, LoadsItsQueryAndDropsSupersededPages)
{
    EarningsDrillDown drillDown(store, query);
    ASSERT_EQ(store->calls.size(), 1u);
    EXPECT_EQ(store->last().grouping, ReportGrouping::day);
    EXPECT_EQ(store->last().from, query.start);
    EXPECT_EQ(store->last().statuses, closedStatuses);
    answer(0, periodReport(60, 25));
    drillDown.openPage(1);
    drillDown.openPage(2);
    EXPECT_EQ(drillDown.shownPage(), 0);  // the rows on screen stay those of page 0
    answer(2, periodReport(60, 10, QDate(2026, 3, 6)));
    answer(1, periodReport(60, 25, QDate(2026, 3, 16)));
    EXPECT_EQ(drillDown.shownPage(), 2);
    EXPECT_EQ(drillDown.report()->rows.items.size(), 10);
    EXPECT_FALSE(drillDown.loading());
}

// The failed page is remembered, so retry() asks for page 1 again and not for page 0, whose 25
// rows stay on screen meanwhile. Page 1 holds the other 5 of the 30 rows.
TEST_F(EarningsDrillDownTest, FailureKeepsItsRowsUntilRetryAnswers)
{
    EarningsDrillDown drillDown(store, query);
    answer(0, periodReport(30, 25));
    drillDown.openPage(1);
    store->fail(1, StorageFailure("disk"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(drillDown.failed());
    EXPECT_EQ(drillDown.report()->rows.items.size(), 25);
    drillDown.retry();
    EXPECT_FALSE(drillDown.failed());
    EXPECT_EQ(store->last().page, 1);
    answer(2, periodReport(30, 5));
    EXPECT_EQ(drillDown.shownPage(), 1);
}

}  // namespace
