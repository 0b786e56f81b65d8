/*
 * Builds the tree of routes and the router that runs it. Each route carries a builder lambda that
 * makes its page when called, not while the tree is put together. The lambdas share one slot
 * holding a pointer to the router, empty during construction and filled once the router exists, so
 * no builder may run before that. They hold the container by reference, so it must outlive the
 * router. The start-up state picks the first location and decides whether the error route is
 * added.
 */
#include "app/app_router.h"

#include "app/app_routes.h"
#include "app/app_shell.h"
#include "app/page_context.h"
#include "features/backup/ui/backup_dialogs.h"
#include "features/backup/ui/backup_reminder_watcher.h"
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
#include "features/tour/ui/tour_host.h"
#include "features/vehicles/ui/vehicles_page.h"

namespace {

// The builders need the router that they are part of; it is set right after it is made.
using RouterSlot = std::shared_ptr<AppRouter*>;

// Makes a route for a page whose constructor needs nothing but the PageContext. The lambda copies
// the shared slot, which keeps it alive after createAppRouter returns, and dereferences it twice
// on each call: once for the shared pointer, once for the router pointer inside.
template <class Page>
Route plainRoute(const QString& path, Container& container, const RouterSlot& slot, std::vector<Route> routes = {})
{
    return Route{path,
                 [&container, slot](const RouteState&) { return new Page(PageContext{container, **slot}); },
                 {},
                 std::move(routes)};
}

// Assembles the orders branch from the innermost route outwards, because each child is moved into
// its parent: print goes into the :orderId route, which then goes into the list of children.
Route ordersRoute(Container& container, const RouterSlot& slot)
{
    Route print{QStringLiteral("print"),
                [&container, slot](const RouteState& state) {
                    return new OrderPrintPage(PageContext{container, **slot},
                                              state.pathParameters.value(QStringLiteral("orderId")));
                },
                {},
                {}};
    // Passes no id, where the :orderId route passes the one from its path; OrderFormPage serves
    // both routes.
    Route newOrder{QStringLiteral("new"),
                   [&container, slot](const RouteState&) {
                       return new OrderFormPage(PageContext{container, **slot}, std::nullopt);
                   },
                   {},
                   {}};
    Route order{QStringLiteral(":orderId"),
                [&container, slot](const RouteState& state) {
                    return new OrderFormPage(PageContext{container, **slot},
                                             state.pathParameters.value(QStringLiteral("orderId")));
                },
                {},
                {std::move(print)}};
    // The fixed segments "new" and "service-packages" stand before ":orderId", which could also
    // match them. Keep that order, so that a search from the front does not take "new" for an
    // order id.
    std::vector<Route> children;
    children.push_back(std::move(newOrder));
    children.push_back(plainRoute<ServicePackagesPage>(QStringLiteral("service-packages"), container, slot));
    children.push_back(std::move(order));
    return Route{AppRoutes::orders,
                 [&container, slot](const RouteState& state) {
                     // The filters are optional: a parameter missing from the query arrives as
                     // nullopt, while one present without a value arrives as an empty string.
                     const Location& location = state.location;
                     return new OrdersPage(PageContext{container, **slot},
                                           location.queryParameter(QStringLiteral("clientId")),
                                           location.queryParameter(QStringLiteral("vehicleId")),
                                           location.queryParameter(QStringLiteral("recordName")));
                 },
                 // Another query text is another list with fresh state; the same one keeps the page.
                 [](const RouteState& state) { return state.location.query; },
                 std::move(children)};
}

}  // namespace

// A state that is neither StartupFailed nor WorkspaceReady leads to the setup wizard.
QString initialLocationFor(const StartupState& state)
{
    if (std::holds_alternative<StartupFailed>(state)) {
        return AppRoutes::startupError;
    }
    if (std::holds_alternative<WorkspaceReady>(state)) {
        return AppRoutes::dashboard;
    }
    return AppRoutes::setup;
}

std::unique_ptr<AppRouter> createAppRouter(const StartupState& state, Container& container)
{
    const auto slot = std::make_shared<AppRouter*>(nullptr);
    RouteTree tree;
    tree.initialLocation = initialLocationFor(state);
    // The position of a branch is its number, so these calls must follow the order of AppSection:
    // orders is pushed second and has the value 1, which AppShell uses as its branch index.
    tree.shell.branches.push_back(plainRoute<DashboardPage>(AppRoutes::dashboard, container, slot));
    tree.shell.branches.push_back(ordersRoute(container, slot));
    tree.shell.branches.push_back(plainRoute<ClientsPage>(AppRoutes::clients, container, slot));
    tree.shell.branches.push_back(plainRoute<VehiclesPage>(AppRoutes::vehicles, container, slot));
    tree.shell.branches.push_back(plainRoute<ReportsPage>(AppRoutes::reports, container, slot));
    tree.shell.branches.push_back(plainRoute<SettingsPage>(AppRoutes::settings, container, slot));
    // The widgets are nested from the inside out: the shell sits in the tour host, and the host in
    // the reminder watcher, which is what the router receives.
    tree.shell.builder = [&container, slot](NavigationShell& shell) -> QWidget* {
        return new BackupReminderWatcher(
            PageContext{container, **slot}, new TourHost(container, **slot, new AppShell(container, shell, **slot)));
    };
    tree.routes.push_back(plainRoute<FirstRunWizard>(AppRoutes::setup, container, slot));
    if (const auto* failed = std::get_if<StartupFailed>(&state)) {
        // Path and cause are copied into the lambda, since the state is only borrowed for this
        // call and the builder may run after it has returned.
        tree.routes.push_back(Route{AppRoutes::startupError,
                                    [path = failed->path, cause = failed->cause, &container](const RouteState&) {
                                        auto* page = new StartupErrorPage(path, cause);
                                        page->setObjectName(QStringLiteral("startupErrorPage"));
                                        // No question first: nothing on this page can be lost.
                                        QObject::connect(page, &StartupErrorPage::restoreRequested, page,
                                                         [page, &container] { pickAndRestoreBackup(page, container); });
                                        return page;
                                    },
                                    {},
                                    {}});
    }
    // The tree is moved away here and must be complete by now. The slot then gets the raw pointer,
    // which stays valid when the unique_ptr is moved to the caller, because the router object
    // itself does not move.
    auto router = std::make_unique<AppRouter>(std::move(tree));
    *slot = router.get();
    return router;
}
