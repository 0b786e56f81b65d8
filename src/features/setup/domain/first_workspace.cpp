/*
 * Creates the first workspace and stores its settings in coroutines behind one future.
 * createFirstWorkspace starts the promise and hands it to runCreate, which awaits the creation and
 * then storeSettings, and finishes the promise once on whichever path it leaves by. Failures after
 * the creation only change the outcome.
 */
#include "features/setup/domain/first_workspace.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/updates/domain/update_notifier.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPromise>

#include <memory>

namespace {

using Promise = std::shared_ptr<QPromise<FirstWorkspaceResult>>;

void settle(const Promise& promise, FirstWorkspaceOutcome outcome, StorageCause cause = StorageCause::storage)
{
    // The result must go in before finish(), since a finished promise takes no more results.
    promise->addResult(FirstWorkspaceResult{outcome, cause});
    promise->finish();
}

// True when every setting was stored.
QCoro::Task<bool> storeSettings(Container* container, FirstSettings settings)
{
    bool stored = true;
    try {
        QFuture<void> saving = container->read(workspaceSettingsRepositoryProvider).save(settings.rules);
        co_await saving;
        // Readers load the rules just stored.
        if (container->isBound(workspaceSettingsProvider)) {
            container->read(workspaceSettingsProvider).invalidate();
        }
    } catch (const AppFailure&) {
        stored = false;
    }
    // A try of its own, so that failing to store the rules does not keep the reminder and the
    // update check from being stored.
    try {
        BackupReminderNotifier& reminder = container->read(backupReminderProvider);
        QFuture<void> enabling = reminder.setEnabled(settings.reminderEnabled);
        co_await enabling;
        QFuture<void> scheduling = reminder.setSchedule(settings.schedule);
        co_await scheduling;
        QFuture<void> checking = container->read(updateProvider).setAutoCheck(settings.autoCheck);
        co_await checking;
    } catch (const AppFailure&) {
        // The calls after the failed one are not made.
        stored = false;
    }
    co_return stored;
}

// Takes the profile and settings by value because it can outlive the call that started it; the
// container is only pointed to and must live until the end.
QCoro::Task<> runCreate(Container* container, WorkspaceProfile profile, FirstSettings settings, Promise promise)
{
    try {
        QFuture<void> creating = container->read(workspaceSetupProvider).createWorkspace(profile);
        co_await creating;
    } catch (const AppFailure& failure) {
        settle(promise, FirstWorkspaceOutcome::notCreated, storageCauseOf(failure));
        co_return;
    } catch (...) {
        promise->setException(std::current_exception());
        promise->finish();
        co_return;
    }
    // Stays false when storeSettings throws, which makes the outcome createdWithSettingsError.
    bool stored = false;
    try {
        stored = co_await storeSettings(container, std::move(settings));
    } catch (...) {
        reportUnexpected(std::current_exception(), "createFirstWorkspace");
    }
    settle(promise, stored ? FirstWorkspaceOutcome::created : FirstWorkspaceOutcome::createdWithSettingsError);
}

}  // namespace

QFuture<FirstWorkspaceResult> createFirstWorkspace(Container& container, const WorkspaceProfile& profile,
                                                   const FirstSettings& settings)
{
    auto promise = std::make_shared<QPromise<FirstWorkspaceResult>>();
    promise->start();
    QFuture<FirstWorkspaceResult> result = promise->future();
    // The task is not kept: the coroutine starts at once, goes on by itself and reports through
    // the promise.
    runCreate(&container, profile, settings, promise);
    return result;
}
