/*
 * Checks the theme from its raw colours to what ends up on the screen. The first tests read
 * palettes, the blend and the generated style sheet as plain values, without changing the
 * application. The later ones apply a theme, which acts on the whole application, then show real
 * widgets, grab them as images and compare single pixels with the palette. As the applied theme
 * outlives a test, those tests finish with graphite in effect.
 */
#include "app/theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Tests that loop over the themes take them from here, so a theme missing from this list goes
// unchecked by them.
constexpr AppThemeName allThemes[] = {AppThemeName::graphite, AppThemeName::navy, AppThemeName::night};

TEST(AppPalette, NightIsTheOneDarkTheme)
{
    EXPECT_FALSE(appPaletteFor(AppThemeName::graphite).isDark());
    EXPECT_FALSE(appPaletteFor(AppThemeName::navy).isDark());
    const AppPalette& night = appPaletteFor(AppThemeName::night);
    EXPECT_TRUE(night.isDark());
    EXPECT_EQ(night.pageBackground.rgba(), 0xFF0E1013u);
    EXPECT_EQ(night.accent.rgba(), 0xFFB9F24Du);
    // Entries that share a value in one theme keep their own in another.
    EXPECT_EQ(appPaletteFor(AppThemeName::graphite).success.rgba(), 0xFF0B6B45u);
    EXPECT_EQ(appPaletteFor(AppThemeName::navy).success.rgba(), 0xFF0B6B49u);
    EXPECT_NE(night.barTrack, night.tint);
    for (AppThemeName theme : allThemes) {
        EXPECT_EQ(appPaletteFor(theme).theme, theme);
    }
}

TEST(AppPalette, BlendSwitchesAtHalfWay)
{
    const AppPalette& graphite = appPaletteFor(AppThemeName::graphite);
    const AppPalette& night = appPaletteFor(AppThemeName::night);
    // Addresses are compared, not colours: the function hands back one of the two palettes it was
    // given and never a mixture. At 0.49 that is still the first, and at exactly 0.5 already the
    // second.
    EXPECT_EQ(&blendAppPalettes(graphite, &night, 0.49), &graphite);
    EXPECT_EQ(&blendAppPalettes(graphite, &night, 0.5), &night);
    // With no second palette the first one stays, even well past the half.
    EXPECT_EQ(&blendAppPalettes(graphite, nullptr, 0.9), &graphite);
}

TEST(AppStyleSheet, EveryColourIsFilledAndCornersAreSquare)
{
    static const QRegularExpression radius(QStringLiteral("border-radius:\\s*(\\d+)px"));
    for (AppThemeName theme : allThemes) {
        const QString sheet = buildAppStyleSheet(appPaletteFor(theme));
        // An @ left in the finished sheet would be a colour placeholder that was not replaced.
        EXPECT_FALSE(sheet.contains(u'@')) << sheet.toStdString();
        EXPECT_FALSE(sheet.contains(QStringLiteral("shadow")));
        // Counting the matches keeps the loop from passing on a sheet in which the pattern finds
        // no corner at all.
        int corners = 0;
        for (auto it = radius.globalMatch(sheet); it.hasNext(); ++corners) {
            EXPECT_EQ(it.next().captured(1), QStringLiteral("2"));
        }
        EXPECT_GT(corners, 0);
    }
}

TEST(AppTheme, ApplyingSetsTheApplicationPalette)
{
    applyAppTheme(AppThemeName::night);
    EXPECT_EQ(appThemeInEffect(), AppThemeName::night);
    // The same object is expected, not just equal colours, so code that keeps a reference to the
    // palette sees the table's own entry.
    EXPECT_EQ(&AppPalette::of(), &appPaletteFor(AppThemeName::night));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF0E1013u);
    applyAppTheme(AppThemeName::graphite);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFD8DBD7u);
}

// The focused field's border is 2 px wide and lies inside the field.
TEST(AppTheme, FocusedFieldDrawsATwoPixelBorderInside)
{
    applyAppTheme(AppThemeName::graphite);
    const AppPalette& palette = appPaletteFor(AppThemeName::graphite);
    struct Case {
        bool invalid;
        QColor expected;
    };
    // Both cases have the same geometry and differ only in colour, so marking a field invalid must
    // not change the width of its border.
    for (const Case& c : {Case{false, palette.accentText}, Case{true, palette.error}}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(new QPushButton(QStringLiteral("x"), &window));
        setAppFieldInvalid(field, c.invalid);
        window.resize(200, 120);
        window.show();
        // A widget has the focus only while its window is the active one, so the window is
        // activated before the field asks for it and the events are processed before the check.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        const QImage image = field->grab().toImage();
        // Halfway down the left side the row of pixels is clear of the corners. Columns 0 and 1
        // must be border and column 2 already the fill, which makes the border exactly 2 px wide.
        const int y = image.height() / 2;
        EXPECT_EQ(image.pixelColor(0, y).rgb(), c.expected.rgb()) << c.invalid;
        EXPECT_EQ(image.pixelColor(1, y).rgb(), c.expected.rgb()) << c.invalid;
        EXPECT_EQ(image.pixelColor(2, y).rgb(), palette.inputFill.rgb()) << c.invalid;
    }
}

// A scroll bar shows the theme's colours: its track is the page behind it, its handle the outline colour.
TEST(AppTheme, ScrollBarsTakeTheThemesColours)
{
    for (AppThemeName theme : allThemes) {
        SCOPED_TRACE(static_cast<int>(theme));
        applyAppTheme(theme);
        const AppPalette& palette = appPaletteFor(theme);
        QWidget window;
        window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        auto* content = new QWidget;
        // Content 2000 px high in a window of 300 px makes the vertical scroll bar necessary, and
        // keeps its handle short enough to leave track visible at the bottom.
        content->setMinimumSize(200, 2000);
        area->setWidget(content);
        layout->addWidget(area);
        window.resize(320, 300);
        window.show();
        QApplication::processEvents();
        QScrollBar* bar = area->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        const QImage image = window.grab().toImage();
        // The whole window is grabbed instead of the bar alone, so parts the bar leaves unpainted
        // show what lies behind it. The bar's position therefore has to be converted to window
        // coordinates.
        const QRect onWindow(bar->mapTo(&window, QPoint(0, 0)), bar->size());
        const int middle = onWindow.center().x();
        // The handle is at the top (the view shows the start); the track below it.
        const QColor handle = image.pixelColor(middle, onWindow.top() + 12);
        // Staying 12 px away from the end avoids the bar's edge.
        const QColor track = image.pixelColor(middle, onWindow.bottom() - 12);
        EXPECT_EQ(handle.name().toStdString(), palette.border.name().toStdString());
        EXPECT_EQ(track.name().toStdString(), palette.pageBackground.name().toStdString());
    }
    // The loop ends on night, so the default is put back for whichever test runs next.
    applyAppTheme(AppThemeName::graphite);
}

} // namespace
