/*
 * Checks the lookup of icons by name and the drawing of a glyph in a chosen colour.
 */
#include "core/widgets/app_icons.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(AppIcons, NamesMapToTheFontsCodePoints)
{
    EXPECT_EQ(appIconCodePoint(u"printer"), 0xF42Au);
    EXPECT_NE(appIconCodePoint(u"lock-outline"), 0u);
    EXPECT_EQ(appIconCodePoint(u"no-such-icon"), 0u);
}

TEST(AppIcons, DrawsTheGlyphInTheGivenColour)
{
    const QImage image = appIcon(u"printer", QColor(Qt::blue)).pixmap(24, 24).toImage();
    ASSERT_EQ(image.size(), QSize(24, 24));
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Antialiasing blends the glyph's edges, so just the fully opaque pixels of the exact
            // colour count.
            if (pixel.alpha() == 255 && pixel.rgb() == QColor(Qt::blue).rgb()) {
                ++blue;
            }
        }
    }
    EXPECT_GT(blue, 30);
    const QImage unknown = appIconPixmap(u"no-such-icon", 24, Qt::blue).toImage();
    // An unknown name still gives a pixmap, transparent at its centre, and no substitute glyph.
    EXPECT_EQ(unknown.pixelColor(12, 12).alpha(), 0);
}

} // namespace
