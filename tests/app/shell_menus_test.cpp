/*
 * Checks how the navigation menus look by reading drawn pixels and comparing them with palette
 * colours or with reference drawings. The background tests run over a table of menus, each with a
 * point to sample and a change that highlights an entry, and the fixture builds and shows the menu
 * for them. Icons are compared as whole images with glyphs painted directly, and rail labels are
 * checked first as a plain calculation and then in a real menu too low for its entries. The theme
 * is shared by the whole application, so the fixture sets it before and after each of its tests.
 */
#include "app/shell_menus.h"

#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_icons.h"
#include "l10n/app_localizations.h"
#include "support/wait.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

std::vector<ShellSection> sections()
{
    return shellSections(AppLocalizations::forLanguage(AppLanguage::pl));
}

// The colour of the menu at a point of one of its entries, as drawn.
QRgb shownAt(ShellMenu& menu, int section, QPoint inEntry)
{
    // Entries are found by object name, numbered from 0 in the order of the sections.
    auto* entry = menu.findChild<QWidget*>(QStringLiteral("menuEntry%1").arg(section));
    const QPoint point = entry->mapTo(&menu, inEntry);
    return menu.grab().toImage().pixel(point);
}

// Stands in for the mouse by sending the enter event to the entry. sendEvent delivers it before
// returning, so the entry has already reacted when this function ends.
void hover(int section, ShellMenu& menu)
{
    auto* entry = menu.findChild<QWidget*>(QStringLiteral("menuEntry%1").arg(section));
    const QPointF inside(entry->width() / 2.0, entry->height() / 2.0);
    QEnterEvent enter(inside, entry->mapToGlobal(inside), entry->mapToGlobal(inside));
    QApplication::sendEvent(entry, &enter);
}

// One row of the table: how to build the menu, where to sample it and what should highlight entry
// 2. The builder returns a bare pointer that the fixture takes over.
struct MenuCase {
    const char* name;
    std::function<ShellMenu*()> build;
    // A point of an entry's background, clear of its icon, label and edge.
    QPoint background;
    std::function<void(ShellMenu&)> change;
};

// Gives GoogleTest the name alone, as the functions in the case have no readable form.
void PrintTo(const MenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShellMenusTest : public testing::TestWithParam<MenuCase> {
protected:
    ShellMenusTest() { applyAppTheme(AppThemeName::graphite); }
    // The destructor also runs when an assertion ends the test early, so a theme set by one test
    // does not reach the next.
    ~ShellMenusTest() override { applyAppTheme(AppThemeName::graphite); }

    std::unique_ptr<ShellMenu> shown()
    {
        std::unique_ptr<ShellMenu> menu(GetParam().build());
        // Takes the larger value in each direction: a hint of 80 by 600 gives 480 by 600.
        menu->resize(menu->sizeHint().expandedTo({480, 560}));
        // Entry 0 is the selected one at the start, which leaves entry 2 free for the change under
        // test.
        menu->setCurrent(0);
        menu->show();
        QApplication::processEvents();
        return menu;
    }
};

// Entry 2 starts unselected; the change gives it the selected background.
TEST_P(ShellMenusTest, BackgroundFadesInsteadOfJumping)
{
    const AppPalette& palette = AppPalette::of();
    const auto menu = shown();
    const QPoint at = GetParam().background;
    // Without this starting colour the check for no jump could pass for the wrong reason.
    ASSERT_EQ(shownAt(*menu, 2, at), palette.navigationBackground.rgb());

    // No events are processed between the change and the next reading, so the fade has had no
    // chance to advance and the old colour must still be there.
    GetParam().change(*menu);
    EXPECT_EQ(shownAt(*menu, 2, at), palette.navigationBackground.rgb()) << "no jump";
    // The menu is drawn again on every try until the fade reaches its final colour, for at most a
    // second.
    EXPECT_TRUE(waitUntil([&] { return shownAt(*menu, 2, at) == palette.navigationSelected.rgb(); }, 1000));
}

// The menus take the new colours together with the rest of the palette, without a fade of their own.
TEST_P(ShellMenusTest, ThemeChangeSwitchesTheSelectedBackgroundAtOnce)
{
    const auto menu = shown();
    applyAppTheme(AppThemeName::night);
    // Read straight after the theme change without waiting; a fade would still show a colour short
    // of the new one here.
    EXPECT_EQ(shownAt(*menu, 0, GetParam().background), appPaletteFor(AppThemeName::night).navigationSelected.rgb());
}

// The side menu appears twice, since hovering and selecting are separate ways to highlight an
// entry. The last function makes the case name part of the test name, so a name may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryMenu, ShellMenusTest,
    testing::Values(
        MenuCase{"sideHover", [] { return new SideMenu(sections(), {}, new QWidget()); }, {200, 3},
            [](ShellMenu& menu) { hover(2, menu); }},
        MenuCase{"sideSelection", [] { return new SideMenu(sections(), {}, new QWidget()); }, {200, 3},
            [](ShellMenu& menu) { menu.setCurrent(2); }},
        MenuCase{"topHover", [] { return new TopMenu(sections(), {}, new QWidget()); }, {2, 2},
            [](ShellMenu& menu) { hover(2, menu); }},
        MenuCase{"compactSelection", [] { return new CompactMenu(sections(), {}); }, {15, 9},
            [](ShellMenu& menu) { menu.setCurrent(2); }},
        MenuCase{"bottomSelection", [] { return new BottomMenu(sections(), {}); }, {2, 60},
            [](ShellMenu& menu) { menu.setCurrent(2); }}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// Both sides of a comparison are drawn on the same transparent canvas of 48 by 48, so equal icons
// give equal images, smoothed edges included.
QImage drawnIcon(const std::function<void(QPainter&, const QRectF&)>& draw)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, QRectF(0, 0, 48, 48));
    return image;
}

// An unselected entry shows the font's own outline glyph where there is one and the filled
// glyph otherwise; a contour traced around a filled glyph doubles its inner lines.
TEST(SectionIcon, IsTheFontsOutlineGlyphOrTheFilledOne)
{
    const std::vector<ShellSection> all = sections();
    // Section 2 is the one expected to show an outline glyph; the other five show the filled glyph
    // even when unselected.
    const std::pair<int, const char*> cases[]{
        {0, "view-dashboard"}, {1, "receipt"}, {2, "account-multiple-outline"}, {3, "car"}, {4, "chart-bar"},
        {5, "settings"},
    };
    for (const auto& [section, glyph] : cases) {
        SCOPED_TRACE(glyph);
        // A glyph without a code point would leave nothing sound to compare with, so the test
        // stops here.
        ASSERT_NE(appIconCodePoint(QString::fromLatin1(glyph)), 0U);
        // The section is captured under its own name again because a structured binding cannot be
        // captured directly before C++20.
        const QImage shown = drawnIcon([&, section = section](QPainter& painter, const QRectF& square) {
            paintSectionIcon(painter, square, all.at(section).icon, Qt::white);
        });
        const QImage expected = drawnIcon([glyph = glyph](QPainter& painter, const QRectF& square) {
            paintAppIcon(painter, square, QString::fromLatin1(glyph), Qt::white);
        });
        EXPECT_TRUE(shown == expected) << "the unselected icon";
        // When selected, an icon has to be the plain filled glyph, with nothing added by the
        // section's own painting.
        const QImage selected = drawnIcon([&, section = section](QPainter& painter, const QRectF& square) {
            paintSectionIcon(painter, square, all.at(section).selectedIcon, Qt::white);
        });
        const QImage filled = drawnIcon([&, section = section](QPainter& painter, const QRectF& square) {
            paintAppIcon(painter, square, all.at(section).selectedIcon, Qt::white);
        });
        EXPECT_TRUE(selected == filled) << "the selected icon";
    }
}

TEST(RailLabel, WrapsAtASpaceThenShrinksButNeverCuts)
{
    const QFont font = shellFont(12, 600);
    const QFontMetricsF metrics(font);
    // Widths are measured in the font in use, so the cases hold whatever the size of its letters.
    const auto advance = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
    struct Case {
        const char* label;
        qreal width;
        QStringList lines;
        qreal scale;
    };
    // One pixel more than the longest word is enough for full size after wrapping. At half of that
    // word's width the label still wraps first, and then both lines shrink by the same 0.5. A
    // single word has no space to wrap at, so it can only shrink.
    const Case cases[]{
        {"Klienci", advance("Klienci") + 1, {QStringLiteral("Klienci")}, 1},
        {"Moje zamówienia", advance("zamówienia") + 1, {QStringLiteral("Moje"), QStringLiteral("zamówienia")}, 1},
        {"Налаштування", advance("Налаштування") / 2, {QStringLiteral("Налаштування")}, 0.5},
        {"Moje zamówienia", advance("zamówienia") / 2, {QStringLiteral("Moje"), QStringLiteral("zamówienia")}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const RailLabel shown = railLabel(QString::fromUtf8(c.label), font, c.width);
        EXPECT_EQ(shown.lines, c.lines);
        EXPECT_NEAR(shown.scale, c.scale, 1e-9);
    }
}

// A low window makes the rail scroll; every label still shows in full within its destination.
TEST(CompactMenu, LabelsAreWholeInALowWindowAndTheRailStillScrolls)
{
    for (const AppLanguage language : {AppLanguage::pl, AppLanguage::ru, AppLanguage::uk}) {
        SCOPED_TRACE(static_cast<int>(language));
        const std::vector<ShellSection> labelled = shellSections(AppLocalizations::forLanguage(language));
        CompactMenu menu(labelled, {});
        // 240 pixels are too low for six entries, which the scroll range confirms further down.
        menu.resize(80, 240);
        menu.show();
        QApplication::processEvents();
        for (int section = 0; section < 6; ++section) {
            auto* destination = menu.findChild<RailDestination*>(QStringLiteral("menuEntry%1").arg(section));
            ASSERT_NE(destination, nullptr);
            EXPECT_EQ(destination->width(), 80) << "the scroll bar takes no width";
            const RailLabel shown = destination->label();
            const QString label = labelled[static_cast<std::size_t>(section)].label;
            // Joining the lines with spaces must give back the label, so no letter was cut or
            // replaced by dots.
            EXPECT_EQ(shown.lines.join(QLatin1Char(' ')), label);
            // The selected entry is set in a heavier and therefore wider weight, so it has to be
            // measured in that weight.
            const QFontMetricsF metrics(shellFont(12, destination->isSelected() ? 600 : 500));
            for (const QString& line : shown.lines) {
                // Six of the 80 pixels are kept free, so a scaled line may take 74. The tiny
                // addition absorbs floating-point error.
                EXPECT_LE(metrics.horizontalAdvance(line) * shown.scale, destination->width() - 6 + 1e-6) << line.toStdString();
            }
        }
        auto* area = menu.findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
        const QPointF at(40, 100);
        // A vertical angle of -120 is one notch of a common mouse wheel, turned to scroll down.
        // The event goes straight to the viewport, and the new menu starts at scroll position 0.
        QWheelEvent wheel(at, menu.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
        EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the wheel scrolls the rail";
    }
}

} // namespace
