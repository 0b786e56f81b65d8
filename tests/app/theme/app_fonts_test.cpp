/*
 * Registers the application's fonts and asks Qt what it really resolves, because a QFont keeps the
 * name it was asked for while QFontInfo reports the family in use. Column alignment is measured as
 * a set of digit widths, where one entry means that digits line up. The style test reads back only
 * the requested size, weight and colour, so it does not register the fonts itself.
 */
#include "app/theme/app_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QSet<qreal> digitAdvances(const QFont& font)
{
    // Floating-point metrics keep fractions of a pixel, so digits that differ by less than one
    // pixel still count as different widths.
    const QFontMetricsF metrics(font);
    QSet<qreal> advances;
    for (char digit = '0'; digit <= '9'; ++digit) {
        advances.insert(metrics.horizontalAdvance(QChar::fromLatin1(digit)));
    }
    return advances;
}

TEST(AppFonts, EmbeddedFamiliesAreFound)
{
    registerAppFonts();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {appFontFamily, appTabularFontFamily, documentFontFamily}) {
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), appFontFamily);
    EXPECT_EQ(QFontInfo(appFont(14, 700)).family(), appFontFamily);
    EXPECT_TRUE(QFontDatabase::styles(documentFontFamily).contains(QStringLiteral("Bold")));
}

TEST(AppFonts, MoneyStyleHasTabularDigitsInEveryWeight)
{
    registerAppFonts();
    // The plain family is proportional; otherwise this test would prove nothing.
    EXPECT_GT(digitAdvances(appFont(14)).size(), 1);
    for (int weight : {400, 500, 600, 700}) {
        const AppTextStyle style = appMoneyStyle(std::nullopt, 14, weight);
        EXPECT_EQ(QFontInfo(style.font).family(), appTabularFontFamily);
        EXPECT_EQ(digitAdvances(style.font).size(), 1) << weight;
    }
}

TEST(AppFonts, TextStyleDefaults)
{
    const AppTextStyle money = appMoneyStyle();
    EXPECT_EQ(money.font.pixelSize(), 14);
    EXPECT_EQ(money.font.weight(), QFont::Normal);
    EXPECT_FALSE(money.color.has_value());

    const AppTextStyle label = appLabelStyle(Qt::red);
    EXPECT_EQ(label.font.pixelSize(), 12);
    EXPECT_EQ(label.font.weight(), QFont::DemiBold);
    EXPECT_EQ(label.color, QColor(Qt::red));
}

} // namespace
