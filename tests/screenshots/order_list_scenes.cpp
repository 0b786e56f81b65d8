// Scenes of the orders page: the window widths where its bar changes, limited to a record or
// not, with statuses on and off, and empty.
#include "app/app_routes.h"
#include "screenshots/order_scene_data.h"
#include "screenshots/screenshot_scenes.h"

namespace {

// Crosses four variants with three widths and adds two wide scenes with six-digit numbers,
// fourteen in all. Each build callback creates its own OrderScene from values copied into it, so
// it can run after this function has returned.
std::vector<ScreenshotScene> orderListScenes()
{
    const QStringList allLanguages{QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
    // The id must match one that sampleSceneOrders gives out. It numbers clients by i % 5, so of
    // 30 orders six belong to client-2: those at 2, 7, 12, 17, 22 and 27.
    const QString ofClient = AppRoutes::ordersOfClient(QStringLiteral("client-2"),
        QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe „Wiśniewski i Synowie” sp. z o.o."));
    struct Variant {
        const char* name;
        QString location;
        int orders;
        bool statuses;
    };
    const Variant variants[] = {
        {"all", AppRoutes::orders, 30, true},
        {"client", ofClient, 30, true},
        {"statuses_off", AppRoutes::orders, 30, false},
        {"empty", AppRoutes::orders, 0, true},
    };
    std::vector<ScreenshotScene> scenes;
    for (const Variant& variant : variants) {
        // 1000 and 999 lie on the two sides of one limit.
        for (const int width : {1000, 999, 600}) {
            ScreenshotScene scene{
                .name = QStringLiteral("order_list_%1_%2").arg(QString::fromLatin1(variant.name)).arg(width),
                .size = {width, 720},
                .build = [variant](const ScreenshotContext&) -> QWidget* {
                    return new OrderScene({.location = variant.location,
                        .orderCount = variant.orders,
                        .showStatuses = variant.statuses});
                }};
            // Three of the twelve scenes ask for every language: the widest of each variant that
            // has orders.
            if (width == 1000 && QString::fromLatin1(variant.name) != QStringLiteral("empty")) {
                scene.languages = allLanguages;
            }
            scenes.push_back(std::move(scene));
        }
    }
    // A workspace past order 99 999: the number column grows for six digits.
    for (const int width : {1280, 1920}) {
        scenes.push_back(ScreenshotScene{.name = QStringLiteral("order_list_six_digits_%1").arg(width),
            .size = {width, 720},
            .build = [](const ScreenshotContext&) -> QWidget* {
                // Numbers run down from firstNumber + orderCount, here from 123430 to 123401.
                return new OrderScene({.location = AppRoutes::orders, .orderCount = 30, .firstNumber = 123400});
            },
            .languages = allLanguages});
    }
    return scenes;
}

const bool registered = registerScreenshotScenes(orderListScenes());

}  // namespace
