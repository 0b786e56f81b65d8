#pragma once

#include "core/container.h"

#include <QObject>

// The global change counter: writers bump it, list screens reload on every change.
class DataRevision final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] static qint64 build() { return 0; }
    [[nodiscard]] qint64 state() const { return state_; }
    void bump();

Q_SIGNALS:
    void changed(qint64 state);

private:
    qint64 state_ = build();
};

inline const Provider<DataRevision> dataRevisionProvider{
    "dataRevisionProvider", [](Container&) { return std::make_shared<DataRevision>(); }};
