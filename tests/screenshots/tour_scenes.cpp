// Scenes of the guided tour over the shell: a menu entry at a wide and a narrow width, a
// settings tab, the last step and a tour of news.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/async.h"
#include "core/container.h"
#include "features/tour/domain/tour_controller.h"
#include "features/tour/domain/tour_progress_repository.h"
#include "features/tour/ui/tour_card.h"
#include "features/tour/ui/tour_host.h"
#include "features/tour/ui/tour_overlay.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QVBoxLayout>

namespace {

// Serves a set fixed at construction through futures that are already finished. markSeen drops the
// ids it gets, so nothing a tour records while the scene runs can alter a later loadSeen.
class SceneTourProgress final : public TourProgressRepository {
public:
    explicit SceneTourProgress(QSet<QString> seen) : seen_(std::move(seen)) {}
    QFuture<QSet<QString>> loadSeen() override { return readyFuture(seen_); }
    QFuture<void> markSeen(const QSet<QString>& /*ids*/) override { return readyFuture(); }

private:
    QSet<QString> seen_;
};

// Holds the container and the router for as long as the scene is shown.
class TourScene final : public QWidget {
public:
    // The profile answer, the status setting and the progress repository are all in place before
    // createAppRouter runs, so anything read while the view is being built already finds this
    // scene's values.
    TourScene(NavigationPlacement placement, QSet<QString> seen, bool statuses = false)
        : fakes_(container_, Appearance{}.copyWith(std::nullopt, placement))
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski & Syn"));
        fakes_.workRules->stored.showOrderStatuses = statuses;
        container_.bind<TourProgressRepository>(
            tourProgressRepositoryProvider, std::make_shared<SceneTourProgress>(std::move(seen)));
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
    }
    // The router goes first, while the container and the fakes it was built over still exist.
    // QWidget's own destructor, which deletes the remaining children, runs after the members are
    // gone.
    ~TourScene() override { router_.reset(); }

    [[nodiscard]] TourController& tour() { return container_.read(tourProvider); }

private:
    // Declaration order matters: fakes_ takes container_ by reference in the initializer list, so
    // the container has to be constructed before it and destroyed after it.
    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};

void waitForCard(QWidget* scene)
{
    waitUntil([scene] {
        // The host is looked up inside the condition and checked for null, because it or its card
        // may not exist yet when the wait begins.
        const auto* host = scene->findChild<TourHost*>();
        return host != nullptr && host->overlay()->card() != nullptr && host->overlay()->card()->isVisible();
    });
    // This condition cannot come true, so the call lasts for its whole limit of 100 and gives the
    // card that has just become visible time to settle.
    waitUntil([] { return false; }, 100);
}

// The full tour moved on to the step.
ScreenshotScene stepScene(const QString& name, QSize size, NavigationPlacement placement, TourStepId step,
                          bool statuses = false)
{
    return {.name = name,
            .size = size,
            .build = [placement, statuses](const ScreenshotContext&) -> QWidget* {
                // The empty set means that no step counts as seen in these scenes.
                return new TourScene(placement, {}, statuses);
            },
            .afterShow =
                [step](QWidget* widget) {
                    // The cast holds because the build function of this same scene returns a
                    // TourScene.
                    TourController& tour = static_cast<TourScene*>(widget)->tour();
                    tour.startFull();
                    // Calls next() as often as the step's index in allTourSteps(): a step at index
                    // 2 takes two calls, the one at index 0 none. This counts on startFull()
                    // opening at the first step.
                    for (qsizetype index = 0; index < allTourSteps().indexOf(step); ++index) {
                        tour.next();
                    }
                    waitForCard(widget);
                }};
}

std::vector<ScreenshotScene> tourScenes()
{
    std::vector<ScreenshotScene> scenes;
    scenes.push_back(stepScene(QStringLiteral("tour_top_menu_1280"), {1280, 720}, NavigationPlacement::top,
        TourStepId::ordersMenu));
    // The first step: its highlight on the top menu's first entry stays inside the window.
    scenes.push_back(stepScene(QStringLiteral("tour_first_step_1280"), {1280, 720}, NavigationPlacement::top,
        TourStepId::dashboardMenu));
    // The status filter's card names the chips the page shows, with statuses and without.
    for (const bool statuses : {true, false}) {
        // The same step, size and placement are built twice; the name and the statuses flag are
        // the only differences between the two pictures.
        ScreenshotScene filter = stepScene(
            statuses ? QStringLiteral("tour_status_filter_1280") : QStringLiteral("tour_status_filter_plain_1280"),
            {1280, 720}, NavigationPlacement::side, TourStepId::ordersFilter, statuses);
        filter.languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
        scenes.push_back(std::move(filter));
    }
    scenes.push_back(stepScene(QStringLiteral("tour_bottom_menu_500"), {500, 760}, NavigationPlacement::side,
        TourStepId::clientsMenu));
    scenes.push_back(stepScene(QStringLiteral("tour_settings_tab_819"), {819, 700}, NavigationPlacement::side,
        TourStepId::settingsDocuments));
    scenes.push_back(stepScene(QStringLiteral("tour_last_step_1000"), {1000, 700}, NavigationPlacement::side,
        TourStepId::settingsAbout));
    // A user who saw every step but the settings ones gets those as news.
    QSet<QString> seen;
    // The comparison goes by enumerator order, so a step declared before settingsMenu lands in the
    // seen set, and settingsMenu with those after it stays out. Reordering the enum changes what
    // this scene shows as news.
    for (const TourStepId step : allTourSteps()) {
        if (step < TourStepId::settingsMenu) {
            seen.insert(tourStepIdText(step));
        }
    }
    scenes.push_back({.name = QStringLiteral("tour_news_1000"),
                      .size = {1000, 700},
                      .build = [seen](const ScreenshotContext&) -> QWidget* {
                          // The set is captured by value, since the build function runs after
                          // tourScenes() has returned.
                          return new TourScene(NavigationPlacement::side, seen);
                      },
                      .afterShow =
                          [](QWidget* widget) {
                              static_cast<void>(static_cast<TourScene*>(widget)->tour().startUnseen());
                              waitForCard(widget);
                          },
                      .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}});
    return scenes;
}

// Initializing this constant performs the registration during static initialization. No widget may
// be created at that point, which is why the scenes carry build functions instead of finished
// widgets.
const bool registered = registerScreenshotScenes(tourScenes());

}  // namespace
