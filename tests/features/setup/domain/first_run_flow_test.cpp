/*
 * Exercises the wizard's step logic on its own, with no widgets or stores. Each case or test
 * builds a new FirstRunFlow, walks it with goTo, back and jumpTo, and then compares the step it
 * rests on. The language saves work with tickets: beginLanguageSave hands out a number that
 * endLanguageSave must give back, so that overlapping saves can be told apart.
 */
#include "features/setup/domain/first_run_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using S = WizardStep;

TEST(FirstRunFlow, BackAndJumpsFollowTheStepsReached)
{
    struct Case {
        const char* name;
        std::vector<S> path;  // goTo in order
        bool restoring;
        // Steps are counted from zero in wizard order: language 0, start 1, workspace 2, settings
        // 3, done 4. The jump to 3 therefore lands on settings after that step was reached, even
        // though the flow is standing on language.
        int jump;            // -1: back instead
        S expected;
    };
    const std::vector<Case> cases{
        {"back from start", {S::start}, false, -1, S::language},
        {"back from settings", {S::start, S::workspace, S::settings}, false, -1, S::workspace},
        {"no back from language", {}, false, -1, S::language},
        {"no back from done", {S::start, S::workspace, S::settings, S::done}, false, -1, S::done},
        {"no back while restoring", {S::start}, true, -1, S::start},
        {"jump forward to a step reached", {S::start, S::workspace, S::settings, S::language}, false, 3, S::settings},
        {"no jump beyond the furthest", {S::start, S::language}, false, 2, S::language},
        {"no jump from done", {S::start, S::workspace, S::settings, S::done}, false, 1, S::done},
        {"no jump while restoring", {S::start, S::workspace, S::start}, true, 2, S::start},
        {"no jump to done by index", {S::start, S::workspace, S::settings, S::done}, false, 4, S::done},
    };
    for (const Case& c : cases) {
        FirstRunFlow flow;
        for (S step : c.path) {
            flow.goTo(step);
        }
        // Set after the path is walked, so the restoring state affects only the back or jump being
        // tested and not the steps that lead up to it.
        flow.setRestoring(c.restoring);
        if (c.jump < 0) {
            flow.back();
        } else {
            flow.jumpTo(c.jump);
        }
        EXPECT_EQ(flow.step(), c.expected) << c.name;
    }
}

TEST(FirstRunFlow, FurthestStepNeverMovesBack)
{
    // Two steps back from workspace pass start and end on language, while furthest still reports
    // workspace. That is what keeps later forward jumps allowed.
    FirstRunFlow flow;
    flow.goTo(S::start);
    flow.goTo(S::workspace);
    flow.back();
    flow.back();
    EXPECT_EQ(flow.step(), S::language);
    EXPECT_EQ(flow.furthest(), S::workspace);
}

TEST(FirstRunFlow, ConfirmedProfileAndSettingsOutcomeMoveOn)
{
    FirstRunFlow flow;
    WorkspaceProfile profile;
    profile.companyName = QStringLiteral("Auto Serwis");
    flow.confirmProfile(profile);
    EXPECT_EQ(flow.step(), S::settings);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(flow.draft().has_value());
    EXPECT_EQ(flow.draft()->companyName, QStringLiteral("Auto Serwis"));
    // The argument says whether storing the settings failed. Even with true the flow moves on to
    // done and keeps the error for that step to show.
    flow.finishSettings(true);
    EXPECT_EQ(flow.step(), S::done);
    EXPECT_TRUE(flow.settingsError());
    EXPECT_FALSE(flow.canGoBack());
}

TEST(FirstRunFlow, OnlyTheLatestLanguageSaveSetsTheError)
{
    struct Case {
        const char* name;
        bool firstFails, secondFails;
        bool firstEndsLast;
        bool error;
    };
    // In the first row ticket one fails after ticket two has succeeded. The late failure belongs
    // to an outdated choice, so the error stays false. Only the outcome of ticket two decides,
    // whichever ends last.
    const Case cases[] = {
        {"earlier failure arrives late", true, false, true, false},
        {"earlier failure arrives first", true, false, false, false},
        {"latest fails after an earlier success", false, true, true, true},
        {"latest fails first", false, true, false, true},
        {"both succeed", false, false, true, false},
    };
    for (const Case& c : cases) {
        FirstRunFlow flow;
        const int first = flow.beginLanguageSave();
        const int second = flow.beginLanguageSave();
        if (c.firstEndsLast) {
            flow.endLanguageSave(second, c.secondFails);
            flow.endLanguageSave(first, c.firstFails);
        } else {
            flow.endLanguageSave(first, c.firstFails);
            flow.endLanguageSave(second, c.secondFails);
        }
        EXPECT_EQ(flow.languageError(), c.error) << c.name;
    }
}

TEST(FirstRunFlow, ANewTapClearsTheShownLanguageError)
{
    FirstRunFlow flow;
    flow.endLanguageSave(flow.beginLanguageSave(), true);
    ASSERT_TRUE(flow.languageError());
    // The ticket is dropped because this save is never ended here: starting it must be enough to
    // clear the error.
    static_cast<void>(flow.beginLanguageSave());
    EXPECT_FALSE(flow.languageError());
}

}  // namespace
