#pragma once

#include "core/container.h"
#include "features/setup/domain/startup_state.h"

#include <QObject>

#include <memory>
#include <optional>

// Asks the root to start the screens again on the restored workspace. One per process.
class AppRestart final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing until the first restart; then WorkspaceReady for good.
    [[nodiscard]] const std::optional<StartupState>& state() const { return state_; }

    // Announced every time, also when the state already is WorkspaceReady: every successful
    // restore needs the screens rebuilt over the restored data.
    void restart();

Q_SIGNALS:
    void changed(const StartupState& state);

private:
    std::optional<StartupState> state_;
};

inline const Provider<AppRestart> appRestartProvider{
    "appRestartProvider", [](Container&) { return std::make_shared<AppRestart>(); }};
