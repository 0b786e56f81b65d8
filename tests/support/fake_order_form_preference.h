#pragma once

#include "core/app_failure.h"
#include "core/async.h"
#include "features/orders/domain/order_form_preference.h"

// The details choice kept in memory; a save fails while `failSaves` is set.
class FakeOrderFormPreference final : public OrderFormPreference {
public:
    bool stored = false;
    bool failSaves = false;

    bool showOrderDetails() const override { return stored; }
    QFuture<void> saveShowOrderDetails(bool show) override
    {
        if (failSaves) {
            return failedFuture<void>(StorageFailure(QStringLiteral("Не удалось сохранить настройки")));
        }
        stored = show;
        return readyFuture();
    }
};
