// The orders page and the dashboard on a generated workspace: each built, shown and painted
// with its first answers, through the real store and the pages' own widgets.

#include "workspace_generator.h"

#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "backends/local/app_database.h"
#include "backends/local/local_orders_repository.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/container.h"
#include "features/dashboard/domain/dashboard_notifier.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/orders/ui/orders_page.h"
#include "features/settings/domain/workspace_settings_notifier.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Used both to generate the file and to open it, so a kept workspace can be reopened only while
// this value stays the same.
const QString benchKey = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// Holds time still at the moment the workspace was generated for, so what the pages ask by date
// does not depend on the day the benchmark runs.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
    [[nodiscard]] QDateTime now() const override { return now_; }

private:
    QDateTime now_;
};

// Statuses shown, so that the dashboard opens on its groups.
class StatusesShown final : public WorkspaceSettingsRepository {
public:
    QFuture<WorkspaceSettings> load() override
    {
        WorkspaceSettings settings;
        settings.showOrderStatuses = true;
        return readyFuture(settings);
    }
    // Drops what it is given, so each load() returns the same settings.
    QFuture<void> save(const WorkspaceSettings&) override { return readyFuture(); }
};

// Runs the event loop until the condition holds, testing it again after each slice of events.
// Blocking the thread instead would keep queued answers from reaching the widgets. It gives up
// after 60 seconds and returns in the same way, without telling the caller.
void waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerAppFonts();
    benchmark::Initialize(&argc, argv);

    // ZELBRIN_BENCH_WORKSPACE names a file to keep the generated workspace in (and reuse it).
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("ZELBRIN_BENCH_WORKSPACE");
    // Without a kept path the file lies in the temporary folder, which is removed at exit, so the
    // next run generates it anew.
    const QString path = kept.isEmpty() ? folder.filePath(QStringLiteral("workspace.sqlite")) : kept;
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    // ZELBRIN_BENCH_SMALL makes a workspace of 1000 orders, to try the benchmark out quickly.
    const WorkspaceSize size = qEnvironmentVariableIsSet("ZELBRIN_BENCH_SMALL") ? WorkspaceSize{200, 200, 1000, 1}
                                                                                : WorkspaceSize{};
    // An existing file is used as it is; the size chosen above matters only when a new one is
    // generated.
    if (!QFileInfo::exists(path)) {
        const GeneratedWorkspace generated = generateWorkspace(path, benchKey, size, now);
        std::printf("Generated %lld orders\n", static_cast<long long>(generated.orders));
    }

    const std::shared_ptr<AppDatabase> database = AppDatabase::file(path, benchKey);
    const DatabaseFunction opener = [database] { return readyFuture(database); };
    Container container;
    container.bind<OrdersRepository>(ordersRepositoryProvider, std::make_shared<LocalOrdersRepository>(opener));
    container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
                                                std::make_shared<StatusesShown>());
    container.bind<Clock>(clockProvider, std::make_shared<FixedClock>(now));
    // The settings are loaded before anything is timed, otherwise the first iteration would also
    // pay for them.
    waitFor([&] { return container.read(workspaceSettingsProvider).state().hasValue(); });
    // The pages need a router in their context, but no routes are registered with it.
    AppRouter router{RouteTree{}};

    // Only registers the body, which captures locals of main() by reference. It runs in
    // RunSpecifiedBenchmarks(), while they are still alive.
    benchmark::RegisterBenchmark("OrdersPage first paint with 25 rows", [&](benchmark::State& state) {
        for (auto _ : state) {
            // A new page in each iteration, so its construction and destruction are both part of
            // the time.
            OrdersPage page(PageContext{container, router}, std::nullopt, std::nullopt, std::nullopt);
            page.resize(1280, 900);
            page.show();
            // Tests for a result as well as for the end of loading, because a list that has not
            // yet begun to load has no rows to paint.
            waitFor([&] { return page.list().lastResult() != nullptr && !page.list().state().isLoading(); });
            // repaint() paints at once, where update() would leave the painting to a later pass of
            // the event loop, outside the iteration.
            page.repaint();
            benchmark::DoNotOptimize(page.list().lastResult()->items.size());
        }
    })->Unit(benchmark::kMillisecond)->Iterations(10);

    benchmark::RegisterBenchmark("DashboardPage opened to its groups", [&](benchmark::State& state) {
        for (auto _ : state) {
            DashboardPage page(PageContext{container, router});
            page.resize(1280, 900);
            page.show();
            // The overview is needed in either case, but a failed list also ends the wait; without
            // that a failure would hold the iteration until the 60-second limit.
            waitFor([&] {
                const auto& shown = page.notifier().state();
                return shown.overview.has_value() && (shown.groups.has_value() || shown.listFailed);
            });
            page.repaint();
            benchmark::DoNotOptimize(page.notifier().state().groups);
        }
    })->Unit(benchmark::kMillisecond)->Iterations(10);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
