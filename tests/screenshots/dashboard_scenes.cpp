// Scenes of the dashboard: the invitation, the groups, a filtered page, statuses off and a
// failed overview, with the sheet and side panels side by side (1020 px of content) or not.
#include "app/app_routes.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/metric_tab.h"
#include "screenshots/order_scene_data.h"
#include "screenshots/screenshot_scenes.h"
#include "support/wait.h"

#include <QAbstractButton>

namespace {

// The page's content has 24 px of margin on each side; the top menu leaves the window's width.
constexpr int pageMargins = 48;

std::vector<ScreenshotScene> dashboardScenes()
{
    const QStringList allLanguages{QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
    struct Variant {
        const char* name;
        int orders;
        bool statuses;
        bool fails;
        const char* tap;  // a metric tab to select after showing
    };
    const Variant variants[] = {
        {"invitation", 0, true, false, nullptr},
        {"groups", 14, true, false, nullptr},
        {"filtered", 40, true, false, "metric-done"},
        {"statuses_off", 14, false, false, nullptr},
        {"failed", 14, true, true, nullptr},
    };
    std::vector<ScreenshotScene> scenes;
    for (const Variant& variant : variants) {
        for (const int content : {1020, 1019}) {
            ScreenshotScene scene{
                .name = QStringLiteral("dashboard_%1_%2").arg(QString::fromLatin1(variant.name)).arg(content),
                .size = {content + pageMargins, 1250},
                .build = [variant](const ScreenshotContext&) -> QWidget* {
                    return new OrderScene({.location = AppRoutes::dashboard,
                        .orderCount = variant.orders,
                        .showStatuses = variant.statuses,
                        .overviewFails = variant.fails,
                        .placement = NavigationPlacement::top});
                }};
            scene.afterShow = [tap = QString::fromLatin1(variant.tap != nullptr ? variant.tap : "")](QWidget* widget) {
                if (auto* tab = tap.isEmpty() ? nullptr : widget->findChild<QAbstractButton*>(tap)) {
                    tab->click();
                }
                // Rows settle into their narrow layout over a few passes, and a tab's colours
                // swap over 200 ms.
                waitUntil([] { return false; }, MetricTab::swapMs + 60);
            };
            if (content == 1020 && QString::fromLatin1(variant.name) == QStringLiteral("groups")) {
                scene.languages = allLanguages;
            }
            scenes.push_back(std::move(scene));
        }
    }
    // Six-digit numbers in the groups and in a tab's list.
    for (const char* tap : {"", "metric-done"}) {
        ScreenshotScene scene{
            .name = QStringLiteral("dashboard_six_digits_%1").arg(*tap == 0 ? QStringLiteral("groups") : QStringLiteral("list")),
            .size = {1280, 1250},
            .build = [](const ScreenshotContext&) -> QWidget* {
                return new OrderScene({.location = AppRoutes::dashboard,
                    .orderCount = 40,
                    .placement = NavigationPlacement::top,
                    .firstNumber = 123400});
            },
            .languages = allLanguages};
        scene.afterShow = [tap = QString::fromLatin1(tap)](QWidget* widget) {
            if (auto* tab = tap.isEmpty() ? nullptr : widget->findChild<QAbstractButton*>(tap)) {
                tab->click();
            }
            waitUntil([] { return false; }, MetricTab::swapMs + 60);
        };
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

const bool registered = registerScreenshotScenes(dashboardScenes());

}  // namespace
