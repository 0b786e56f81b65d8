/*
 * Places a dialog frame again within its parent's size, one event loop pass later; a null,
 * destroyed or parentless frame is left alone.
 */
#include "features/links/ui/dialog_refit.h"

#include "core/widgets/form_dialog_frame.h"

#include <QPointer>
#include <QTimer>

void refitDialogLater(FormDialogFrame* frame)
{
    if (frame == nullptr) {
        return;
    }
    const QPointer<FormDialogFrame> alive(frame);
    QTimer::singleShot(0, frame, [alive] {
        QWidget* barrier = alive ? alive->parentWidget() : nullptr;
        if (barrier != nullptr) {
            alive->setGeometry(alive->placeIn(barrier->size()));
        }
    });
}
