#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

inline const QString appFontFamily = QStringLiteral("Inter");
// Inter with its tabular digits in place of the proportional ones, for figures.
inline const QString appTabularFontFamily = QStringLiteral("Inter Tabular");
inline const QString documentFontFamily = QStringLiteral("Roboto Document");

// Registers the embedded fonts and makes Inter, 14 px, the application font. Runs once.
void registerAppFonts();

// An Inter font with a pixel size, a CSS weight (100..900) and an optional letter spacing in pixels.
[[nodiscard]] QFont appFont(int pixelSize, int weight = 400, std::optional<double> letterSpacing = std::nullopt);

// The standard type scale; the theme changes only its family.
enum class AppTextRole {
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
[[nodiscard]] QFont appTextFont(AppTextRole role);

// A font with an optional colour of its own (absent: the widget's inherited colour).
struct AppTextStyle final {
    QFont font;
    std::optional<QColor> color;

    void applyTo(QWidget* widget) const;
};

// Sizes are in logical pixels; a fractional one (12.5) is drawn at the nearest whole size.
// Figures: amounts, counts, mileage, page numbers. Digits share one width, so columns line up.
// No colour means the widget's inherited colour.
[[nodiscard]] AppTextStyle appMoneyStyle(std::optional<QColor> color = std::nullopt, qreal fontSize = 14,
    int fontWeight = 400, std::optional<double> letterSpacing = std::nullopt);

// Small semi-bold labels: table column headings, figure captions.
[[nodiscard]] AppTextStyle appLabelStyle(const QColor& color, qreal fontSize = 12);
