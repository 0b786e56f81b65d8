// Scenes of the shell: every menu at the widths where it changes, in both placements.
#include "screenshots/screenshot_scenes.h"

#include "app/app_router.h"
#include "core/container.h"
#include "support/frame_fakes.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Holds the container and the router for as long as the scene is shown.
class ShellScene final : public QWidget {
public:
    ShellScene(NavigationPlacement placement, const QString& location)
        : fakes_(container_, Appearance{}.copyWith(std::nullopt, placement))
    {
        fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski & Syn, ul. Długa 12, Kraków"));
        router_ = createAppRouter(WorkspaceReady{}, container_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->view());
        static_cast<void>(router_->go(location));
    }
    ~ShellScene() override { router_.reset(); }

private:
    Container container_;
    FrameFakes fakes_;
    std::unique_ptr<AppRouter> router_;
};

std::vector<ScreenshotScene> shellScenes()
{
    std::vector<ScreenshotScene> scenes;
    const std::pair<NavigationPlacement, const char*> placements[]{{NavigationPlacement::side, "side"},
                                                                    {NavigationPlacement::top, "top"}};
    for (const auto& [placement, name] : placements) {
        for (const int width : {599, 600, 840, 1000}) {
            ScreenshotScene scene{
                .name = QStringLiteral("shell_%1_%2").arg(QString::fromLatin1(name)).arg(width),
                .size = {width, 560},
                .build = [placement = placement](const ScreenshotContext&) -> QWidget* {
                    return new ShellScene(placement, QStringLiteral("/clients"));
                }};
            if (width == 599 || width == 1000) {
                scene.languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
            }
            scenes.push_back(std::move(scene));
        }
    }
    // A low window: the rail scrolls, its labels stay whole.
    scenes.push_back(ScreenshotScene{
        .name = QStringLiteral("shell_compact_low"),
        .size = {720, 300},
        .build = [](const ScreenshotContext&) -> QWidget* {
            return new ShellScene(NavigationPlacement::side, QStringLiteral("/settings"));
        },
        // Scrolled to its end, where the longest labels are.
        .afterShow = [](QWidget* scene) {
            if (auto* rail = scene->findChild<QWidget*>(QStringLiteral("compact-menu"))) {
                if (auto* area = rail->findChild<QScrollArea*>()) {
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                }
            }
        },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}});
    // The keyboard focus on a menu entry, as Tab leaves it, in the side menu and the rail.
    for (const int width : {840, 700}) {
        scenes.push_back(ScreenshotScene{
            .name = QStringLiteral("shell_focus_%1").arg(width),
            .size = {width, 480},
            .build = [](const ScreenshotContext&) -> QWidget* {
                return new ShellScene(NavigationPlacement::side, QStringLiteral("/clients"));
            },
            .afterShow = [](QWidget* scene) {
                QApplication::setActiveWindow(scene);
                if (auto* entry = scene->findChild<QWidget*>(QStringLiteral("menuEntry1"))) {
                    entry->setFocus(Qt::TabFocusReason);
                }
            }});
    }
    return scenes;
}

const bool registered = registerScreenshotScenes(shellScenes());

}  // namespace
