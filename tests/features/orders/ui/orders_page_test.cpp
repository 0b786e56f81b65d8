/*
 * Opens the orders page through the app's own router over an in-memory store and checks its filter
 * segments, empty texts, record chip, bar buttons, number column and reloads. A test fills
 * fakes.orders, open() builds a router and window for a location, and the page asks the repository
 * bound in the container, where RecordingOrders notes the call and hands it to the store.
 * Expectations then compare the widgets with the noted calls. Those calls pile up over a whole
 * test, so tests read the last one or compare counts. Answers come later than the action that asks
 * for them, which settle() waits out.
 */
#include "features/orders/ui/orders_page.h"

#include "app/app_router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "app/app_routes.h"
#include "app/router.h"
#include "core/data_revision.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_table.h"
#include "features/orders/ui/order_table_row.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/each_language.h"
#include "support/frame_fakes.h"
#include "support/order_number_cells.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets compare by content, so the order in which the page gathers its statuses does not matter to
// the expectations.
const QSet<OrderStatus> everyStatus{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
    OrderStatus::archived};
// Everything but archived. The second segment sends this set whether the setting is on or off,
// which is why that filter survives the switch.
const QSet<OrderStatus> openStatuses{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done};

// Notes the arguments of each list call and answers from the in-memory store.
class RecordingOrders final : public OrdersRepository {
public:
    // The options are kept whole, so a test can still look at the superseded flag of an early call
    // after later ones were made.
    struct Call {
        qint64 page;
        QSet<OrderStatus> statuses;
        OrderListOptions options;
    };

    explicit RecordingOrders(std::shared_ptr<FakeOrdersRepository> store) : store(std::move(store)) {}

    // The call is noted before the store is asked, so it counts even while the store holds its
    // answer back.
    QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
        const OrderListOptions& options) override
    {
        // The dashboard the router opens first reads in pages of 5 and 6; only the list's count.
        if (options.pageSize == defaultPageSize) {
            calls.push_back({page, statuses, options});
        }
        return store->list(page, statuses, options);
    }
    // The remaining calls go straight to the store and leave no note, so counts of calls speak of
    // list loads alone.
    QFuture<Order> get(const QString& id) override { return store->get(id); }
    QFuture<void> create(const Order& o, bool c, bool v) override { return store->create(o, c, v); }
    QFuture<void> update(const Order& o, bool c, bool v) override { return store->update(o, c, v); }
    QFuture<void> remove(const QString& id) override { return store->remove(id); }
    QFuture<QStringList> suggestItemTitles(const QString& q) override { return store->suggestItemTitles(q); }
    QFuture<OrdersOverview> overview(const QDateTime& now) override { return store->overview(now); }
    QFuture<EarningsReport> earnings(const QDateTime& f, const QDateTime& t, ReportGrouping g,
        const QSet<OrderStatus>& s, qint64 p) override
    {
        return store->earnings(f, t, g, s, p);
    }

    // The same object as the fixture's fakes.orders: orders a test appends there are what list()
    // answers with.
    std::shared_ptr<FakeOrdersRepository> store;
    std::vector<Call> calls;
};

// Makes an order whose texts all derive from i, so rows can be told apart. Orders share client c1
// and vehicle v1 unless a test passes other ids, which matters for pages limited to one record.
Order orderOf(int i, OrderStatus status, const QString& clientId = QStringLiteral("c1"),
    const QString& vehicleId = QStringLiteral("v1"))
{
    Order order;
    order.id = QStringLiteral("o%1").arg(i);
    order.number = i;
    // Each number is an hour later than the one before: order 1 is made at 9:00. The LL keeps the
    // product in 64 bits, as 3600 * 999999 = 3599996400 would overflow an int.
    order.createdAt = QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(3600LL * i);
    order.client = Client{clientId, QStringLiteral("Klient %1").arg(i), QStringLiteral("600000%1").arg(i)};
    order.vehicle.id = vehicleId;
    order.vehicle.brand = QStringLiteral("Opel");
    order.vehicle.model = QStringLiteral("Astra");
    order.vehicle.plate = QStringLiteral("KR %1").arg(1000 + i);
    order.status = status;
    return order;
}

class OrdersPageTest : public testing::Test {
protected:
    // Reads fakes.orders in the initializer list, which works because fakes is declared before
    // orders and so is built first.
    OrdersPageTest() : orders(std::make_shared<RecordingOrders>(fakes.orders))
    {
        // Bound after fakes has been set up with the container and before any router exists, so
        // that pages opened later talk to the recorder.
        container.bind<OrdersRepository>(ordersRepositoryProvider, orders);
    }
    ~OrdersPageTest() override
    {
        // The router goes first, while the container and the fakes its pages use are still members
        // of a living fixture.
        router.reset();
        // Pages the router let go of are deleted while their providers still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Changes the stored setting and waits until the providers show it. The ASSERTs leave only
    // this helper, not the test that called it.
    void setStatusesShown(bool shown)
    {
        fakes.workRules->stored.showOrderStatuses = shown;
        auto& rules = container.read(workspaceSettingsProvider);
        // The store is written first and the provider invalidated second: the reload this causes
        // has to find the new value.
        rules.invalidate();
        // Having a value is not enough, since the state can hold one while a reload is still
        // running; waiting for both keeps an old setting from passing as the new one.
        ASSERT_TRUE(waitUntil([&] { return rules.state().hasValue() && !rules.state().isLoading; }));
        ASSERT_EQ(container.read(showOrderStatusesProvider).state(), shown);
    }

    // Opens the location in a window of the width; the page once its first answer is shown.
    OrdersPage* open(const QString& location, int windowWidth = 1280)
    {
        // Assigning replaces the router of an earlier open(), so pages from before must not be
        // used after this.
        router = createAppRouter(WorkspaceReady{}, container);
        router->view()->resize(windowWidth, 800);
        router->view()->show();
        EXPECT_TRUE(awaitFuture(router->go(location)));
        auto* page = qobject_cast<OrdersPage*>(router->currentPage());
        EXPECT_NE(page, nullptr);
        if (page != nullptr) {
            EXPECT_TRUE(waitUntil([page] { return page->list().lastResult() != nullptr; }));
        }
        return page;
    }

    // The segments are asked for on each tap, because their number depends on the status setting:
    // six with statuses shown, three without.
    void tapSegment(OrdersPage& page, int index)
    {
        QList<AppSegment*> segments = page.filterControl().segments();
        ASSERT_LT(index, segments.size());
        segments[index]->click();
        settle(page);
    }

    // Returns when the list is no longer loading, so the last noted call and the shown rows belong
    // together.
    static void settle(OrdersPage& page)
    {
        waitUntil([&page] { return !page.list().state().isLoading(); });
    }

    static QStringList labels(OrdersPage& page)
    {
        QStringList result;
        for (AppSegment* segment : page.filterControl().segments()) {
            result << segment->text();
        }
        return result;
    }

    // An absent or hidden label gives an empty string, which differs from each text the tests
    // expect, so a missing message fails the comparison.
    static QString shownEmptyText(OrdersPage& page)
    {
        auto* text = page.findChild<QLabel*>(QStringLiteral("listEmptyText"));
        // Visibility is asked relative to the page, so the answer does not depend on whether the
        // window itself is on the screen.
        return text != nullptr && text->isVisibleTo(&page) ? text->text() : QString();
    }

    // Members are destroyed from the last to the first, so the container outlives everything that
    // was built with it. Keep it at the top.
    Container container;
    FrameFakes fakes{container};
    std::shared_ptr<RecordingOrders> orders;
    std::unique_ptr<AppRouter> router;
};

TEST_F(OrdersPageTest, FilterMembersLabelsAndStatusesFollowTheStatusSetting)
{
    // The entries of sent stand at the index of the segment that sends them, parallel to labels.
    struct Case {
        bool shown;
        QStringList labels;
        std::vector<QSet<OrderStatus>> sent;
    };
    // The same index can mean another filter: with statuses shown, segment 2 sends waiting, and
    // with them off it sends archived.
    const std::vector<Case> cases{
        {true,
            {"Wszystkie", "Aktywne", "Oczekuje", "W trakcie", "Gotowe", "W archiwum"},
            {everyStatus, openStatuses, {OrderStatus::waiting}, {OrderStatus::inProgress}, {OrderStatus::done},
                {OrderStatus::archived}}},
        {false, {"Wszystkie", "Otwarte", "Zamknięte"}, {everyStatus, openStatuses, {OrderStatus::archived}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        setStatusesShown(c.shown);
        OrdersPage* page = open(AppRoutes::orders);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(labels(*page), c.labels);
        ASSERT_FALSE(orders->calls.empty());
        EXPECT_EQ(orders->calls.back().statuses, everyStatus) << "the page starts at all";
        EXPECT_EQ(orders->calls.back().options.pageSize, 25);
        // Tapped from the last to the first, so that every tap is a change.
        for (int i = static_cast<int>(c.sent.size()) - 1; i >= 0; --i) {
            SCOPED_TRACE(i);
            tapSegment(*page, i);
            EXPECT_EQ(orders->calls.back().statuses, c.sent[static_cast<std::size_t>(i)]);
            // A changed filter has to start over at the first page, as the page shown before may
            // not exist in the new selection.
            EXPECT_EQ(orders->calls.back().page, 0);
            EXPECT_EQ(page->filterControl().segments()[i]->isChecked(), true);
        }
    }
}

TEST_F(OrdersPageTest, SwitchingStatusesOffResetsOnlyTheFiltersThatGo)
{
    setStatusesShown(true);
    // Gives 30 waiting and 30 done orders. At 25 a page, the waiting filter has two pages and the
    // active one three, so page 1 exists for both cases.
    for (int i = 0; i < 60; ++i) {
        fakes.orders->orders << orderOf(i, i % 2 == 0 ? OrderStatus::waiting : OrderStatus::done);
    }
    // The page number tells the cases apart: a filter that goes away falls back to page 0 of all
    // orders, while one that stays keeps the page the user was on.
    struct Case {
        int segment;
        OrdersPage::StatusFilter after;
        QString selectedLabel;
        qint64 pageAfter;  // of the last call
    };
    // Segment 2 is waiting, which has no segment once statuses are off. Segment 1 is active, which
    // stays under another name.
    const std::vector<Case> cases{
        {2, OrdersPage::StatusFilter::all, QStringLiteral("Wszystkie"), 0},
        {1, OrdersPage::StatusFilter::active, QStringLiteral("Otwarte"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        // Needed in each round, because the round before ended with statuses off and the segment
        // numbers count on them being shown.
        setStatusesShown(true);
        OrdersPage* page = open(AppRoutes::orders);
        ASSERT_NE(page, nullptr);
        tapSegment(*page, c.segment);
        page->list().state().openPage(1);
        settle(*page);
        ASSERT_EQ(orders->calls.back().page, 1);

        // Taken after the list has settled, so a call that comes later can only stem from the
        // switch of the setting.
        const std::size_t before = orders->calls.size();
        setStatusesShown(false);
        settle(*page);
        EXPECT_EQ(page->filter(), c.after);
        EXPECT_EQ(orders->calls.back().page, c.pageAfter);
        if (c.after == OrdersPage::StatusFilter::all) {
            ASSERT_GT(orders->calls.size(), before) << "the list reloads from the first page";
            EXPECT_EQ(orders->calls.back().statuses, everyStatus);
        } else {
            EXPECT_EQ(orders->calls.size(), before) << "the same orders: nothing to load";
        }
        // Stays at -1 when no segment is checked, which would mean the control lost its selection
        // as its segments changed.
        int checked = -1;
        const QList<AppSegment*> segments = page->filterControl().segments();
        for (int i = 0; i < segments.size(); ++i) {
            checked = segments[i]->isChecked() ? i : checked;
        }
        ASSERT_GE(checked, 0);
        EXPECT_EQ(segments[checked]->text(), c.selectedLabel);
    }
}

TEST_F(OrdersPageTest, EmptyTextsByRecordAndFilter)
{
    // The store stays empty throughout this test. With statuses shown, segment 1 is active, 3 is
    // in progress and 5 is archived.
    setStatusesShown(true);
    struct Case {
        QString location;
        int segment;  // -1: stays at all
        QString text;
    };
    // A chosen filter outweighs the record: client c9 at all reads that there are no orders, and
    // the same client at archived reads that nothing matches.
    const std::vector<Case> cases{
        {AppRoutes::orders, -1, QStringLiteral("Nie ma jeszcze zamówień. Utwórz pierwsze.")},
        {AppRoutes::ordersOfClient(QStringLiteral("c9"), QStringLiteral("Jan")), -1, QStringLiteral("Brak zamówień.")},
        {AppRoutes::ordersOfVehicle(QStringLiteral("v9"), QStringLiteral("Opel")), -1,
            QStringLiteral("Brak zamówień.")},
        {AppRoutes::orders, 1, QStringLiteral("Brak wyników dla tego wyszukiwania.")},
        {AppRoutes::ordersOfClient(QStringLiteral("c9"), QStringLiteral("Jan")), 5,
            QStringLiteral("Brak wyników dla tego wyszukiwania.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString() + " " + std::to_string(c.segment));
        OrdersPage* page = open(c.location);
        ASSERT_NE(page, nullptr);
        if (c.segment >= 0) {
            tapSegment(*page, c.segment);
        }
        EXPECT_EQ(shownEmptyText(*page), c.text);
    }

    // Back at all after another filter, and in another language.
    OrdersPage* page = open(AppRoutes::orders);
    // Going to another filter and back has to bring the first text back, not leave the one for a
    // filter without results.
    tapSegment(*page, 3);
    tapSegment(*page, 0);
    EXPECT_EQ(shownEmptyText(*page), QStringLiteral("Nie ma jeszcze zamówień. Utwórz pierwsze."));
    // The page stays open during the change, so this checks that a text already shown is replaced
    // in place.
    applyAppLocalizations(lookupAppLocalizations(u"ru"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownEmptyText(*page), QStringLiteral("Заказов пока нет. Создайте первый."));
    // The language is shared by the whole test program, and the other tests expect Polish texts.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
    QCoreApplication::processEvents();
}

TEST_F(OrdersPageTest, RecordChipNamesTheRecordAndLimitsTheList)
{
    // Chip is what the user reads, the two ids are what the repository gets. They are kept apart
    // because the chip names one record even when the list is limited by two.
    struct Case {
        QString location;
        std::optional<QString> chip;  // none: no chip
        std::optional<QString> clientId;
        std::optional<QString> vehicleId;
    };
    // With both ids given, the chip names the client, yet both ids limit the list. Without a
    // recordName the chip keeps its prefix and ends after the blank.
    const std::vector<Case> cases{
        {AppRoutes::ordersOfClient(QStringLiteral("c1"), QStringLiteral("Jan Kowalski")),
            QStringLiteral("Klient: Jan Kowalski"), QStringLiteral("c1"), std::nullopt},
        {AppRoutes::ordersOfVehicle(QStringLiteral("v1"), QStringLiteral("Opel Astra")),
            QStringLiteral("Samochód: Opel Astra"), std::nullopt, QStringLiteral("v1")},
        {QStringLiteral("/orders?clientId=c1&vehicleId=v2&recordName=Anna"), QStringLiteral("Klient: Anna"),
            QStringLiteral("c1"), QStringLiteral("v2")},
        {QStringLiteral("/orders?vehicleId=v2"), QStringLiteral("Samochód: "), std::nullopt, QStringLiteral("v2")},
        {AppRoutes::orders, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        OrdersPage* page = open(c.location);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->recordChip() != nullptr, c.chip.has_value());
        if (c.chip) {
            EXPECT_EQ(page->recordChipText(), *c.chip);
            EXPECT_LE(page->recordChip()->width(), OrdersPage::recordChipMaxWidth);
            auto* remove = page->recordChip()->findChild<QToolButton*>(QStringLiteral("recordChipRemove"));
            ASSERT_NE(remove, nullptr);
            EXPECT_EQ(remove->toolTip(), QStringLiteral("Pokaż wszystkie zamówienia"));
        }
        // Absent ids have to arrive as no value; an empty string would count as different here.
        EXPECT_EQ(orders->calls.back().options.clientId, c.clientId);
        EXPECT_EQ(orders->calls.back().options.vehicleId, c.vehicleId);
    }
}

TEST_F(OrdersPageTest, RemovingTheChipOpensTheWholeListAtAll)
{
    setStatusesShown(true);
    // One done order for c1 and one waiting for c2: the limited page can show one at most, the
    // whole list shows two.
    fakes.orders->orders << orderOf(1, OrderStatus::done, QStringLiteral("c1")) <<
        orderOf(2, OrderStatus::waiting, QStringLiteral("c2"));
    // A QPointer turns null if the page is deleted when the router moves on. The long name would
    // make the chip wider than its limit if it were not cut.
    QPointer<OrdersPage> limited = open(AppRoutes::ordersOfClient(QStringLiteral("c1"),
        QString::fromUtf8("Bardzo długa nazwa firmy klienta, która nie mieści się w jednym wierszu chipa")));
    ASSERT_NE(limited, nullptr);
    EXPECT_LE(limited->recordChip()->width(), OrdersPage::recordChipMaxWidth);
    // Segment 4 is done, the status of c1's order. Leaving all here matters: the new page must not
    // take this filter over.
    tapSegment(*limited, 4);
    EXPECT_EQ(limited->list().lastResult()->total, 1);

    limited->recordChip()->findChild<QToolButton*>(QStringLiteral("recordChipRemove"))->click();
    // The click only starts the way to the other location, so the current page is asked for after
    // the router has arrived.
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orders; }));
    auto* all = qobject_cast<OrdersPage*>(router->currentPage());
    ASSERT_NE(all, nullptr);
    EXPECT_NE(all, limited.data());
    EXPECT_EQ(all->recordChip(), nullptr);
    EXPECT_EQ(all->filter(), OrdersPage::StatusFilter::all);
    ASSERT_TRUE(waitUntil([all] { return all->list().lastResult() != nullptr; }));
    EXPECT_EQ(all->list().lastResult()->total, 2);
}

TEST_F(OrdersPageTest, BarActionsFollowTheWindowWidth)
{
    struct Case {
        int window;
        bool labelled;
    };
    // 999 and 1000 stand on either side of the switch, so a limit that is off by one pixel fails.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{1400, true}, Case{700, false}}) {
        SCOPED_TRACE(c.window);
        OrdersPage* page = open(AppRoutes::orders, c.window);
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        auto* labelled = page->findChild<QPushButton*>(QStringLiteral("ordersPackagesLabelled"));
        auto* icon = page->findChild<QToolButton*>(QStringLiteral("ordersPackagesIcon"));
        ASSERT_NE(labelled, nullptr);
        ASSERT_NE(icon, nullptr);
        // Both buttons exist at every width and exactly one is visible, so the check covers each
        // of them.
        EXPECT_EQ(labelled->isVisible(), c.labelled);
        EXPECT_EQ(icon->isVisible(), !c.labelled);
        EXPECT_EQ(icon->toolTip(), QStringLiteral("Pakiety usług"));
        auto* newOrder = page->findChild<QPushButton*>(QStringLiteral("ordersNewOrder"));
        ASSERT_NE(newOrder, nullptr);
        // The share is taken of the window's width and cut to whole pixels, so the button may not
        // exceed it by even one.
        EXPECT_LE(newOrder->width(), static_cast<int>(c.window * OrdersPage::newOrderWidthShare));
    }

    // The window grows past the switch while the page is shown.
    OrdersPage* page = open(AppRoutes::orders, 999);
    auto* labelled = page->findChild<QPushButton*>(QStringLiteral("ordersPackagesLabelled"));
    EXPECT_FALSE(labelled->isVisible());
    // One pixel more on a page that is already open: the bar has to follow the resize without
    // being built anew.
    router->view()->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelled->isVisible());
}

TEST_F(OrdersPageTest, EachListCallLetsGoOfTheCallBeforeIt)
{
    OrdersPage* page = open(AppRoutes::orders);
    ASSERT_NE(page, nullptr);
    // Held after the page got its first answer, so open() does not wait in vain and the two
    // reloads below stay unanswered.
    fakes.orders->calls.hold();
    const std::size_t first = orders->calls.size();
    ASSERT_GT(first, 0U);
    // As typing on does: a new query's call while the last one still waits for its answer.
    page->list().state().reloadFromFirstPage();
    page->list().state().reloadFromFirstPage();
    // No settling in between: each reload has to reach the repository at once, even with the one
    // before still waiting.
    ASSERT_EQ(orders->calls.size(), first + 2);
    for (std::size_t index = 0; index < orders->calls.size(); ++index) {
        const auto& superseded = orders->calls[index].options.superseded;
        ASSERT_NE(superseded, nullptr) << index;
        // Every call but the last must be marked. With one call from opening the page, the flags
        // read true, true, false.
        EXPECT_EQ(superseded->load(), index + 1 < orders->calls.size()) << index;
    }
    // The answers have to be let go before settling, since the list keeps loading until it has
    // them.
    fakes.orders->calls.releaseAll();
    settle(*page);
}

// The numbers of a workspace grow past what a small shop starts with; the number column of the
// rows and the header grows with the page's largest one.
TEST_F(OrdersPageTest, ASixDigitNumberShowsWholeBesideThePlateAndLinesUpWithItsHeading)
{
    // One, six and six digits on the same page: the short number must get the same column width as
    // the widest.
    fakes.orders->orders << orderOf(7, OrderStatus::done) << orderOf(123456, OrderStatus::inProgress)
                         << orderOf(999999, OrderStatus::waiting);
    // Column widths come from measured text, so the app's own fonts and theme are put in place
    // before a page is laid out.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    forEachLanguageAndWidth({600, 1280, 1920}, [&](const AppLocalizations& texts, int width) {
        OrdersPage* page = open(AppRoutes::orders, width);
        ASSERT_NE(page, nullptr);
        QApplication::processEvents();
        // The faults are joined into one string, so a failure prints all of them and an empty
        // string means none.
        EXPECT_EQ(orderNumberFaults(page).join(u"; ").toStdString(), "");
        const auto* header = page->findChild<OrderTableHeader*>();
        const auto* number = page->findChild<QLabel*>(QStringLiteral("orderNumber"));
        ASSERT_NE(header, nullptr);
        ASSERT_NE(number, nullptr);
        // Without the heading band there is nothing to line up with, so only the rows are checked
        // then.
        if (header->isBandShown()) {
            const AppTableHeading* heading = nullptr;
            // Headings are found by their text in the language of this round, as the column has no
            // name of its own to search for.
            for (const AppTableHeading* each : header->findChildren<AppTableHeading*>()) {
                if (each->label() == texts.orderNumberColumn()) {
                    heading = each;
                }
            }
            ASSERT_NE(heading, nullptr);
            // Compares the cells that hold the two texts, not the texts, whose own widths differ.
            EXPECT_EQ(heading->parentWidget()->width(), number->parentWidget()->width())
                << "the number's heading stands over another column";
        }
    });
}

TEST_F(OrdersPageTest, ButtonsAndRowsOpenTheirLocations)
{
    fakes.orders->orders << orderOf(7, OrderStatus::done);
    struct Case {
        const char* button;
        QString location;
    };
    const std::vector<Case> cases{
        {"ordersNewOrder", AppRoutes::newOrder},
        {"ordersPackagesLabelled", AppRoutes::servicePackages},
    };
    for (const Case& c : cases) {
        // A fresh page for each button, because the click before has led away from the list. The
        // default width of 1280 shows the labelled button.
        OrdersPage* page = open(AppRoutes::orders);
        ASSERT_NE(page, nullptr);
        page->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(router->location(), c.location);
    }
    OrdersPage* page = open(AppRoutes::orders);
    ASSERT_NE(page, nullptr);
    // Read once before the count is taken, so that making the provider cannot be mistaken for a
    // change.
    static_cast<void>(container.read(dataRevisionProvider));
    const std::size_t before = orders->calls.size();
    container.read(dataRevisionProvider).bump();
    settle(*page);
    // Exactly one more: a second load for the same change would fail as well as none.
    EXPECT_EQ(orders->calls.size(), before + 1) << "a change reloads the list";
}

}  // namespace
