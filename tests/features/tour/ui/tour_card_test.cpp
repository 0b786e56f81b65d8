/*
 * Tests the tour card from its arithmetic up to its measured look. The width and placement tests
 * call plain functions with numbers and rectangles, and the button test builds a card straight
 * from a TourState. The fit tests hand a state and a target to a TourOverlay and measure the card
 * it shows; there the fonts are registered before the overlay is built, and events are processed
 * before sizes are read.
 */
#include "features/tour/ui/tour_card.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/widgets/widget_test_window.h"
#include "features/tour/ui/tour_overlay.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

TEST(TourCardWidth, LeavesSixteenOnEitherSideUpTo380AndNeverGoesNegative)
{
    // The width is the host less 16 on each side, held between 0 and 380: 411 - 32 gives 379, 412
    // - 32 just reaches the cap, and 20 - 32 = -12 becomes 0.
    const std::vector<std::pair<int, int>> cases{{300, 268}, {1280, 380}, {412, 380}, {411, 379}, {32, 0}, {20, 0}, {1, 0}};
    for (const auto& [host, width] : cases) {
        EXPECT_EQ(tourCardWidth(host), width) << host;
    }
}

TEST(TourCardPlace, StandsBelowElseAboveElseCentredAndAlwaysInsideTheHost)
{
    const QSize host(800, 600);
    struct Case {
        const char* name;
        QRect cut;
        int height;
        const char* where;
    };
    // The tall target covers y 10 to 589, so 10 px remain above and below it; a card 200 high fits
    // in neither gap and is centred over the target instead.
    const std::vector<Case> cases{
        {"top left", {0, 0, 60, 40}, 200, "below"},
        {"top right", {740, 0, 60, 40}, 200, "below"},
        {"bottom left", {0, 560, 60, 40}, 200, "above"},
        {"bottom right", {740, 560, 60, 40}, 200, "above"},
        {"tall target", {100, 10, 600, 580}, 200, "centred"},
        {"taller than the host", {100, 100, 60, 40}, 2000, "cut"},
    };
    for (const Case& c : cases) {
        const QRect card = placeTourCard(host, c.cut, c.height);
        EXPECT_TRUE(QRect(16, 16, 768, 568).contains(card)) << c.name;
        EXPECT_EQ(card.width(), 380) << c.name;
        const std::string where = c.where;
        if (where == "below") {
            EXPECT_GT(card.top(), c.cut.bottom()) << c.name;
        } else if (where == "above") {
            EXPECT_LT(card.bottom(), c.cut.top()) << c.name;
        } else if (where == "centred") {
            // QRect counts its bottom as top + height - 1: a card 200 high centred in 600 spans
            // 200 to 399, and its centre rounds down to 299, one less than half the host.
            EXPECT_EQ(card.center().y(), host.height() / 2 - 1 + (200 % 2)) << c.name;
        } else {
            // The requested 2000 is cut to the host less both insets, 600 - 32 = 568.
            EXPECT_EQ(card.height(), 568) << c.name;
        }
    }
}

TEST(TourCardPlace, AHostNarrowerThanItsInsetsGivesAnEmptyCardInsideIt)
{
    for (const int width : {32, 20, 1}) {
        const QRect card = placeTourCard(QSize(width, 300), QRect(0, 0, width, 20), 100);
        // A QRect of width 0 has its right edge one pixel left of its left edge, so the position
        // is checked by the left edge alone.
        EXPECT_EQ(card.width(), 0) << width;
        EXPECT_GE(card.left(), 0) << width;
        EXPECT_LE(card.left(), width) << width;
    }
}

TEST(TourCardButtons, SkipAbsentOnTheLastBackAbsentOnTheFirstRozumiemOnlyLast)
{
    struct Case {
        int index;
        int count;
        bool skip;
        bool back;
        const char* main;
    };
    // A lone step is first and last at once, so {0, 1} expects neither skip nor back.
    const std::vector<Case> cases{
        {0, 29, true, false, "Dalej"}, {5, 29, true, true, "Dalej"}, {28, 29, false, true, "Rozumiem"}, {0, 1, false, false, "Rozumiem"}};
    for (const Case& c : cases) {
        const QList<TourStepId> steps = allTourSteps().mid(0, c.count);
        TourCard card(std::make_shared<const TourState>(TourState{steps, c.index, false, {}}));
        // The lookup must return null, so a button that was built and merely hidden would fail
        // here.
        EXPECT_EQ(card.findChild<QPushButton*>(QStringLiteral("tourSkip")) != nullptr, c.skip) << c.index;
        EXPECT_EQ(card.findChild<QPushButton*>(QStringLiteral("tourBack")) != nullptr, c.back) << c.index;
        EXPECT_EQ(card.mainButton()->text(), QString::fromUtf8(c.main)) << c.index;
    }
}

// The card is measured as the overlay places it, with the program's fonts and theme, in a window
// that has room: no step in no language shows a scroll bar or loses a line of its text.
TEST(TourCardFit, EveryStepInEveryLanguageReadsWholeBesideItsTarget)
{
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    const auto window = shownWindow({1280, 800});
    auto* target = new QPushButton(QStringLiteral("target"), window.get());
    target->setGeometry(40, 8, 160, 36);
    target->show();
    auto* overlay = new TourOverlay(window.get());
    overlay->setGeometry(window->rect());
    for (const char* code : {"ru", "uk", "pl"}) {
        applyAppLocalizations(lookupAppLocalizations(QString::fromLatin1(code)));
        const QList<TourStepId>& steps = allTourSteps();
        for (int index = 0; index < steps.size(); ++index) {
            for (const bool whatsNew : {false, true}) {
                const auto state = std::make_shared<const TourState>(TourState{steps, index, whatsNew, {}});
                // The callable returns the same button, so looking the target up again gives the
                // same place to point at.
                overlay->highlight(state, target, [target] { return target; });
                QApplication::processEvents();
                const TourCard* card = overlay->card();
                const auto* scroll = card->findChild<QScrollArea*>(QStringLiteral("tourCardScroll"));
                const auto* body = card->findChild<QLabel*>(QStringLiteral("tourCardBody"));
                const std::string where = std::string(code) + " " + tourStepIdText(steps[index]).toStdString();
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << where;
                // A word-wrapped label lower than its heightForWidth would clip its last lines
                // without showing a scroll bar, so the label and the viewport are measured as well
                // as the bar.
                EXPECT_GE(body->height(), body->heightForWidth(body->width())) << where;
                EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height()) << where;
                EXPECT_TRUE(window->rect().contains(card->geometry())) << where;
            }
        }
    }
    overlay->close();
}

// Only a window too short for the card makes its lines scroll.
TEST(TourCardFit, AShortWindowCutsTheCardAndItsLinesScroll)
{
    registerAppFonts();
    const auto window = shownWindow({1280, 150});
    auto* target = new QPushButton(QStringLiteral("target"), window.get());
    target->setGeometry(40, 8, 160, 36);
    target->show();
    auto* overlay = new TourOverlay(window.get());
    overlay->setGeometry(window->rect());
    overlay->highlight(std::make_shared<const TourState>(TourState{allTourSteps(), 0, true, {}}), target,
                       [target] { return target; });
    QApplication::processEvents();
    const auto* scroll = overlay->card()->findChild<QScrollArea*>(QStringLiteral("tourCardScroll"));
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // The same 16 px insets apply to the height, which leaves the card at most 118 px here.
    EXPECT_LE(overlay->card()->height(), 150 - 32);
    overlay->close();
}

}  // namespace
