#pragma once

#include "features/clients/domain/client_form_result.h"
#include "features/service_packages/domain/service_package.h"
#include "features/vehicles/domain/vehicle_form_result.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

// The answer of the order-closed dialog; none when it was closed.
enum class OrderAfterFinish { list, print };

// The answer of the unsaved-changes question; closing it counts as stay.
enum class OrderLeaveChoice { stay, discard, save };

enum class OrderSnack { saved, reopened };

// What the order editor asks of the screen: dialogs, messages and moves of the router.
class OrderEditorPort {
public:
    virtual ~OrderEditorPort() = default;

    // Draft mode: a record made in the picker comes back unsaved.
    [[nodiscard]] virtual QFuture<std::optional<ClientFormResult>> pickClient() = 0;
    [[nodiscard]] virtual QFuture<std::optional<VehicleFormResult>> pickVehicle(const QList<Vehicle>& suggested) = 0;
    [[nodiscard]] virtual QFuture<std::optional<ServicePackage>> pickServicePackage() = 0;
    [[nodiscard]] virtual QFuture<bool> confirmDeleteOrder(qint64 number) = 0;
    // An empty title asks about "this line".
    [[nodiscard]] virtual QFuture<bool> confirmRemoveItem(const QString& title) = 0;
    [[nodiscard]] virtual QFuture<OrderLeaveChoice> askUnsavedChanges() = 0;
    [[nodiscard]] virtual QFuture<std::optional<OrderAfterFinish>> showOrderClosed(qint64 number) = 0;
    virtual void showSnack(OrderSnack snack) = 0;

    // "/orders/{id}" in place of the editor.
    virtual void replaceWithOrder(const QString& orderId) = 0;
    // The list, the order and its print page.
    virtual void goToOrderPrint(const QString& orderId) = 0;
    virtual void goToOrderList() = 0;
    // The print page above the editor.
    virtual void pushOrderPrint(const QString& orderId) = 0;
    // Drops the editor's page without asking.
    virtual void leave() = 0;
};
