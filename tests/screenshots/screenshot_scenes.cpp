/*
 * Gathers the scenes in one list, created on first use because scene files register during static
 * initialisation, whose order across files isn't fixed.
 */
#include "screenshots/screenshot_scenes.h"

namespace {

std::vector<ScreenshotScene>& registry()
{
    static std::vector<ScreenshotScene> scenes;
    return scenes;
}

} // namespace

bool registerScreenshotScenes(std::vector<ScreenshotScene> scenes)
{
    for (ScreenshotScene& scene : scenes) {
        registry().push_back(std::move(scene));
    }
    return true;
}

const std::vector<ScreenshotScene>& screenshotScenes()
{
    return registry();
}
