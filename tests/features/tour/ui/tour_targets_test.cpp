// Over the program's own router and screens: every step finds its marker on its route.
#include "app/app_router.h"
#include "app/location.h"
#include "app/router.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/widgets/qt_file_dialogs.h"
#include "core/widgets/widget_test_window.h"
#include "features/tour/domain/tour_progress_repository.h"
#include "features/tour/ui/tour_card.h"
#include "features/tour/ui/tour_host.h"
#include "features/tour/ui/tour_overlay.h"
#include "features/tour/ui/tour_step.h"
#include "support/workspace_fixture.h"
#include "support/wait.h"

#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(TourTargets, EveryStepFindsItsMarkerOverTheRealRouterAt1280)
{
    // With orders, so that the dashboard shows its tiles and the lists their first rows.
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    fixture.writeSampleRows(1);
    // The fixture keeps ownership of the workspaces. The empty deleter lets them be handed on as a
    // shared_ptr without being deleted a second time, and the fixture has to outlive each copy of
    // that pointer.
    const std::shared_ptr<LocalWorkspaces> workspaces(fixture.workspaces.get(), [](LocalWorkspaces*) {});
    {
        // The inner block ends the life of the container and what it holds before the workspaces
        // are closed below.
        Container container;
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(fixture.support)),
                                            version, std::make_shared<RemoteAppUpdates>(version, latestUrlFor()),
                                            std::make_shared<QtFileDialogs>()});
        auto router = createAppRouter(WorkspaceReady{}, container);
        auto window = shownWindow({1280, 720});
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the router's view gets the full 1280 by 720 the test is about.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
        QApplication::processEvents();
        auto* host = window->findChild<TourHost*>();
        ASSERT_NE(host, nullptr);

        // Missing markers are gathered instead of failing at the first one, so a single run names
        // each step that lacks its marker.
        QStringList missing;
        for (const TourStepId step : allTourSteps()) {
            // Steps in a row that share a route stay on the open screen; navigation happens only
            // when the path differs.
            if (Location::parse(router->location()).path != tourStepRoute(step)) {
                QFuture<bool> going = router->go(tourStepRoute(step));
                // A refused navigation ends the test at once, because the steps after it would be
                // looked for on the wrong screen.
                ASSERT_TRUE(awaitFuture(going)) << tourStepIdText(step).toStdString();
            }
            // The screens owe their markers within the tour's 30 polls of 50 ms.
            if (!waitUntil([&] { return host->target(step) != nullptr; }, 1500)) {
                missing << tourStepIdText(step);
            }
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
        // The layout made the router's view a child of the window, so the view goes with the
        // window, before the router itself.
        window.reset();
        router.reset();
    }
    awaitFuture(workspaces->close());
}

// "Pomiń wszystko" over the real screens of a workspace with orders, on a dashboard step, on the
// orders list and in the order editor: every remaining step counts as shown, so no tour of news
// follows, then or at the next start.
TEST(TourTargets, SkipAllOnAWorkspaceWithOrdersEndsTheTourForGood)
{
    for (const int skipAt : {0, 8, 10}) {
        SCOPED_TRACE(skipAt);
        // Each starting point gets a workspace of its own: progress stored by the previous one
        // would leave no tour to skip.
        WorkspaceFixture fixture;
        fixture.createWorkspace();
        fixture.writeSampleRows(3);
        const std::shared_ptr<LocalWorkspaces> workspaces(fixture.workspaces.get(), [](LocalWorkspaces*) {});
        // The second pass builds a new container, router and window over the same workspace, so
        // only what was stored carries over, as after a restart of the program.
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "next start" : "first start");
            Container container;
            const AppVersion version{QStringLiteral("0.1.0"), 7};
            bindStartupProviders(container,
                StartupObjects{workspaces, awaitFuture(LocalPreferences::load(fixture.support)), version,
                    std::make_shared<RemoteAppUpdates>(version, latestUrlFor()), std::make_shared<QtFileDialogs>()});
            // The test never starts the tour by hand; the card awaited at index 0 has to come from
            // what is bound here.
            bindTourStart(container);
            auto router = createAppRouter(WorkspaceReady{}, container);
            auto window = shownWindow({1280, 720});
            auto* layout = new QVBoxLayout(window.get());
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(router->view());
            auto* host = window->findChild<TourHost*>();
            ASSERT_NE(host, nullptr);
            TourController& tour = container.read(tourProvider);
            // True when the card is visible, the tour stands at the index and the card shows that
            // very state. Without the last comparison a click could land on the card of the
            // previous step, after the controller has moved on but before the card has followed.
            const auto cardOf = [&](int index) {
                const TourCard* card = host->overlay()->card();
                return card != nullptr && card->isVisible() && tour.state() != nullptr && tour.state()->index == index
                    && card->state() == tour.state();
            };
            if (!again) {
                // For skipAt 8 the main button is pressed on the cards 0 to 7, and skipping
                // happens on card 8; for 0 nothing is pressed and the first card is skipped.
                for (int index = 0; index < skipAt; ++index) {
                    ASSERT_TRUE(waitUntil([&] { return cardOf(index); })) << index;
                    host->overlay()->card()->mainButton()->click();
                }
                ASSERT_TRUE(waitUntil([&] { return cardOf(skipAt); }));
                host->overlay()->card()->findChild<QPushButton*>(QStringLiteral("tourSkip"))->click();
            }
            // Long enough for a start of news and its first card.
            EXPECT_FALSE(waitUntil([&] { return tour.state() != nullptr || host->overlay()->isVisible(); }, 2000));
            // Progress is read back from the repository, not from the controller. With skipAt 0
            // only one card was ever shown, yet the count must equal that of all steps; on the
            // second pass it shows that the stored set survived the restart.
            const QSet<QString> stored = awaitFuture(container.read(tourProgressRepositoryProvider).loadSeen());
            EXPECT_EQ(stored.size(), allTourSteps().size());
            window.reset();
            router.reset();
        }
        awaitFuture(workspaces->close());
    }
}

}  // namespace
