#pragma once

#include "core/container.h"

#include <QDateTime>

#include <memory>

// The current local time, injected wherever time decides behaviour.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};

[[nodiscard]] inline std::shared_ptr<const Clock> systemClock()
{
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}

// The clock screens and rules read; tests bind a fake one.
inline const Provider<Clock> clockProvider{
    "clockProvider", [](Container&) { return std::make_shared<SystemClock>(); }};
