/*
 * Draws a white box with dark centred text, at its natural size or shrunk as a whole to the width
 * it is given. sizeHint measures the text and is the base for the rest: scale compares the real
 * width with it, and paintEvent draws in natural coordinates under that factor. The setters renew
 * geometry as well as painting, because the measured size or the size limits change with them.
 */
#include "core/widgets/plate_chip.h"

#include "app/theme/app_fonts.h"
#include "core/text_rules.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor plateFill(0xFF, 0xFF, 0xFF);
const QColor plateInk(0x11, 0x11, 0x11);

} // namespace

// A plate from a crafted file can be megabytes long: only its start is measured and drawn.
PlateChip::PlateChip(const QString& plate, bool large, QWidget* parent)
    : QWidget(parent), plate_(shownTextPart(plate)), large_(large)
{
    setFont(appFont(large ? 17 : 13, 600, 0.2));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(plate_);
}

void PlateChip::setPlate(const QString& plate)
{
    plate_ = shownTextPart(plate);
    setAccessibleName(plate_);
    updateGeometry();
    update();
}

void PlateChip::setScaleToFit(bool scaleToFit)
{
    scaleToFit_ = scaleToFit;
    setSizePolicy(scaleToFit ? QSizePolicy::Maximum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

QSize PlateChip::sizeHint() const
{
    const int padding = large_ ? 10 : 7;
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(plate_)));
    return {textWidth + 2 * padding, large_ ? 30 : 22};
}

// Zero width lets a layout squeeze a scaling chip as far as it needs.
QSize PlateChip::minimumSizeHint() const
{
    return scaleToFit_ ? QSize(0, sizeHint().height()) : sizeHint();
}

// A natural width of 70 in a widget 35 wide gives 0.5; extra width never enlarges the chip. The
// padding keeps the divisor above zero even for an empty plate.
double PlateChip::scale() const
{
    if (!scaleToFit_) {
        return 1.0;
    }
    const QSize natural = sizeHint();
    return std::min(1.0, static_cast<double>(width()) / natural.width());
}

void PlateChip::paintEvent(QPaintEvent* /*event*/)
{
    const QSize natural = sizeHint();
    const double factor = scale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically, at the start horizontally, like the plain chip.
    painter.translate(0, (height() - natural.height() * factor) / 2);
    painter.scale(factor, factor);
    // The half-pixel inset keeps the whole one-pixel outline inside the widget.
    const QRectF box(0.5, 0.5, natural.width() - 1.0, natural.height() - 1.0);
    painter.setPen(QPen(plateInk, 1));
    painter.setBrush(plateFill);
    painter.drawRoundedRect(box, 3, 3);
    painter.setFont(font());
    painter.drawText(QRectF(0, 0, natural.width(), natural.height()), Qt::AlignCenter | Qt::TextSingleLine, plate_);
}
