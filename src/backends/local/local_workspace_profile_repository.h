#pragma once

#include "backends/local/database_opener.h"
#include "features/profile/domain/workspace_profile.h"

#include <QString>

// The shop's profile: the profile columns of the one workspace_profile row, never the
// work rules beside them.
class LocalWorkspaceProfileRepository final : public WorkspaceProfileRepository {
public:
    explicit LocalWorkspaceProfileRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<WorkspaceProfile> load() override;
    [[nodiscard]] QFuture<void> save(const WorkspaceProfile& profile) override;

private:
    DatabaseFunction database_;
};

// The text of a workspace whose profile row is missing, for both of the row's stores.
[[nodiscard]] QString missingProfileText();
