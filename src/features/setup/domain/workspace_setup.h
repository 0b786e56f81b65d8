#pragma once

#include "core/container.h"
#include "features/profile/domain/workspace_profile.h"

#include <QFuture>

class WorkspaceSetup {
public:
    virtual ~WorkspaceSetup() = default;

    // Makes the workspace and stores the profile in it.
    [[nodiscard]] virtual QFuture<void> createWorkspace(const WorkspaceProfile& profile) = 0;
};

inline const Provider<WorkspaceSetup> workspaceSetupProvider{"workspaceSetupProvider"};
