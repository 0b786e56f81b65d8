#pragma once

#include "backends/local/database_opener.h"
#include "features/settings/domain/workspace_settings.h"

// The work rules: the two rule columns of the one workspace_profile row, never the
// profile beside them.
class LocalWorkspaceSettingsRepository final : public WorkspaceSettingsRepository {
public:
    explicit LocalWorkspaceSettingsRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<WorkspaceSettings> load() override;
    [[nodiscard]] QFuture<void> save(const WorkspaceSettings& settings) override;

private:
    DatabaseFunction database_;
};
