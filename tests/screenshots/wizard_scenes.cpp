// Scenes of the first-run wizard: each step wide and narrow, the language step in every
// language, the settings step failing and busy, and the done view with a setting not stored.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/container.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/setup/ui/first_run_wizard.h"
#include "features/setup/ui/settings_step.h"
#include "features/setup/ui/wizard_frame.h"
#include "support/frame_fakes.h"

#include <QVBoxLayout>

namespace {

// Names the state a picture is taken in, not a wizard step: the three settings values share one
// step and differ only in what is done to it afterwards.
enum class Moment { language, start, workspace, settings, settingsFailed, settingsBusy, done };

// Never answers: the busy scene stays busy.
class PendingSetup final : public WorkspaceSetup {
public:
    QFuture<void> createWorkspace(const WorkspaceProfile& /*profile*/) override
    {
        // The promise is started but not finished, so its future stays running. It does so only
        // while this object lives, because destroying a QPromise cancels an unfinished future; the
        // container's shared pointer keeps it alive for the scene.
        promise_.start();
        return promise_.future();
    }

private:
    QPromise<void> promise_;
};

// Holds the container and the router for as long as the scene is shown.
class WizardScene final : public QWidget {
public:
    explicit WizardScene(Moment moment) : fakes_(container_)
    {
        // Bound before the router is created, so the wizard cannot meet another setup while it is
        // being built.
        container_.bind<WorkspaceSetup>(workspaceSetupProvider, std::make_shared<PendingSetup>());
        router_ = createAppRouter(NeedsSetup{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        // Relies on the router putting the wizard into its view during creation when it starts
        // from NeedsSetup, as the pointer is used straight away.
        auto* wizard = router_->view()->findChild<FirstRunWizard*>();
        FirstRunFlow& flow = wizard->flow();
        WorkspaceProfile profile;
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis Kowalski & Syn");
        profile.companyAddress = QStringLiteral("ul. Długa 1, 00-001 Warszawa");
        switch (moment) {
        case Moment::language:
            break;
        case Moment::start:
            flow.goTo(WizardStep::start);
            flow.choose(StartChoice::fresh);
            break;
        case Moment::workspace:
            // The workspace form is reached by way of the start step, without choosing an option
            // there.
            flow.goTo(WizardStep::start);
            flow.goTo(WizardStep::workspace);
            break;
        case Moment::settings:
        case Moment::settingsFailed:
        case Moment::settingsBusy:
            flow.goTo(WizardStep::start);
            // Confirming the profile is what brings up the settings step; there is no goTo() for
            // it. The cast below then finds that step as the frame's body, and for any other body
            // the extra state is skipped.
            flow.confirmProfile(profile);
            if (auto* step = qobject_cast<SettingsStep*>(wizard->frame()->body())) {
                if (moment == Moment::settingsFailed) {
                    step->showErrorForScreenshot();
                } else if (moment == Moment::settingsBusy) {
                    step->showBusyForScreenshot();
                }
            }
            break;
        case Moment::done:
            flow.goTo(WizardStep::start);
            flow.confirmProfile(profile);
            // Passing true asks for the done view that reports a setting as not stored.
            flow.finishSettings(true);
            break;
        }
    }
    // Drops the router while the container and fakes it was built over are still alive.
    ~WizardScene() override { router_.reset(); }

private:
    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};

// Seven moments at two widths give 14 scenes, with names such as wizard_settings_failed_420.
std::vector<ScreenshotScene> wizardScenes()
{
    const std::pair<Moment, const char*> moments[]{{Moment::language, "language"},
                                                   {Moment::start, "start"},
                                                   {Moment::workspace, "workspace"},
                                                   {Moment::settings, "settings"},
                                                   {Moment::settingsFailed, "settings_failed"},
                                                   {Moment::settingsBusy, "settings_busy"},
                                                   {Moment::done, "done"}};
    std::vector<ScreenshotScene> scenes;
    for (const auto& [moment, name] : moments) {
        for (const int width : {1000, 420}) {
            // The plain and the failed settings pictures are 1100 pixels high and the others 760,
            // including the busy one. The moment is copied into the build function, which runs
            // after this loop has ended.
            ScreenshotScene scene{.name = QStringLiteral("wizard_%1_%2").arg(QString::fromLatin1(name)).arg(width),
                                  .size = {width, moment == Moment::settings || moment == Moment::settingsFailed ? 1100 : 760},
                                  .build = [moment = moment](const ScreenshotContext&) -> QWidget* {
                                      return new WizardScene(moment);
                                  }};
            // Only the language step is listed for three languages; the other scenes keep the
            // default of ScreenshotScene.
            if (moment == Moment::language) {
                scene.languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
            }
            scenes.push_back(std::move(scene));
        }
    }
    return scenes;
}

const bool registered = registerScreenshotScenes(wizardScenes());

}  // namespace
