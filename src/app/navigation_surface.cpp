/*
 * Looks the navigation background up in the palette at each paint, so a theme change needs only a
 * repaint and no stored colour.
 */
#include "app/navigation_surface.h"

#include "app/theme/app_palette.h"

#include <QEvent>
#include <QPainter>

void NavigationSurface::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppPalette::of(this).navigationBackground);
}

void NavigationSurface::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}
