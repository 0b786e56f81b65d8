/*
 * Checks the host's start-up decisions as plain functions of their arguments, with no window,
 * registry or engine involved. Window placement is covered by scaling to the monitor's dpi and by
 * fitting to the screen's free area, both starting from the same main window constants. The rest
 * covers the frame theme, the debug console and the engine's paths.
 */
#include "core/console_plan.h"
#include "core/engine_project.h"
#include "core/system_theme.h"
#include "core/window_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(ScaleToDpi, MainWindowOnCommonMonitors)
{
    struct Case {
        unsigned dpi;
        WindowRect expected;
    };
    // Values scale by dpi/96 and lose their fraction: at 110 dpi, 1280 becomes 1466.67 and is cut
    // to 1466, and 10 becomes 11.
    const Case cases[] = {
        {96, {10, 10, 1280, 720}},   {120, {12, 12, 1600, 900}},  {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}}, {192, {20, 20, 2560, 1440}}, {110, {11, 11, 1466, 825}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleToDpi(mainWindowOrigin, mainWindowSize, c.dpi), c.expected) << c.dpi << " dpi";
    }
}

TEST(ScaleToDpi, NegativeOriginIsCutTowardZero)
{
    // At 120 dpi the factor is 1.25, so -10 gives -12.5 and -3 gives -3.75; rounding down would
    // yield -13 and -4 instead.
    EXPECT_EQ(ScaleToDpi({-10, -3}, {1, 1}, 120), (WindowRect{-12, -3, 1, 1}));
}

TEST(FitToArea, TheMainWindowStaysInsideTheScreensFreeArea)
{
    struct Case {
        const char* screen;
        WindowRect area;
        WindowRect expected;
    };
    // The gap left of the window is kept on the right too: 1280 - 2 * 10 = 1260. An origin outside
    // the area moves to its edge, leaving no gap, so 1216 is used in full. An empty area changes
    // nothing.
    const Case cases[] = {
        {"full HD", {0, 0, 1920, 1040}, {10, 10, 1280, 720}},
        {"1280 wide", {0, 0, 1280, 800}, {10, 10, 1260, 720}},
        {"1366x768 under a top panel", {0, 27, 1366, 741}, {10, 27, 1280, 720}},
        {"1024x600 netbook", {0, 0, 1024, 600}, {10, 10, 1004, 580}},
        {"second screen on the right", {1920, 0, 1280, 1024}, {1920, 10, 1280, 720}},
        {"panel on the left", {64, 0, 1216, 1024}, {64, 10, 1216, 720}},
        {"no area known", {0, 0, 0, 0}, {10, 10, 1280, 720}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitToArea(c.area, mainWindowSize, mainWindowOrigin), c.expected) << c.screen;
    }
}

TEST(DarkFrameFor, FollowsAppsUseLightTheme)
{
    struct Case {
        std::optional<std::uint32_t> value;
        std::optional<bool> dark;
    };
    // A missing value gives no decision rather than light; any non-zero value means light.
    const Case cases[] = {{std::nullopt, std::nullopt}, {0u, true}, {1u, false}, {2u, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(DarkFrameFor(c.value), c.dark) << (c.value ? static_cast<int>(*c.value) : -1);
    }
}

TEST(DecideConsole, OpensOneOnlyUnderADebuggerWithoutParentConsole)
{
    EXPECT_EQ(DecideConsole(true, false), ConsolePlan::nothing);
    EXPECT_EQ(DecideConsole(true, true), ConsolePlan::nothing);
    EXPECT_EQ(DecideConsole(false, false), ConsolePlan::nothing);
    EXPECT_EQ(DecideConsole(false, true), ConsolePlan::openDebugConsole);
}

TEST(MakeEngineProject, RelativePathsUnderDataAndArgumentsInOrder)
{
    const EngineProject project = MakeEngineProject('\\', {"a", "b c"});
    EXPECT_EQ(project.icuDataPath, "data\\icudtl.dat");
    EXPECT_EQ(project.applicationLibraryPath, "data\\app.so");
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(project.assetsPath.rfind("data\\", 0), 0u);
    EXPECT_TRUE(project.entrypoint.empty());
    EXPECT_EQ(project.entrypointArguments, (std::vector<std::string>{"a", "b c"}));
}

}  // namespace
