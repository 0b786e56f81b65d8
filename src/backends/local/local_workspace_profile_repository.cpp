/*
 * Reads and writes the shop's profile columns in the workspace_profile row, and defines the
 * missing-row text and update check that the settings store uses for the same row. A missing row
 * is not an error inside the database callbacks: load gives an empty optional and save a count of
 * 0. The continuations attached afterwards turn either into a StorageFailure, outside the step
 * that was given the message prefix.
 */
#include "backends/local/local_workspace_profile_repository.h"

#include "backends/local/sql_table.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"

#include <optional>

QString missingProfileText()
{
    return QStringLiteral("В базе нет профиля");
}

QFuture<void> profileRowUpdate(const QFuture<int>& saving)
{
    return continueWith(saving, [](const QFuture<int>& saved) {
        // result() rethrows the error of a failed update, which therefore passes through
        // unchanged. Only an update that ran and changed 0 rows is reported as a missing profile.
        if (saved.result() == 0) {
            throw StorageFailure(missingProfileText());
        }
    });
}

LocalWorkspaceProfileRepository::LocalWorkspaceProfileRepository(DatabaseFunction database)
    : database_(std::move(database))
{
}

QFuture<WorkspaceProfile> LocalWorkspaceProfileRepository::load()
{
    const QFuture<std::optional<WorkspaceProfile>> reading = prefixedOnDatabase(
        database_, QStringLiteral("Не удалось прочитать профиль: "),
        [](Connection& connection) -> std::optional<WorkspaceProfile> {
            // There is no condition or sorting, so this depends on the table holding at most one
            // row.
            const auto row = connection.queryFirst(
                QStringLiteral("SELECT %1 FROM workspace_profile LIMIT 1")
                    .arg(workspaceProfilesTable().selectList()));
            if (!row) {
                return std::nullopt;
            }
            WorkspaceProfile profile;
            profile.userName = row->text(QStringLiteral("user_name"));
            profile.companyName = row->text(QStringLiteral("company_name"));
            profile.companyAddress = row->text(QStringLiteral("company_address"));
            profile.companyPhone = row->optionalText(QStringLiteral("company_phone"));
            profile.vatBasisPoints = row->integer(QStringLiteral("vat_basis_points"));
            profile.documentLanguage = row->text(QStringLiteral("document_language"));
            profile.agreementTitle = row->optionalText(QStringLiteral("agreement_title"));
            profile.agreementText = row->optionalText(QStringLiteral("agreement_text"));
            return profile;
        });
    return profileRowRead(reading);
}

QFuture<void> LocalWorkspaceProfileRepository::save(const WorkspaceProfile& profile)
{
    const QFuture<int> saving = prefixedOnDatabase(
        database_, QStringLiteral("Не удалось сохранить профиль: "),
        [profile](Connection& connection) {
            // Only the profile's own columns: the work rules share the row.
            WorkspaceProfilesCompanion values;
            // A new profile field needs a line here as well as in load; without it, a save would
            // leave the stored value as it was and report no error.
            values.userName = profile.userName;
            values.companyName = profile.companyName;
            values.companyAddress = profile.companyAddress;
            values.vatBasisPoints = profile.vatBasisPoints;
            values.companyPhone = profile.companyPhone;
            values.documentLanguage = profile.documentLanguage;
            values.agreementTitle = profile.agreementTitle;
            values.agreementText = profile.agreementText;
            // The table holds one row at most.
            return updateRows(connection, workspaceProfilesTable(), values.values(),
                              SqlWhere::always());
        });
    // A save never inserts the row: on an empty table the update changes 0 rows and the future
    // fails.
    return profileRowUpdate(saving);
}
