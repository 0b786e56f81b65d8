/*
 * Moves the keyboard focus through real widgets and reads the focus ring from their pixels. A
 * table lists the kinds of widget with the place and palette colour of the ring, and one
 * parameterised test goes through that table in each of the three themes. It samples the left side
 * before the focus arrives, tabs to the widget, samples again and then takes the focus away. A
 * separate test covers what decides whether a ring is shown: focus from the program or the
 * keyboard brings it, a mouse click does not.
 */
#include "app/theme/focus_ring.h"

#include "app/shell_menus.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/widget_test_window.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A button-like widget in a row after a field that starts with the focus.
struct RingCase {
    // Printed in the trace of a failing check, since all cases run inside one test.
    const char* name;
    // The item to add to the row, and the widget in it that takes the focus.
    std::function<std::pair<QWidget*, QWidget*>(QWidget* window)> build;
    // Where the ring lies: at the edge (0) or 2 px inside it.
    int inset;
    // A pointer to a member instead of a colour, because the table is built once while the palette
    // changes with the theme. The test resolves it as palette.*c.colour.
    QColor AppPalette::*colour;
};

// Without a kind the button keeps the look it has by default. The button is both the item for the
// row and the widget that takes the focus.
std::pair<QWidget*, QWidget*> button(QWidget* window, std::optional<AppButtonKind> kind)
{
    auto* shown = new QPushButton(QStringLiteral("Zapisz zmiany"), window);
    if (kind) {
        setAppButtonKind(shown, *kind);
    }
    return {shown, shown};
}

// The segment at the index of a choice of two whose second one is selected.
std::pair<QWidget*, QWidget*> segment(QWidget* window, int index)
{
    auto* choice = new AppSegmented<int>({{0, QStringLiteral("Bok")}, {1, QStringLiteral("Góra")}}, 1, {}, window);
    return {choice, choice->segments().at(index)};
}

std::pair<QWidget*, QWidget*> menuEntry(QWidget* window)
{
    auto* menu = new CompactMenu(shellSections(AppLocalizations::forLanguage(AppLanguage::pl)), {}, window);
    menu->setFixedHeight(480);
    // The second entry is made the current one and the first is returned, so the ring is tested on
    // an entry that is not selected.
    menu->setCurrent(1);
    return {menu, menu->findChild<QWidget*>(QStringLiteral("menuEntry0"))};
}

// Filled buttons and selected segments have the ring 2 px inside the edge, in a colour meant to
// stand out on their fill. The others have it at the very edge.
const RingCase ringCases[]{
    {"outlined button", [](QWidget* window) { return button(window, std::nullopt); }, 0, &AppPalette::accentText},
    {"text button", [](QWidget* window) { return button(window, AppButtonKind::text); }, 0, &AppPalette::accentText},
    {"filled button", [](QWidget* window) { return button(window, AppButtonKind::filled); }, 2, &AppPalette::onAccent},
    {"segment", [](QWidget* window) { return segment(window, 0); }, 0, &AppPalette::accentText},
    {"selected segment", [](QWidget* window) { return segment(window, 1); }, 2, &AppPalette::surface},
    {"rail destination", menuEntry, 0, &AppPalette::navigationAccent},
};

class FocusRingTest : public testing::TestWithParam<AppThemeName> {
protected:
    FocusRingTest() { applyAppTheme(GetParam()); }
    ~FocusRingTest() override { applyAppTheme(AppThemeName::graphite); }
};

// The colour drawn at the middle of the widget's left side, the given distance in.
QRgb leftSideAt(QWidget* widget, int x)
{
    // Each call renders the widget anew, so the pixel reflects the focus at that moment.
    return widget->grab().toImage().pixel(x, widget->height() / 2);
}

QWidget* tabUntil(QWidget* window, QWidget* target)
{
    // At most 12 presses, so a target that Tab cannot reach ends the loop instead of hanging it.
    // The caller compares the returned widget with the target to tell the two outcomes apart. If
    // nothing has the focus, the key goes to the window.
    for (int step = 0; step < 12 && QApplication::focusWidget() != target; ++step) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    }
    return QApplication::focusWidget();
}

TEST_P(FocusRingTest, TabShowsATwoPixelRingFromThePalette)
{
    const AppPalette& palette = appPaletteFor(GetParam());
    for (const RingCase& c : ringCases) {
        SCOPED_TRACE(c.name);
        auto window = shownWindow({640, 520});
        auto* row = new QHBoxLayout(window.get());
        auto* field = new QLineEdit(window.get());
        row->addWidget(field);
        const auto [item, target] = c.build(window.get());
        row->addWidget(item);
        QApplication::processEvents();
        field->setFocus(Qt::MouseFocusReason);
        // Sampled while the field holds the focus, to have the look without a ring for comparison.
        const QRgb plainEdge = leftSideAt(target, c.inset);
        const QRgb plainInner = leftSideAt(target, c.inset + 1);

        ASSERT_EQ(tabUntil(window.get(), target), target);
        EXPECT_TRUE(showsFocusRing(target));
        const QRgb ring = (palette.*c.colour).rgb();
        // With an inset of 2, pixels 2 and 3 must have the ring's colour and pixel 4 must not.
        // With an inset of 0 these are pixels 0, 1 and 2.
        EXPECT_EQ(leftSideAt(target, c.inset), ring);
        EXPECT_EQ(leftSideAt(target, c.inset + 1), ring) << "2 px wide";
        EXPECT_NE(leftSideAt(target, c.inset + 2), ring) << "and no wider";
        // One differing pixel is enough, as a widget's ordinary border may already have the ring's
        // colour at the edge.
        EXPECT_TRUE(plainEdge != ring || plainInner != ring) << "the ring differs from the widget without it";

        field->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(showsFocusRing(target)) << "gone with the focus";
        // The inner pixel must return to its earlier colour, which shows that the widget was
        // repainted when it lost the focus.
        EXPECT_EQ(leftSideAt(target, c.inset + 1), plainInner);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, FocusRingTest,
    testing::Values(AppThemeName::graphite, AppThemeName::navy, AppThemeName::night));

TEST(FocusRing, ShownForTheFocusADialogGivesButNotAfterAClick)
{
    applyAppTheme(AppThemeName::graphite);
    auto window = shownWindow({400, 200});
    auto* row = new QHBoxLayout(window.get());
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), window.get());
    auto* save = new QPushButton(QStringLiteral("Zapisz zmiany"), window.get());
    row->addWidget(cancel);
    row->addWidget(save);
    QApplication::processEvents();

    // Without an argument Qt reports the reason as "other", neither Tab nor mouse.
    save->setFocus();
    EXPECT_TRUE(showsFocusRing(save)) << "focus given by the program, as a dialog's first focus";

    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), cancel);
    EXPECT_FALSE(showsFocusRing(cancel)) << "focus taken with the mouse";
    EXPECT_FALSE(showsFocusRing(save));

    // Tab follows the order in which the buttons were created, so it leads from the first to the
    // second. The same button gets its ring back, now through the keyboard.
    QTest::keyClick(cancel, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), save);
    EXPECT_TRUE(showsFocusRing(save));
}

} // namespace
