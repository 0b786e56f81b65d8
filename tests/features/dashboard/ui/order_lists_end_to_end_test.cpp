// The orders page and the dashboard over the real stores in a temporary encrypted workspace,
// through the router.
#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/router.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/qt_file_dialogs.h"
#include "core/widgets/widget_test_window.h"
#include "features/clients/ui/client_form_dialog.h"
#include "features/dashboard/domain/dashboard_notifier.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/orders/domain/orders_repository.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/orders/ui/order_form_page.h"
#include "features/orders/ui/orders_page.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/setup/domain/workspace_setup.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Page = PagedResult<OrderSummary>;

// Seeds orders straight through the repository, then drives the pages by routes, clicks and typed
// keys, and checks the totals, filters and locations they end up with. The fixture creates a
// workspace per test and puts a wrapper in front of the order store, so a test can decide when a
// list reply arrives. Pages answer asynchronously, so each step waits for a visible result before
// the next one reads it. Seeding comes before the page is opened; a later write made directly on
// the repository is followed by a bump of the data revision, which makes open pages reload.
const QSet<OrderStatus> everyStatus{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
    OrderStatus::archived};

// The real store; while holding, each list reply waits until the test releases it.
class HoldingLists final : public OrdersRepository {
public:
    // Takes shared ownership of the wrapped store; each call is forwarded to it, and only list
    // replies can be delayed.
    explicit HoldingLists(std::shared_ptr<OrdersRepository> real) : real_(std::move(real)) {}

    // Read at the moment list() is called. Switching it off lets later calls through but does not
    // release replies already held.
    bool holding = false;
    // Pairs the store's own future with the promise the page is waiting on. Entries are never
    // erased, so an index is the order of the calls made while holding: 0 is the first one.
    std::vector<std::pair<QFuture<Page>, std::shared_ptr<QPromise<Page>>>> held;

    // Passes the real outcome on to the waiting page, whether a result or an error. Call it once
    // per index, since it finishes the promise.
    void release(std::size_t index)
    {
        auto& [real, promise] = held.at(index);
        // Blocks until the store has answered, so the release delivers a complete reply even when
        // the query is still running.
        real.waitForFinished();
        try {
            // result() rethrows an exception stored in the future; the catch below hands it on, so
            // a failed query reaches the page as a failure.
            promise->addResult(real.result());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    }

    QFuture<Page> list(qint64 page, const QSet<OrderStatus>& statuses, const OrderListOptions& options) override
    {
        // The query starts at once even while holding; only its answer is kept back.
        QFuture<Page> real = real_->list(page, statuses, options);
        if (!holding) {
            return real;
        }
        // Shared with the held list so that it outlives this call: a QPromise destroyed before it
        // finishes cancels its future, and the page would see a cancelled request instead of a
        // slow one.
        auto promise = std::make_shared<QPromise<Page>>();
        promise->start();
        held.emplace_back(real, promise);
        return promise->future();
    }
    QFuture<Order> get(const QString& id) override { return real_->get(id); }
    QFuture<void> create(const Order& o, bool c, bool v) override { return real_->create(o, c, v); }
    QFuture<void> update(const Order& o, bool c, bool v) override { return real_->update(o, c, v); }
    QFuture<void> remove(const QString& id) override { return real_->remove(id); }
    QFuture<QStringList> suggestItemTitles(const QString& q) override { return real_->suggestItemTitles(q); }
    QFuture<OrdersOverview> overview(const QDateTime& now) override { return real_->overview(now); }
    QFuture<EarningsReport> earnings(const QDateTime& f, const QDateTime& t, ReportGrouping g,
        const QSet<OrderStatus>& s, qint64 p) override
    {
        return real_->earnings(f, t, g, s, p);
    }

private:
    std::shared_ptr<OrdersRepository> real_;
};

class OrderListsEndToEndTest : public testing::Test {
protected:
    // The order matters: startup providers are bound first, the workspace is created through them,
    // and only then is the real order store fetched to be wrapped.
    OrderListsEndToEndTest()
    {
        workspaces = std::make_shared<LocalWorkspaces>(
            folder.path(), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{8, 1});
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(folder.path())),
            version, std::make_shared<RemoteAppUpdates>(version, latestUrlFor()), std::make_shared<QtFileDialogs>()});
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis");
        profile.vatBasisPoints = 2300;
        awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
        orders = std::make_shared<HoldingLists>(container.get(ordersRepositoryProvider));
        // Replaces the binding before a router exists, so pages opened later send their list calls
        // through the wrapper. The fixture keeps its own pointer to control it.
        container.bind<OrdersRepository>(ordersRepositoryProvider, orders);
    }
    // The router goes first because its view sits in the window's layout. Flushing deferred
    // deletes here destroys leftover widgets while the container and the stores are still alive,
    // as members are destroyed only after this body.
    ~OrderListsEndToEndTest() override
    {
        router.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds the window and the router once per test. openOrders() and openDashboard() call it
    // when needed, so a test calls it directly only to start on another route.
    void open()
    {
        window = shownWindow({1400, 1200});
        router = createAppRouter(WorkspaceReady{}, container);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
    }

    void setStatusesShown(bool shown)
    {
        auto& rules = container.read(workspaceSettingsProvider);
        // The save below copies the current settings, so they must have loaded and no reload may
        // be running.
        ASSERT_TRUE(waitUntil([&] { return rules.state().hasValue() && !rules.state().isLoading; }));
        awaitFuture(rules.save(rules.state().value->copyWith(shown, std::nullopt)));
        ASSERT_EQ(container.read(showOrderStatusesProvider).state(), shown);
    }

    // An order of the status; the first of a client brings the client, later ones reuse it.
    QString addOrder(OrderStatus status, int clientNumber = 0)
    {
        // The running number makes ids, plates and times unique. The third order gets id o-003,
        // plate WX00003 and a creation time of 08:30, ten minutes after the second.
        const int n = ++added_;
        Order order;
        order.id = QStringLiteral("o-%1").arg(n, 3, 10, QChar(u'0'));
        order.createdAt = QDateTime(QDate(2026, 11, 1), QTime(8, 0)).addSecs(600LL * n);
        const bool newClient = clientNumber == 0 || !clients_.contains(clientNumber);
        // Without a client number each order gets its own client, numbered from 1001 up, so
        // explicit numbers must stay below that. Client 7 becomes c-7 with phone 600000007.
        const int clientKey = clientNumber == 0 ? 1000 + n : clientNumber;
        clients_.insert(clientKey);
        order.client = Client::fromInput(QStringLiteral("c-%1").arg(clientKey),
            QStringLiteral("Klient %1").arg(clientKey), QStringLiteral("600%1").arg(clientKey, 6, 10, QChar(u'0')));
        order.vehicle.id = QStringLiteral("v-%1").arg(n);
        order.vehicle.brand = QStringLiteral("Opel");
        order.vehicle.model = QStringLiteral("Astra");
        order.vehicle.plate = QStringLiteral("WX%1").arg(n, 5, 10, QChar(u'0'));
        order.status = status;
        order.vatBasisPoints = 2300;
        order.items = {{QStringLiteral("i-%1").arg(n), QStringLiteral("Naprawa"), 10000, 0, 0}};
        awaitFuture(container.read(ordersRepositoryProvider).create(order, newClient, true));
        return order.id;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. It returns
    // null when the route shows another page, so callers check the pointer.
    OrdersPage* openOrders(const QString& location = AppRoutes::orders)
    {
        if (!router) {
            open();
        }
        EXPECT_TRUE(awaitFuture(router->go(location)));
        auto* page = qobject_cast<OrdersPage*>(router->currentPage());
        EXPECT_NE(page, nullptr);
        if (page != nullptr) {
            settle(*page);
        }
        return page;
    }
    // After this lastResult() can be dereferenced. It recognises a new reply only if loading has
    // already begun when it is called; otherwise the previous result satisfies it at once.
    static void settle(OrdersPage& page)
    {
        EXPECT_TRUE(waitUntil([&page] { return page.list().lastResult() != nullptr && !page.list().state().isLoading(); }));
    }
    // Finds the filter by its visible text, so the label must match the current status setting.
    // Pass false for wait while replies are held, since the list cannot settle until the test
    // releases one.
    void tap(OrdersPage& page, const QString& label, bool wait = true)
    {
        for (AppSegment* segment : page.filterControl().segments()) {
            if (segment->text() == label) {
                segment->click();
                if (wait) {
                    settle(page);
                }
                return;
            }
        }
        ADD_FAILURE() << "no filter " << label.toStdString();
    }

    DashboardPage* openDashboard()
    {
        if (!router) {
            open();
        }
        EXPECT_TRUE(awaitFuture(router->go(AppRoutes::dashboard)));
        auto* page = qobject_cast<DashboardPage*>(router->currentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    template <class T = QWidget>
    T* shown(const QString& name)
    {
        T* found = nullptr;
        waitUntil([&] { return (found = shownChild<T>(window.get(), name)) != nullptr; });
        return found;
    }

    // Declared first so that it is destroyed last: the folder must outlive the stores that keep
    // their files in it.
    QTemporaryDir folder;
    std::shared_ptr<LocalWorkspaces> workspaces;
    Container container;
    std::shared_ptr<HoldingLists> orders;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppRouter> router;
    QSet<int> clients_;
    int added_ = 0;
};

TEST_F(OrderListsEndToEndTest, FiltersListTheirOrdersAndASaveKeepsThePage)
{
    setStatusesShown(true);
    for (int i = 0; i < 30; ++i) {
        addOrder(OrderStatus::waiting);
    }
    addOrder(OrderStatus::done);
    addOrder(OrderStatus::done);
    const QString archived = addOrder(OrderStatus::archived);
    OrdersPage* page = openOrders();
    ASSERT_NE(page, nullptr);
    // The five totals all differ, so a result left over from the previous filter cannot pass.
    // Active covers waiting and done, 30 + 2 = 32. The row for all orders comes last because the
    // paging below needs that filter.
    const std::vector<std::pair<QString, qint64>> totals{{QStringLiteral("Gotowe"), 2},
        {QStringLiteral("W archiwum"), 1}, {QStringLiteral("Aktywne"), 32}, {QStringLiteral("Oczekuje"), 30},
        {QStringLiteral("Wszystkie"), 33}};
    for (const auto& [label, total] : totals) {
        SCOPED_TRACE(label.toStdString());
        tap(*page, label);
        EXPECT_EQ(page->list().lastResult()->total, total);
    }

    // The second page, then a save elsewhere: the list reloads that page.
    page->list().state().openPage(1);
    settle(*page);
    ASSERT_EQ(page->list().lastResult()->items.size(), 8);
    EXPECT_EQ(page->list().lastResult()->items.last().id, archived) << "archived orders come last";
    Order order = awaitFuture(container.read(ordersRepositoryProvider).get(archived));
    order.status = OrderStatus::waiting;
    awaitFuture(container.read(ordersRepositoryProvider).update(order, false, false));
    container.read(dataRevisionProvider).bump();
    // Waiting for the last row to change proves that a reload happened; the order is no longer
    // archived and so leaves the end. The total stays 33 because only a status changed.
    ASSERT_TRUE(waitUntil([&] { return page->list().lastResult()->items.last().id != archived; }));
    settle(*page);
    EXPECT_EQ(page->list().state().page(), 1);
    EXPECT_EQ(page->list().lastResult()->total, 33);
}

TEST_F(OrderListsEndToEndTest, AClientsOrdersAndTheChipThatLiftsTheLimit)
{
    addOrder(OrderStatus::waiting, 7);
    addOrder(OrderStatus::done, 7);
    addOrder(OrderStatus::waiting);
    addOrder(OrderStatus::archived);
    // "Zamówienia klienta" in the stored client's dialog, opened over the clients page.
    open();
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::clients)));
    // Rebuilds the client with the same id, name and phone that addOrder() stored for number 7.
    const Client client = Client::fromInput(QStringLiteral("c-7"), QStringLiteral("Klient 7"),
        QStringLiteral("600%1").arg(7, 6, 10, QChar(u'0')));
    QFuture<std::optional<ClientFormResult>> dialog =
        showClientFormDialog(router->currentPage(), PageContext{container, *router}, client);
    auto* ordersButton = shown<QPushButton>(QStringLiteral("clientOrders"));
    ASSERT_NE(ordersButton, nullptr);
    // The button may be shown before it can be used, and clicking a disabled button does nothing.
    ASSERT_TRUE(waitUntil([&] { return ordersButton->isEnabled(); }));
    ordersButton->click();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<OrdersPage*>(router->currentPage()) != nullptr; }));
    auto* limited = qobject_cast<OrdersPage*>(router->currentPage());
    settle(*limited);
    EXPECT_EQ(limited->clientId(), QStringLiteral("c-7"));
    EXPECT_EQ(limited->recordChipText(), QStringLiteral("Klient: Klient 7"));
    // Two of the four orders belong to client 7, one waiting and one done, so the limit is by
    // client and not by status.
    EXPECT_EQ(limited->list().lastResult()->total, 2);
    for (const OrderSummary& summary : limited->list().lastResult()->items) {
        EXPECT_EQ(summary.clientName, QStringLiteral("Klient 7"));
    }

    shown<QToolButton>(QStringLiteral("recordChipRemove"))->click();
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orders; }));
    // Fetched again from the router, since the pointer to the limited page may no longer be valid
    // after the route changes.
    auto* all = qobject_cast<OrdersPage*>(router->currentPage());
    ASSERT_NE(all, nullptr);
    settle(*all);
    EXPECT_EQ(all->list().lastResult()->total, 4);
    EXPECT_EQ(all->filter(), OrdersPage::StatusFilter::all);
}

TEST_F(OrderListsEndToEndTest, StatusesSwitchedOffLiveResetAFilterThatGoes)
{
    setStatusesShown(true);
    addOrder(OrderStatus::waiting);
    addOrder(OrderStatus::done);
    addOrder(OrderStatus::archived);
    OrdersPage* page = openOrders();
    ASSERT_NE(page, nullptr);
    tap(*page, QStringLiteral("Oczekuje"));
    EXPECT_EQ(page->list().lastResult()->total, 1);

    // Switched while the page is open with a filter that exists only when statuses are shown. The
    // page must fall back to all three orders.
    setStatusesShown(false);
    settle(*page);
    EXPECT_EQ(page->filter(), OrdersPage::StatusFilter::all);
    EXPECT_EQ(page->list().lastResult()->total, 3);
    // With statuses hidden, open covers waiting and done, which gives 2, and closed covers the
    // archived order, which gives 1.
    tap(*page, QStringLiteral("Otwarte"));
    EXPECT_EQ(page->list().lastResult()->total, 2);
    tap(*page, QStringLiteral("Zamknięte"));
    EXPECT_EQ(page->list().lastResult()->total, 1);
}

TEST_F(OrderListsEndToEndTest, ASlowReplyOvertakenByANewerOneIsDropped)
{
    setStatusesShown(true);
    addOrder(OrderStatus::done);
    addOrder(OrderStatus::archived);
    addOrder(OrderStatus::archived);
    OrdersPage* page = openOrders();
    ASSERT_NE(page, nullptr);
    // Set only after the page has settled, because a held first reply would keep openOrders()
    // waiting.
    orders->holding = true;
    tap(*page, QStringLiteral("Gotowe"), false);
    tap(*page, QStringLiteral("W archiwum"), false);
    ASSERT_EQ(orders->held.size(), 2u);
    // Answers the newer request first. There are two archived orders but one done order, so the
    // total shows which reply the list took.
    orders->release(1);
    ASSERT_TRUE(waitUntil([&] { return !page->list().state().isLoading(); }));
    EXPECT_EQ(page->list().lastResult()->total, 2);
    orders->release(0);
    // The condition never holds, so this is a plain pause that gives the late reply time to be
    // handled before the total is checked again.
    waitUntil([] { return false; }, 30);
    EXPECT_EQ(page->list().lastResult()->total, 2) << "the slow answer for done came last and is dropped";
    orders->holding = false;
}

TEST_F(OrderListsEndToEndTest, APageGoneWhileItsListIsPendingIgnoresTheAnswer)
{
    addOrder(OrderStatus::waiting);
    OrdersPage* page = openOrders();
    ASSERT_NE(page, nullptr);
    orders->holding = true;
    // Statuses are off in a new workspace, so this filter is available without changing the
    // settings.
    tap(*page, QStringLiteral("Otwarte"), false);
    ASSERT_EQ(orders->held.size(), 1u);
    QPointer<OrdersPage> gone = page;
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::ordersOfVehicle(QStringLiteral("v-1"), QStringLiteral("Opel")))));
    // A widget removed with deleteLater() lives until its deferred delete is processed. Forcing
    // that here makes sure the page is really gone before its reply is released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    // Nothing is compared afterwards: the test passes if the late reply is handled without
    // reaching the destroyed page.
    orders->release(0);
    waitUntil([] { return false; }, 30);
    orders->holding = false;
}

TEST_F(OrderListsEndToEndTest, ShowingAWholeGroupAndAPageThatEmptiesStepsBack)
{
    setStatusesShown(true);
    std::vector<QString> done;
    for (int i = 0; i < 7; ++i) {
        done.push_back(addOrder(OrderStatus::done));
    }
    addOrder(OrderStatus::waiting);
    DashboardPage* page = openDashboard();
    ASSERT_NE(page, nullptr);
    auto* showAll = shown<QPushButton>(QStringLiteral("showGroup-done"));
    ASSERT_NE(showAll, nullptr);
    EXPECT_EQ(showAll->text(), QStringLiteral("Pokaż wszystkie (7)"));
    showAll->click();
    const DashboardNotifier& notifier = page->notifier();
    ASSERT_TRUE(waitUntil([&] { return notifier.state().page.has_value(); }));
    EXPECT_EQ(notifier.state().filter, OrderStatus::done);
    // The opened group shows six orders per page, so seven need a second page and the pager.
    EXPECT_EQ(notifier.state().page->items.size(), 6);
    EXPECT_NE(shown(QStringLiteral("sheetPager")), nullptr);

    page->notifier().openPage(1);
    ASSERT_TRUE(waitUntil([&] { return notifier.state().page && notifier.state().page->items.size() == 1; }));
    const QString last = notifier.state().page->items.first().id;
    // Removes the only order on the second page. The reload must then move back to page 0 with the
    // six that remain, rather than show an empty page.
    awaitFuture(container.read(ordersRepositoryProvider).remove(last));
    container.read(dataRevisionProvider).bump();
    ASSERT_TRUE(waitUntil([&] { return notifier.state().pageNumber == 0 && notifier.state().page &&
                                       notifier.state().page->items.size() == 6; }));
    EXPECT_EQ(notifier.state().page->total, 6);
    EXPECT_EQ(notifier.state().overview->doneCount, 6);
}

TEST_F(OrderListsEndToEndTest, NewOrderFromTheDashboardAsksTheDirtyEditorFirst)
{
    const QString id = addOrder(OrderStatus::waiting);
    open();
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::orderDetails(id))));
    QLineEdit* mileage = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The named widget is a wrapper and the text goes into the line edit inside it. Both are
        // looked up on each try because the form appears only after the order has loaded.
        QWidget* field = shownChild<QWidget>(window.get(), QStringLiteral("orderMileage"));
        mileage = field != nullptr ? field->findChild<QLineEdit*>() : nullptr;
        return mileage != nullptr;
    }));
    mileage->setFocus();
    // Real key events go through the same path as typing, which is what marks the form as unsaved.
    QTest::keyClicks(mileage, QStringLiteral("1234"));
    ASSERT_TRUE(container.read(unsavedOrderFormProvider).state());

    struct Case {
        const char* answer;
        QString location;
    };
    // Staying must be tried first: it keeps the edits, so the second round is asked again.
    // Discarding first would leave nothing to ask about.
    for (const Case& c : {Case{"unsavedStay", AppRoutes::orderDetails(id)}, Case{"unsavedDiscard", AppRoutes::newOrder}}) {
        SCOPED_TRACE(c.answer);
        DashboardPage* page = openDashboard();
        ASSERT_NE(page, nullptr);
        auto* newOrder = shown<QPushButton>(QStringLiteral("dashboardNewOrder"));
        ASSERT_NE(newOrder, nullptr);
        newOrder->click();
        auto* answer = shown<QAbstractButton>(QString::fromLatin1(c.answer));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(router->location(), AppRoutes::orderDetails(id)) << "the editor is shown while it asks";
        answer->click();
        // When staying, the location is right from the start, so the wait also needs the question
        // to have closed.
        waitUntil([&] { return router->location() == c.location && !shownChild<QWidget>(window.get(), QString::fromLatin1(c.answer)); });
        // Leaves time for a late navigation to show itself before the final location is checked.
        waitUntil([] { return false; }, 50);
        EXPECT_EQ(router->location(), c.location);
        const NavigationShell* shell = router->navigationShell();
        // Both answers must end two pages deep: the kept editor, or the new order form in its
        // place.
        EXPECT_EQ(shell->navigator(static_cast<int>(AppSection::orders))->depth(), 2) << "nothing stacked on the editor";
    }
}

}  // namespace
