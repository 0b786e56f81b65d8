#include "features/orders/domain/unsaved_order_form.h"

void UnsavedOrderForm::setState(bool unsaved)
{
    if (unsaved != state_) {
        state_ = unsaved;
        Q_EMIT changed(unsaved);
    }
}
