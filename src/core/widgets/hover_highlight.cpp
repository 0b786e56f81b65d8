/*
 * Wraps a child without margins and keeps one flag, set on enter and cleared on leave; each change
 * asks for a repaint, which reads the flag.
 */
#include "core/widgets/hover_highlight.h"

#include "app/theme/app_palette.h"

#include <QPainter>
#include <QVBoxLayout>

HoverHighlight::HoverHighlight(QWidget* child, QWidget* parent) : QWidget(parent), child_(child)
{
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

void HoverHighlight::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void HoverHighlight::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void HoverHighlight::paintEvent(QPaintEvent* /*event*/)
{
    if (!hovered_) {
        return;
    }
    // Taken from the text colour at 6 % opacity, so the tint follows the palette.
    QColor tint = AppPalette::of(this).text;
    tint.setAlphaF(0.06F);
    QPainter(this).fillRect(rect(), tint);
}
