/*
 * Hides a widget before detaching it, then defers its deletion; null is ignored.
 */
#include "core/widgets/discard_later.h"

#include <QWidget>

void discardLater(QWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}
