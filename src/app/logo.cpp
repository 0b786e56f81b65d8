/*
 * Draws the mark from vector paths in a 100 by 100 design square, and the window icon and the logo
 * widget share that one painter. The widget lays out the mark and the two words at their natural
 * size, then scales its painter so that they shrink together. Its accent colour comes from the
 * palette, and a theme change leads to a repaint only when a stored colour differs.
 */
#include "app/logo.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The mark's side and the two gaps are in the widget's unscaled units; the stroke and dot values
// are in the design square, so a mark of side 30 gets a stroke of 9 * 30 / 100 = 2.7.
constexpr double markSide = 30;
constexpr double markGap = 9;
constexpr double wordGap = 5;
constexpr double strokeUnits = 9;
constexpr double dotUnits = 8;
const QString productWord = QStringLiteral("Zelbrin");
const QString editionWord = QStringLiteral("One");

QFont wordFont()
{
    return appFont(19, 700, -0.5);
}

// The ring runs clockwise from its left end over the top to its right end, the larger arc
// through both points on a circle of radius 41.5.
QPainterPath ringPath()
{
    const QPointF start(20.7, 79.3);
    const QPointF end(79.3, 79.3);
    const double radius = 41.5;
    const double halfChord = (end.x() - start.x()) / 2;
    // With a half chord of 29.3, the centre lies sqrt(1722.25 - 858.49), about 29.4, from the
    // chord. Subtracting that puts it above the chord, near (50, 49.9), so the larger arc is the
    // one over the top.
    const QPointF centre((start.x() + end.x()) / 2,
        start.y() - std::sqrt(radius * radius - halfChord * halfChord));
    // Qt's angles grow counter-clockwise on screen with y pointing down.
    const double startAngle = std::atan2(-(start.y() - centre.y()), start.x() - centre.x()) * 180 / std::numbers::pi;
    const double endAngle = std::atan2(-(end.y() - centre.y()), end.x() - centre.x()) * 180 / std::numbers::pi;
    double sweep = endAngle - startAngle;
    // arcTo turns clockwise for a negative sweep. The angles are about -134.9 and -45.1, so the
    // difference of 89.8 becomes -270.2, the long way round.
    while (sweep > 0) {
        sweep -= 360;
    }
    QPainterPath path(start);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startAngle, sweep);
    return path;
}

QPainterPath monogramPath()
{
    QPainterPath path(QPointF(33, 36));
    path.lineTo(67, 36);
    path.lineTo(33, 68);
    path.lineTo(67, 68);
    return path;
}

} // namespace

void LogoMarkPainter::paint(QPainter& painter, const QRectF& canvas) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(canvas.topLeft());
    // Only the width sets the factor, so the canvas has to be square for the mark to fit it.
    const double factor = canvas.width() / 100;
    painter.scale(factor, factor);
    QPen pen(strokeColor, strokeUnits, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // With a brush set, drawPath would fill the open ring and the monogram as if they were closed.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ringPath());
    painter.drawPath(monogramPath());
    // Without a pen the dot keeps its exact radius of 8, enough to cover the ring's round cap of
    // 4.5 at the same point; it is drawn last for that reason.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor);
    painter.drawEllipse(QPointF(79.3, 79.3), dotUnits, dotUnits);
    painter.restore();
}

QIcon appWindowIcon()
{
    const AppPalette& palette = appPaletteFor(AppThemeName::graphite);
    const LogoMarkPainter mark{Qt::white, palette.navigationAccent};
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.navigationBackground);
        // The corner grows with the tile: 1 pixel at 16, 16 pixels at 256.
        const double corner = side / 16.0;
        painter.drawRoundedRect(QRectF(0, 0, side, side), corner, corner);
        // The ring's stroke reaches 4.5 units past its circle; this margin keeps it on the tile.
        const double inset = side * 0.1;
        mark.paint(painter, QRectF(inset, inset, side - 2 * inset, side - 2 * inset));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

bool LogoMarkPainter::shouldRepaint(const LogoMarkPainter& previous) const
{
    return strokeColor != previous.strokeColor || dotColor != previous.dotColor;
}

double LogoMarkPainter::strokeWidth(double side)
{
    return strokeUnits * side / 100;
}

double LogoMarkPainter::dotRadius(double side)
{
    return dotUnits * side / 100;
}

AppLogo::AppLogo(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Zelbrin One"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    mark_ = {Qt::white, AppPalette::of(this).navigationAccent};
}

QSizeF AppLogo::naturalSize() const
{
    const QFontMetricsF metrics(wordFont());
    const double width = markSide + markGap + metrics.horizontalAdvance(productWord) + wordGap
        + metrics.horizontalAdvance(editionWord);
    return {width, std::max(markSide, metrics.height())};
}

QSize AppLogo::sizeHint() const
{
    const QSizeF natural = naturalSize();
    // Rounded up, because a hint below the natural size would make scale() shrink the logo
    // slightly even when it gets all it asks for.
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

QSize AppLogo::minimumSizeHint() const
{
    return {1, 1};
}

double AppLogo::scale() const
{
    const QSizeF natural = naturalSize();
    // A natural size of 200 by 30 in a widget of 100 by 30 gives min(1, 0.5, 1) = 0.5.
    return std::min({1.0, width() / natural.width(), height() / natural.height()});
}

void AppLogo::paintEvent(QPaintEvent* /*event*/)
{
    const QSizeF natural = naturalSize();
    const double factor = scale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The offset is in widget pixels, so it has to come before the scaling, which would shrink it
    // too.
    painter.translate(0, (height() - natural.height() * factor) / 2);
    painter.scale(factor, factor);

    mark_.paint(painter, QRectF(0, (natural.height() - markSide) / 2, markSide, markSide));

    const QFont font = wordFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // drawText places text by its baseline, so the ascent is added to the top of the centred line.
    const double baseline = (natural.height() - metrics.height()) / 2 + metrics.ascent();
    double x = markSide + markGap;
    painter.setPen(Qt::white);
    painter.drawText(QPointF(x, baseline), productWord);
    x += metrics.horizontalAdvance(productWord) + wordGap;
    painter.setPen(mark_.dotColor);
    painter.drawText(QPointF(x, baseline), editionWord);
}

void AppLogo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const LogoMarkPainter next{Qt::white, AppPalette::of(this).navigationAccent};
        if (next.shouldRepaint(mark_)) {
            mark_ = next;
            update();
        }
    }
    QWidget::changeEvent(event);
}
