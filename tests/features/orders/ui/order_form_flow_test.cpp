/*
 * Drives the order form end to end through real widgets: a test opens an address with the router,
 * clicks and types into children found by object name, then reads the outcome back from the
 * repositories. The fixture creates a workspace in a temporary folder, puts a gated wrapper in
 * front of its order store and builds the router after that, so the pages and the tests' own
 * checks share one container and one store. Saves finish asynchronously, so each step that depends
 * on one polls for a visible result before going on. Tests that hold a write set the gate once
 * their setup is done and let the write through by hand.
 */
#include "features/orders/ui/order_form_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/app_shell.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/fitted_label.h"
#include "app/router.h"
#include "app/zelbrin_one_app.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/qt_file_dialogs.h"
#include "core/widgets/suggestion_text_field.h"
#include "core/widgets/widget_test_window.h"
#include "features/clients/domain/clients_repository.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/orders/domain/orders_repository.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/orders/ui/order_editor.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPromise>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The real store, with creates and updates held until the test lets them through.
class GatedOrdersRepository final : public OrdersRepository {
public:
    explicit GatedOrdersRepository(std::shared_ptr<OrdersRepository> real) : real_(std::move(real)) {}

    // Read at the moment of each create or update, so a test can set up records freely and switch
    // it on just before the save it wants to hold. Reads and removals are not affected.
    bool gate = false;
    // Empty until a write is held, so a callable value here tells a test that the save has reached
    // the store. It has room for one held write: a second one would replace it.
    std::function<void()> release;

    QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
        const OrderListOptions& options) override
    {
        return real_->list(page, statuses, options);
    }
    QFuture<Order> get(const QString& id) override { return real_->get(id); }
    QFuture<void> create(const Order& order, bool newClient, bool newVehicle) override
    {
        // The order is captured by value because the caller's reference may be gone by the time
        // the write is released. The wrapper itself is captured by pointer, so it must still exist
        // then.
        return held([=, this] { return real_->create(order, newClient, newVehicle); });
    }
    QFuture<void> update(const Order& order, bool newClient, bool newVehicle) override
    {
        return held([=, this] { return real_->update(order, newClient, newVehicle); });
    }
    QFuture<void> remove(const QString& id) override { return real_->remove(id); }
    QFuture<QStringList> suggestItemTitles(const QString& query) override { return real_->suggestItemTitles(query); }
    QFuture<OrdersOverview> overview(const QDateTime& now) override { return real_->overview(now); }
    QFuture<EarningsReport> earnings(const QDateTime& from, const QDateTime& to, ReportGrouping grouping,
        const QSet<OrderStatus>& statuses, qint64 page) override
    {
        return real_->earnings(from, to, grouping, statuses, page);
    }

private:
    // With the gate open the call runs at once and its own future is returned. With the gate shut
    // the call has not started yet: the caller gets a running future, and the store is touched
    // only when release is invoked.
    QFuture<void> held(std::function<QFuture<void>()> call)
    {
        if (!gate) {
            return call();
        }
        // Shared because std::function needs a callable that can be copied, while a QPromise can
        // only be moved.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        release = [promise, call] {
            QFuture<void> done = call();
            // Blocks until the real write has ended, and only then finishes the promise, so
            // whoever awaits the held future finds the row already stored.
            done.waitForFinished();
            promise->finish();
        };
        return promise->future();
    }

    std::shared_ptr<OrdersRepository> real_;
};

class OrderFormFlowTest : public ::testing::Test {
protected:
    OrderFormFlowTest()
    {
        workspaces = std::make_shared<LocalWorkspaces>(
            folder.path(), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{8, 1});
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        // The providers have to be bound before the first read below, because the workspace setup
        // and the order store are both looked up in this container.
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(folder.path())),
            version, std::make_shared<RemoteAppUpdates>(version, latestUrlFor()), std::make_shared<QtFileDialogs>()});
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis");
        profile.companyAddress = QStringLiteral("ul. Długa 12");
        // Basis points are hundredths of a percent, so 2300 is a rate of 23%.
        profile.vatBasisPoints = 2300;
        awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
        // The real store is fetched before the provider is bound again. After the next line the
        // same lookup gives the wrapper, which must not end up wrapping itself.
        gated = std::make_shared<GatedOrdersRepository>(container.get(ordersRepositoryProvider));
        container.bind<OrdersRepository>(ordersRepositoryProvider, gated);

        window = shownWindow({1300, 900});
        // Created after the wrapper is bound, so an order page looking up its repository gets the
        // gated one.
        router = createAppRouter(WorkspaceReady{}, container);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
    }
    // The layout made the router's view a child of the window, so deleting the window first would
    // delete the view under a living router. Resetting an empty router does nothing, which matters
    // for the test that drops it early.
    ~OrderFormFlowTest() override
    {
        router.reset();
        window.reset();
    }

    // Goes to the address and polls until the current page is an order form whose editor exists.
    // The page and editor are looked up afresh on each poll, so a page replaced during loading
    // leaves no stale pointer. Returns null when the wait runs out, which callers assert on; a
    // failed navigation is only an EXPECT because ASSERT needs a void function.
    OrderEditor* open(const QString& location)
    {
        EXPECT_TRUE(awaitFuture(router->go(location)));
        OrderEditor* editor = nullptr;
        waitUntil([&] {
            auto* page = dynamic_cast<OrderFormPage*>(router->currentPage());
            editor = page != nullptr ? page->editor() : nullptr;
            return editor != nullptr;
        });
        return editor;
    }

    // Polls for a shown child of the window, because dialogs and pages appear some time after the
    // click that asks for them. The last lookup is what is returned, so a timeout gives null.
    template <class T = QWidget>
    T* shown(const QString& name)
    {
        T* found = nullptr;
        waitUntil([&] { return (found = shownChild<T>(window.get(), name)) != nullptr; });
        return found;
    }

    // The name belongs to the outer field and the keys go to the line edit inside it. Nothing is
    // cleared first, so the text joins what the field already holds. A failed assertion here
    // leaves only this helper, and the calling test carries on.
    void type(const QString& fieldName, const QString& text)
    {
        QWidget* field = shown(fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        QLineEdit* input = field->findChild<QLineEdit*>();
        input->setFocus();
        QTest::keyClicks(input, text);
    }

    // Waits for the button before clicking, so calls can follow each other across an opening
    // dialog without a separate wait between them.
    void click(const QString& name)
    {
        auto* button = shown<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The client card and the vehicle card both hold a button with the same object name, so the
    // search starts from the card and not from the window.
    void clickPick(const QString& card)
    {
        QWidget* found = shown(card);
        ASSERT_NE(found, nullptr);
        QTest::mouseClick(found->findChild<QPushButton*>(QStringLiteral("recordPick")), Qt::LeftButton);
    }

    // A new client and vehicle through the pickers in draft mode.
    void pickNewRecords(OrderEditor* editor, const QString& phone)
    {
        clickPick(QStringLiteral("orderClientCard"));
        click(QStringLiteral("clientPickerNew"));
        type(QStringLiteral("clientName"), QStringLiteral("Anna Nowak"));
        type(QStringLiteral("clientPhone"), phone);
        click(QStringLiteral("clientSave"));
        // The client has to reach the controller before the vehicle card is used, so the two
        // pickers run strictly one after the other.
        ASSERT_TRUE(waitUntil([&] { return editor->controller().client().has_value(); }));
        clickPick(QStringLiteral("orderVehicleCard"));
        click(QStringLiteral("vehiclePickerNew"));
        type(QStringLiteral("vehicleBrand"), QStringLiteral("Opel"));
        type(QStringLiteral("vehicleModel"), QStringLiteral("Astra"));
        type(QStringLiteral("vehiclePlate"), QStringLiteral("WX 1234"));
        click(QStringLiteral("vehicleSave"));
        ASSERT_TRUE(waitUntil([&] { return editor->controller().vehicle().has_value(); }));
    }

    // Needs an editor that already has a row, since front() on an empty list is undefined; the new
    // order form it is used on starts with one. The amount is typed as a user would, in whole
    // units: "150" is stored as 15000.
    void typeFirstLine(OrderEditor* editor, const QString& title, const QString& work)
    {
        OrderItemEditor* row = editor->rowEditors().front();
        row->titleInput()->input()->setFocus();
        QTest::keyClicks(row->titleInput()->input(), title);
        QTest::keyClicks(row->amountInput(OrderItemAmount::work)->input(), work);
    }

    // An order of client Ewa's Fiat, stored as the editor would store it.
    Order storeOrder(const QString& id, const QList<OrderItem>& items = {})
    {
        // The client and vehicle ids are fixed, and both are passed as new, so this creates three
        // records and is meant to be called once in a test. The returned order is the one passed
        // in, so a number assigned by the store is not in it.
        Order order;
        order.id = id;
        order.createdAt = QDateTime::currentDateTime();
        order.client = Client::fromInput(QStringLiteral("c1"), QStringLiteral("Ewa"), QStringLiteral("500600700"));
        order.vehicle.id = QStringLiteral("v1");
        order.vehicle.brand = QStringLiteral("Fiat");
        order.vehicle.model = QStringLiteral("Panda");
        order.vehicle.plate = QStringLiteral("KR1");
        order.vatBasisPoints = 2300;
        order.items = items;
        // Goes through the gated wrapper, so the gate must still be open: a held create would
        // never finish while this line waits for it.
        awaitFuture(container.read(ordersRepositoryProvider).create(order, true, true));
        return order;
    }

    // Lists the first page of summaries, then loads each order in full, because the tests check
    // items and mileage. All four statuses are named so that an archived order is found too. With
    // nothing stored the list is empty, and value(0) on it gives a default order instead of
    // failing.
    QList<Order> storedOrders()
    {
        QSet<OrderStatus> all{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done, OrderStatus::archived};
        QList<Order> orders;
        for (const OrderSummary& summary : awaitFuture(container.read(ordersRepositoryProvider).list(0, all)).items) {
            orders << awaitFuture(container.read(ordersRepositoryProvider).get(summary.id));
        }
        return orders;
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the directory
    // is removed after the container and the workspaces that use it.
    QTemporaryDir folder;
    std::shared_ptr<LocalWorkspaces> workspaces;
    Container container;
    // The same object the container hands out as the order store, kept under its own type so that
    // a test can reach the gate and the release.
    std::shared_ptr<GatedOrdersRepository> gated;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppRouter> router;
};

// Follows one order from an empty form to its stored address. Until the save, the new client
// exists only in the editor; after it the order, the client, the vehicle and the link between them
// can all be read back.
TEST_F(OrderFormFlowTest, NewOrderWithDraftRecordsIsStoredLinkedAndReopenedAtItsAddress)
{
    OrderEditor* editor = open(AppRoutes::newOrder);
    ASSERT_NE(editor, nullptr);
    pickNewRecords(editor, QStringLiteral("600100200"));
    ASSERT_TRUE(waitUntil([&] { return editor->controller().vehicle().has_value(); }));
    EXPECT_TRUE(editor->controller().isNewClient());
    EXPECT_TRUE(awaitFuture(container.read(clientsRepositoryProvider).list(0, QString())).items.isEmpty())
        << "draft records wait for the order";
    typeFirstLine(editor, QStringLiteral("Wymiana oleju"), QStringLiteral("150"));
    // The id exists before anything is stored, so it can be read now and used to predict the
    // address the page moves to after the save.
    const QString id = editor->controller().orderId();
    EXPECT_TRUE(container.read(unsavedOrderFormProvider).state());

    click(QStringLiteral("orderSaveRail"));
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orderDetails(id); }));
    // The editor is looked up again at the new address, since the pointer from the new order page
    // may no longer be the one shown.
    OrderEditor* reopened = open(AppRoutes::orderDetails(id));
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->controller().loadedOrder()->number.has_value());
    EXPECT_EQ(reopened->findChild<FittedLabel*>(QStringLiteral("orderTitle"))->text(),
        QStringLiteral("Zamówienie nr %1").arg(*reopened->controller().loadedOrder()->number));
    EXPECT_FALSE(container.read(unsavedOrderFormProvider).state());
    const QList<Order> orders = storedOrders();
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].items.size(), 1);
    // Amounts are kept in hundredths: the typed 150 becomes 150 × 100 = 15000.
    EXPECT_EQ(orders[0].items[0].workGross, 15000);
    const QList<Vehicle> linked =
        awaitFuture(container.read(clientVehicleLinksRepositoryProvider).vehiclesOfClient(orders[0].client.id));
    ASSERT_EQ(linked.size(), 1);
    // The plate was typed as "WX 1234"; it is stored without the space.
    EXPECT_EQ(linked[0].plate, QStringLiteral("WX1234"));
}

TEST_F(OrderFormFlowTest, ATakenPhoneShowsTheBannerThenTheExistingClientSavesWithoutStrayRows)
{
    const Client stored = Client::fromInput(QStringLiteral("c-stored"), QStringLiteral("Anna Nowak"),
        QStringLiteral("600100200"));
    awaitFuture(container.read(clientsRepositoryProvider).create(stored));
    OrderEditor* editor = open(AppRoutes::newOrder);
    ASSERT_NE(editor, nullptr);
    // The form finds the taken phone first, so the draft client carries another that the
    // order's own save then meets taken by a client stored meanwhile.
    pickNewRecords(editor, QStringLiteral("600100300"));
    ASSERT_TRUE(waitUntil([&] { return editor->controller().vehicle().has_value(); }));
    // Takes the draft client's phone after the form has accepted it, so the clash can only come up
    // inside the order's own save.
    awaitFuture(container.read(clientsRepositoryProvider)
                    .create(Client::fromInput(QStringLiteral("c-race"), QStringLiteral("Jan"), QStringLiteral("600100300"))));
    click(QStringLiteral("orderSaveRail"));
    // The conflict is met while the client, the vehicle and the order are being written together.
    // The checks below show that neither the order nor the vehicle stayed behind.
    ASSERT_TRUE(waitUntil([&] { return editor->controller().saveError() == OrderSaveError::conflict; }));
    EXPECT_TRUE(shownChild<QWidget>(window.get(), QStringLiteral("orderSaveBanner")) != nullptr);
    EXPECT_TRUE(storedOrders().isEmpty());
    EXPECT_TRUE(awaitFuture(container.read(vehiclesRepositoryProvider).list(0, QString())).items.isEmpty())
        << "the transaction was undone";

    clickPick(QStringLiteral("orderClientCard"));
    QWidget* line = shown(QStringLiteral("recordLine"));
    ASSERT_NE(line, nullptr);
    QTest::mouseClick(line, Qt::LeftButton);
    // Choosing a stored client replaces the draft one, and the draft vehicle is kept. The second
    // save therefore has a new vehicle but no new client to insert.
    ASSERT_TRUE(waitUntil([&] { return !editor->controller().isNewClient(); }));
    click(QStringLiteral("orderSaveRail"));
    ASSERT_TRUE(waitUntil([&] { return storedOrders().size() == 1; }));
    // Two clients are the two this test stored itself, so the draft left no third. The single
    // vehicle is the draft that outlived the failed save in the editor.
    EXPECT_EQ(awaitFuture(container.read(clientsRepositoryProvider).list(0, QString())).total, 2);
    EXPECT_EQ(awaitFuture(container.read(vehiclesRepositoryProvider).list(0, QString())).total, 1);
}

// Runs the three answers to the unsaved question against one stored order. Each round dirties the
// editor, leaves for the clients section and comes back through the shell, which has to show the
// editor and ask before it resets the section to its list.
TEST_F(OrderFormFlowTest, DirtyEditorAsksWhenTheOrdersSectionIsChosenAgain)
{
    struct Case {
        const char* button;
        bool editorStays;
        bool stored;
    };
    const Case cases[] = {
        {"unsavedStay", true, false},
        {"unsavedDiscard", false, false},
        {"unsavedSave", false, true},
    };
    const Order order = [&] {
        Order made;
        made.id = QStringLiteral("o-dirty");
        made.createdAt = QDateTime::currentDateTime();
        made.client = Client::fromInput(QStringLiteral("c1"), QStringLiteral("Ewa"), QStringLiteral("500600700"));
        made.vehicle.id = QStringLiteral("v1");
        made.vehicle.brand = QStringLiteral("Fiat");
        made.vehicle.model = QStringLiteral("Panda");
        made.vehicle.plate = QStringLiteral("KR1");
        made.vatBasisPoints = 2300;
        return made;
    }();
    awaitFuture(container.read(ordersRepositoryProvider).create(order, true, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OrderEditor* editor = open(AppRoutes::orderDetails(order.id));
        ASSERT_NE(editor, nullptr);
        // The position in the table makes each value different: 1000, 1001 and 1002. A mileage
        // stored by one case can then not pass for the result of another.
        const QString mileage = QString::number(1000 + (&c - cases));
        type(QStringLiteral("orderMileage"), mileage);
        ASSERT_TRUE(container.read(unsavedOrderFormProvider).state());
        ASSERT_TRUE(awaitFuture(router->go(AppRoutes::clients)));
        AppShell* shell = window->findChild<AppShell*>();
        ASSERT_NE(shell, nullptr);
        shell->openSection(static_cast<int>(AppSection::orders));
        ASSERT_EQ(router->location(), AppRoutes::orderDetails(order.id)) << "the editor is shown while it asks";
        click(QString::fromLatin1(c.button));
        // When the editor stays, this wait is expected to run out, so it is kept to 100 ms: it
        // only gives a wrong navigation time to happen. The result is ignored because the next
        // line checks the address in both directions.
        waitUntil([&] { return router->location() == AppRoutes::orders; }, c.editorStays ? 100 : 5000);
        EXPECT_EQ(router->location() == AppRoutes::orderDetails(order.id), c.editorStays);
        const std::optional<qint64> storedMileage = storedOrders().value(0).mileage;
        // An order without a mileage holds an empty optional, which compares unequal to any
        // number, so the cases that store nothing need no separate check.
        EXPECT_EQ(storedMileage == mileage.toLongLong(), c.stored);
        // After "stay" the editor still holds 1000. Emptying the mileage and saving gives the next
        // case a clean editor, where 1001 is not typed on top of old text. The task is kept but
        // not awaited; the wait for a clean state is what lets the save finish.
        if (c.editorStays) {
            OrderEditor* still = open(AppRoutes::orderDetails(order.id));
            still->controller().editMileage(QString());
            QCoro::Task<bool> discarding = still->controller().save(false, false);
            Q_UNUSED(discarding);
            waitUntil([&] { return !still->controller().isDirty(); });
        }
    }
}

TEST_F(OrderFormFlowTest, ClosingTheWindowAsksAboutUnsavedWorkThroughTheSameQuestion)
{
    const Order order = storeOrder(QStringLiteral("o-close"));
    // The program's root in the window, as the host puts it there.
    router.reset();
    // Parented to the window, which deletes it. The fixture's destructor drops the window while
    // the container the app was given still exists.
    auto* app = new ZelbrinOneApp(container, WorkspaceReady{}, window.get());
    window->layout()->addWidget(app);
    // Does what the fixture's open() does, but on the app's router; the fixture's own router is
    // gone by now.
    const auto openEditor = [&](const QString& location) {
        EXPECT_TRUE(awaitFuture(app->router().go(location)));
        OrderEditor* editor = nullptr;
        waitUntil([&] {
            auto* page = dynamic_cast<OrderFormPage*>(app->router().currentPage());
            editor = page != nullptr ? page->editor() : nullptr;
            return editor != nullptr;
        });
        return editor;
    };
    // What the window manager's close button and Alt+F4 send.
    const auto closeFromTheWindowManager = [&] {
        // A close that was let through leaves the window hidden, so it is shown again first. The
        // event goes to the native window handle, where a close from the platform arrives, and not
        // straight to the widget.
        window->show();
        QCloseEvent event;
        QApplication::sendEvent(window->windowHandle(), &event);
        QCoreApplication::processEvents();
    };
    // Asks again after "Zostań": the close that comes while the last question is still ending is
    // dropped, so it is sent again until the question shows, as a user clicks again.
    const auto closeAgainAfterStay = [&](const QString& button) {
        // The condition has a side effect on purpose: each poll that does not find the button
        // sends another close, and the polling ends as soon as the question is up.
        return waitUntil([&] {
            if (shownChild<QWidget>(window.get(), button) != nullptr) {
                return true;
            }
            closeFromTheWindowManager();
            return false;
        });
    };
    const auto storedMileage = [&] { return storedOrders().value(0).mileage; };

    ASSERT_NE(openEditor(AppRoutes::orderDetails(order.id)), nullptr);
    type(QStringLiteral("orderMileage"), QStringLiteral("1200"));
    ASSERT_TRUE(awaitFuture(app->router().go(AppRoutes::clients)));

    // Stay: the window stays open, the editor shown with what was typed.
    closeFromTheWindowManager();
    ASSERT_NE(shown(QStringLiteral("unsavedStay")), nullptr) << "the editor's own question";
    EXPECT_NE(shownChild<QWidget>(window.get(), QStringLiteral("unsavedSave")), nullptr) << "offering the save";
    EXPECT_EQ(app->router().location(), AppRoutes::orderDetails(order.id)) << "the editor is shown while it asks";
    EXPECT_TRUE(window->isVisible());
    click(QStringLiteral("unsavedStay"));
    // The condition is never true, so this simply runs the event loop for 50 ms, long enough for a
    // wrongly accepted close to take effect before the checks.
    waitUntil([] { return false; }, 50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(container.read(unsavedOrderFormProvider).state());
    EXPECT_FALSE(storedMileage().has_value());

    // Save: stored, then the window closes.
    ASSERT_TRUE(closeAgainAfterStay(QStringLiteral("unsavedSave")));
    click(QStringLiteral("unsavedSave"));
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(storedMileage(), 1200);

    // Discard: nothing stored, the window closes.
    OrderEditor* editor = openEditor(AppRoutes::orderDetails(order.id));
    ASSERT_NE(editor, nullptr);
    window->show();
    // Set through the controller because the field already shows 1200, and typed keys would be
    // added to that text.
    editor->controller().editMileage(QStringLiteral("1300"));
    closeFromTheWindowManager();
    click(QStringLiteral("unsavedDiscard"));
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    // Still the value from the save above; 1300 was dropped with the editor's changes.
    EXPECT_EQ(storedMileage(), 1200);

    // Nothing unsaved: the window closes at once.
    closeFromTheWindowManager();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shownChild<QWidget>(window.get(), QStringLiteral("unsavedStay")), nullptr);

    // A new client's typed name in its form, over a new order: the form asks.
    window->show();
    ASSERT_NE(openEditor(AppRoutes::newOrder), nullptr);
    clickPick(QStringLiteral("orderClientCard"));
    click(QStringLiteral("clientPickerNew"));
    type(QStringLiteral("clientName"), QStringLiteral("Anna Nowak"));
    closeFromTheWindowManager();
    click(QStringLiteral("unsavedStay"));
    waitUntil([] { return false; }, 50);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(shownChild<QWidget>(window.get(), QStringLiteral("clientName")), nullptr) << "the form stays open";
    ASSERT_TRUE(closeAgainAfterStay(QStringLiteral("unsavedDiscard")));
    click(QStringLiteral("unsavedDiscard"));
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    // The one client is Ewa, stored with the order at the start. The name typed into the discarded
    // form never became a record.
    EXPECT_EQ(awaitFuture(container.read(clientsRepositoryProvider).list(0, QString())).total, 1);
}

TEST_F(OrderFormFlowTest, PageDestroyedWhileItsSaveIsHeld)
{
    OrderEditor* editor = open(AppRoutes::newOrder);
    ASSERT_NE(editor, nullptr);
    pickNewRecords(editor, QStringLiteral("600100200"));
    ASSERT_TRUE(waitUntil([&] { return editor->controller().vehicle().has_value(); }));
    // Shut only after the records are picked, so that the order's save is the one write held.
    gated->gate = true;
    click(QStringLiteral("orderSaveRail"));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(gated->release); }));
    // Taken while the save is held, so the write released later accounts for the single step
    // expected below.
    const qint64 before = container.read(dataRevisionProvider).state();
    const QString location = router->location();
    // Deletes the page in the middle of its save. The unsaved mark has to go with it at once, yet
    // the write must still finish and be announced by one data revision, without the vanished page
    // navigating anywhere.
    delete router->currentPage();
    EXPECT_FALSE(container.read(unsavedOrderFormProvider).state());
    gated->release();
    EXPECT_TRUE(waitUntil([&] { return container.read(dataRevisionProvider).state() == before + 1; }));
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(router->location(), location) << "no navigation";
    EXPECT_EQ(storedOrders().size(), 1);
}

TEST_F(OrderFormFlowTest, FinishedNewOrderOpensItsPrintPageAboveTheListAndTheOrder)
{
    OrderEditor* editor = open(AppRoutes::newOrder);
    ASSERT_NE(editor, nullptr);
    pickNewRecords(editor, QStringLiteral("600100200"));
    ASSERT_TRUE(waitUntil([&] { return editor->controller().vehicle().has_value(); }));
    typeFirstLine(editor, QStringLiteral("Diagnostyka"), QStringLiteral("99"));
    const QString id = editor->controller().orderId();
    click(QStringLiteral("orderFinishRail"));
    click(QStringLiteral("orderClosedPrint"));
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orderPrint(id); }));
    BranchNavigator* orders = router->navigationShell()->navigator(static_cast<int>(AppSection::orders));
    // The three levels are the list, the order and the print page, so going back from printing
    // leads to the order and then to the list.
    ASSERT_EQ(orders->depth(), 3);
    EXPECT_EQ(storedOrders().value(0).status, OrderStatus::archived);
    EXPECT_FALSE(container.read(unsavedOrderFormProvider).state());
}

TEST_F(OrderFormFlowTest, ArchivedByTheStatusChoiceIsStoredByPrintingAndReopens)
{
    // The setting turns the order statuses on, which the status field used below depends on.
    awaitFuture(container.read(workspaceSettingsProvider).save(WorkspaceSettings{true}));
    const Order order = storeOrder(QStringLiteral("o-archive"), {OrderItem{QStringLiteral("i1"), QStringLiteral("Olej"), 5000, 0, 0}});

    OrderEditor* editor = open(AppRoutes::orderDetails(order.id));
    ASSERT_NE(editor, nullptr);
    QWidget* field = shown(QStringLiteral("orderStatus"));
    ASSERT_NE(field, nullptr);
    auto* status = field->findChild<QComboBox*>();
    status->setCurrentIndex(static_cast<int>(OrderStatus::archived));
    // Changing the index from code does not make a combo box emit activated, which Qt keeps for
    // choices made by the user, so the signal is emitted by hand. The cast relies on the entries
    // standing in the order of the enum.
    Q_EMIT status->activated(static_cast<int>(OrderStatus::archived));
    EXPECT_TRUE(editor->controller().isLocked());
    EXPECT_EQ(shownChild<QWidget>(window.get(), QStringLiteral("orderSaveRail")), nullptr) << "no save while locked";
    EXPECT_NE(shownChild<QWidget>(window.get(), QStringLiteral("orderLockedMessage")), nullptr);

    click(QStringLiteral("orderPrintRail"));
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orderPrint(order.id); }));
    EXPECT_EQ(storedOrders().value(0).status, OrderStatus::archived) << "the quiet save stored the choice";
    // Printing was pushed above the order, so popping it brings back the same page. That is why
    // the editor pointer from before is still used at the end.
    router->pop();
    ASSERT_EQ(router->location(), AppRoutes::orderDetails(order.id));
    click(QStringLiteral("orderReopenRail"));
    ASSERT_TRUE(waitUntil([&] { return storedOrders().value(0).status == OrderStatus::waiting; }));
    EXPECT_FALSE(editor->controller().isLocked());
}

TEST_F(OrderFormFlowTest, DeletingAStoredOrderAsksThenPopsItsOwnStack)
{
    const Order order = storeOrder(QStringLiteral("o-delete"));
    OrderEditor* editor = open(AppRoutes::orderDetails(order.id));
    ASSERT_NE(editor, nullptr);
    // Makes the editor dirty, so the test also shows that a confirmed deletion is not stopped by
    // the question about unsaved work.
    type(QStringLiteral("orderMileage"), QStringLiteral("5"));

    click(QStringLiteral("orderDeleteRail"));
    click(QStringLiteral("deleteCancel"));
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(storedOrders().size(), 1);
    EXPECT_EQ(router->location(), AppRoutes::orderDetails(order.id));

    const qint64 before = container.read(dataRevisionProvider).state();
    click(QStringLiteral("orderDeleteRail"));
    click(QStringLiteral("deleteConfirm"));
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orders; }));
    EXPECT_TRUE(storedOrders().isEmpty());
    // One deletion moves the revision by exactly one; the cancelled attempt came before the
    // starting value was read.
    EXPECT_EQ(container.read(dataRevisionProvider).state(), before + 1);
    EXPECT_FALSE(container.read(unsavedOrderFormProvider).state()) << "the dirty mark goes with the order";
}

} // namespace
