#pragma once

#include "core/container.h"
#include "features/profile/domain/workspace_profile.h"

#include <QCoroTask>
#include <QFuture>

#include <functional>
#include <memory>

// The saves of the shop's profile, one after another: each builds on the newest profile,
// after the save before it and the reload that follows it, so a save in one place never
// writes back another place's older fields.
class WorkspaceProfileSaves final {
public:
    // Saves `change` of the newest profile and loads the profile again; fails with the
    // store's failure.
    [[nodiscard]] QCoro::Task<> save(Container& container,
                                     std::function<WorkspaceProfile(const WorkspaceProfile& newest)> change);

private:
    QFuture<void> last_;
};

inline const Provider<WorkspaceProfileSaves> workspaceProfileSavesProvider{
    "workspaceProfileSavesProvider", [](Container&) { return std::make_shared<WorkspaceProfileSaves>(); }};
