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
#include "features/profile/domain/workspace_profile.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/tour/ui/tour_host.h"
#include "features/tour/ui/tour_step.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(TourTargets, EveryStepFindsItsMarkerOverTheRealRouterAt1280)
{
    QTemporaryDir folder;
    auto workspaces = std::make_shared<LocalWorkspaces>(
        folder.path(), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{19456, 2});
    {
        Container container;
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(folder.path())),
                                            version, std::make_shared<RemoteAppUpdates>(version, latestUrlFor()),
                                            std::make_shared<QtFileDialogs>()});
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis");
        awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
        auto router = createAppRouter(WorkspaceReady{}, container);
        auto window = shownWindow({1280, 720});
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
        QApplication::processEvents();
        auto* host = window->findChild<TourHost*>();
        ASSERT_NE(host, nullptr);

        QStringList missing;
        for (const TourStepId step : allTourSteps()) {
            if (Location::parse(router->location()).path != tourStepRoute(step)) {
                QFuture<bool> going = router->go(tourStepRoute(step));
                ASSERT_TRUE(awaitFuture(going)) << tourStepIdText(step).toStdString();
            }
            // The screens owe their markers within the tour's 30 polls of 50 ms.
            if (!waitUntil([&] { return host->target(step) != nullptr; }, 1500)) {
                missing << tourStepIdText(step);
            }
        }
        // A workspace without orders shows the dashboard's invitation in place of its tiles
        // and month panel; the tour drops those two steps and offers them again later.
        missing.removeAll(QStringLiteral("dashboard.open"));
        missing.removeAll(QStringLiteral("dashboard.month"));
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
        window.reset();
        router.reset();
    }
    awaitFuture(workspaces->close());
}

}  // namespace
