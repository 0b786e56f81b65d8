// Scenes of the settings page: every tab at three widths, the about tab with a newer version
// found, and the update banner above a section.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/container.h"
#include "features/settings/domain/settings_tab.h"
#include "features/updates/domain/update_notifier.h"
#include "support/fake_backups.h"
#include "support/frame_fakes.h"

#include <QVBoxLayout>

namespace {

// Holds the container and the router for as long as the scene is shown.
class SettingsScene final : public QWidget {
public:
    // The order of the steps counts: bindings, chosen tab and update check are all in place before
    // the router exists, so the first page it shows already reads them. The navigation is placed
    // at the top for every scene here.
    SettingsScene(SettingsTab tab, const QString& location, bool newerVersion)
        : fakes_(container_, Appearance{}.copyWith(std::nullopt, NavigationPlacement::top))
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski & Syn"));
        // The backup tab reads when the last backup was made.
        container_.bind<WorkspaceBackups>(workspaceBackupsProvider, std::make_shared<FakeWorkspaceBackups>());
        // The tab is not part of the location: all tabs share /settings, and the page learns from
        // this provider which one to open.
        container_.read(settingsTabProvider).setState(tab);
        if (newerVersion) {
            // The answer has to be set before check() asks for it. The result of the check is not
            // waited for; it arrives while the tool processes events before taking the picture.
            fakes_.updates->answerEveryFetchWith(AppVersion{QStringLiteral("1.4.1"), 13});
            static_cast<void>(container_.read(updateProvider).check());
        }
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        static_cast<void>(router_->go(location));
    }
    // Ends the router while the container and the fakes it works with are still alive.
    ~SettingsScene() override { router_.reset(); }

private:
    // Declared before fakes_, whose constructor takes it.
    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};

std::vector<ScreenshotScene> settingsScenes()
{
    std::vector<ScreenshotScene> scenes;
    const std::pair<SettingsTab, const char*> tabs[]{{SettingsTab::company, "company"},
                                                     {SettingsTab::documents, "documents"},
                                                     {SettingsTab::application, "application"},
                                                     {SettingsTab::backup, "backup"},
                                                     {SettingsTab::about, "about"}};
    for (const auto& [tab, name] : tabs) {
        // Five tabs at three widths make 15 scenes. In three themes that is 45 pictures in Polish,
        // and the company tab adds 18 more for its two further languages.
        for (const int width : {1000, 700, 600}) {
            // The tab is copied into the callback under its own name, as it runs long after the
            // loop has ended and not every compiler lets a lambda capture a structured binding
            // directly.
            ScreenshotScene scene{.name = QStringLiteral("settings_%1_%2").arg(QString::fromLatin1(name)).arg(width),
                                  .size = {width, 760},
                                  .build = [tab = tab](const ScreenshotContext&) -> QWidget* {
                                      return new SettingsScene(tab, QStringLiteral("/settings"), false);
                                  }};
            if (tab == SettingsTab::company) {
                // The tab list in every language.
                scene.languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
            }
            scenes.push_back(std::move(scene));
        }
    }
    scenes.push_back({.name = QStringLiteral("settings_about_found_1000"),
                      .size = {1000, 760},
                      .build = [](const ScreenshotContext&) -> QWidget* {
                          return new SettingsScene(SettingsTab::about, QStringLiteral("/settings"), true);
                      }});
    scenes.push_back({.name = QStringLiteral("settings_banner_dashboard_1000"),
                      .size = {1000, 400},
                      .build = [](const ScreenshotContext&) -> QWidget* {
                          // The chosen tab plays no part here, since the dashboard is opened; the
                          // newer version is what brings up the banner.
                          return new SettingsScene(SettingsTab::company, QStringLiteral("/dashboard"), true);
                      },
                      .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}});
    return scenes;
}

// Only descriptions are made at this point, before main(); a SettingsScene is a widget and can't
// be created until QApplication exists.
const bool registered = registerScreenshotScenes(settingsScenes());

}  // namespace
