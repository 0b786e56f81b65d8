/*
 * Tests the profile store and the settings store together, because both work on the same row of
 * workspace_profile. Both get the database function of one shared workspace, which is cleared
 * before each test. Values saved through one store must survive saves through the other. The
 * failure tests break the row or the database function and compare the messages.
 */
#include "backends/local/local_workspace_profile_repository.h"

#include "backends/local/local_workspace_settings_repository.h"
#include "support/expect_failure.h"
#include "support/temp_workspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The profile and the work rules share one row; each store keeps to its own columns.
class LocalWorkspaceProfileRepositoryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { workspace = std::make_unique<TempWorkspace>(); }
    static void TearDownTestSuite() { workspace.reset(); }
    void SetUp() override { workspace->clear(); }

    static inline std::unique_ptr<TempWorkspace> workspace;
    LocalWorkspaceProfileRepository profiles{workspace->databaseFunction()};
    LocalWorkspaceSettingsRepository settings{workspace->databaseFunction()};
};

TEST_F(LocalWorkspaceProfileRepositoryTest, NewWorkspaceHasTheDefaultsOfItsRow)
{
    // After clear the row exists already, so both stores can load before anything has been saved.
    EXPECT_EQ(awaitFuture(profiles.load()),
              (WorkspaceProfile{"Jan", "Warsztat", "Polna 1", std::nullopt, 2300, "pl", std::nullopt, std::nullopt}));
    EXPECT_EQ(awaitFuture(settings.load()), (WorkspaceSettings{false, AmountBasis::net}));
}

TEST_F(LocalWorkspaceProfileRepositoryTest, EachStoreLeavesTheOthersColumnsAlone)
{
    // Each field differs from its value in a new workspace, and so do both rules below. A column
    // that was not written, or was reset by the other store, therefore shows.
    const WorkspaceProfile full{"Anna", "Auto-Serwis", "Długa 5", "600700800", 800, "uk", "Umowa", "Treść"};
    const WorkspaceSettings rules{true, AmountBasis::gross};
    awaitFuture(profiles.save(full));
    awaitFuture(settings.save(rules));
    EXPECT_EQ(awaitFuture(profiles.load()), full);
    EXPECT_EQ(awaitFuture(settings.load()), rules);

    // Saving empty fields must clear the stored ones, and the rules must outlast this second
    // profile save.
    const WorkspaceProfile cleared{"Anna", "Auto-Serwis", "Długa 5", std::nullopt, 2300, "pl", std::nullopt, std::nullopt};
    awaitFuture(profiles.save(cleared));
    EXPECT_EQ(awaitFuture(profiles.load()), cleared);
    EXPECT_EQ(awaitFuture(settings.load()), rules);
    // Looks at the table itself, since the phone has to be NULL there and not an empty string.
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM workspace_profile WHERE company_phone IS NULL AND id = 1"), 1);
}

TEST_F(LocalWorkspaceProfileRepositoryTest, MissingRowIsReportedWithoutPrefix)
{
    workspace->execute("DELETE FROM workspace_profile");
    EXPECT_EQ(failureMessage<StorageFailure>(profiles.load()), "В базе нет профиля");
    EXPECT_EQ(failureMessage<StorageFailure>(settings.load()), "В базе нет профиля");
    // Saving is an update of the existing row: it fails when the row is gone and does not create
    // one, as the count below confirms.
    EXPECT_EQ(failureMessage<StorageFailure>(profiles.save(WorkspaceProfile{})), "В базе нет профиля");
    EXPECT_EQ(failureMessage<StorageFailure>(settings.save(WorkspaceSettings{})), "В базе нет профиля");
    EXPECT_EQ(workspace->count("SELECT COUNT(*) FROM workspace_profile"), 0);
}

TEST_F(LocalWorkspaceProfileRepositoryTest, FailuresNameTheOperation)
{
    const DatabaseFunction keyless = [] {
        return failedFuture<std::shared_ptr<AppDatabase>>(StorageFailure(QStringLiteral("Нет ключа базы")));
    };
    LocalWorkspaceProfileRepository failingProfiles{keyless};
    LocalWorkspaceSettingsRepository failingSettings{keyless};

    struct Case {
        const char* prefix;
        std::function<QFuture<void>()> operation;
    };
    const Case cases[] = {
        {"Не удалось прочитать профиль: ", [&] { return QFuture<void>(failingProfiles.load()); }},
        {"Не удалось сохранить профиль: ", [&] { return failingProfiles.save(WorkspaceProfile{}); }},
        {"Не удалось прочитать настройки: ", [&] { return QFuture<void>(failingSettings.load()); }},
        {"Не удалось сохранить настройки: ", [&] { return failingSettings.save(WorkspaceSettings{}); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.prefix);
        // The inner failure appears with its type name between the operation's prefix and its own
        // message.
        EXPECT_EQ(failureMessage<StorageFailure>(each.operation()),
                  QString::fromUtf8(each.prefix) + "StorageFailure: Нет ключа базы");
    }

    // The row exists but its value cannot be read as an AmountBasis, so unlike a missing row this
    // failure carries the prefix.
    workspace->execute("UPDATE workspace_profile SET report_amounts = 'both'");
    EXPECT_TRUE(failureMessage<StorageFailure>(settings.load()).startsWith("Не удалось прочитать настройки: "));

    // This function throws instead of returning a failed future. A logic_error must come through
    // with its own type and not be turned into a StorageFailure.
    LocalWorkspaceProfileRepository misused{[]() -> QFuture<std::shared_ptr<AppDatabase>> {
        throw std::logic_error("not implemented: database");
    }};
    EXPECT_THROW(awaitFuture(misused.load()), std::logic_error);
}

}  // namespace
