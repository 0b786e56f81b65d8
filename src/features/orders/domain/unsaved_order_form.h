#pragma once

#include "core/container.h"

#include <QObject>

#include <memory>

// True while an order editor holds unsaved changes; the editor writes it, the shell and
// the tour read it before they leave the editor.
class UnsavedOrderForm final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool state() const { return state_; }
    void setState(bool unsaved);

Q_SIGNALS:
    void changed(bool unsaved);

private:
    bool state_ = false;
};

inline const Provider<UnsavedOrderForm> unsavedOrderFormProvider{
    "unsavedOrderFormProvider", [](Container&) { return std::make_shared<UnsavedOrderForm>(); }};
