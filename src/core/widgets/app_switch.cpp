/*
 * Paints an on/off switch by hand on top of a checkable button, so toggling by mouse or keyboard
 * comes from QAbstractButton and only the drawing is done here.
 */
#include "core/widgets/app_switch.h"

#include "app/theme/app_palette.h"

#include <QPainter>

AppSwitch::AppSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AppSwitch::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.38);
    }
    // Pulling the 52 by 32 box in by 1 px keeps the 2 px outline inside the widget. Extra height
    // is split evenly: a 40 px high widget moves the track down by 4.
    const QRectF track = QRectF(0, 0, 52, 32).adjusted(1, 1, -1, -1).translated(0, (height() - 32) / 2.0);
    painter.setPen(QPen(isChecked() ? palette.accent : palette.mutedText, 2));
    painter.setBrush(isChecked() ? palette.accent : palette.inputFill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double diameter = isChecked() ? 24 : 16;
    // The knob sits 15 px from the track's end, the radius of its rounding, so its centre is at x
    // 16 when off and 36 when on.
    const QPointF centre(isChecked() ? track.right() - 15 : track.left() + 15, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? palette.onAccent : palette.mutedText);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    if (hasFocus()) {
        painter.setPen(QPen(palette.accentText, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), 16, 16);
    }
}
