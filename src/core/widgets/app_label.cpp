/*
 * Shows text in a colour read through a member pointer into the current palette, and reads it
 * again on each style or palette change.
 */
#include "core/widgets/app_label.h"

#include <QEvent>

AppLabel::AppLabel(const QString& text, const QFont& font, ColorRole role, QWidget* parent)
    : QLabel(parent), role_(role)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    applyColor();
}

void AppLabel::setColorRole(ColorRole role)
{
    role_ = role;
    applyColor();
}

void AppLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyColor();
    }
    QLabel::changeEvent(event);
}

void AppLabel::applyColor()
{
    const QColor color = AppPalette::of(this).*role_;
    // setPalette() raises another PaletteChange that leads back here; this return ends the loop.
    // An inherited colour that merely matches is still set explicitly.
    if (palette().color(QPalette::WindowText) == color && palette().isBrushSet(QPalette::Active, QPalette::WindowText)) {
        return;
    }
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}
