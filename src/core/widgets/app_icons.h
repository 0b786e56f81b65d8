#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStringView>

#include <optional>

class QPainter;
class QRectF;

// Icons of the Material Design icon font, by the font's icon name ("printer", "lock", ...).

// The icon's code point, or 0 when the font has no icon of that name.
[[nodiscard]] char32_t appIconCodePoint(QStringView name);

// Draws the icon to fill the square; an unknown name draws nothing.
void paintAppIcon(QPainter& painter, const QRectF& square, QStringView name, const QColor& color);

// A QIcon drawn at any size. Without a colour it takes the application palette's text colour
// (and its disabled colour in the disabled mode) each time it is drawn.
[[nodiscard]] QIcon appIcon(QStringView name, std::optional<QColor> color = std::nullopt);

[[nodiscard]] QPixmap appIconPixmap(QStringView name, int size, const QColor& color, qreal devicePixelRatio = 1.0);
