/*
 * Checks which page the application's router shows for a start-up state and for a location. The
 * tests take a router from the fixture's make(), move it with go(), whose future tells whether the
 * location was accepted, and then compare the page's type and parameters, the location and the
 * depth of the navigator. A refused location must leave the router where it was.
 */
#include "app/app_router.h"

#include "app/app_routes.h"
#include "core/container.h"
#include "features/clients/ui/clients_page.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/orders/ui/order_form_page.h"
#include "features/orders/ui/orders_page.h"
#include "features/printing/ui/order_print_page.h"
#include "features/reports/ui/reports_page.h"
#include "features/service_packages/ui/service_packages_page.h"
#include "features/settings/ui/settings_page.h"
#include "features/setup/ui/first_run_wizard.h"
#include "features/setup/ui/startup_error_page.h"
#include "features/vehicles/ui/vehicles_page.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace {

using Opt = std::optional<QString>;

class AppRouterTest : public testing::Test {
protected:
    // Asks for the view once and drops the result, so a test starts with a router whose view has
    // already been requested. The caller owns the router; as a local or a temporary of the test
    // body it goes before the fixture's container.
    std::unique_ptr<AppRouter> make(const StartupState& state)
    {
        auto router = createAppRouter(state, container);
        static_cast<void>(router->view());
        return router;
    }

    // Must stay above the fakes, which are constructed from it: members are built in this order
    // and destroyed in reverse.
    Container container;
    FrameFakes fakes{container};
};

TEST_F(AppRouterTest, StartupStateChoosesTheFirstPage)
{
    // The router is a temporary that lives to the end of the statement, so its page may be
    // compared with null here but not kept.
    EXPECT_NE(qobject_cast<DashboardPage*>(make(WorkspaceReady{})->currentPage()), nullptr);
    EXPECT_NE(qobject_cast<FirstRunWizard*>(make(NeedsSetup{})->currentPage()), nullptr);

    // Kept in a variable, unlike the two above, because the page is read again in later
    // statements.
    auto failed = make(StartupFailed{QStringLiteral("/home/u/.local/share/Zelbrin/Zelbrin One")});
    EXPECT_EQ(failed->location(), AppRoutes::startupError);
    auto* page = qobject_cast<StartupErrorPage*>(failed->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->path(), QStringLiteral("/home/u/.local/share/Zelbrin/Zelbrin One"));
}

TEST_F(AppRouterTest, StartupErrorExistsOnlyForAFailedStart)
{
    for (const StartupState& state : {StartupState{WorkspaceReady{}}, StartupState{NeedsSetup{}}}) {
        auto router = make(state);
        // Read from the router instead of written out, since the two states start on different
        // pages.
        const QString before = router->location();
        EXPECT_FALSE(awaitFuture(router->go(AppRoutes::startupError)));
        EXPECT_EQ(router->location(), before);
    }
    // A failed start does have the error route: leaving it for the dashboard and coming back must
    // both be accepted.
    auto failed = make(StartupFailed{QStringLiteral("/data")});
    EXPECT_TRUE(awaitFuture(failed->go(AppRoutes::dashboard)));
    EXPECT_TRUE(awaitFuture(failed->go(AppRoutes::startupError)));
}

TEST_F(AppRouterTest, LocationsOpenTheirPages)
{
    struct Case {
        QString location;
        std::function<bool(QWidget*)> isExpected;
        // Pages expected on the current branch's navigator; 0 skips that check, as for the setup
        // location.
        int depth;
    };
    const std::vector<Case> cases{
        {AppRoutes::newOrder,
         [](QWidget* p) {
             // A new order and an existing one open the same page type, so only the missing id
             // tells them apart.
             auto* form = qobject_cast<OrderFormPage*>(p);
             return form != nullptr && !form->orderId().has_value();
         },
         2},
        {AppRoutes::servicePackages, [](QWidget* p) { return qobject_cast<ServicePackagesPage*>(p) != nullptr; }, 2},
        {AppRoutes::orderDetails(QStringLiteral("0190a1b2-c3d4")),
         [](QWidget* p) {
             auto* form = qobject_cast<OrderFormPage*>(p);
             return form != nullptr && form->orderId() == Opt(QStringLiteral("0190a1b2-c3d4"));
         },
         2},
        {AppRoutes::orderPrint(QStringLiteral("o7")),
         [](QWidget* p) {
             auto* print = qobject_cast<OrderPrintPage*>(p);
             return print != nullptr && print->orderId() == QStringLiteral("o7");
         },
         3},
        {AppRoutes::ordersOfClient(QStringLiteral("c1"), QString::fromUtf8("Jan Kowalski & Syn")),
         [](QWidget* p) {
             // The name holds spaces and an ampersand on purpose: put into the query unescaped, it
             // would be cut at the "&" and the rest read as another parameter.
             auto* list = qobject_cast<OrdersPage*>(p);
             return list != nullptr && list->clientId() == Opt(QStringLiteral("c1")) && !list->vehicleId() &&
                    list->recordName() == Opt(QString::fromUtf8("Jan Kowalski & Syn"));
         },
         1},
        {AppRoutes::orders,
         [](QWidget* p) {
             auto* list = qobject_cast<OrdersPage*>(p);
             return list != nullptr && !list->clientId() && !list->vehicleId() && !list->recordName();
         },
         1},
        {AppRoutes::clients, [](QWidget* p) { return qobject_cast<ClientsPage*>(p) != nullptr; }, 1},
        {AppRoutes::vehicles, [](QWidget* p) { return qobject_cast<VehiclesPage*>(p) != nullptr; }, 1},
        {AppRoutes::reports, [](QWidget* p) { return qobject_cast<ReportsPage*>(p) != nullptr; }, 1},
        {AppRoutes::settings, [](QWidget* p) { return qobject_cast<SettingsPage*>(p) != nullptr; }, 1},
        {AppRoutes::setup, [](QWidget* p) { return qobject_cast<FirstRunWizard*>(p) != nullptr; }, 0},
    };
    for (const Case& c : cases) {
        // A new router for each case, so that neither the page nor the depth depends on the case
        // before.
        auto router = make(WorkspaceReady{});
        ASSERT_TRUE(awaitFuture(router->go(c.location))) << c.location.toStdString();
        EXPECT_TRUE(c.isExpected(router->currentPage())) << c.location.toStdString();
        EXPECT_EQ(router->location(), c.location);
        if (c.depth > 0) {
            const auto* shell = router->navigationShell();
            EXPECT_EQ(shell->navigator(shell->currentBranch())->depth(), c.depth) << c.location.toStdString();
        }
    }

    auto router = make(WorkspaceReady{});
    // An unknown suffix, a wrong letter case, the bare root and one segment too many: matching is
    // exact, and a refusal leaves the dashboard in place.
    for (const char* unknown : {"/orders/o7/edit", "/Orders", "/", "/orders/o7/print/x"}) {
        EXPECT_FALSE(awaitFuture(router->go(QString::fromLatin1(unknown)))) << unknown;
        EXPECT_EQ(router->location(), AppRoutes::dashboard);
    }
}

TEST_F(AppRouterTest, SameQueryKeepsTheOrdersPageAndAnotherBuildsANewOne)
{
    auto router = make(WorkspaceReady{});
    const QString ofClient = AppRoutes::ordersOfClient(QStringLiteral("c1"), QStringLiteral("Jan"));
    ASSERT_TRUE(awaitFuture(router->go(ofClient)));
    // A QPointer turns null if the page is deleted, so the comparison after the return fails for a
    // rebuilt page even if it got the old address.
    QPointer<QWidget> first = router->currentPage();

    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::dashboard)));
    ASSERT_TRUE(awaitFuture(router->go(ofClient)));
    EXPECT_EQ(router->currentPage(), first.data());

    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::ordersOfVehicle(QStringLiteral("v1"), QStringLiteral("Fiat")))));
    EXPECT_NE(router->currentPage(), first.data());
    auto* list = qobject_cast<OrdersPage*>(router->currentPage());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->vehicleId(), Opt(QStringLiteral("v1")));
    // The filtered page must also have left the stack of the orders branch, not merely be covered
    // by the new one.
    EXPECT_FALSE(router->navigationShell()->navigator(1)->pages().contains(first.data()));
}

}  // namespace
