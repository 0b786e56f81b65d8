// The print page over the real local stores in a temporary encrypted workspace.
#include "features/printing/ui/order_print_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/uuid7.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/qt_file_dialogs.h"
#include "features/orders/domain/orders_repository.h"
#include "features/printing/ui/order_pdf_preview.h"
#include "features/setup/domain/workspace_setup.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_print_dialogs.h"
#include "support/workspace_fixture.h"
#include "support/wait.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Binds the start-up objects to a temporary workspace and replaces only the file and print dialogs
// with fakes, so orders, profile and PDF go through the local implementations.
class PrintFlow : public testing::Test {
protected:
    // The providers are bound before anything is read from the container, and the workspace is
    // created last because the setup is itself read from there. Awaiting it means each test starts
    // with a workspace that already has its profile.
    PrintFlow()
    {
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        bindStartupProviders(container,
            StartupObjects{workspaces, awaitFuture(LocalPreferences::load(settings.path())), version,
                std::make_shared<RemoteAppUpdates>(version, latestUrlFor()), files});
        container.bind<PrintDialogs>(printDialogsProvider, printers);
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto-Serwis Kowalczyk");
        profile.companyAddress = QStringLiteral("ul. Długa 12");
        awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
    }
    // The body of a destructor runs before the members are destroyed, so the stores are closed
    // while the temporary directories still exist.
    ~PrintFlow() override { awaitFuture(workspaces->close()); }

    // A new order stored as the editor stores it, with its number from the database.
    Order storeOrder()
    {
        // This local order never gets a number. It is read back by its id after the create, and
        // the copy returned is the one that carries the number the tests compare with.
        Order order;
        order.id = newUuid7();
        order.createdAt = QDateTime::currentDateTime();
        order.client = Client::fromInput(newUuid7(), QStringLiteral("Łucja Nowak"), QStringLiteral("600 100 200"));
        VehicleInput input;
        input.id = newUuid7();
        input.brand = QStringLiteral("Opel");
        input.model = QStringLiteral("Astra");
        input.plate = QStringLiteral("WX 12345");
        order.vehicle = Vehicle::fromInput(input);
        order.vatBasisPoints = 2300;
        order.items = {OrderItem{newUuid7(), QStringLiteral("Wymiana oleju"), 15000, 22000, 0}};
        awaitFuture(container.read(ordersRepositoryProvider).create(order, true, true));
        return awaitFuture(container.read(ordersRepositoryProvider).get(order.id));
    }

    // Must stay above the next member: members are initialised in the order of declaration, and
    // the next one is moved out of this fixture. Being first, it is also destroyed last, after the
    // container and all that uses the store.
    WorkspaceFixture workspace;
    // The start-up objects share the fixture's workspace store.
    std::shared_ptr<LocalWorkspaces> workspaces{std::move(workspace.workspaces)};
    QTemporaryDir settings;
    std::shared_ptr<FakeFileDialogs> files = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakePrintDialogs> printers = std::make_shared<FakePrintDialogs>();
    Container container;
};

// Follows one order from the preview to a saved file and back, reading the saved PDF again to see
// that it holds the order's own text.
TEST_F(PrintFlow, PreviewSaveAndBackOverTheLocalStores)
{
    const Order order = storeOrder();
    ASSERT_TRUE(order.number.has_value());
    auto router = createAppRouter(WorkspaceReady{}, container);
    router->view()->resize(1000, 700);
    router->view()->show();
    // The details are opened first and the print page is pushed on top of them, which gives the
    // back button at the end a page to return to.
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::orderDetails(order.id))));
    ASSERT_TRUE(router->push(AppRoutes::orderPrint(order.id)));
    auto* page = qobject_cast<OrderPrintPage*>(router->currentPage());
    ASSERT_NE(page, nullptr);

    // The preview is not there as soon as the page is, so the test waits for the widget first and
    // for the end of its build after that.
    ASSERT_TRUE(waitUntil([&] { return page->findChild<OrderPdfPreview*>() != nullptr; }));
    auto* preview = page->findChild<OrderPdfPreview*>();
    ASSERT_TRUE(waitUntil([&] { return !preview->isBuilding(); }, 10000));
    EXPECT_FALSE(preview->hasFailed());
    EXPECT_GE(preview->document()->pageCount(), 1);
    EXPECT_TRUE(preview->view()->isVisible());
    EXPECT_EQ(page->pageBar()->title(), QStringLiteral("Zamówienie nr %1").arg(*order.number));

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("zamowienie.pdf"));
    // The fake dialog hands out this path as the user's choice. It has to be set before the click
    // on save.
    files->answer = path;
    QAbstractButton* save = nullptr;
    for (QWidget* action : page->pageBar()->actions()) {
        if (action->objectName() == QStringLiteral("printSave")) {
            save = qobject_cast<QAbstractButton*>(action);
        }
    }
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }, 10000));
    ASSERT_EQ(files->saveRequests.size(), 1);
    // Only the end of the name is compared, because the folder proposed in front of it depends on
    // the machine.
    EXPECT_TRUE(files->saveRequests.first().suggestedName.endsWith(QStringLiteral("zamowienie-%1.pdf").arg(*order.number)));
    QPdfDocument saved;
    // Loading the file with a PDF reader shows that a complete document was written, not merely
    // that a file exists at the path.
    ASSERT_EQ(saved.load(path), QPdfDocument::Error::None);
    EXPECT_TRUE(saved.getAllText(0).text().contains(QStringLiteral("Zamówienie nr %1").arg(*order.number)));
    EXPECT_TRUE(saved.getAllText(0).text().contains(QStringLiteral("Łucja Nowak")));

    QTest::mouseClick(page->pageBar()->backButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orderDetails(order.id); }));
}

} // namespace

namespace {

// Enters the print page by the editor's own button rather than by a push in the test, so the route
// it opens must carry the id of this order.
TEST_F(PrintFlow, TheEditorsPrintButtonOpensThePreviewOfThatOrder)
{
    const Order order = storeOrder();
    auto router = createAppRouter(WorkspaceReady{}, container);
    router->view()->resize(1000, 800);
    router->view()->show();
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::orderDetails(order.id))));
    QAbstractButton* print = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The button goes by one of three names and only one that is visible and enabled can be
        // clicked. The search is repeated on the current page until one turns up; if none does,
        // the assertion ends the test before the null pointer is used.
        for (const char* name : {"orderPrintBar", "orderPrintIconBar", "orderPrintRail"}) {
            for (auto* button : router->currentPage()->findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
                if (button->isVisible() && button->isEnabled()) {
                    print = button;
                    return true;
                }
            }
        }
        return false;
    }, 10000));
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orderPrint(order.id); }, 10000));
    auto* page = qobject_cast<OrderPrintPage*>(router->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        // The lookup is repeated in each round, since the preview may not exist yet in the first
        // ones; a missing preview counts as still building.
        auto* preview = page->findChild<OrderPdfPreview*>();
        return preview != nullptr && !preview->isBuilding();
    }, 10000));
    EXPECT_GE(page->findChild<OrderPdfPreview*>()->document()->pageCount(), 1);
    EXPECT_EQ(page->fileName(), QStringLiteral("zamowienie-%1.pdf").arg(*order.number));
}

} // namespace
