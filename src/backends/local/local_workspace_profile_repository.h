#pragma once

#include "backends/local/database_opener.h"
#include "features/profile/domain/workspace_profile.h"

#include <QString>

#include <optional>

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

// A read of the row's columns, failing when the row is missing.
template <class T>
[[nodiscard]] QFuture<T> profileRowRead(const QFuture<std::optional<T>>& reading)
{
    return continueWith(reading, [](const QFuture<std::optional<T>>& read) {
        std::optional<T> columns = read.result();
        if (!columns) {
            throw StorageFailure(missingProfileText());
        }
        return *std::move(columns);
    });
}

// An update of the row's columns (the number of rows it changed), failing when the row is missing.
[[nodiscard]] QFuture<void> profileRowUpdate(const QFuture<int>& saving);
