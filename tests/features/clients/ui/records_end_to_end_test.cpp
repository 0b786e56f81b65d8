// The record screens over the real stores in a temporary encrypted workspace, inside the shell.
#include "app/app_router.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/uuid7.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/qt_file_dialogs.h"
#include "core/widgets/widget_test_window.h"
#include "features/clients/domain/clients_repository.h"
#include "features/clients/ui/client_form_dialog.h"
#include "features/clients/ui/clients_page.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/orders/domain/orders_repository.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "features/service_packages/ui/service_package_form_dialog.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "features/vehicles/ui/vehicles_page.h"
#include "core/widgets/paged_search_list.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds a real workspace in a temporary folder, puts the router's view in a window, and offers
// helpers that find widgets by name in the topmost dialog. The stores answer on their own time, so
// the helpers and the tests wait for a state instead of expecting it right after a click.
class RecordsEndToEnd : public testing::Test {
protected:
    RecordsEndToEnd()
        : workspaces(std::make_shared<LocalWorkspaces>(
              folder.path(), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{19456, 2}))
    {
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        // The providers must be bound before anything is read from the container; the preferences
        // are loaded first because they are part of what is bound.
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(folder.path())),
                                            version, std::make_shared<RemoteAppUpdates>(version, latestUrlFor()),
                                            std::make_shared<QtFileDialogs>()});
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis");
        profile.companyAddress = QStringLiteral("ul. Długa 12");
        // The repositories used by the tests work on an open workspace, so one is created before
        // the router and its pages exist.
        awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
        // Connected after the workspace is set up, so changes made by the setup are not counted.
        // The counter object is the connection's context and ends it when it is destroyed.
        QObject::connect(&container.read(dataRevisionProvider), &DataRevision::changed, &counter, [this] { ++bumps; });
        router = createAppRouter(WorkspaceReady{}, container);
        window = shownWindow({1000, 800});
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
        QApplication::processEvents();
    }

    ~RecordsEndToEnd() override
    {
        // The window holds the router's view, so it goes first, then the router. The workspace is
        // closed last, once no page is left to call its stores, and before the folder is removed.
        window.reset();
        router.reset();
        awaitFuture(workspaces->close());
    }

    [[nodiscard]] QWidget* top() const { return DialogHost::of(window.get()).topDialog(); }

    template <class T = QWidget>
    [[nodiscard]] T* inTop(const QString& name) const
    {
        // With no dialog open this gives null, which lets the waiting callers simply try again.
        return top() ? shownChild<T>(top(), name) : nullptr;
    }

    void click(const QString& name)
    {
        QAbstractButton* button = nullptr;
        // The lambda stores what it finds, so the button is ready once the wait ends. A failed
        // assertion leaves only this helper; the test itself runs on.
        ASSERT_TRUE(waitUntil([&] { return (button = inTop<QAbstractButton>(name)) != nullptr; })) << name.toStdString();
        button->click();
        QApplication::processEvents();
    }

    void type(const QString& name, const QString& text)
    {
        QWidget* widget = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (widget = inTop(name)) != nullptr; })) << name.toStdString();
        auto* field = qobject_cast<AppTextField*>(widget);
        // The name may belong to a wrapper around the text field, in which case the field is
        // searched for inside it.
        if (!field) {
            field = widget->findChild<AppTextField*>();
        }
        // The old text is selected and erased first, so the new text replaces it. Real key events
        // are sent, so the form reacts as it does to a user.
        field->input()->selectAll();
        QTest::keyClick(field->input(), Qt::Key_Backspace);
        QTest::keyClicks(field->input(), text);
    }

    template <class Page>
    Page* go(const QString& location)
    {
        EXPECT_TRUE(awaitFuture(router->go(location)));
        auto* page = dynamic_cast<Page*>(router->currentPage());
        // The routed page can be the wanted type itself or contain it, so its children are
        // searched when the cast fails.
        if (!page) {
            page = router->currentPage() ? router->currentPage()->findChild<Page*>() : nullptr;
        }
        EXPECT_NE(page, nullptr);
        return page;
    }

    template <class T>
    static QList<T> shownRows(PagedSearchList<T>* list)
    {
        const auto* result = list->lastResult();
        // Before the first answer there is no result yet; an empty list then stands for it, and
        // waits on a size keep going.
        return result ? result->items : QList<T>();
    }

    PageContext context() { return PageContext{container, *router}; }

    // Declared first because the workspaces take its path while being built, and because members
    // are destroyed in reverse order, which removes the folder last.
    QTemporaryDir folder;
    std::shared_ptr<LocalWorkspaces> workspaces;
    Container container;
    QObject counter;
    int bumps = 0;
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
};

TEST_F(RecordsEndToEnd, NewClientFromThePageIsStoredAsNineDigitsAndListed)
{
    auto* page = go<ClientsPage>(QStringLiteral("/clients"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !page->list()->state().isLoading(); }));
    page->findChild<QAbstractButton*>(QStringLiteral("clientsNew"))->click();
    type(QStringLiteral("clientName"), QStringLiteral("Ewa Lis"));
    type(QStringLiteral("clientPhone"), QStringLiteral("+48 600 100 200"));
    click(QStringLiteral("clientSave"));

    // The new row arrives through the reload that follows the save, so the test waits for it
    // instead of reading the list at once.
    ASSERT_TRUE(waitUntil([&] { return shownRows(page->list()).size() == 1; }));
    EXPECT_EQ(shownRows(page->list()).first().client.phone, QStringLiteral("600100200"));
    EXPECT_EQ(bumps, 1);
}

TEST_F(RecordsEndToEnd, PlateSpelledAnotherWayCollidesWithTheStoredOne)
{
    VehicleInput input{newUuid7(), QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA12345")};
    // Stored through the repository, not the form, so the form below meets a row that it did not
    // create.
    awaitFuture(container.read(vehiclesRepositoryProvider).create(Vehicle::fromInput(input)));
    auto* page = go<VehiclesPage>(QStringLiteral("/vehicles"));
    ASSERT_NE(page, nullptr);
    page->findChild<QAbstractButton*>(QStringLiteral("vehiclesNew"))->click();
    type(QStringLiteral("vehicleBrand"), QStringLiteral("Skoda"));
    type(QStringLiteral("vehicleModel"), QStringLiteral("Fabia"));
    // The typed plate normalises to WA12345, the same text as the stored one, so the clash is
    // found although the spellings differ.
    type(QStringLiteral("vehiclePlate"), QStringLiteral("wa-12 345"));
    click(QStringLiteral("vehicleSave"));

    ASSERT_TRUE(waitUntil([&] {
        auto* field = inTop<AppTextField>(QStringLiteral("vehiclePlate"));
        return field && field->errorText() == QStringLiteral("Ten numer ma już samochód: Opel Astra.");
    }));
    EXPECT_NE(inTop(QStringLiteral("vehicleUseExisting")), nullptr);
}

TEST_F(RecordsEndToEnd, DeletingAClientWithOrdersShowsTheInUseBanner)
{
    const Client client = Client::fromInput(newUuid7(), QStringLiteral("Anna"), QStringLiteral("600100200"));
    VehicleInput input{newUuid7(), QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA1")};
    // The client and the vehicle are not created on their own first; the order brings them along,
    // and it is the order that blocks the delete.
    Order order;
    order.id = newUuid7();
    order.createdAt = QDateTime::currentDateTime();
    order.client = client;
    order.vehicle = Vehicle::fromInput(input);
    // A basis point is a hundredth of a percent, so 2300 is 23 percent.
    order.vatBasisPoints = 2300;
    awaitFuture(container.read(ordersRepositoryProvider).create(order, true, true));

    auto closed = showClientFormDialog(window.get(), context(), client);
    click(QStringLiteral("clientDelete"));
    click(QStringLiteral("deleteConfirm"));
    ASSERT_TRUE(waitUntil([&] { return inTop<ErrorBanner>(QStringLiteral("clientDeleteFailed")) != nullptr; }));
    EXPECT_EQ(inTop<ErrorBanner>(QStringLiteral("clientDeleteFailed"))->message(),
        QStringLiteral("Nie można usunąć klienta, który ma zamówienia."));
}

// The name check ignores case but leaves out the package being edited. The same typed name is
// therefore refused for the oil package and accepted for the brakes one.
TEST_F(RecordsEndToEnd, PackageNameRecasedConflictsWithAnotherButSavesAsItsOwn)
{
    auto& packages = container.read(servicePackagesRepositoryProvider);
    const ServicePackage brakes{newUuid7(), QStringLiteral("Hamulce"), {{QStringLiteral("Klocki"), 20000}}};
    const ServicePackage oil{newUuid7(), QStringLiteral("Olej"), {{QStringLiteral("Wymiana"), 9000}}};
    awaitFuture(packages.create(brakes));
    awaitFuture(packages.create(oil));

    auto other = showServicePackageFormDialog(window.get(), context(), oil);
    type(QStringLiteral("packageName"), QStringLiteral("HAMULCE"));
    click(QStringLiteral("packageSave"));
    ASSERT_TRUE(waitUntil([&] {
        auto* field = inTop<AppTextField>(QStringLiteral("packageName"));
        return field && field->errorText() == QStringLiteral("Pakiet o tej nazwie już istnieje.");
    }));
    click(QStringLiteral("packageCancel"));
    // Closing without a save answers false, and waiting for it makes sure the first form is
    // finished before the second one opens.
    EXPECT_FALSE(awaitFuture(other));

    auto own = showServicePackageFormDialog(window.get(), context(), brakes);
    type(QStringLiteral("packageName"), QStringLiteral("HAMULCE"));
    click(QStringLiteral("packageSave"));
    EXPECT_TRUE(awaitFuture(own));
    // The search text is in lower case, so this also shows that the search ignores case, and the
    // single hit proves that the package was renamed and not added again.
    const auto listed = awaitFuture(packages.list(0, QStringLiteral("hamulce")));
    ASSERT_EQ(listed.items.size(), 1);
    EXPECT_EQ(listed.items.first().name, QStringLiteral("HAMULCE"));
}

TEST_F(RecordsEndToEnd, VehicleStoredFromAClientFormReachesTheVehiclesPageEvenWhenTheFormIsCancelled)
{
    const Client client = Client::fromInput(newUuid7(), QStringLiteral("Anna"), QStringLiteral("600100200"));
    awaitFuture(container.read(clientsRepositoryProvider).create(client));
    // The vehicles page is loaded while still empty and then left, so its later row can come only
    // from a reload in the background.
    auto* vehicles = go<VehiclesPage>(QStringLiteral("/vehicles"));
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !vehicles->list()->state().isLoading(); }));
    auto* clients = go<ClientsPage>(QStringLiteral("/clients"));
    ASSERT_TRUE(waitUntil([&] { return shownRows(clients->list()).size() == 1; }));

    clients->open(client);
    ASSERT_TRUE(waitUntil([&] {
        auto* add = inTop<QAbstractButton>(QStringLiteral("linkedAdd"));
        return add && add->isEnabled();
    }));
    click(QStringLiteral("linkedAdd"));
    click(QStringLiteral("vehiclePickerNew"));
    type(QStringLiteral("vehicleBrand"), QStringLiteral("Opel"));
    type(QStringLiteral("vehicleModel"), QStringLiteral("Corsa"));
    type(QStringLiteral("vehiclePlate"), QStringLiteral("wa 777"));
    click(QStringLiteral("vehicleSave"));
    // The link is written after the vehicle, so finding it shows that both writes are done before
    // the form is cancelled.
    ASSERT_TRUE(waitUntil([&] {
        return awaitFuture(container.read(clientVehicleLinksRepositoryProvider).vehiclesOfClient(client.id)).size()
            == 1;
    }));
    // Cancel gives up edits to the client's own fields; the vehicle and its link are already
    // stored and stay.
    click(QStringLiteral("clientCancel"));

    ASSERT_TRUE(waitUntil([&] { return shownRows(vehicles->list()).size() == 1; }));
    EXPECT_EQ(shownRows(vehicles->list()).first().plate, QStringLiteral("WA777"));
    // The single bump comes from adding the vehicle. Creating the client through the repository
    // and cancelling the form add none.
    EXPECT_EQ(bumps, 1);
}

TEST_F(RecordsEndToEnd, DeletingTheOnlyClientOfPageTwoStepsBackToPageOne)
{
    auto& clients = container.read(clientsRepositoryProvider);
    // A page holds 25 rows, so 26 clients leave exactly one on the second page.
    for (int i = 0; i < 26; ++i) {
        // The counter is padded to two digits: 7 gives "Klient 07" and 600100207. The phones thus
        // stay nine digits long and differ from each other.
        awaitFuture(clients.create(Client::fromInput(newUuid7(), QStringLiteral("Klient %1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("6001002%1").arg(i, 2, 10, QLatin1Char('0')))));
    }
    auto* page = go<ClientsPage>(QStringLiteral("/clients"));
    ASSERT_TRUE(waitUntil([&] { return shownRows(page->list()).size() == 25; }));
    // Pages are counted from zero, so 1 opens the second page.
    page->list()->state().openPage(1);
    ASSERT_TRUE(waitUntil([&] { return shownRows(page->list()).size() == 1; }));

    page->open(shownRows(page->list()).first().client);
    click(QStringLiteral("clientDelete"));
    click(QStringLiteral("deleteConfirm"));

    // The delete leaves the second page with no rows, so the list has to move back by itself; a
    // full page of 25 and page number 0 show that it did.
    ASSERT_TRUE(waitUntil([&] { return shownRows(page->list()).size() == 25; }));
    EXPECT_EQ(page->list()->state().page(), 0);
}

}  // namespace
