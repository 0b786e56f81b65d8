// The reports page over the real stores in a temporary encrypted workspace, through the router.
#include "features/reports/ui/reports_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/local_workspace_settings_repository.h"
#include "core/data_revision.h"
#include "core/uuid7.h"
#include "core/widgets/widget_test_window.h"
#include "features/reports/ui/earnings_table.h"
#include "features/reports/ui/report_date_range_dialog.h"
#include "features/reports/ui/report_filters.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/setup/domain/startup_state.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/wait.h"
#include "support/workspace_fixture.h"

#include <QCalendarWidget>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Passes calls on to the real store; while holding, an earnings reply waits until released.
class HoldingOrders final : public OrdersRepository {
public:
    explicit HoldingOrders(std::shared_ptr<OrdersRepository> inner) : inner_(std::move(inner)) {}

    // Read at the moment of each earnings call, so switching it on leaves replies already handed
    // out alone. Tests open the page with this off and turn it on just before the calls they want
    // to hold.
    bool holding = false;
    // Pairs the real reply with the promise whose future the caller got instead. Entries are kept
    // in call order and stay after a release, so index 0 is always the oldest held call.
    std::vector<std::pair<QFuture<EarningsReport>, std::shared_ptr<QPromise<EarningsReport>>>> held;

    // Waits for the real store first, then copies its answer into the caller's future. Releasing
    // indexes out of order lets a test choose which reply arrives first.
    void release(std::size_t index)
    {
        auto& [real, promise] = held.at(index);
        real.waitForFinished();
        try {
            promise->addResult(real.result());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // Adding a result does not finish a future. Continuations and watchers waiting for the
        // finished state run only after this call, so it comes last.
        promise->finish();
    }

    // Only the answer is held back. The real query is started either way, so what it reads does
    // not depend on when the test releases it.
    QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
                                     const QSet<OrderStatus>& statuses, qint64 page) override
    {
        QFuture<EarningsReport> real = inner_->earnings(from, to, grouping, statuses, page);
        if (!holding) {
            return real;
        }
        // A QPromise destroyed before it finishes cancels its future. The shared pointer stored in
        // held keeps it alive after this function returns.
        auto promise = std::make_shared<QPromise<EarningsReport>>();
        promise->start();
        held.emplace_back(real, promise);
        return promise->future();
    }
    // This and the calls below go straight through even while holding, so a test can still work
    // with orders while earnings replies wait.
    QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
                                            const OrderListOptions& options) override
    {
        return inner_->list(page, statuses, options);
    }
    QFuture<Order> get(const QString& id) override { return inner_->get(id); }
    QFuture<void> create(const Order& order, bool c, bool v) override { return inner_->create(order, c, v); }
    QFuture<void> update(const Order& order, bool c, bool v) override { return inner_->update(order, c, v); }
    QFuture<void> remove(const QString& id) override { return inner_->remove(id); }
    QFuture<QStringList> suggestItemTitles(const QString& q) override { return inner_->suggestItemTitles(q); }
    QFuture<OrdersOverview> overview(const QDateTime& now) override { return inner_->overview(now); }

private:
    std::shared_ptr<OrdersRepository> inner_;
};

// Joins the real repositories, a fake clock and a router in one container. Test orders are written
// through local and the page reads through orders, but both reach the same database. A test first
// adds its orders, then opens the page, then clicks chips and rows and waits for the loads to end.
class ReportsEndToEndTest : public testing::Test {
protected:
    // The workspace has to exist before the repositories are built on its database function, and
    // the bindings have to be in place before a router or page looks them up.
    void SetUp() override
    {
        // The expected labels, such as "styczeń 2027", are Polish, so the language is fixed before
        // any widget is made.
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        fixture.createWorkspace();
        local = std::make_shared<LocalOrdersRepository>(fixture.workspaces->databaseFunction(), clock);
        orders = std::make_shared<HoldingOrders>(local);
        container.bind<OrdersRepository>(ordersRepositoryProvider, orders);
        container.bind<WorkspaceSettingsRepository>(
            workspaceSettingsRepositoryProvider,
            std::make_shared<LocalWorkspaceSettingsRepository>(fixture.workspaces->databaseFunction()));
        container.bind<Clock>(clockProvider, clock);
    }
    // Takes down the window showing the router's view, then the router, while the container and
    // the stores they use still exist.
    void TearDown() override
    {
        window.reset();
        router.reset();
    }

    // A done order closed at the moment, with one line; no cost on the part when asked.
    QString addOrder(const QDateTime& when, qint64 work, qint64 part, qint64 cost,
                     OrderStatus status = OrderStatus::done)
    {
        // Numbers start at 1 and follow the order of the calls, giving each order its own client,
        // phone and plate. The third call gives "Klient 3", 600000003 and WX00003, which tests
        // rely on when they look for a row.
        const int n = ++added_;
        // The order itself carries no closing time. The repository shares this clock, so setting
        // it to the same moment makes creation and closing fall together.
        clock->set(when);
        Order order;
        order.id = newUuid7();
        order.createdAt = when;
        order.client = Client{newUuid7(), QStringLiteral("Klient %1").arg(n), QStringLiteral("600%1").arg(n, 6, 10, QChar(u'0'))};
        order.vehicle.id = newUuid7();
        order.vehicle.brand = QStringLiteral("Opel");
        order.vehicle.model = QStringLiteral("Astra");
        order.vehicle.plate = QStringLiteral("WX%1").arg(n, 5, 10, QChar(u'0'));
        order.status = status;
        order.vatBasisPoints = 2300;
        // The amounts go in as work, part and part cost. A part of 20000 with cost 0 is what the
        // report counts as a part without cost; with part 0 the zero cost does not count.
        order.items = {{newUuid7(), QStringLiteral("Naprawa"), work, part, cost}};
        // Waiting here keeps the orders stored in the order of the calls, with the clock still at
        // the right moment.
        awaitFuture(local->create(order, true, true));
        // Back to 15 March 2027, so that "this month" and "this year" on the page do not depend on
        // the last order added.
        clock->set(now);
        return order.id;
    }

    // Goes through the router as the app would and returns once the first report is loaded. Orders
    // added after this are not on the page until the data revision is bumped.
    ReportsPage* openReports()
    {
        router = createAppRouter(WorkspaceReady{}, container);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
        window->resize(1400, 5000);
        window->show();
        EXPECT_TRUE(awaitFuture(router->go(AppRoutes::reports)));
        auto* page = qobject_cast<ReportsPage*>(router->currentPage());
        EXPECT_NE(page, nullptr);
        settled(page);
        return page;
    }
    // Use it only after a load has begun: if nothing is loading yet, the first wait passes at once
    // and the old report is still shown.
    static void settled(ReportsPage* page)
    {
        EXPECT_TRUE(waitUntil([page] { return !page->notifier().loading(); }));
        // The condition is never true, so this just waits out its limit, giving the widgets time
        // to catch up with the loaded state.
        waitUntil([] { return false; }, 30);
    }
    // The index counts chips in the order findChildren returns them within the named row. A wrong
    // row name or index is a mistake in the test and is not handled.
    static ReportChip* chip(ReportsPage* page, const char* row, int index)
    {
        return page->findChild<QWidget*>(QString::fromLatin1(row))->findChildren<ReportChip*>().at(index);
    }
    // Compares the whole label text. A missing row is recorded as a failure and gives null, so
    // callers assert on the result before using it.
    static EarningsRowTile* tileLabelled(const QList<EarningsRowTile*>& tiles, const QString& label)
    {
        for (EarningsRowTile* tile : tiles) {
            if (tile->label()->text() == label) {
                return tile;
            }
        }
        ADD_FAILURE() << "no row " << label.toStdString();
        return nullptr;
    }
    // The nested rows are loaded by a query of their own after the tap. This waits for that
    // report, then a little longer for its tiles, and returns the rows one level down.
    static QList<EarningsRowTile*> openAndWait(EarningsRowTile* tile)
    {
        tile->tap();
        EXPECT_TRUE(waitUntil([tile] { return tile->children() && tile->children()->drillDown().report(); }));
        waitUntil([] { return false; }, 20);
        return tile->children()->tiles();
    }

    // Declared before clock, which is built from it. It makes the current month 1 to 31 March 2027
    // and the current year start on 1 January 2027.
    const QDateTime now{QDate(2027, 3, 15), QTime(12, 0)};
    WorkspaceFixture fixture;
    Container container;
    // Takes the container, so it must be declared after it and is destroyed before it.
    FrameFakes fakes{container};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(now);
    std::shared_ptr<LocalOrdersRepository> local;
    std::shared_ptr<HoldingOrders> orders;
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
    int added_ = 0;
};

// The order of 30 December lies outside the year. The other four fall in January (three) and
// February (one), which gives two month rows and a count of 4.
TEST_F(ReportsEndToEndTest, ThisYearByMonthDrillsDownToAnOrderThatOpens)
{
    addOrder(QDateTime(QDate(2026, 12, 30), QTime(10, 0)), 5000, 0, 0);
    const QString january2 = addOrder(QDateTime(QDate(2027, 1, 2), QTime(9, 30)), 10000, 20000, 0);
    addOrder(QDateTime(QDate(2027, 1, 2), QTime(15, 0)), 10000, 20000, 15000);
    addOrder(QDateTime(QDate(2027, 1, 20), QTime(11, 0)), 7000, 0, 0);
    addOrder(QDateTime(QDate(2027, 2, 3), QTime(11, 0)), 7000, 0, 0);
    ReportsPage* page = openReports();

    chip(page, "periodRow", 2)->click();
    chip(page, "groupingRow", 3)->click();
    settled(page);
    const LoadedReport& shown = *page->notifier().shown();
    EXPECT_EQ(shown.report.rows.total, 2);
    EXPECT_EQ(shown.report.totals.net.count, 4);
    // Only the 9:30 order has a part (20000) with no cost. The 15:00 order has a cost of 15000,
    // and the remaining two of this year have no part at all.
    EXPECT_EQ(shown.report.partsWithoutCost, 1);
    EXPECT_TRUE(page->findChild<QWidget*>(u"reportsMissingCost"_qs)->isVisible());

    EarningsRowTile* january = tileLabelled(page->table()->tiles(), u"styczeń 2027"_qs);
    ASSERT_NE(january, nullptr);
    // 1 January 2027 is a Friday, so the first week is cut to 1–3 January. The order of 20 January
    // falls in the week from the 18th. Weeks without orders get no row, hence two.
    const QList<EarningsRowTile*> weeks = openAndWait(january);
    ASSERT_EQ(weeks.size(), 2);
    EarningsRowTile* firstWeek = tileLabelled(weeks, u"1.01.2027 – 3.01.2027"_qs);
    ASSERT_NE(firstWeek, nullptr);
    // Both orders of this week were closed on 2 January, so they share a single day row.
    const QList<EarningsRowTile*> days = openAndWait(firstWeek);
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days.first()->label()->text(), u"2.01.2027"_qs);
    const QList<EarningsRowTile*> dayOrders = openAndWait(days.first());
    // The December order was number 1, the 9:30 one number 2 and the 15:00 one number 3. The last
    // row is therefore january2.
    ASSERT_EQ(dayOrders.size(), 2);
    EXPECT_EQ(dayOrders.first()->label()->text(), u"nr 3 · Klient 3"_qs);  // newest first

    // At the lowest level a tap leaves the report and opens the order instead of expanding the
    // row.
    dayOrders.last()->tap();
    EXPECT_EQ(router->location(), AppRoutes::orderDetails(january2));
}

// The orders sit on both sides of each end of the range. 1 December and 31 January at 23:00 count;
// 30 November and midnight of 1 February do not, which leaves 2.
TEST_F(ReportsEndToEndTest, CustomRangeThroughTheDialog)
{
    addOrder(QDateTime(QDate(2026, 11, 30), QTime(10, 0)), 1000, 0, 0);
    addOrder(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), 2000, 0, 0);
    addOrder(QDateTime(QDate(2027, 1, 31), QTime(23, 0)), 3000, 0, 0);
    addOrder(QDateTime(QDate(2027, 2, 1), QTime(0, 0)), 4000, 0, 0);
    ReportsPage* page = openReports();

    chip(page, "periodRow", 3)->click();
    auto* body = shownChild<ReportDateRangeBody>(window.get());
    ASSERT_NE(body, nullptr);
    // The dialog starts from the period shown so far, here the whole of March.
    EXPECT_EQ(body->range(), (ReportDateRange{{2027, 3, 1}, {2027, 3, 31}}));
    EXPECT_EQ(body->startCalendar()->maximumDate(), QDate(2028, 12, 31));
    // Setting a date in code would not send clicked, so the signal is emitted directly. The start
    // goes first: an end of 31 January picked while the start was still 1 March would come before
    // it.
    Q_EMIT body->startCalendar()->clicked(QDate(2026, 12, 1));
    Q_EMIT body->endCalendar()->clicked(QDate(2027, 1, 31));
    shownChild<QPushButton>(window.get(), u"dateRangeApply"_qs)->click();
    // The dialog's answer reaches the page on a later turn of the loop; until then the page
    // still shows the preset's report and is not loading.
    EXPECT_TRUE(waitUntil([page] {
        return page->notifier().shown() && page->notifier().shown()->query.end == QDate(2027, 2, 1).startOfDay();
    }));
    settled(page);

    EXPECT_EQ(chip(page, "periodRow", 3)->text(), u"1.12.2026 – 31.01.2027"_qs);
    EXPECT_TRUE(chip(page, "periodRow", 3)->isChecked());
    EXPECT_EQ(page->notifier().shown()->report.totals.gross.count, 2);
    // The end of the query is exclusive: the last chosen day, 31 January, becomes the start of 1
    // February, so orders late on the 31st are kept.
    EXPECT_EQ(page->notifier().shown()->query.end, QDate(2027, 2, 1).startOfDay());
}

// Three orders of March with different statuses show how the count follows the filter, both in the
// simple orders row and in the status row that replaces it.
TEST_F(ReportsEndToEndTest, StatusesSwitchedOnAndOffLive)
{
    addOrder(QDateTime(QDate(2027, 3, 2), QTime(10, 0)), 1000, 0, 0, OrderStatus::done);
    addOrder(QDateTime(QDate(2027, 3, 3), QTime(10, 0)), 1000, 0, 0, OrderStatus::waiting);
    addOrder(QDateTime(QDate(2027, 3, 4), QTime(10, 0)), 1000, 0, 0, OrderStatus::inProgress);
    ReportsPage* page = openReports();
    EXPECT_EQ(page->notifier().shown()->report.totals.net.count, 3);  // all orders while statuses are hidden
    chip(page, "ordersRow", 1)->click();
    settled(page);
    EXPECT_EQ(page->notifier().shown()->report.totals.net.count, 1);

    // Turning statuses on while the page is open must swap the rows without reopening it. The
    // earlier choice carries over, so the count stays at 1.
    QFuture<void> saving = container.read(workspaceSettingsProvider).save(WorkspaceSettings{true, AmountBasis::net});
    awaitFuture(saving);
    settled(page);
    EXPECT_TRUE(page->findChild<QWidget*>(u"statusRow"_qs)->isVisible());
    EXPECT_EQ(page->notifier().shown()->report.totals.net.count, 1);  // done and archived
    // Adds waiting to the chosen statuses: the done and the waiting order make 2.
    chip(page, "statusRow", 0)->click();
    settled(page);
    EXPECT_EQ(page->notifier().shown()->report.totals.net.count, 2);
    // Takes done away again, which leaves just the waiting order.
    chip(page, "statusRow", 2)->click();
    settled(page);
    EXPECT_EQ(page->notifier().shown()->report.totals.net.count, 1);
}

// Thirty orders on thirty days grouped by day give 30 rows. Pages hold 25, so the second one has
// 5.
TEST_F(ReportsEndToEndTest, DataChangeOnPageTwoReloadsPageTwoAndClosesDrillDowns)
{
    for (int day = 0; day < 30; ++day) {
        addOrder(QDate(2027, 1, 1).addDays(day).startOfDay().addSecs(9 * 3600), 1000, 0, 0);
    }
    ReportsPage* page = openReports();
    chip(page, "periodRow", 2)->click();
    chip(page, "groupingRow", 1)->click();
    settled(page);
    // Pages are counted from 0, so 1 is the second page.
    page->notifier().openPage(1);
    settled(page);
    ASSERT_EQ(page->table()->tiles().size(), 5);
    openAndWait(page->table()->tiles().first());

    addOrder(QDateTime(QDate(2027, 3, 1), QTime(8, 0)), 1000, 0, 0);
    // Writing to the store does not tell the page anything; the bump does. With 31 days the second
    // page then has 6 rows, and the page number must survive the reload.
    container.read(dataRevisionProvider).bump();
    settled(page);
    EXPECT_EQ(page->notifier().shown()->page, 1);
    EXPECT_EQ(page->table()->tiles().size(), 6);
    EXPECT_FALSE(page->table()->tiles().first()->isExpanded());
}

// The answers come back in the opposite order to the questions. The older one, for this month,
// would show 1 order; the newer one, for this year, shows 2.
TEST_F(ReportsEndToEndTest, SlowReplySupersededByANewerOneIsDropped)
{
    addOrder(QDateTime(QDate(2027, 3, 2), QTime(10, 0)), 1000, 0, 0);
    addOrder(QDateTime(QDate(2027, 1, 2), QTime(10, 0)), 1000, 0, 0);
    ReportsPage* page = openReports();
    orders->holding = true;
    chip(page, "groupingRow", 0)->click();  // this month by order: held
    chip(page, "periodRow", 2)->click();    // this year by order: held
    ASSERT_EQ(orders->held.size(), 2u);
    orders->release(1);
    settled(page);
    EXPECT_EQ(page->notifier().shown()->report.rows.total, 2);
    orders->release(0);
    // Loading has already ended, so there is no state to wait for. A fixed wait gives the late
    // reply time to do harm before the report is checked again.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(page->notifier().shown()->report.rows.total, 2);
    EXPECT_EQ(page->notifier().shown()->query.start, QDate(2027, 1, 1).startOfDay());
}

// The page is made by hand, without a parent, so the test can delete it while both a row's query
// and the page's own query are unanswered.
TEST_F(ReportsEndToEndTest, PageAndDrillDownDestroyedWhileTheStoreIsBusy)
{
    addOrder(QDateTime(QDate(2027, 3, 2), QTime(10, 0)), 1000, 0, 0);
    router = createAppRouter(WorkspaceReady{}, container);
    auto* page = new ReportsPage(PageContext{container, *router});
    page->resize(1200, 2000);
    page->show();
    settled(page);
    orders->holding = true;
    page->table()->tiles().first()->tap();
    container.read(dataRevisionProvider).bump();
    // Index 0 is the query of the opened row and index 1 the reload caused by the bump. Both must
    // already be waiting, or the deletion below would prove nothing.
    ASSERT_EQ(orders->held.size(), 2u);
    delete page;
    // These replies reach code whose page and rows are gone. They must be ignored rather than
    // touch the deleted widgets.
    orders->release(0);
    orders->release(1);
    waitUntil([] { return false; }, 50);
    // There is no state left to compare; getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
