/*
 * Runs createFirstWorkspace against fakes and checks what was stored and which outcome came back.
 * The fakes are bound in a Container under the providers the code reads, and the tests keep
 * pointers to the same objects to set failures beforehand and inspect results afterwards. Creating
 * the workspace comes first and decides whether anything else is tried. Failures after that point
 * are reported as a settings error, since the workspace already exists.
 */
#include "features/setup/domain/first_workspace.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/updates/domain/update_notifier.h"
#include "support/fake_backup_reminder_preference.h"
#include "support/fake_clock.h"
#include "support/fake_workspace_settings_repository.h"
#include "support/update_fakes.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts the call and records the profile before looking at the failure, so a failed creation is
// still visible as an attempt. A null failure means success; otherwise the exception travels
// inside the returned future and is not thrown from the call itself.
class FakeWorkspaceSetup final : public WorkspaceSetup {
public:
    QFuture<void> createWorkspace(const WorkspaceProfile& profile) override
    {
        ++calls;
        created = profile;
        if (failure) {
            return failedFuture<void>(failure);
        }
        return readyFuture();
    }

    int calls = 0;
    std::optional<WorkspaceProfile> created;
    std::exception_ptr failure;
};

// Holds one complete set of fakes and a full set of choices. The member initialisers create the
// fakes before the constructor body binds them, so each test can still adjust a fake before
// calling run().
class FirstWorkspaceTest : public ::testing::Test {
protected:
    FirstWorkspaceTest()
    {
        container.bind<WorkspaceSetup>(workspaceSetupProvider, setup);
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, rules);
        container.bind<BackupReminderPreference>(backupReminderPreferenceProvider, reminder);
        container.bind<Clock>(backupReminderClockProvider, clock);
        container.bind<AppUpdates>(appUpdatesProvider, updates);
        container.bind<UpdatePreference>(updatePreferenceProvider, updatePreference);
        profile.userName = QStringLiteral("Jan");
        profile.companyName = QStringLiteral("Auto Serwis");
        profile.companyAddress = QStringLiteral("Długa 1");
        // The choices differ from what an untouched store reports. Friday, for example, is not the
        // Monday that the reminder holder starts with, so a stored choice can be told from a
        // default.
        settings.rules = {true, AmountBasis::gross};
        settings.reminderEnabled = true;
        settings.schedule = BackupReminderSchedule::everyFriday;
        settings.autoCheck = true;
    }

    // Waits for the future and passes on only the outcome. An exception carried by the future is
    // thrown again here, which the EXPECT_THROW further down relies on.
    FirstWorkspaceOutcome run() { return awaitFuture(createFirstWorkspace(container, profile, settings)).outcome; }

    Container container;
    std::shared_ptr<FakeWorkspaceSetup> setup = std::make_shared<FakeWorkspaceSetup>();
    std::shared_ptr<FakeWorkspaceSettingsRepository> rules = std::make_shared<FakeWorkspaceSettingsRepository>();
    std::shared_ptr<FakeBackupReminderPreference> reminder = std::make_shared<FakeBackupReminderPreference>();
    // A Wednesday.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    std::shared_ptr<FakeAppUpdates> updates = std::make_shared<FakeAppUpdates>();
    std::shared_ptr<FakeUpdatePreference> updatePreference = std::make_shared<FakeUpdatePreference>();
    WorkspaceProfile profile;
    FirstSettings settings;
};

TEST_F(FirstWorkspaceTest, StoresEveryChoiceAfterTheWorkspaceIsMade)
{
    // Gives the update fake a version to answer with, so a fetch made while the choices are being
    // stored has a result.
    updates->answerEveryFetchWith(AppVersion(QStringLiteral("1.4.0"), 12));
    EXPECT_EQ(run(), FirstWorkspaceOutcome::created);
    EXPECT_EQ(setup->created, profile);
    EXPECT_EQ(rules->stored, (WorkspaceSettings{true, AmountBasis::gross}));
    // Makes sure that a save took place before the reminder's fields are compared.
    ASSERT_FALSE(reminder->saved.empty());
    EXPECT_TRUE(reminder->enabled);
    EXPECT_EQ(reminder->schedule, BackupReminderSchedule::everyFriday);
    // The clock stands at Wednesday 4 March 2026, 10:00. With the Friday schedule the next
    // reminder falls on 6 March at midnight, so the time of day is not carried over.
    EXPECT_EQ(reminder->nextAt, QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    EXPECT_TRUE(updatePreference->autoCheck());
}

// Breaks one store at a time and checks how far the work gets. A failing rules save does not hold
// back the reminder and the update choice, whereas a failing reminder save leaves the update
// choice unset too. The outcome is the same for both, so the three stored flags are what tell the
// cases apart.
TEST_F(FirstWorkspaceTest, FailuresStopWhereTheyShould)
{
    struct Case {
        const char* name;
        bool createFails, rulesFail, reminderFails, updateFails;
        FirstWorkspaceOutcome outcome;
        bool rulesStored, reminderStored, autoCheckStored;
    };
    using O = FirstWorkspaceOutcome;
    const Case cases[] = {
        {"creation fails: nothing else is tried", true, false, false, false, O::notCreated, false, false, false},
        {"rules fail: the rest is still stored", false, true, false, false, O::createdWithSettingsError, false, true, true},
        {"reminder fails: later calls are not made", false, false, true, false, O::createdWithSettingsError, true, false,
         false},
        {"update choice fails", false, false, false, true, O::createdWithSettingsError, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own container and fakes, so neither stored values nor holder state
        // from one row can satisfy the next. The clock, profile and settings come from the
        // fixture, as they are only inputs.
        Container fresh;
        auto freshSetup = std::make_shared<FakeWorkspaceSetup>();
        auto freshRules = std::make_shared<FakeWorkspaceSettingsRepository>();
        auto freshReminder = std::make_shared<FakeBackupReminderPreference>();
        auto freshUpdates = std::make_shared<FakeAppUpdates>();
        freshUpdates->answerEveryFetchWith(AppVersion(QStringLiteral("1.4.0"), 12));
        auto freshPreference = std::make_shared<FakeUpdatePreference>();
        fresh.bind<WorkspaceSetup>(workspaceSetupProvider, freshSetup);
        fresh.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, freshRules);
        fresh.bind<BackupReminderPreference>(backupReminderPreferenceProvider, freshReminder);
        fresh.bind<Clock>(backupReminderClockProvider, clock);
        fresh.bind<AppUpdates>(appUpdatesProvider, freshUpdates);
        fresh.bind<UpdatePreference>(updatePreferenceProvider, freshPreference);
        if (c.createFails) {
            // A StorageFailure is the kind of error that becomes notCreated. Other exception types
            // from the creation reach the caller, as a later test shows.
            freshSetup->failure = std::make_exception_ptr(StorageFailure(QStringLiteral("disk full")));
        }
        if (c.rulesFail) {
            freshRules->calls.failNext(QStringLiteral("save"), StorageFailure(QStringLiteral("disk full")));
        }
        freshReminder->failSaves = c.reminderFails;
        freshPreference->failSaves = c.updateFails;

        EXPECT_EQ(awaitFuture(createFirstWorkspace(fresh, profile, settings)).outcome, c.outcome);
        // Attempts are counted, not successes: the row with failing rules also expects 1. Zero is
        // right only when the creation failed and the rules were never reached.
        EXPECT_EQ(freshRules->calls.count(QStringLiteral("save")), c.createFails ? 0 : 1);
        EXPECT_EQ(freshRules->stored.showOrderStatuses, c.rulesStored);
        // Storing both reminder choices takes two saves. With failSaves set nothing is recorded,
        // so the size is then 0 and not 1.
        EXPECT_EQ(freshReminder->saved.size(), c.reminderStored ? 2U : 0U);
        EXPECT_EQ(freshPreference->autoCheck(), c.autoCheckStored);
        if (c.reminderFails) {
            // The schedule was never asked for: the holder keeps its default.
            EXPECT_EQ(fresh.read(backupReminderProvider).state().schedule, BackupReminderSchedule::everyMonday);
        }
    }
}

// A runtime_error is not a storage problem, so it must not be turned into notCreated. It comes out
// of run() unchanged, and the save count of 0 shows that no setting was tried after it.
TEST_F(FirstWorkspaceTest, AnUnexpectedErrorOfTheCreationReachesTheCaller)
{
    setup->failure = std::make_exception_ptr(std::runtime_error("bug"));
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(rules->calls.count(QStringLiteral("save")), 0);
}

// The same exception type is handled differently once the workspace exists. Letting it out would
// look as if nothing had been created, so it is reported as a settings error, and the single setup
// call shows that the creation was not repeated.
TEST_F(FirstWorkspaceTest, AnUnexpectedErrorAfterTheCreationCountsAsASettingNotStored)
{
    rules->calls.failNext(QStringLiteral("save"), std::runtime_error("bug"));
    updates->answerEveryFetchWith(AppVersion(QStringLiteral("1.4.0"), 12));
    EXPECT_EQ(run(), FirstWorkspaceOutcome::createdWithSettingsError);
    EXPECT_EQ(setup->calls, 1);
}

}  // namespace
