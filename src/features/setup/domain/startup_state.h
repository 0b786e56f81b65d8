#pragma once

#include "core/app_failure.h"

#include <QString>

#include <variant>

struct NeedsSetup {
    friend bool operator==(const NeedsSetup&, const NeedsSetup&) = default;
};

struct WorkspaceReady {
    friend bool operator==(const WorkspaceReady&, const WorkspaceReady&) = default;
};

struct StartupFailed {
    QString path;  // the application-support folder, as given
    // What kept the workspace from opening, as far as it is known; the error page names it.
    StorageCause cause = StorageCause::storage;

    friend bool operator==(const StartupFailed&, const StartupFailed&) = default;
};

using StartupState = std::variant<NeedsSetup, WorkspaceReady, StartupFailed>;
