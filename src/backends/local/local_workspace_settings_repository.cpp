/*
 * Reads and writes the two work rules, which share the workspace_profile row with the shop's
 * profile. The steps are those of the profile store, and its helpers check the outcome, so a
 * missing row gives the same error text in both.
 */
#include "backends/local/local_workspace_settings_repository.h"

#include "backends/local/local_workspace_profile_repository.h"
#include "backends/local/sql_table.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"
#include "core/enum_names.h"

#include <optional>

LocalWorkspaceSettingsRepository::LocalWorkspaceSettingsRepository(DatabaseFunction database)
    : database_(std::move(database))
{
}

QFuture<WorkspaceSettings> LocalWorkspaceSettingsRepository::load()
{
    const QFuture<std::optional<WorkspaceSettings>> reading = prefixedOnDatabase(
        database_, QStringLiteral("Не удалось прочитать настройки: "),
        [](Connection& connection) -> std::optional<WorkspaceSettings> {
            const auto row = connection.queryFirst(QStringLiteral(
                "SELECT show_order_statuses, report_amounts FROM workspace_profile LIMIT 1"));
            if (!row) {
                return std::nullopt;
            }
            const QString basis = row->text(QStringLiteral("report_amounts"));
            const auto reportAmounts = enumFromName<AmountBasis>(basis);
            // An unknown name fails the load. A silent default would reach the user as the real
            // setting and could then be saved over the stored value. Names already stored must
            // therefore stay known to enumFromName.
            if (!reportAmounts) {
                throw SqlError(QStringLiteral("Unknown report_amounts value %1").arg(basis));
            }
            return WorkspaceSettings{row->boolean(QStringLiteral("show_order_statuses")),
                                     *reportAmounts};
        });
    return profileRowRead(reading);
}

QFuture<void> LocalWorkspaceSettingsRepository::save(const WorkspaceSettings& settings)
{
    const QFuture<int> saving = prefixedOnDatabase(
        database_, QStringLiteral("Не удалось сохранить настройки: "),
        [settings](Connection& connection) {
            // Only the work rules' columns: the profile shares the row.
            WorkspaceProfilesCompanion values;
            // Both rules are written at every save, so a caller changing one must pass the current
            // value of the other.
            values.showOrderStatuses = settings.showOrderStatuses;
            values.reportAmounts = settings.reportAmounts;
            return updateRows(connection, workspaceProfilesTable(), values.values(),
                              SqlWhere::always());
        });
    return profileRowUpdate(saving);
}
