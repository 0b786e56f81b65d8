#pragma once

#include "core/app_failure.h"
#include "features/backup/domain/backup_reminder.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/settings/domain/workspace_settings.h"

#include <QFuture>

class Container;

// What the settings step of the wizard asks for besides the profile.
struct FirstSettings {
    WorkspaceSettings rules;
    bool reminderEnabled = true;
    BackupReminderSchedule schedule = BackupReminderSchedule::everyMonday;
    bool autoCheck = false;
};

enum class FirstWorkspaceOutcome {
    notCreated,                // nothing was made; the whole sequence can run again
    created,                   // the workspace and every setting are stored
    createdWithSettingsError,  // the workspace exists; some setting is not stored
};

struct FirstWorkspaceResult {
    FirstWorkspaceOutcome outcome = FirstWorkspaceOutcome::notCreated;
    // Why nothing was made, for notCreated.
    StorageCause cause = StorageCause::storage;
};

// Makes the workspace with the profile, then stores the work rules, the backup reminder and
// the update check. Once the workspace exists the rest runs to its end whoever waits for it,
// and nothing it meets can undo the creation: an unexpected error there is reported and
// counts as a setting not stored. An unexpected error of the creation itself reaches the
// future.
[[nodiscard]] QFuture<FirstWorkspaceResult> createFirstWorkspace(Container& container, const WorkspaceProfile& profile,
                                                                  const FirstSettings& settings);
