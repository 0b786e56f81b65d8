/*
 * Turns family names, sizes and weights into QFont objects, all through fontOf, so that rounding
 * and hinting are the same for every font made here. registerAppFonts loads the font files from
 * the program's resources; until it has run, Qt may match these family names to some other font.
 * The AppTextStyle makers pair such a font with an optional colour, which applyTo then puts on a
 * widget.
 */
#include "app/theme/app_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {

QFont fontOf(const QString& family, qreal pixelSize, int weight, std::optional<double> letterSpacing)
{
    QFont font(family);
    // Qt's font engines take whole pixel sizes: 12.5 is drawn at 13.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Without a value the font keeps its default spacing; a given 0 counts as a value.
    if (letterSpacing) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    }
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void registerAppFonts()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the loading starts, so a font that fails is reported once and not tried again by
    // later calls.
    registered = true;
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")})) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) < 0) {
            qWarning("Embedded font %s could not be registered", qPrintable(name));
        }
    }
    // The cast gives null in a program without widgets; the families are registered there too, but
    // no application font is set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setFont(appFont(14));
    }
}

QFont appFont(int pixelSize, int weight, std::optional<double> letterSpacing)
{
    return fontOf(appFontFamily, pixelSize, weight, letterSpacing);
}

QFont appTextFont(AppTextRole role)
{
    switch (role) {
    case AppTextRole::headlineLarge:
        return appFont(32);
    case AppTextRole::headlineMedium:
        return appFont(28);
    case AppTextRole::headlineSmall:
        return appFont(24);
    case AppTextRole::titleLarge:
        return appFont(22);
    case AppTextRole::titleMedium:
        return appFont(16, 500, 0.15);
    case AppTextRole::titleSmall:
        return appFont(14, 500, 0.1);
    case AppTextRole::bodyLarge:
        return appFont(16, 400, 0.5);
    case AppTextRole::bodyMedium:
        return appFont(14, 400, 0.25);
    case AppTextRole::bodySmall:
        return appFont(12, 400, 0.4);
    case AppTextRole::labelLarge:
        return appFont(14, 500, 0.1);
    case AppTextRole::labelMedium:
        return appFont(12, 500, 0.5);
    case AppTextRole::labelSmall:
        break;
    }
    // labelSmall leaves the switch and lands here, so every path returns a font.
    return appFont(11, 500, 0.5);
}

void AppTextStyle::applyTo(QWidget* widget) const
{
    widget->setFont(font);
    // Only the text roles change; without a colour the widget's palette is left alone.
    if (color) {
        QPalette palette = widget->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, *color);
        }
        widget->setPalette(palette);
    }
}

AppTextStyle appMoneyStyle(std::optional<QColor> color, qreal fontSize, int fontWeight, std::optional<double> letterSpacing)
{
    return {fontOf(appTabularFontFamily, fontSize, fontWeight, letterSpacing), color};
}

AppTextStyle appLabelStyle(const QColor& color, qreal fontSize)
{
    return {fontOf(appFontFamily, fontSize, 600, std::nullopt), color};
}
