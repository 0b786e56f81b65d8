/*
 * Keeps the details choice in memory, read once at construction; select updates it and signals
 * listeners before it starts the save.
 */
#include "features/orders/domain/order_form_preference.h"

ShowOrderDetailsNotifier::ShowOrderDetailsNotifier(Container& container, QObject* parent)
    : QObject(parent), container_(container), state_(container.read(orderFormPreferenceProvider).showOrderDetails())
{
}

QFuture<void> ShowOrderDetailsNotifier::select(bool show)
{
    state_ = show;
    Q_EMIT changed(show);
    return container_.read(orderFormPreferenceProvider).saveShowOrderDetails(show);
}
