// The reports page on a generated workspace: from a tap on "Ten rok" until its rows are painted,
// through the real store and the page's own widgets.

#include "resident_memory.h"
#include "workspace_generator.h"

#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "backends/local/app_database.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/local_workspace_settings_repository.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/container.h"
#include "features/reports/ui/earnings_table.h"
#include "features/reports/ui/report_filters.h"
#include "features/reports/ui/reports_page.h"
#include "features/settings/domain/workspace_settings_notifier.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// One key for generating and opening: a file kept from an earlier run opens only with the key it
// was written with.
const QString benchKey = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// Pins the current date, so "this year" on the page means 2026, the year of the moment passed to
// the generator.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
    [[nodiscard]] QDateTime now() const override { return now_; }

private:
    QDateTime now_;
};

// Lets events run while the page reports that it is loading, for 60 seconds at most. If loading()
// is already false on entry it returns at once, so the request has to be under way before the
// call.
void waitUntilLoaded(const ReportsPage& page)
{
    const QDeadlineTimer deadline(60000);
    while (page.notifier().loading() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Read when QApplication is constructed, so setting it later would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerAppFonts();
    benchmark::Initialize(&argc, argv);

    // ZELBRIN_BENCH_WORKSPACE names a file to keep the generated workspace in (and reuse it).
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("ZELBRIN_BENCH_WORKSPACE");
    const QString path = kept.isEmpty() ? folder.filePath(QStringLiteral("workspace.sqlite")) : kept;
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    // ZELBRIN_BENCH_SMALL makes a workspace of 1000 orders, to try the benchmark out quickly.
    const WorkspaceSize size = qEnvironmentVariableIsSet("ZELBRIN_BENCH_SMALL") ? WorkspaceSize{200, 200, 1000, 1}
                                                                                : WorkspaceSize{};
    // Generation is skipped for a file that exists, even if ZELBRIN_BENCH_SMALL asks for another
    // size.
    if (!QFileInfo::exists(path)) {
        const GeneratedWorkspace generated = generateWorkspace(path, benchKey, size, now);
        std::printf("Generated %lld orders\n", static_cast<long long>(generated.orders));
    }

    const std::shared_ptr<AppDatabase> database = AppDatabase::file(path, benchKey);
    const DatabaseFunction opener = [database] { return readyFuture(database); };
    Container container;
    container.bind<OrdersRepository>(ordersRepositoryProvider, std::make_shared<LocalOrdersRepository>(opener));
    // The settings come from the same workspace database as the orders, through the same opener.
    container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
                                                std::make_shared<LocalWorkspaceSettingsRepository>(opener));
    container.bind<Clock>(clockProvider, std::make_shared<FixedClock>(now));
    AppRouter router{RouteTree{}};

    // One page serves all iterations, so building it is not part of the measured time.
    ReportsPage page(PageContext{container, router});
    page.resize(1280, 900);
    page.show();
    // Lets the page's first report finish, so that it does not overlap with the first timed tap.
    waitUntilLoaded(page);
    // Picks the third chip of the row by position. A chip added or moved ahead of it would make
    // the benchmark tap another period, and renaming "periodRow" would leave nothing to find.
    ReportChip* thisYear = page.findChild<QWidget*>(QStringLiteral("periodRow"))->findChildren<ReportChip*>().at(2);

    benchmark::RegisterBenchmark("ReportsPage tap on this year until painted", [&](benchmark::State& state) {
        for (auto _ : state) {
            thisYear->click();
            waitUntilLoaded(page);
            // Paints the new rows inside the iteration, without waiting for a scheduled update.
            page.repaint();
            benchmark::DoNotOptimize(page.table());
        }
    })->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Read while the page and the database are still open, so both are part of the figure.
    std::printf("Resident memory after the year's report: %.1f MiB\n", residentMiB());
    return 0;
}
