/*
 * Paints one line of text, shrinking it to the widget's width. textWidth() measures the text in
 * the widget's font, scale() turns that and the current width into a factor, and painting works
 * the factor out afresh, so a resize leaves no stored value to update. A new text or font also
 * calls updateGeometry(), since it alters the size hint; colour and alignment just repaint.
 */
#include "core/widgets/fitted_label.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

FittedLabel::FittedLabel(const QString& text, const QFont& font, ColorRole role, QWidget* parent)
    : QWidget(parent), text_(text), role_(role)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

void FittedLabel::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void FittedLabel::setColorRole(ColorRole role)
{
    role_ = role;
    update();
}

void FittedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

int FittedLabel::textWidth() const
{
    // The ink may reach past the advance (italics, tight letter spacing): take the wider.
    const QFontMetrics metrics(font());
    return std::max(metrics.horizontalAdvance(text_), metrics.boundingRect(text_).width()) + 1;
}

// A text 200 wide in a widget 100 wide gives 0.5; the factor does not exceed 1, so a short text is
// not enlarged.
double FittedLabel::scale() const
{
    const int needed = textWidth();
    return needed <= width() || needed <= 0 ? 1.0 : static_cast<double>(width()) / needed;
}

QSize FittedLabel::sizeHint() const
{
    return {textWidth(), QFontMetrics(font()).height()};
}

// Width 0 lets a layout squeeze the label below its text's width, which is when the scaling takes
// effect.
QSize FittedLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(font()).height()};
}

void FittedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(isEnabled() ? AppPalette::of(this).*role_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    const double factor = scale();
    // The width in unscaled units: 100 at factor 0.5 is 200, which the scaling maps back to 100,
    // so the alignment works against the widget's real edges.
    const double drawnWidth = width() / factor;
    // Scaled about the vertical centre, so a smaller text stays on the line's middle.
    painter.translate(0, height() / 2.0);
    painter.scale(factor, factor);
    painter.translate(0, -height() / 2.0);
    painter.drawText(QRectF(0, 0, drawnWidth, height()), static_cast<int>(alignment_ | Qt::TextSingleLine), text_);
}

void FittedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}
