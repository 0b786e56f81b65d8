#pragma once

#include "app/router.h"
#include "features/setup/domain/startup_state.h"

#include <memory>

class Container;

// Branch numbers of the shell, in menu order.
enum class AppSection { dashboard, orders, clients, vehicles, reports, settings };

// A new router over the program's route tree, starting where the start-up state leads.
// "/startup-error" exists only in a router made for StartupFailed.
[[nodiscard]] std::unique_ptr<AppRouter> createAppRouter(const StartupState& state, Container& container);

[[nodiscard]] QString initialLocationFor(const StartupState& state);
