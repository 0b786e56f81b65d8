/*
 * Checks the dashboard's state without any widgets, by holding back each repository answer and
 * releasing it at a chosen moment. Calls to `DashboardNotifier` make it read from `HeldOrders`,
 * which records the requests in call order; a test then answers or fails a request by its index
 * and looks at `state()`. A load reads the overview first, and the list reads follow once it is
 * answered or has failed. The grouped sheet takes three list reads, a filter or hidden statuses
 * take one, so the indexes in a test depend on the reads before them. The last two tests cover the
 * month's percentage and the week's calendar days.
 */
#include "features/dashboard/domain/dashboard_notifier.h"

#include "core/app_failure.h"
#include "features/orders/domain/orders_repository.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Page = PagedResult<OrderSummary>;

// Every overview and list call waits until the test answers it, in any order.
class HeldOrders final : public OrdersRepository {
public:
    // One list request with the promise that will answer it. Keeping the promise here keeps the
    // request pending, because a QPromise destroyed before it finishes cancels its future.
    struct ListCall {
        qint64 page = 0;
        QSet<OrderStatus> statuses;
        OrderListOptions options;
        std::shared_ptr<QPromise<Page>> promise;
    };
    // Keeps the moment the notifier asked with, so a test can compare it with the fake clock.
    struct OverviewCall {
        QDateTime now;
        std::shared_ptr<QPromise<OrdersOverview>> promise;
    };

    QFuture<Page> list(qint64 page, const QSet<OrderStatus>& statuses, const OrderListOptions& options) override
    {
        // A QPromise cannot be copied, so a shared pointer lets this function take the future from
        // the same promise that the record holds.
        auto promise = std::make_shared<QPromise<Page>>();
        promise->start();
        // The position in the vector is the handle the tests answer by. Answered requests stay in
        // it, so an index keeps its meaning for the whole test.
        lists.push_back({page, statuses, options, promise});
        return promise->future();
    }
    QFuture<OrdersOverview> overview(const QDateTime& now) override
    {
        auto promise = std::make_shared<QPromise<OrdersOverview>>();
        promise->start();
        overviews.push_back({now, promise});
        return promise->future();
    }
    // The requests the dashboard is not expected to make throw at once, so an unexpected one shows
    // itself instead of leaving a future that nobody answers.
    QFuture<Order> get(const QString&) override { throw std::logic_error("not used"); }
    QFuture<void> create(const Order&, bool, bool) override { throw std::logic_error("not used"); }
    QFuture<void> update(const Order&, bool, bool) override { throw std::logic_error("not used"); }
    QFuture<void> remove(const QString&) override { throw std::logic_error("not used"); }
    QFuture<QStringList> suggestItemTitles(const QString&) override { throw std::logic_error("not used"); }
    QFuture<EarningsReport> earnings(const QDateTime&, const QDateTime&, ReportGrouping, const QSet<OrderStatus>&,
        qint64) override
    {
        throw std::logic_error("not used");
    }

    // The result goes in before `finish()`, as a finished future takes no more results. `at()`
    // throws if the request was not made, and after `settle()` the caller can check the new state
    // straight away.
    void answerList(std::size_t index, Page page)
    {
        lists.at(index).promise->addResult(std::move(page));
        lists.at(index).promise->finish();
        settle();
    }
    // A template because `make_exception_ptr` stores a copy of the declared type: taking a base
    // class here would slice a `StorageFailure`, and the notifier would meet another type than the
    // test meant.
    template <class E>
    void failList(std::size_t index, E error)
    {
        lists.at(index).promise->setException(std::make_exception_ptr(std::move(error)));
        lists.at(index).promise->finish();
        settle();
    }
    // Once this returns, the list reads that the notifier starts in response are already in
    // `lists`.
    void answerOverview(std::size_t index, OrdersOverview overview)
    {
        overviews.at(index).promise->addResult(std::move(overview));
        overviews.at(index).promise->finish();
        settle();
    }
    template <class E>
    void failOverview(std::size_t index, E error)
    {
        overviews.at(index).promise->setException(std::make_exception_ptr(std::move(error)));
        overviews.at(index).promise->finish();
        settle();
    }

    std::vector<ListCall> lists;
    std::vector<OverviewCall> overviews;

private:
    // Lets the watchers deliver their answers.
    static void settle()
    {
        // Handling one answer can queue further events, hence several rounds. `processEvents()`
        // returns when nothing is pending, so spare rounds do not block.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
};

// Rows and total are independent, so a test can build a partial page (5 of 7) or one that has just
// been emptied (0 of 12). Ids are the prefix and a count from 0, such as "d0", which lets a test
// tell whose answer is shown.
Page pageOf(qint64 rows, qint64 total, OrderStatus status = OrderStatus::waiting, const QString& prefix = "o")
{
    Page page;
    page.total = total;
    for (qint64 i = 0; i < rows; ++i) {
        OrderSummary summary;
        summary.id = prefix + QString::number(i);
        summary.number = i + 1;
        summary.status = status;
        page.items << summary;
    }
    return page;
}

// `hasOrders` follows from the three counts, so all zeros describe a workspace without open
// orders. The week gets one zero for each of its seven days.
OrdersOverview overviewWith(qint64 waiting, qint64 inProgress, qint64 done)
{
    OrdersOverview overview;
    overview.hasOrders = waiting + inProgress + done > 0;
    overview.waitingCount = waiting;
    overview.inProgressCount = inProgress;
    overview.doneCount = done;
    overview.lastSevenDays = {0, 0, 0, 0, 0, 0, 0};
    return overview;
}

// What a single list asks for when no status is selected; archived orders are not part of it.
const QSet<OrderStatus> openStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done};

class DashboardNotifierTest : public testing::Test {
protected:
    // The last argument says whether statuses are shown. With true and no filter the notifier
    // starts grouped.
    DashboardNotifierTest()
        : orders(std::make_shared<HeldOrders>()), clock(std::make_shared<FakeClock>()),
          notifier(orders, clock, true)
    {
    }

    // Answers the overview and the three group reads that follow it.
    void loadGroups(qint64 doneTotal = 7)
    {
        notifier.load();
        orders->answerOverview(orders->overviews.size() - 1, overviewWith(2, 1, doneTotal));
        // Counting from the end finds the newest reads whatever came before. On a new fixture this
        // leaves one overview and three lists behind, so the next list request in a test has index
        // 3.
        const std::size_t first = orders->lists.size() - 3;
        // The notifier asks for done, in progress and waiting in this order. With the default
        // total of 7 the done group gets min(7, 5) = 5 rows, as a real page of five would.
        orders->answerList(first, pageOf(std::min<qint64>(doneTotal, 5), doneTotal, OrderStatus::done, "d"));
        orders->answerList(first + 1, pageOf(1, 1, OrderStatus::inProgress, "p"));
        orders->answerList(first + 2, pageOf(2, 2, OrderStatus::waiting, "w"));
    }

    // Members are built in the order of declaration, and the notifier's initializer uses the
    // repository and the clock, so both stand before it.
    std::shared_ptr<HeldOrders> orders;
    std::shared_ptr<FakeClock> clock;
    DashboardNotifier notifier;
};

TEST_F(DashboardNotifierTest, GroupedAsksForTheThreeOpenStatusesOnePageOfFive)
{
    const QDateTime now(QDate(2026, 5, 4), QTime(9, 15));
    clock->set(now);
    notifier.load();
    ASSERT_EQ(orders->overviews.size(), 1u);
    EXPECT_EQ(orders->overviews[0].now, now);
    EXPECT_TRUE(orders->lists.empty()) << "the sheet waits for the overview";

    orders->answerOverview(0, overviewWith(2, 1, 7));
    ASSERT_EQ(orders->lists.size(), 3u);
    const std::vector<OrderStatus> expected{OrderStatus::done, OrderStatus::inProgress, OrderStatus::waiting};
    // Each group is a request of its own for exactly one status, and the position decides which: 0
    // is done, 1 in progress, 2 waiting.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(orders->lists[i].page, 0);
        EXPECT_EQ(orders->lists[i].statuses, QSet<OrderStatus>{expected[i]});
        EXPECT_EQ(orders->lists[i].options.pageSize, 5);
    }

    // Answers come back in any order; the groups appear once all three are in.
    orders->answerList(2, pageOf(2, 2, OrderStatus::waiting));
    orders->answerList(0, pageOf(5, 7, OrderStatus::done));
    // Requests 2 and 0 are answered and 1 is not: the notifier publishes no partial set of groups.
    EXPECT_FALSE(notifier.state().groups);
    orders->answerList(1, pageOf(1, 1, OrderStatus::inProgress));
    ASSERT_TRUE(notifier.state().groups);
    EXPECT_EQ(notifier.state().groups->value(OrderStatus::done).total, 7);
    EXPECT_EQ(notifier.state().groups->value(OrderStatus::waiting).items.size(), 2);
    EXPECT_TRUE(notifier.isGrouped());
}

TEST_F(DashboardNotifierTest, FilteredAsksForTheSetOrTheOpenStatusesPagesOfSix)
{
    loadGroups();
    notifier.toggleStatusFilter(OrderStatus::done);
    EXPECT_FALSE(notifier.isGrouped());
    ASSERT_EQ(orders->lists.size(), 4u);
    // Index 3 is the first request after the three group reads. The toggle sends it at once,
    // without reading the overview again.
    EXPECT_EQ(orders->lists[3].statuses, QSet<OrderStatus>{OrderStatus::done});
    EXPECT_EQ(orders->lists[3].page, 0);
    EXPECT_EQ(orders->lists[3].options.pageSize, 6);
    EXPECT_FALSE(orders->lists[3].options.clientId);
    EXPECT_TRUE(orders->lists[3].options.query.isEmpty());

    auto hiddenOrders = std::make_shared<HeldOrders>();
    // A second notifier with its own repository, so its requests count from 0. With statuses
    // hidden and no filter, one read covers all the open statuses together.
    DashboardNotifier hidden(hiddenOrders, clock, false);
    hidden.load();
    hiddenOrders->answerOverview(0, overviewWith(1, 1, 1));
    ASSERT_EQ(hiddenOrders->lists.size(), 1u);
    EXPECT_EQ(hiddenOrders->lists[0].statuses, openStatuses);
    EXPECT_EQ(hiddenOrders->lists[0].options.pageSize, 6);
}

TEST_F(DashboardNotifierTest, ToggleUntoggleAndShowAll)
{
    loadGroups();
    ASSERT_TRUE(notifier.state().groups);

    // A group's "show all" and the metric tab both toggle its status.
    notifier.toggleStatusFilter(OrderStatus::done);
    EXPECT_EQ(notifier.state().filter, OrderStatus::done);
    EXPECT_FALSE(notifier.state().page) << "the old page result is dropped";
    orders->answerList(3, pageOf(6, 7, OrderStatus::done));
    ASSERT_TRUE(notifier.state().page);
    // Seven done orders at six a page make two pages: six rows on page 0 and one on page 1. Paging
    // keeps the old rows, unlike a change of filter, which drops them because they belong to
    // another status.
    notifier.openPage(1);
    EXPECT_EQ(orders->lists[4].page, 1);
    EXPECT_TRUE(notifier.state().page) << "the rows stay until the next page arrives";
    orders->answerList(4, pageOf(1, 7, OrderStatus::done));
    EXPECT_EQ(notifier.state().page->items.size(), 1);

    // Another status replaces the filter and starts at page 0.
    notifier.toggleStatusFilter(OrderStatus::waiting);
    EXPECT_EQ(notifier.state().filter, OrderStatus::waiting);
    EXPECT_EQ(orders->lists[5].page, 0);
    EXPECT_EQ(orders->lists[5].statuses, QSet<OrderStatus>{OrderStatus::waiting});
    orders->answerList(5, pageOf(2, 2));

    // The selected one again returns to the groups, which stayed.
    notifier.toggleStatusFilter(OrderStatus::waiting);
    EXPECT_FALSE(notifier.state().filter);
    EXPECT_TRUE(notifier.isGrouped());
    EXPECT_TRUE(notifier.state().groups);
    // Six requests so far (three groups, done pages 0 and 1, waiting) and three new group reads
    // make nine. The old groups stay visible while these run.
    ASSERT_EQ(orders->lists.size(), 9u);
    EXPECT_EQ(orders->lists[6].options.pageSize, 5);
}

TEST_F(DashboardNotifierTest, AnEmptiedPageStepsBackOne)
{
    loadGroups();
    notifier.toggleStatusFilter(OrderStatus::done);
    // Thirteen orders at six a page fill pages 0 and 1 and leave a single row on page 2.
    orders->answerList(3, pageOf(6, 13, OrderStatus::done));
    notifier.openPage(2);
    orders->answerList(4, pageOf(1, 13, OrderStatus::done));

    // The last row of page 2 was deleted elsewhere.
    notifier.dataChanged();
    // The reload reads the overview again and then the page that was open, number 2, not page 0.
    orders->answerOverview(1, overviewWith(2, 1, 12));
    ASSERT_EQ(orders->lists.size(), 6u);
    EXPECT_EQ(orders->lists[5].page, 2);
    // No rows but a total of 12 means the page no longer exists. The notifier asks for page 1 by
    // itself, and `pageNumber` already says 1 before that answer arrives.
    orders->answerList(5, pageOf(0, 12, OrderStatus::done));
    ASSERT_EQ(orders->lists.size(), 7u);
    EXPECT_EQ(orders->lists[6].page, 1);
    EXPECT_EQ(notifier.state().pageNumber, 1);
    orders->answerList(6, pageOf(6, 12, OrderStatus::done));
    EXPECT_EQ(notifier.state().page->items.size(), 6);

    // Page 0 is shown even when it is empty.
    notifier.openPage(0);
    orders->answerList(7, pageOf(0, 0));
    // Still eight requests: there is no page before 0, so the empty answer is accepted and
    // stepping back ends here.
    EXPECT_EQ(orders->lists.size(), 8u);
    EXPECT_TRUE(notifier.state().page);
}

TEST_F(DashboardNotifierTest, AnAnswerOvertakenByAToggleIsDropped)
{
    loadGroups();
    notifier.toggleStatusFilter(OrderStatus::done);
    notifier.toggleStatusFilter(OrderStatus::inProgress);
    // Released in reverse order: the newer first, then the overtaken one.
    orders->answerList(4, pageOf(1, 1, OrderStatus::inProgress, "new"));
    orders->answerList(3, pageOf(6, 7, OrderStatus::done, "old"));
    ASSERT_TRUE(notifier.state().page);
    EXPECT_EQ(notifier.state().page->items.at(0).id, "new0");

    // The same for a grouped load overtaken by a toggle, and for a failure that comes late.
    notifier.toggleStatusFilter(OrderStatus::inProgress);
    // The first toggle goes back to the groups with requests 5 to 7, and this one overtakes them
    // with request 8. Failing the three afterwards must not raise the failure flag over a list
    // that loaded well.
    notifier.toggleStatusFilter(OrderStatus::waiting);
    orders->answerList(8, pageOf(2, 2, OrderStatus::waiting, "w"));
    for (std::size_t i = 5; i < 8; ++i) {
        orders->failList(i, StorageFailure("late"));
    }
    EXPECT_FALSE(notifier.state().listFailed);
    EXPECT_EQ(notifier.state().page->items.at(0).id, "w0");
}

TEST_F(DashboardNotifierTest, OverviewFailureKeepsTheStoredOneAndStillLoadsTheSheet)
{
    loadGroups();
    notifier.dataChanged();
    orders->failOverview(1, StorageFailure("disk"));
    EXPECT_TRUE(notifier.state().overviewFailed);
    ASSERT_TRUE(notifier.state().overview);
    // 7 comes from `loadGroups()`: a failed refresh leaves the last good numbers in place and only
    // raises the flag beside them.
    EXPECT_EQ(notifier.state().overview->doneCount, 7);
    EXPECT_EQ(orders->lists.size(), 6u) << "the sheet loads after a failed overview too";

    notifier.retryOverview();
    // The overview's flag drops as soon as the retry starts. The list's flag behaves differently
    // and waits for a success.
    EXPECT_FALSE(notifier.state().overviewFailed);
    orders->answerOverview(2, overviewWith(0, 0, 1));
    EXPECT_FALSE(notifier.state().overviewFailed);
    EXPECT_EQ(notifier.state().overview->doneCount, 1);
}

TEST_F(DashboardNotifierTest, ErrorsOutsideTheFailureFamilyEndInTheFailureStates)
{
    notifier.load();
    // A `runtime_error` is not one of the app's own failures. It must still end in a failure
    // state, as otherwise the dashboard would keep waiting for an answer. Nothing was loaded
    // before, so there is no overview to keep.
    orders->failOverview(0, std::runtime_error("bug"));
    EXPECT_TRUE(notifier.state().overviewFailed);
    EXPECT_FALSE(notifier.state().overview);
    orders->answerList(0, pageOf(0, 0));
    // One failure between two good but empty answers is enough to fail the whole sheet.
    orders->failList(1, std::runtime_error("bug"));
    orders->answerList(2, pageOf(0, 0));
    EXPECT_TRUE(notifier.state().listFailed);
}

TEST_F(DashboardNotifierTest, ListFailureKeepsTheMetricsAndARetryClearsItOnlyOnSuccess)
{
    loadGroups();
    notifier.toggleStatusFilter(OrderStatus::done);
    orders->failList(3, StorageFailure("busy"));
    EXPECT_TRUE(notifier.state().listFailed);
    EXPECT_FALSE(notifier.state().overviewFailed);
    EXPECT_TRUE(notifier.state().overview);

    notifier.loadList();
    EXPECT_TRUE(notifier.state().listFailed) << "the banner stays while the retry runs";
    orders->failList(4, StorageFailure("busy"));
    EXPECT_TRUE(notifier.state().listFailed);
    notifier.loadList();
    orders->answerList(5, pageOf(6, 7, OrderStatus::done));
    EXPECT_FALSE(notifier.state().listFailed);

    // In the grouped sheet any of the three failing fails the sheet.
    notifier.toggleStatusFilter(OrderStatus::done);
    orders->answerList(6, pageOf(5, 7, OrderStatus::done));
    orders->failList(7, StorageFailure("busy"));
    orders->answerList(8, pageOf(2, 2));
    EXPECT_TRUE(notifier.state().listFailed);
}

TEST_F(DashboardNotifierTest, StatusesSwitchedOffUnderAFilterListTheOpenOrders)
{
    loadGroups();
    notifier.toggleStatusFilter(OrderStatus::done);
    orders->answerList(3, pageOf(6, 7, OrderStatus::done));
    // Request 4, for page 1 of the done orders, is deliberately left unanswered when the statuses
    // are switched off.
    notifier.openPage(1);

    notifier.setShowStatuses(false);
    // A filter makes no sense without statuses, so the switch clears it together with the groups,
    // the page and the page number, and asks for the open orders from page 0 as request 5.
    EXPECT_FALSE(notifier.state().filter);
    EXPECT_FALSE(notifier.state().groups);
    EXPECT_FALSE(notifier.state().page);
    EXPECT_EQ(notifier.state().pageNumber, 0);
    EXPECT_FALSE(notifier.isGrouped());
    ASSERT_EQ(orders->lists.size(), 6u);
    EXPECT_EQ(orders->lists[5].statuses, openStatuses);
    EXPECT_EQ(orders->lists[5].page, 0);
    // The page 1 answer that was still on its way is dropped.
    orders->answerList(5, pageOf(6, 10));
    orders->answerList(4, pageOf(1, 7, OrderStatus::done, "stale"));
    // The total tells the two apart: 10 is from the current request, 7 would be from the stale
    // one.
    EXPECT_EQ(notifier.state().page->total, 10);

    notifier.setShowStatuses(true);
    EXPECT_TRUE(notifier.isGrouped());
    EXPECT_EQ(orders->lists.size(), 9u);
}

TEST_F(DashboardNotifierTest, AHiddenDashboardReloadsWhenShownAgain)
{
    loadGroups();
    notifier.setShown(false);
    notifier.dataChanged();
    notifier.dataChanged();
    // Changes made while hidden are only remembered. Two of them lead to a single reload when the
    // dashboard is shown again.
    EXPECT_EQ(orders->overviews.size(), 1u);
    notifier.setShown(true);
    EXPECT_EQ(orders->overviews.size(), 2u);
    notifier.setShown(false);
    notifier.setShown(true);
    EXPECT_EQ(orders->overviews.size(), 2u) << "nothing changed meanwhile";
    // The second overview has not been answered yet, and a change while shown still starts a third
    // at once.
    notifier.dataChanged();
    EXPECT_EQ(orders->overviews.size(), 3u);
}

TEST(DashboardMonthChange, IsSignedWithTheMinusSign)
{
    struct Case {
        qint64 month;
        qint64 previous;
        std::optional<QString> expected;
    };
    // 11250 against 10000 is 12.5% more and 8750 is 12.5% less; both halves round away from zero,
    // to 13. With nothing in the previous month there is no percentage at all, and no change has
    // no sign.
    const Case cases[] = {
        {500, 0, std::nullopt},
        {11250, 10000, QStringLiteral("+13")},
        {8750, 10000, QStringLiteral("\u221213")},
        {10000, 10000, QStringLiteral("0")},
        {0, 10000, QStringLiteral("\u2212100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        OrdersOverview overview;
        overview.monthTotal = c.month;
        overview.previousMonthTotal = c.previous;
        EXPECT_EQ(formatMonthChange(overview.monthChangePercent()), c.expected);
    }
}

// Europe/Warsaw (the test environment's zone): summer time starts on 29 March 2026 and ends on
// 25 October 2026, so both weeks hold a day of 23 or 25 hours.
TEST(DashboardWeekDays, AreCalendarDaysEndingOnTheOverviewsToday)
{
    struct Case {
        QDateTime now;
        QDate firstDay;
    };
    // Going back by 24 hours at a time would miss here: 144 hours before 30 March 00:30 is 23
    // March 23:30, and 144 hours before 26 October 23:30 is 21 October 00:30. The January case
    // crosses a year instead.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 30), QTime(0, 30)), QDate(2026, 3, 24)},
        {QDateTime(QDate(2026, 10, 26), QTime(23, 30)), QDate(2026, 10, 20)},
        {QDateTime(QDate(2026, 1, 1), QTime(12, 0)), QDate(2025, 12, 26)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        auto orders = std::make_shared<HeldOrders>();
        auto clock = std::make_shared<FakeClock>(c.now);
        DashboardNotifier notifier(orders, clock, true);
        // Without an overview there is no day to count back from, so the list is empty rather than
        // based on the clock.
        EXPECT_TRUE(notifier.weekDays().isEmpty());
        notifier.load();
        clock->set(c.now.addDays(3));  // the answer's day is the one asked for, not the one it arrives on
        orders->answerOverview(0, overviewWith(1, 0, 0));
        const QList<QDate> days = notifier.weekDays();
        ASSERT_EQ(days.size(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(days[i], c.firstDay.addDays(i));
        }
        EXPECT_EQ(days.last(), c.now.date());
    }
}

}  // namespace
