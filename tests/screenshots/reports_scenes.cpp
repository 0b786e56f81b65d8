// Scenes of the earnings reports.
#include "screenshots/screenshot_scenes.h"

#include "app/router.h"
#include "core/clock.h"
#include "core/container.h"
#include "features/reports/sample_earnings_store.h"
#include "features/reports/ui/earnings_table.h"
#include "features/reports/ui/report_date_range_dialog.h"
#include "features/reports/ui/reports_page.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "support/fake_clock.h"
#include "support/fake_workspace_settings_repository.h"

#include <QApplication>

#include <deque>
#include <memory>

namespace {

// The defaults describe the usual scene, a year by months in net amounts; a scene names only the
// fields in which it differs.
struct SceneOptions {
    bool showStatuses = false;
    bool failing = false;
    AmountBasis basis = AmountBasis::net;
    PeriodPreset preset = PeriodPreset::thisYear;
    ReportGrouping grouping = ReportGrouping::month;
};

// What a page of a scene reads; kept for the tool's whole run.
struct SceneWorld {
    Container container;
    std::shared_ptr<SampleEarningsStore> store = std::make_shared<SampleEarningsStore>();
    std::shared_ptr<FakeWorkspaceSettingsRepository> rules = std::make_shared<FakeWorkspaceSettingsRepository>();
    std::unique_ptr<AppRouter> router = std::make_unique<AppRouter>(RouteTree{});
};

// Builds a page over a world of its own, so that settings or filters changed in one scene can't
// leak into the next. It runs once per picture: a scene with three languages and three themes adds
// nine worlds.
ReportsPage* reportsPage(const SceneOptions& options)
{
    // A deque keeps its elements in place when one is added at the end. A vector could move them
    // and break the references that earlier pages were given.
    static std::deque<SceneWorld> worlds;
    SceneWorld& world = worlds.emplace_back();
    addSampleYear(*world.store);
    world.store->failing = options.failing;
    world.rules->stored = WorkspaceSettings{options.showStatuses, options.basis};
    world.container.bind<OrdersRepository>(ordersRepositoryProvider, world.store);
    world.container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, world.rules);
    // The fixed date decides what the presets mean: this year is 2027 and last month is February
    // 2027, on whatever day the tool runs.
    world.container.bind<Clock>(clockProvider, std::make_shared<FakeClock>(QDateTime(QDate(2027, 3, 15), QTime(12, 0))));
    (void)world.container.get(workspaceSettingsProvider);
    // Gives the settings load started above time to finish, so that the page is built with the
    // stored basis and status option and not with values from before the load.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    auto* page = new ReportsPage(PageContext{world.container, *world.router});
    // For thisMonth no call is made and the notifier keeps the preset it starts with.
    if (options.preset != PeriodPreset::thisMonth) {
        page->notifier().choosePreset(options.preset);
    }
    page->notifier().chooseGrouping(options.grouping);
    return page;
}

// Opens the oldest month, its first week and that week's first day.
void openMonthWeekDay(QWidget* widget)
{
    // Relies on build having returned a ReportsPage, and on a table with rows: last() and first()
    // must not be called on an empty list, so this handler doesn't suit the failure scene.
    auto* page = static_cast<ReportsPage*>(widget);
    EarningsRowTile* month = page->table()->tiles().last();
    month->tap();
    // Goes from the top down, since each level is reached through the row just opened. Months and
    // weeks are taken from the end of their lists, the day from the start.
    EarningsRowTile* week = month->children()->tiles().last();
    week->tap();
    week->children()->tiles().first()->tap();
}

const bool registered = registerScreenshotScenes({
    {.name = "reports_drill_1000",
     .size = {1000, 1500},
     .build = [](const ScreenshotContext&) { return reportsPage({}); },
     .afterShow = openMonthWeekDay,
     .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}},
    // Wider, the columns' headings have room for one line again.
    {.name = "reports_drill_1920",
     .size = {1920, 1500},
     .build = [](const ScreenshotContext&) { return reportsPage({}); },
     .afterShow = openMonthWeekDay,
     .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}},
    {.name = "reports_cards_899",
     .size = {899, 1500},
     .build = [](const ScreenshotContext&) { return reportsPage({.basis = AmountBasis::gross}); },
     .afterShow = openMonthWeekDay},
    {.name = "reports_summary_700",
     .size = {700, 1200},
     .build = [](const ScreenshotContext&) { return reportsPage({}); }},
    {.name = "reports_orders_by_order",
     .size = {1000, 1000},
     .build = [](const ScreenshotContext&) {
         // With the fixed clock this covers 1 to 28 February 2027, listed order by order.
         return reportsPage({.preset = PeriodPreset::lastMonth, .grouping = ReportGrouping::order});
     }},
    {.name = "reports_no_status",
     .size = {1000, 600},
     .build =
         [](const ScreenshotContext&) {
             ReportsPage* page = reportsPage({.showStatuses = true});
             // Both statuses are switched off after reportsPage() has loaded the settings that
             // turn the status option on.
             page->notifier().toggleStatus(OrderStatus::done, false);
             page->notifier().toggleStatus(OrderStatus::archived, false);
             return page;
         }},
    {.name = "reports_failure",
     .size = {1000, 600},
     .build = [](const ScreenshotContext&) { return reportsPage({.failing = true}); }},
    {.name = "reports_dialog_760",
     .size = {1000, 800},
     .build = [](const ScreenshotContext&) { return reportsPage({}); },
     .afterShow = [](QWidget* widget) { static_cast<ReportsPage*>(widget)->pickCustomRange(); }},
    {.name = "reports_dialog_560",
     .size = {560, 900},
     .build = [](const ScreenshotContext&) { return reportsPage({}); },
     .afterShow = [](QWidget* widget) { static_cast<ReportsPage*>(widget)->pickCustomRange(); }},
});

}  // namespace
