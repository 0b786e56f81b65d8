/*
 * Drives the real dashboard page inside a router and checks what a user would see and where clicks
 * lead. The fixture binds an in-memory repository and a fake clock into the container, a test
 * fills the store and the settings, and then `open()` builds the router, shows it and waits until
 * the page has its overview and its list. Data and settings that the first read should see must
 * therefore be in place before `open()`. Widgets are found by object name and counted only if
 * visible, since replaced ones linger until deleted. Each new router destroys the previous one
 * together with its page, so page pointers do not outlive it.
 */
#include "features/dashboard/ui/dashboard_page.h"

#include "app/app_router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "app/app_routes.h"
#include "app/router.h"
#include "core/clock.h"
#include "core/data_revision.h"
#include "core/widgets/error_banner.h"
#include "features/dashboard/domain/dashboard_notifier.h"
#include "core/money.h"
#include "core/text_rules.h"
#include "core/widgets/app_label.h"
#include "features/dashboard/ui/metric_tab.h"
#include "features/dashboard/ui/orders_sheet.h"
#include "features/dashboard/ui/side_panels.h"
#include "features/orders/ui/order_table_row.h"
#include "features/settings/domain/appearance.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/each_language.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/order_number_cells.h"
#include "support/shown_text.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The in-memory store with an overview the test sets (the store's own counts otherwise).
class OverviewOrders final : public OrdersRepository {
public:
    // Shares the fixture's store instead of copying it, so orders added to the store later are
    // visible through this wrapper too.
    explicit OverviewOrders(std::shared_ptr<FakeOrdersRepository> store) : store(std::move(store)) {}

    QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
        const OrderListOptions& options) override
    {
        return store->list(page, statuses, options);
    }
    QFuture<OrdersOverview> overview(const QDateTime& now) override
    {
        // Without a set answer the store counts its own orders, which the tests about counts and
        // archived orders rely on.
        ++overviews;
        if (!answer) {
            return store->overview(now);
        }
        // The crafted answer goes through the store's call log under the name "overview", not
        // straight into a ready future. The lambda reads `answer` when it runs, so it needs this
        // object and its value to be there then.
        return store->calls.answer<OrdersOverview>(QStringLiteral("overview"), [this] { return *answer; });
    }
    QFuture<Order> get(const QString& id) override { return store->get(id); }
    QFuture<void> create(const Order& o, bool c, bool v) override { return store->create(o, c, v); }
    QFuture<void> update(const Order& o, bool c, bool v) override { return store->update(o, c, v); }
    QFuture<void> remove(const QString& id) override { return store->remove(id); }
    QFuture<QStringList> suggestItemTitles(const QString& q) override { return store->suggestItemTitles(q); }
    QFuture<EarningsReport> earnings(const QDateTime& f, const QDateTime& t, ReportGrouping g,
        const QSet<OrderStatus>& s, qint64 p) override
    {
        return store->earnings(f, t, g, s, p);
    }

    std::shared_ptr<FakeOrdersRepository> store;
    // Set before the page is opened, as the page reads the overview when it loads.
    std::optional<OrdersOverview> answer;
    int overviews = 0;
};

// Derives everything from the one index, so rows can be told apart: order 3 is "o3", client
// "Klient 3", plate "KR 103", created three hours after order 0.
Order orderOf(int i, OrderStatus status)
{
    Order order;
    order.id = QStringLiteral("o%1").arg(i);
    order.number = i;
    order.createdAt = QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(3600LL * i);
    order.client = Client{QStringLiteral("c%1").arg(i), QStringLiteral("Klient %1").arg(i), QString()};
    order.vehicle.id = QStringLiteral("v%1").arg(i);
    order.vehicle.brand = QStringLiteral("Fiat");
    order.vehicle.model = QStringLiteral("Panda");
    order.vehicle.plate = QStringLiteral("KR %1").arg(100 + i);
    order.status = status;
    return order;
}

// A route with a blank page. The path is captured by value because the builder runs later, when
// the argument is gone; it also becomes the page's object name.
Route named(const QString& path, std::vector<Route> children = {})
{
    return Route{path,
        [path](const RouteState&) {
            auto* page = new QWidget();
            page->setObjectName(path);
            return page;
        },
        {}, std::move(children)};
}

class DashboardPageTest : public testing::Test {
protected:
    DashboardPageTest() : orders(std::make_shared<OverviewOrders>(fakes.orders)), clock(std::make_shared<FakeClock>())
    {
        // Bound in the constructor, before any router or page exists, so the pages a test opens
        // get this repository and this clock.
        container.bind<OrdersRepository>(ordersRepositoryProvider, orders);
        container.bind<Clock>(clockProvider, clock);
    }
    ~DashboardPageTest() override
    {
        // The router goes while the container that its pages use is still alive. Widgets given to
        // `deleteLater()` need an event loop or this explicit call to be deleted, and must not
        // survive into the next test.
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setStatusesShown(bool shown)
    {
        // Changes the stored value first and then makes the notifier read it again, as it would
        // otherwise keep the value it has.
        fakes.workRules->stored.showOrderStatuses = shown;
        auto& rules = container.read(workspaceSettingsProvider);
        rules.invalidate();
        // During a reload the state can still hold the old value, so having a value is not enough
        // and loading must have ended too. A failed ASSERT leaves this helper only, not the test
        // that called it.
        ASSERT_TRUE(waitUntil([&] { return rules.state().hasValue() && !rules.state().isLoading; }));
    }

    void addOrders(int count, OrderStatus status)
    {
        // Numbering goes on from the orders already stored, so ids stay unique across calls: after
        // seven done orders the next call starts at "o7".
        const int first = static_cast<int>(fakes.orders->orders.size());
        for (int i = 0; i < count; ++i) {
            fakes.orders->orders << orderOf(first + i, status);
        }
    }

    // The program's routes in a window of the width, opened on the dashboard.
    DashboardPage* open(int width = 1400)
    {
        // Assigning also destroys the router of an earlier call. A page pointer from before is
        // dangling after this, so tests that open in a loop take the new one on each pass.
        router = createAppRouter(WorkspaceReady{}, container);
        return show(width);
    }

    // The dashboard beside stand-in orders pages, one of which asks before it is left.
    DashboardPage* openWithGuardedForm()
    {
        RouteTree tree;
        // The lambda reads `router` when it runs, not here, where it may still be null. It has to
        // run after the assignment further down.
        Route dashboard{AppRoutes::dashboard,
            [this](const RouteState&) { return new DashboardPage(PageContext{container, *router}); }, {}, {}};
        Route form{QStringLiteral("form"), [](const RouteState&) { return new GuardedPage(); }, {}, {}};
        // The form lies under the orders list, at "/orders/form", so it stays open in that section
        // while the dashboard is in front.
        tree.shell.branches = {dashboard, named(AppRoutes::orders, {named(QStringLiteral("new")), form}),
            named(AppRoutes::clients)};
        // The shell shows the navigation alone, with no menu around it.
        tree.shell.builder = [](NavigationShell& navigation) -> QWidget* { return &navigation; };
        tree.initialLocation = AppRoutes::dashboard;
        router = std::make_unique<AppRouter>(std::move(tree));
        return show(1400);
    }

    DashboardPage* show(int width)
    {
        router->view()->resize(width, 1200);
        router->view()->show();
        auto* page = qobject_cast<DashboardPage*>(router->currentPage());
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The callers check the pointer again before they use it.
        EXPECT_NE(page, nullptr);
        if (page != nullptr) {
            settle(*page);
        }
        return page;
    }

    static void settle(DashboardPage& page)
    {
        // Ready means the overview has arrived or failed, and the list has failed or holds what
        // the present mode shows: groups when grouped, otherwise a page. A timeout is not reported
        // here; it shows in the checks that follow.
        waitUntil([&page] {
            const auto& state = page.notifier().state();
            return (state.overview || state.overviewFailed) &&
                   (state.listFailed || (page.notifier().isGrouped() ? state.groups.has_value() : state.page.has_value()));
        });
        // The state is complete by now; this round lets widgets handle the events it queued.
        QCoreApplication::processEvents();
    }

    // Returns the first visible match or null, so a test can check presence and absence alike.
    // `isVisibleTo` asks whether the widget would show with its page, whatever the state of the
    // window.
    template <class W = QWidget>
    static W* shown(DashboardPage& page, const QString& name)
    {
        // Bodies the sheet replaced wait hidden for their deletion.
        for (W* widget : page.findChildren<W*>(name)) {
            if (widget->isVisibleTo(&page)) {
                return widget;
            }
        }
        return nullptr;
    }

    // The order matters: the fakes are built on the container and the repository on the fakes'
    // store. The router stands last, so it is the first to be destroyed.
    Container container;
    FrameFakes fakes{container};
    std::shared_ptr<OverviewOrders> orders;
    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<AppRouter> router;
};

// A crafted workspace can hold a client's name of megabytes: the rows show its start and lay out
// no more of it than they can show, in both arrangements of the list.
TEST_F(DashboardPageTest, AMegabyteClientNameShowsItsStartAndOnlyThatIsLaidOut)
{
    // Both arrangements are needed: true gives the groups, false the single list of open orders.
    for (const bool statuses : {true, false}) {
        SCOPED_TRACE(statuses);
        fakes.orders->orders.clear();
        addOrders(3, OrderStatus::inProgress);
        fakes.orders->orders.first().client.name = QStringLiteral("Anna ") + QStringLiteral("x").repeated(1'000'000);
        fakes.orders->orders.first().vehicle.model = QStringLiteral("Panda ") + QStringLiteral("y").repeated(1'000'000);
        setStatusesShown(statuses);
        DashboardPage* page = open();
        ASSERT_NE(page, nullptr);
        const LongestShownText longest = longestShownText(page);
        // Measures the longest text that any widget of the page lays out, with one character
        // allowed beyond the limit. The trace names the widget at fault.
        EXPECT_LE(longest.length, shownTextLimit + 1) << longest.widget.toStdString();
        bool startShown = false;
        for (const ElidedLabel* label : page->findChildren<ElidedLabel*>()) {
            // The length picks out the crafted labels: the full text, 1,000,005 characters for the
            // client, stays in the label, while its shown lines hold just the start. The vehicle's
            // text begins with its brand, hence "Fiat Panda y".
            if (label->isVisibleTo(page) && label->text().size() > 1'000'000) {
                ASSERT_FALSE(label->shownLines().isEmpty());
                const QString first = label->shownLines().front();
                EXPECT_TRUE(first.startsWith(QStringLiteral("Anna x")) || first.startsWith(QStringLiteral("Fiat Panda y")))
                    << first.toStdString();
                startShown = true;
            }
        }
        // Guards the loop above, which would pass without checking anything if no label matched.
        EXPECT_TRUE(startShown);
        // The next pass clears the store and changes the settings, so the page has to be gone
        // before that.
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In the groups and in a tab's list alike, a six-digit number keeps clear of the plate chip.
TEST_F(DashboardPageTest, ASixDigitNumberShowsWholeBesideThePlate)
{
    setStatusesShown(true);
    addOrders(2, OrderStatus::inProgress);
    addOrders(2, OrderStatus::done);
    // Orders 0 and 1 are in progress, 2 and 3 are done, so each group has one row with a six-digit
    // number.
    fakes.orders->orders[1].number = 123456;
    fakes.orders->orders[3].number = 999999;
    // The widths of the text depend on the fonts and the theme, so both are set before any page is
    // laid out.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    forEachLanguageAndWidth({600, 1280, 1920}, [&](const AppLocalizations&, int width) {
        DashboardPage* page = open(width);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetGroups")) != nullptr; }));
        EXPECT_EQ(orderNumberFaults(page).join(u"; ").toStdString(), "") << "in the groups";
        // Tab 0 is the done tab, so the list that opens holds the order numbered 999999. Toggling
        // drops the old page of rows, which makes the wait in `settle()` a wait for the new ones.
        page->metricTabs()[0]->click();
        settle(*page);
        ASSERT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetList")) != nullptr; }));
        QApplication::processEvents();
        // Joining the faults and comparing with an empty text prints each of them when the check
        // fails, not just their number.
        EXPECT_EQ(orderNumberFaults(page).join(u"; ").toStdString(), "") << "in the list";
    });
}

TEST_F(DashboardPageTest, AnEmptyWorkspaceInvitesToTheFirstOrder)
{
    DashboardPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(shown(*page, QStringLiteral("dashboardInvitation")), nullptr);
    EXPECT_EQ(shown(*page, QStringLiteral("dashboardOverview")), nullptr);
    QList<QPushButton*> buttons;
    // Several buttons can share this name, some of them hidden, so only the visible ones are
    // counted.
    for (QPushButton* button : page->findChildren<QPushButton*>(QStringLiteral("dashboardNewOrder"))) {
        if (button->isVisibleTo(page)) {
            buttons << button;
        }
    }
    ASSERT_EQ(buttons.size(), 1) << "the header has no button of its own";
    buttons.first()->click();
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::newOrder; }));
    const NavigationShell* shell = router->navigationShell();
    EXPECT_EQ(shell->currentBranch(), static_cast<int>(AppSection::orders));
    // Depth 2 means that going back from the new order leads to the orders list, although the user
    // came from the dashboard.
    EXPECT_EQ(shell->navigator(shell->currentBranch())->depth(), 2) << "the new order lies on the list";
}

TEST_F(DashboardPageTest, MetricTabsToggleTheSheet)
{
    setStatusesShown(true);
    // Seven is chosen to exceed both limits: a group shows five rows, so it offers "show all", and
    // a list page holds six, so the pager appears. The archived orders must not turn up in any
    // count.
    addOrders(7, OrderStatus::done);
    addOrders(2, OrderStatus::inProgress);
    addOrders(1, OrderStatus::waiting);
    addOrders(3, OrderStatus::archived);
    DashboardPage* page = open();
    ASSERT_NE(page, nullptr);

    struct Tab {
        const char* name;
        QString label;
        qint64 count;
    };
    const std::vector<Tab> tabs{{"metric-done", QStringLiteral("Gotowe do odbioru"), 7},
        {"metric-inProgress", QStringLiteral("W trakcie"), 2}, {"metric-waiting", QStringLiteral("Oczekuje"), 1}};
    ASSERT_EQ(page->metricTabs().size(), 3);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        MetricTab* tab = page->metricTabs()[static_cast<qsizetype>(i)];
        EXPECT_EQ(tab->objectName(), QString::fromLatin1(tabs[i].name));
        EXPECT_EQ(tab->label(), tabs[i].label);
        EXPECT_EQ(tab->count(), tabs[i].count);
        EXPECT_FALSE(tab->isChecked());
    }
    // Groups, done first; only the done group has more than it shows.
    EXPECT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetGroups")) != nullptr; }));
    auto* showAll = shown<QPushButton>(*page, QStringLiteral("showGroup-done"));
    ASSERT_NE(showAll, nullptr);
    EXPECT_EQ(showAll->text(), QStringLiteral("Pokaż wszystkie (7)"));
    // Two orders fit into the group, so there is nothing more to show and no button.
    EXPECT_EQ(shown(*page, QStringLiteral("showGroup-inProgress")), nullptr);

    showAll->click();
    settle(*page);
    // The same tab object is used across the next clicks, so it has to survive the sheet's switch
    // between groups and list.
    MetricTab* done = page->metricTabs()[0];
    EXPECT_TRUE(done->isChecked());
    EXPECT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetList")) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetPager")) != nullptr; }));

    // Tapping the selected tab goes back to the groups; a tab never toggles itself.
    done->click();
    settle(*page);
    EXPECT_FALSE(done->isChecked());
    EXPECT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetGroups")) != nullptr; }));
    page->metricTabs()[2]->click();
    settle(*page);
    // A direct choice of another tab: checking one leaves the others unchecked, since the state
    // holds a single filter.
    EXPECT_TRUE(page->metricTabs()[2]->isChecked());
    EXPECT_FALSE(page->metricTabs()[0]->isChecked());
}

TEST_F(DashboardPageTest, HiddenStatusesShowOneUntappableTabOfOpenOrders)
{
    setStatusesShown(false);
    addOrders(3, OrderStatus::done);
    addOrders(2, OrderStatus::waiting);
    addOrders(4, OrderStatus::archived);
    DashboardPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->metricTabs().size(), 1);
    MetricTab* tab = page->metricTabs().first();
    EXPECT_EQ(tab->objectName(), QStringLiteral("metric-open"));
    EXPECT_EQ(tab->label(), QStringLiteral("Otwarte zamówienia"));
    // 3 done and 2 waiting make 5; the 4 archived orders are not open.
    EXPECT_EQ(tab->count(), 5);
    EXPECT_FALSE(tab->isCheckable());
    // The click must have no effect on the filter, since there would be no status to filter by.
    tab->click();
    settle(*page);
    EXPECT_FALSE(page->notifier().state().filter);
    EXPECT_EQ(page->notifier().state().page->total, 5) << "archived orders are left out";

    // Switched on live: the three tabs and the groups.
    setStatusesShown(true);
    settle(*page);
    EXPECT_EQ(page->metricTabs().size(), 3);
    EXPECT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("sheetGroups")) != nullptr; }));
}

TEST_F(DashboardPageTest, AFailedOverviewShowsItsBannerAndRetries)
{
    addOrders(2, OrderStatus::waiting);
    // Arranged before the page opens, because its first read is the one that should fail. The next
    // read, by the retry button, succeeds again.
    fakes.orders->calls.failNext(QStringLiteral("overview"), StorageFailure(QStringLiteral("disk")));
    DashboardPage* page = open();
    ASSERT_NE(page, nullptr);
    auto* failure = shown(*page, QStringLiteral("dashboardFailure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->findChild<ErrorBanner*>()->message(), QStringLiteral("Nie udało się wczytać podsumowania."));
    // Nothing had been loaded before, so there are no older numbers to show beside the banner.
    EXPECT_EQ(shown(*page, QStringLiteral("dashboardOverview")), nullptr);
    EXPECT_EQ(shown(*page, QStringLiteral("dashboardLoading")), nullptr) << "no endless spinner";

    shown<QPushButton>(*page, QStringLiteral("dashboardRetry"))->click();
    ASSERT_TRUE(waitUntil([&] { return shown(*page, QStringLiteral("dashboardOverview")) != nullptr; }));
    EXPECT_EQ(shown(*page, QStringLiteral("dashboardFailure")), nullptr);
}

TEST_F(DashboardPageTest, SidePanelsStandBesideTheSheetFrom1020)
{
    addOrders(1, OrderStatus::waiting);
    // The two widths lie on either side of the switch: 1020 px still has the panels beside the
    // sheet, 1019 px does not.
    for (const auto& [content, beside] : {std::pair{1020, true}, std::pair{1019, false}}) {
        SCOPED_TRACE(content);
        DashboardPage* page = open(1600);
        ASSERT_NE(page, nullptr);
        auto* split = page->findChild<OrdersSheet*>()->parentWidget();
        // The content's width, whatever the menu and scroll bar take.
        router->view()->resize(router->view()->width() + content - split->width(), 1200);
        QCoreApplication::processEvents();
        // The calculation assumes that the surroundings keep their width during the resize. If a
        // scroll bar came or went, this stops the test instead of checking the wrong width.
        ASSERT_EQ(split->width(), content);
        EXPECT_EQ(page->sidePanelsBeside(), beside);
        auto* sheet = page->findChild<OrdersSheet*>();
        auto* month = page->findChild<MonthPanel*>();
        // Beside the sheet, the month panel starts at the top of the shared area; below it, it
        // starts further down and the sheet takes the full width.
        EXPECT_EQ(month->mapTo(split, QPoint()).y() == 0, beside);
        EXPECT_EQ(sheet->width() < content, beside);
    }
}

TEST_F(DashboardPageTest, MonthAndWeekPanels)
{
    struct Case {
        qint64 month;
        qint64 previous;
        QList<qint64> days;
        QString change;  // empty: no line
        bool week;
    };
    // The first case has no previous month to compare with and a week of zeros, so both the change
    // line and the week panel are missing. The others give -100% and, from 12.5%, +13%.
    const std::vector<Case> cases{
        {150000, 0, {0, 0, 0, 0, 0, 0, 0}, QString(), false},
        {0, 2000, {0, 0, 0, 0, 0, 0, 100}, QStringLiteral("\u2212100% do poprzedniego miesiąca"), true},
        {11250, 10000, {0, 300, 0, 0, 0, 0, 600}, QStringLiteral("+13% do poprzedniego miesiąca"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change.toStdString());
        OrdersOverview overview;
        overview.hasOrders = true;
        overview.waitingCount = 1;
        overview.monthTotal = c.month;
        overview.previousMonthTotal = c.previous;
        overview.lastSevenDays = c.days;
        orders->answer = overview;
        DashboardPage* page = open();
        ASSERT_NE(page, nullptr);
        auto* month = page->findChild<MonthPanel*>();
        EXPECT_EQ(month->changeText(), c.change);
        auto* week = page->findChild<WeekPanel*>();
        EXPECT_EQ(week->isVisibleTo(page), c.week);
        if (c.week) {
            const auto& rows = week->rows();
            // The last day holds the highest amount in both cases with a week, 100 and 600, so its
            // bar is full; shares are relative to the week's best day.
            EXPECT_DOUBLE_EQ(rows[6].bar->share(), 1.0);
            EXPECT_EQ(rows[6].box->accessibleName(), formatMoneyGrouped(c.days[6]));
            // A day without income shows a dash instead of an amount, but its accessible name
            // still says 0,00, so a screen reader gets a number.
            EXPECT_EQ(rows[0].value->text(), QStringLiteral("\u2014"));
            EXPECT_DOUBLE_EQ(rows[0].bar->share(), 0.0);
            EXPECT_EQ(rows[0].box->accessibleName(), QStringLiteral("0,00"));
        }
    }
}

// Europe/Warsaw: 25 October 2026 is 25 hours long.
TEST_F(DashboardPageTest, WeekLabelsNameEachDayOnceAcrossAClockChange)
{
    struct Case {
        QDateTime now;
        QStringList days;
    };
    // Both dates are Mondays, so the labels run from Tuesday to Monday. Steps of 24 hours back
    // from 26 October 23:30 would reach 25 October twice, and from 30 March 00:30 they would skip
    // Sunday the 29th.
    const std::vector<Case> cases{
        {QDateTime(QDate(2026, 10, 26), QTime(23, 30)),
            {"wt.", "śr.", "czw.", "pt.", "sob.", "niedz.", "pon."}},
        {QDateTime(QDate(2026, 3, 30), QTime(0, 30)), {"wt.", "śr.", "czw.", "pt.", "sob.", "niedz.", "pon."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // Set before the page opens, since the week ends on the day for which the overview was
        // asked.
        clock->set(c.now);
        OrdersOverview overview;
        overview.hasOrders = true;
        // The amounts are not zero, because a week without income has no visible panel.
        overview.lastSevenDays = {1, 1, 1, 1, 1, 1, 1};
        orders->answer = overview;
        DashboardPage* page = open();
        ASSERT_NE(page, nullptr);
        QStringList labels;
        for (const WeekPanel::Row& row : page->findChild<WeekPanel*>()->rows()) {
            labels << row.day->text();
        }
        EXPECT_EQ(labels, c.days);
    }
}

TEST_F(DashboardPageTest, AHiddenDashboardReloadsOnlyWhenShownAgain)
{
    addOrders(1, OrderStatus::waiting);
    DashboardPage* page = open();
    ASSERT_NE(page, nullptr);
    // Later counts are relative to this one, so the test does not depend on how many reads opening
    // the page took.
    const int first = fakes.orders->calls.count(QStringLiteral("overview"));
    container.read(dataRevisionProvider).bump();
    ASSERT_TRUE(waitUntil([&] { return fakes.orders->calls.count(QStringLiteral("overview")) == first + 1; }));

    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::clients)));
    container.read(dataRevisionProvider).bump();
    container.read(dataRevisionProvider).bump();
    // Gives a wrongly started reload the chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.orders->calls.count(QStringLiteral("overview")), first + 1);
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::dashboard)));
    // Two changes while hidden, but one read on return.
    EXPECT_TRUE(waitUntil([&] { return fakes.orders->calls.count(QStringLiteral("overview")) == first + 2; }));
}

TEST_F(DashboardPageTest, NewOrderAsksTheDirtyFormAndPushesOnlyAfterLeaving)
{
    addOrders(1, OrderStatus::waiting);
    DashboardPage* page = openWithGuardedForm();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(awaitFuture(router->go(QStringLiteral("/orders/form"))));
    // The form remains in the orders section after the next step, so this pointer stays usable
    // while the dashboard is in front.
    auto* form = dynamic_cast<GuardedPage*>(router->currentPage());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::dashboard)));

    struct Case {
        bool leave;
        QString location;
        int depth;
    };
    // Staying comes first, because it leaves the form alive for the second case. The depth is 2
    // both times: the list with the form on it, or the list with the new order in the form's
    // place, not on top of it.
    for (const Case& c : {Case{false, QStringLiteral("/orders/form"), 2}, Case{true, AppRoutes::newOrder, 2}}) {
        SCOPED_TRACE(c.leave);
        ASSERT_TRUE(awaitFuture(router->go(AppRoutes::dashboard)));
        // Taken after the return to the dashboard, so the check below counts just the question
        // that the button causes.
        const int asked = form->asked;
        QPushButton* button = nullptr;
        for (QPushButton* candidate : page->findChildren<QPushButton*>(QStringLiteral("dashboardNewOrder"))) {
            button = candidate->isVisibleTo(page) ? candidate : button;
        }
        ASSERT_NE(button, nullptr);
        button->click();
        // The orders section shows the form as it stands while it asks.
        ASSERT_TRUE(waitUntil([&] { return form->asked == asked + 1; }));
        EXPECT_EQ(router->location(), QStringLiteral("/orders/form"));
        form->answer(c.leave);
        ASSERT_TRUE(waitUntil([&] { return router->location() == c.location; }));
        QCoreApplication::processEvents();
        // When the user stays, the location is right from the start and the wait above ends at
        // once. Checking again after the events catches a new order that is pushed in spite of the
        // answer.
        EXPECT_EQ(router->location(), c.location);
        const NavigationShell* shell = router->navigationShell();
        EXPECT_EQ(shell->navigator(static_cast<int>(AppSection::orders))->depth(), c.depth);
    }
}

TEST_F(DashboardPageTest, OpeningAndDraggingTheWindowAcrossTheRowAndPanelSwitchesKeepsEveryRow)
{
    // With the top menu the page's content is the window less 48 px: its side panels move
    // below at 1020 px, and near 1068-1080 px the scroll bar comes and goes and the rows cross
    // 760 px again and again, also while the window is first shown and its widgets polished.
    container.bind<AppearancePreference>(appearancePreferenceProvider,
        std::make_shared<FakeAppearancePreference>(Appearance{}.copyWith(std::nullopt, NavigationPlacement::top)));
    setStatusesShown(true);
    addOrders(6, OrderStatus::done);
    addOrders(5, OrderStatus::inProgress);
    addOrders(3, OrderStatus::waiting);
    // Less the 48 px, these give contents of 1016 to 1032 px, on both sides of the panels' switch
    // at 1020 px.
    for (const int width : {1064, 1068, 1072, 1076, 1080}) {
        SCOPED_TRACE(width);
        // Does not use `open()`, because that would show the view and let it settle before the
        // window's first layout, which is part of what is tested here.
        router = createAppRouter(WorkspaceReady{}, container);
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
        static_cast<void>(router->go(AppRoutes::dashboard));
        window->resize(width, 1250);
        window->show();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        // The edge dragged to and fro; once, in coarser steps, over the panels' switch too.
        const std::vector<int> drags =
            width == 1080 ? std::vector<int>{width + 6, width, 1010, 1090} : std::vector<int>{width + 6, width};
        for (const int to : drags) {
            const int size = std::abs(to - window->width()) > 10 ? 2 : 1;
            const int step = to > window->width() ? size : -size;
            // Stops one step short of the target: from 1080 towards 1086 the last width is 1085,
            // and the next drag starts from there. Handling events after each resize makes the
            // page lay out at every width in between.
            for (int w = window->width(); step > 0 ? w < to : w > to; w += step) {
                window->resize(w, 1250);
                QCoreApplication::processEvents();
            }
        }
        auto* page = qobject_cast<DashboardPage*>(router->currentPage());
        ASSERT_NE(page, nullptr);
        settle(*page);
        const QList<OrderTableRow*> rows = page->findChildren<OrderTableRow*>();
        ASSERT_FALSE(rows.isEmpty());
        for (OrderTableRow* row : rows) {
            if (row->isVisibleTo(page)) {
                // Compares the arrangement with the row's final width, so a row that missed its
                // last switch is found. Hidden rows are skipped, as they may belong to a body that
                // was replaced.
                EXPECT_EQ(row->isWide(), row->width() >= orderTableWideWidth) << row->width();
                for (const char* cell : {"orderNumber", "orderVehicle", "orderClient", "orderAmount", "orderPrint"}) {
                    const auto* shown = row->findChild<QWidget*>(QString::fromLatin1(cell));
                    ASSERT_NE(shown, nullptr) << cell;
                    // Both arrangements must show all five cells; a cell lost while switching to
                    // and fro would stay hidden here.
                    EXPECT_TRUE(shown->isVisibleTo(page)) << cell << " of a row " << row->width() << " px wide";
                }
            }
        }
        // The layout made the view a child of the window, and a widget deletes its children. The
        // router therefore goes first, while its view still exists.
        router.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DashboardPageTest, APageDestroyedWhileItsReadsArePendingIgnoresTheirAnswers)
{
    addOrders(3, OrderStatus::done);
    // Holds the answers from the start, so `open()` cannot be used: it would wait for a state that
    // does not come.
    fakes.orders->calls.hold();
    router = createAppRouter(WorkspaceReady{}, container);
    router->view()->show();
    // A QPointer turns null when its object is destroyed, which lets the test prove that the page
    // is gone before the answers are released.
    QPointer<QWidget> page = router->currentPage();
    ASSERT_NE(qobject_cast<DashboardPage*>(page.data()), nullptr);
    // Just the overview is pending, as the list reads wait for it.
    ASSERT_EQ(fakes.orders->calls.pendingCount(), 1);
    router.reset();
    ASSERT_TRUE(page.isNull());
    fakes.orders->calls.releaseAll();
    QCoreApplication::processEvents();
    // An overview answer that still reached the notifier would start list reads, so none of them
    // means it was ignored.
    EXPECT_EQ(fakes.orders->calls.count(QStringLiteral("list")), 0);
}

}  // namespace
