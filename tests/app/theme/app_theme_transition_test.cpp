/*
 * Freezes the animated theme change at chosen moments and compares the application's state with
 * what the same colours give when computed directly. Two things move differently: the Qt palette
 * blends gradually, while the AppPalette and the style sheet jump from old to new at the half.
 * Tests start a transition, hold it at a progress, read the global state and then stop it, let it
 * run out or destroy it. The fixture puts graphite in effect before and after each of them.
 */
#include "app/theme/app_theme_transition.h"

#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "support/wait.h"

#include <QApplication>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

// Reads the application-wide palette, the one the transition blends, and not that of a single
// widget.
QColor windowColour()
{
    return QApplication::palette().color(QPalette::Window);
}

QString styleSheet()
{
    return qApp->styleSheet();
}

// Holds the transition at a moment of its 200 ms.
void holdAt(AppThemeTransition& transition, double progress)
{
    // Pausing comes first so that the clock cannot move on between setting the time and checking
    // the result. Setting the time still updates the animated value: a progress of 0.25 becomes 50
    // ms of 200.
    transition.animation()->pause();
    transition.animation()->setCurrentTime(static_cast<int>(progress * AppThemeTransition::durationMs));
}

class AppThemeTransitionTest : public testing::Test {
protected:
    AppThemeTransitionTest() { applyAppTheme(AppThemeName::graphite); }
    ~AppThemeTransitionTest() override { applyAppTheme(AppThemeName::graphite); }
};

TEST_F(AppThemeTransitionTest, ColoursBlendWhileTheAppPaletteAndSheetSwitchHalfWay)
{
    const AppPalette& graphite = appPaletteFor(AppThemeName::graphite);
    const AppPalette& night = appPaletteFor(AppThemeName::night);
    struct Case {
        double progress;
        const AppPalette* inEffect;
    };
    // The values sit on both sides of the switch: 0.49 is the last step before it, 0.5 the first
    // with the new theme, and 0.99 shows that the colours go on blending after it.
    for (const Case& c : {Case{0.49, &graphite}, Case{0.5, &night}, Case{0.99, &night}}) {
        AppThemeTransition transition;
        transition.start(AppThemeName::night);
        holdAt(transition, c.progress);
        EXPECT_EQ(&AppPalette::of(), c.inEffect) << c.progress;
        EXPECT_EQ(styleSheet(), buildAppStyleSheet(*c.inEffect)) << c.progress;
        // Qt's own colours are in between, a step of the progress from the old to the new.
        const QColor expected = blendQPalettes(buildAppQPalette(graphite), buildAppQPalette(night), c.progress)
                                    .color(QPalette::Window);
        EXPECT_EQ(windowColour(), expected) << c.progress;
        // Even at 0.99 the blend has not arrived. The red part goes from 216 in graphite to 14 in
        // night, so a straight mix gives about 16.
        EXPECT_NE(windowColour(), graphite.pageBackground);
        EXPECT_NE(windowColour(), night.pageBackground);
        // Stopped before graphite is applied again, so no later tick can write blended colours
        // over the start of the next case.
        transition.animation()->stop();
        applyAppTheme(AppThemeName::graphite);
    }
}

TEST_F(AppThemeTransitionTest, TheEndIsWhatApplyingDirectlyGives)
{
    applyAppTheme(AppThemeName::navy);
    // Taken from a direct change as the reference, after which graphite is applied again so that
    // the transition has a distance to cover.
    const QPalette direct = QApplication::palette();
    const QString directSheet = styleSheet();
    applyAppTheme(AppThemeName::graphite);

    AppThemeTransition transition;
    transition.start(AppThemeName::navy);
    EXPECT_TRUE(transition.isRunning());
    ASSERT_TRUE(waitUntil([&] { return !transition.isRunning(); }, 2000));
    EXPECT_EQ(appThemeInEffect(), AppThemeName::navy);
    EXPECT_TRUE(QApplication::palette() == direct);
    EXPECT_EQ(styleSheet(), directSheet);
}

// A second change starts from what is shown; the AppPalette left is the one in effect then.
TEST_F(AppThemeTransitionTest, SecondChangeMidWayStartsFromTheColoursShown)
{
    struct Case {
        double firstStop;
        AppThemeName leaving;
    };
    for (const Case& c : {Case{0.3, AppThemeName::graphite}, Case{0.7, AppThemeName::night}}) {
        applyAppTheme(AppThemeName::graphite);
        AppThemeTransition transition;
        transition.start(AppThemeName::night);
        holdAt(transition, c.firstStop);
        // A copy of the blended palette as it stands. It belongs to no theme, and the second
        // change must begin from it.
        const QPalette shown = QApplication::palette();

        transition.start(AppThemeName::navy);
        // At time zero nothing may have moved yet. A start from the plain graphite or night
        // colours would show here as a jump.
        holdAt(transition, 0.0);
        EXPECT_EQ(windowColour(), shown.color(QPalette::Window)) << c.firstStop;
        holdAt(transition, 0.25);
        // The mix runs from the colours shown to navy, so a quarter of the way still carries part
        // of the interrupted change.
        const QColor quarter = blendQPalettes(shown, buildAppQPalette(appPaletteFor(AppThemeName::navy)), 0.25)
                                   .color(QPalette::Window);
        EXPECT_EQ(windowColour(), quarter) << c.firstStop;
        holdAt(transition, 0.49);
        // Just before the half the AppPalette is the one the first change had reached: graphite if
        // it was stopped at 0.3, night if at 0.7.
        EXPECT_EQ(appThemeInEffect(), c.leaving) << c.firstStop;
        holdAt(transition, 0.5);
        EXPECT_EQ(appThemeInEffect(), AppThemeName::navy) << c.firstStop;

        // The transition is still paused from the last hold and would not reach its end without
        // this.
        transition.animation()->resume();
        ASSERT_TRUE(waitUntil([&] { return !transition.isRunning(); }, 2000));
        EXPECT_EQ(windowColour(), appPaletteFor(AppThemeName::navy).pageBackground) << c.firstStop;
        EXPECT_EQ(styleSheet(), buildAppStyleSheet(appPaletteFor(AppThemeName::navy)));
    }
}

TEST_F(AppThemeTransitionTest, ChoosingTheThemeShownStartsNothing)
{
    AppThemeTransition transition;
    // The fixture's constructor has already put graphite in effect, so old and new theme are the
    // same.
    transition.start(AppThemeName::graphite);
    EXPECT_FALSE(transition.isRunning());
}

TEST_F(AppThemeTransitionTest, GoneMidWayItStillLeavesItsTheme)
{
    {
        AppThemeTransition transition;
        transition.start(AppThemeName::night);
        // At 0.3 graphite is still the AppPalette in effect. When the block ends the transition is
        // destroyed, and that alone has to bring in the rest of night.
        holdAt(transition, 0.3);
    }
    EXPECT_EQ(appThemeInEffect(), AppThemeName::night);
    EXPECT_EQ(windowColour(), appPaletteFor(AppThemeName::night).pageBackground);
}

} // namespace
