#pragma once

#include "core/app_failure.h"
#include "core/container.h"
#include "features/profile/domain/workspace_profile.h"

#include <QCoroTask>
#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

// The saves of the shop's profile, one after another: each builds on the newest profile,
// after the save before it and the reload that follows it, so a save in one place never
// writes back another place's older fields.
class WorkspaceProfileSaves final {
public:
    // Saves `change` of the newest profile and loads the profile again; fails with the
    // store's failure.
    [[nodiscard]] QCoro::Task<> save(Container& container,
                                     std::function<WorkspaceProfile(const WorkspaceProfile& newest)> change);
    // The same for a form: none when it succeeded, else the cause of its failure to show. A
    // failure of no expected kind is reported as unexpected (naming `where`) and shown as
    // the storage's.
    [[nodiscard]] QCoro::Task<std::optional<StorageCause>> saveForForm(
        Container& container, std::function<WorkspaceProfile(const WorkspaceProfile& newest)> change,
        const char* where);

private:
    QFuture<void> last_;
};

inline const Provider<WorkspaceProfileSaves> workspaceProfileSavesProvider{
    "workspaceProfileSavesProvider", [](Container&) { return std::make_shared<WorkspaceProfileSaves>(); }};
