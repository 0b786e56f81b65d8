/*
 * Checks the wizard's frame on its own: navigation, buttons, header and body, without any real
 * step inside. A test describes the situation with a WizardNav and a WizardAction, hands them to
 * the frame and reads back what the frame shows. Whether a callback is set carries meaning, as it
 * decides if a button or a step row can be used.
 */
#include "features/setup/ui/wizard_frame.h"

#include "core/widgets/busy_indicator.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList titles{QStringLiteral("Język"), QStringLiteral("Start"), QStringLiteral("Warsztat"),
                         QStringLiteral("Ustawienia")};

// Builds the navigation for one position. A negative furthest means that nothing beyond current
// has been reached; the callbacks stay empty unless asked for, and an empty back hides the back
// button.
WizardNav navAt(int current, bool withBack, bool withTap = false, int furthest = -1)
{
    WizardNav nav;
    nav.stepTitles = titles;
    nav.currentIndex = current;
    nav.furthestIndex = furthest < 0 ? current : furthest;
    if (withBack) {
        nav.back = [] {};
    }
    if (withTap) {
        nav.stepTap = [](int) {};
    }
    return nav;
}

class WizardFrameTest : public ::testing::Test {
protected:
    // One test below switches the shared localization to Ukrainian, so each test starts by setting
    // Polish again.
    void SetUp() override { applyAppLocalizations(lookupAppLocalizations(u"pl")); }

    void show(int width)
    {
        frame.resize(width, 700);
        frame.show();
        QApplication::processEvents();
    }

    WizardFrame frame;
};

TEST_F(WizardFrameTest, ButtonsFollowTheNavAndTheAction)
{
    struct Case {
        const char* name;
        bool withBack;
        int current;
        bool withAction;
        bool busy;
        bool backShown, backEnabled, mainEnabled, arrow, spinner;
    };
    // A missing action disables the main button and removes its arrow. While busy, the back button
    // stays in place but is disabled, and a spinner replaces the label and arrow. The done row
    // uses index 4, one past the last of the four titles.
    const Case cases[] = {
        {"first step", false, 0, true, false, false, false, true, true, false},
        {"middle step", true, 2, true, false, true, true, true, true, false},
        {"no action", true, 1, false, false, true, true, false, false, false},
        {"busy", true, 3, true, true, true, false, false, false, true},
        {"done", false, 4, true, false, false, false, true, false, false},
    };
    // Widgets report themselves visible only once their window is shown, so this comes before the
    // checks.
    show(1000);
    for (const Case& c : cases) {
        frame.setNav(navAt(c.current, c.withBack));
        WizardAction action;
        action.label = QStringLiteral("Dalej");
        if (c.withAction) {
            action.action = [] {};
        }
        action.busy = c.busy;
        frame.setAction(action);
        QApplication::processEvents();
        EXPECT_EQ(frame.backButton()->isVisible(), c.backShown) << c.name;
        if (c.backShown) {
            EXPECT_EQ(frame.backButton()->isEnabled(), c.backEnabled) << c.name;
        }
        EXPECT_EQ(frame.mainButton()->isEnabled(), c.mainEnabled) << c.name;
        EXPECT_EQ(!frame.mainButton()->icon().isNull(), c.arrow) << c.name;
        auto* spinner = frame.mainButton()->findChild<BusyIndicator*>();
        // The spinner exists in every state and is merely hidden, so a missing one is an error
        // even when the button is not busy.
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->isVisible(), c.spinner) << c.name;
        EXPECT_EQ(frame.mainButton()->text().isEmpty(), c.busy) << c.name;
    }
}

TEST_F(WizardFrameTest, NarrowHeaderTellsTheStepAndItsShare)
{
    show(420);
    EXPECT_FALSE(frame.isWide());
    frame.setNav(navAt(0, false));
    EXPECT_EQ(frame.headerText(), QStringLiteral("Krok 1 z 4 · Język"));
    EXPECT_DOUBLE_EQ(frame.progress(), 0.25);

    frame.setNav(navAt(4, false));
    EXPECT_TRUE(frame.headerText().isEmpty());

    applyAppLocalizations(lookupAppLocalizations(u"uk"));
    frame.setNav(navAt(2, true));
    QApplication::processEvents();
    // Index 2 is announced as step 3. Only the frame's own words turn Ukrainian; the step title
    // comes from the navigation and stays as it was given.
    EXPECT_EQ(frame.headerText(), QStringLiteral("Крок 3 з 4 · Warsztat"));
    EXPECT_EQ(frame.backButton()->text(), QStringLiteral("Назад"));
}

TEST_F(WizardFrameTest, NarrowMainButtonTakesTheWidthLeftToIt)
{
    WizardAction action;
    action.label = QStringLiteral("Dalej");
    action.action = [] {};
    show(420);
    frame.setAction(action);
    frame.setNav(navAt(0, false));
    QApplication::processEvents();
    const int inner = frame.mainButton()->parentWidget()->contentsRect().width() - 48;
    EXPECT_EQ(frame.mainButton()->width(), inner);

    frame.setNav(navAt(1, true));
    QApplication::processEvents();
    // With both buttons shown, the main one takes two shares of the width and the back one a
    // single share, give or take 2 pixels of rounding.
    EXPECT_NEAR(frame.mainButton()->width(), 2 * frame.backButton()->width(), 2);
    // QRect::right() is the last pixel inside the rectangle, so one more is subtracted to get the
    // gap. A back button ending at pixel 123 and a main button starting at 136 leave 12.
    EXPECT_EQ(frame.mainButton()->x() - frame.backButton()->geometry().right() - 1, 12);

    frame.resize(900, 700);
    QApplication::processEvents();
    EXPECT_TRUE(frame.isWide());
    EXPECT_GE(frame.mainButton()->width(), 160);
    EXPECT_GE(frame.backButton()->width(), 120);
    EXPECT_GT(frame.mainButton()->mapTo(&frame, QPoint()).x(), frame.width() / 2);
}

TEST_F(WizardFrameTest, OnlyEarlierReachedRowsCanBeTapped)
{
    show(1000);
    int tapped = -1;
    // The user stands on row 1 and has been as far as row 2, so rows 0 and 2 accept a tap.
    WizardNav nav = navAt(1, true, true, 2);
    nav.stepTap = [&](int index) { tapped = index; };
    frame.setNav(nav);
    const bool expected[] = {true, false, true, false};  // current and unreached rows are not
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame.stepRowTappable(i), expected[i]) << i;
    }
    frame.tapStepRow(3);
    // A tap on the unreached row 3 must not call the callback, so the starting value is still
    // there.
    EXPECT_EQ(tapped, -1);
    frame.tapStepRow(2);
    EXPECT_EQ(tapped, 2);

    // All rows have been reached this time, but without a tap callback none of them can be used.
    frame.setNav(navAt(1, true, false, 3));
    EXPECT_FALSE(frame.stepRowTappable(0));
}

TEST_F(WizardFrameTest, ANewBodyReplacesTheOldOne)
{
    show(1000);
    // The QPointer turns null when the widget is destroyed, which makes the removal of the old
    // body observable.
    QPointer<QWidget> first = new QWidget;
    frame.setBody(first);
    auto* second = new QWidget;
    frame.setBody(second);
    QApplication::processEvents();
    // processEvents() does not deliver deferred deletions, so they are sent explicitly before the
    // pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(frame.body(), second);
    EXPECT_TRUE(second->isVisible());
}

}  // namespace
