/*
 * Keeps the set of editors with unsaved changes. Both setters prepare a whole new set for apply,
 * which signals only when the set becomes empty or stops being empty.
 */
#include "features/orders/domain/unsaved_order_form.h"

void UnsavedOrderForm::setState(bool unsaved)
{
    QSet<const void*> next;
    if (unsaved) {
        next = dirty_;
        next.insert(this);
    }
    apply(next);
}

void UnsavedOrderForm::setDirty(const void* editor, bool dirty)
{
    QSet<const void*> next = dirty_;
    if (dirty) {
        next.insert(editor);
    } else {
        next.remove(editor);
    }
    apply(next);
}

void UnsavedOrderForm::apply(const QSet<const void*>& next)
{
    const bool was = state();
    dirty_ = next;
    if (state() != was) {
        Q_EMIT changed(state());
    }
}
