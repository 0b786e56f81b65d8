/*
 * Checks the branded page and the logo by measuring real widgets and pixels. The page is shown,
 * its events are processed, and its child widgets are then found by object name and measured; the
 * logo, the mark and the window icon are drawn to images whose pixels are read back. The theme is
 * application-wide state, so the logo tests apply graphite before drawing, and the one that
 * switches to navy puts graphite back at its end.
 */
#include "app/branded_page.h"

#include "app/logo.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The bounding box of the pixels that differ from the top-left corner's colour.
QRect paintedBounds(const QImage& image)
{
    // The corner pixel has to be unpainted, since it defines the background. An image of a single
    // colour gives a null rectangle.
    const QRgb background = image.pixel(0, 0);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                // Uniting with a null rectangle yields the other one, so the first differing pixel
                // starts the box without dragging in the point (0, 0).
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QImage render(QWidget& widget, const QSize& size)
{
    // Passing DrawChildren alone leaves out the window background, so the black fill stays
    // wherever the widget paints nothing and paintedBounds can tell the drawing from its
    // surroundings.
    widget.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(BrandedPage, SwitchesBetweenHeaderStripAndBrandPanelAt900)
{
    applyAppTheme(AppThemeName::graphite);
    struct Case {
        int width;
        bool panel;
    };
    // 899 and 900 are the two sides of the switch; 600 and 1280 lie well away from it.
    for (const Case& c : {Case{899, false}, Case{900, true}, Case{600, false}, Case{1280, true}}) {
        auto* content = new QLabel(QStringLiteral("content"));
        BrandedPage page(content);
        page.resize(c.width, 700);
        page.show();
        // The layout settles while events are processed; geometry read before this could still be
        // the old one.
        QApplication::processEvents();
        SCOPED_TRACE(c.width);
        EXPECT_EQ(page.showsBrandPanel(), c.panel);
        QWidget* panel = page.findChild<QWidget*>(QStringLiteral("brandPanel"));
        QWidget* header = page.findChild<QWidget*>(QStringLiteral("brandHeader"));
        // Both widgets must exist in either layout, as the hidden one is asked for its visibility
        // too.
        ASSERT_TRUE(panel && header);
        EXPECT_EQ(panel->isVisible(), c.panel);
        EXPECT_EQ(header->isVisible(), !c.panel);
        if (c.panel) {
            EXPECT_EQ(panel->geometry(), QRect(0, 0, 420, 700));
        } else {
            EXPECT_EQ(header->geometry().top(), 0);
            EXPECT_EQ(header->width(), c.width);
            // The content may be nested deeper than the header, so its origin is mapped to page
            // coordinates before the two are compared. bottom() is the header's last row, hence
            // strictly greater.
            EXPECT_GT(content->mapTo(&page, QPoint()).y(), header->geometry().bottom());
        }
        EXPECT_LE(content->width(), BrandedPage::contentMaxWidth);
    }
}

TEST(BrandedPage, ContentIsCentredInItsArea)
{
    auto* content = new QLabel(QStringLiteral("content"));
    BrandedPage page(content);
    page.resize(1280, 700);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(content->width(), BrandedPage::contentMaxWidth);
    const int centre = content->mapTo(&page, QPoint(content->width() / 2, 0)).x();
    // The panel takes the left 420 pixels, which leaves 860: the expected centre is 420 + 430 =
    // 850, with two pixels allowed for rounding.
    EXPECT_NEAR(centre, 420 + (1280 - 420) / 2, 2);
}

TEST(BrandedPage, TaglineLinesStandAtOnePointZeroEightTimesTheSize)
{
    registerAppFonts();
    BrandedPage page(new QLabel(QStringLiteral("content")));
    page.resize(1280, 700);
    const auto* tagline = page.findChild<QLabel*>(QStringLiteral("brandTagline"));
    ASSERT_NE(tagline, nullptr);
    // A 50 pixel font, for example, would ask for lines of 54 pixels.
    const double lineHeight = 1.08 * tagline->font().pixelSize();
    // One line on a wide label, several on a narrow one; each line is as high as the size asks.
    const int oneLine = tagline->heightForWidth(4000);
    EXPECT_NEAR(oneLine, lineHeight, 1.5);
    const int narrow = tagline->heightForWidth(200);
    // The line count is recovered from the height. With 54 pixel lines a height of 163 gives 3.02,
    // so 3 lines, and the height must then be within 4.5 of 162. The tolerance grows with the
    // count because each line may be rounded.
    const long lines = std::lround(narrow / lineHeight);
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(narrow, lines * lineHeight, 1.5 * static_cast<double>(lines));
}

TEST(AppLogo, ShrinksAsAWholeAndNeverGrows)
{
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    AppLogo logo;
    const QSize natural = logo.sizeHint();
    const QRect full = paintedBounds(render(logo, natural));
    // Twice the room must not enlarge the drawing. Just the sizes are compared, so the logo may
    // sit elsewhere on the larger canvas.
    const QRect larger = paintedBounds(render(logo, natural * 2));
    EXPECT_EQ(larger.size(), full.size());

    // Only the width is halved, yet the height must halve as well: a drawing of 200 by 40 has to
    // become 100 by 20, not 100 by 40.
    const QRect half = paintedBounds(render(logo, QSize(natural.width() / 2, natural.height())));
    EXPECT_NEAR(half.width(), full.width() / 2.0, 2);
    EXPECT_NEAR(half.height(), full.height() / 2.0, 2);
}

TEST(AppLogo, TakesTheNewAccentWhenTheThemeChanges)
{
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    AppLogo logo;
    logo.show();
    // Draws the logo afresh on each call and looks for one exact match, so at least one pixel must
    // carry the colour unblended by smoothed edges.
    const auto hasColour = [&logo](const QColor& colour) {
        const QImage image = logo.grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(hasColour(appPaletteFor(AppThemeName::graphite).navigationAccent));
    // The same logo object lives through the change, so it has to pick up the new colour itself
    // rather than at construction.
    applyAppTheme(AppThemeName::navy);
    QApplication::processEvents();
    EXPECT_TRUE(hasColour(appPaletteFor(AppThemeName::navy).navigationAccent));
    // Finding the new accent is not enough; no pixel may keep the old one.
    EXPECT_FALSE(hasColour(appPaletteFor(AppThemeName::graphite).navigationAccent));
    applyAppTheme(AppThemeName::graphite);
}

TEST(LogoMark, RingMonogramAndDotScaleWithTheCanvas)
{
    // At a side of 30 the stroke is 0.09 and the dot radius 0.08 of the side.
    EXPECT_DOUBLE_EQ(LogoMarkPainter::strokeWidth(30), 2.7);
    EXPECT_DOUBLE_EQ(LogoMarkPainter::dotRadius(30), 2.4);
    for (int side : {100, 200}) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        LogoMarkPainter{Qt::white, Qt::red}.paint(painter, QRectF(0, 0, side, side));
        // Painting has to be finished before the pixels are read.
        painter.end();
        const double f = side / 100.0;
        // Takes points on a canvas of 100 units and cuts to whole pixels: at side 200, 79.3
        // becomes 158.6 and so pixel 158.
        const auto at = [&](double x, double y) { return image.pixelColor(int(x * f), int(y * f)).rgb(); };
        SCOPED_TRACE(side);
        EXPECT_EQ(at(79.3, 79.3), QColor(Qt::red).rgb());      // the dot on the ring's right end
        EXPECT_EQ(at(50, 8.4), QColor(Qt::white).rgb());       // top of the ring
        EXPECT_EQ(at(8.4, 49.9), QColor(Qt::white).rgb());     // left of the ring
        EXPECT_EQ(at(50, 91.4), QColor(Qt::black).rgb());      // the ring is open at the bottom
        EXPECT_EQ(at(50, 36), QColor(Qt::white).rgb());        // the monogram's top bar
        EXPECT_EQ(at(50, 52), QColor(Qt::white).rgb());        // its diagonal
        // Inside the ring but off the strokes the canvas shows through, so the mark is made of
        // lines and not of filled shapes.
        EXPECT_EQ(at(40, 45), QColor(Qt::black).rgb());
    }
}

TEST(AppWindowIcon, DrawsTheMarkOnTheNavigationTileAtEverySize)
{
    const QIcon icon = appWindowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // The icon is compared with graphite although this test applies no theme.
    const AppPalette& graphite = appPaletteFor(AppThemeName::graphite);
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(sizes.contains(QSize(side, side)));
        const QImage image = icon.pixmap(side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side)) << "drawn at this size, not scaled from another";
        if (side < 48) {
            continue;  // too small to find the strokes pixel by pixel
        }
        // Mark units to pixels: the mark fills the tile but a tenth on each side.
        const auto at = [&](double x, double y) {
            // The tenth of margin leaves 0.8 of the side for 100 units, or 0.008 per unit. At side
            // 64, 79.3 gives 64 * 0.7344 = 47.0, so pixel 47.
            return image.pixelColor(int(side * (0.1 + 0.008 * x)), int(side * (0.1 + 0.008 * y))).rgb();
        };
        EXPECT_EQ(at(50, 8.4), QColor(Qt::white).rgb()) << "top of the ring";
        EXPECT_EQ(at(79.3, 79.3), graphite.navigationAccent.rgb()) << "the dot";
        EXPECT_EQ(at(50, 91.4), graphite.navigationBackground.rgb()) << "the tile below the open ring";
    }
}

} // namespace
