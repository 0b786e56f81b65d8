/*
 * Paints one pixel row at half the fixed height: for a height of 9 that is y = 4, with four pixels
 * either side.
 */
#include "features/links/ui/record_divider.h"

#include "app/theme/app_palette.h"

#include <QPainter>

RecordDivider::RecordDivider(int height, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RecordDivider::paintEvent(QPaintEvent* /*event*/)
{
    QPainter(this).fillRect(QRect(0, height() / 2, width(), 1), AppPalette::of(this).divider);
}
