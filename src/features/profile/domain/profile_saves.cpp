/*
 * Runs profile saves strictly in turn. Each save puts its own future into last_, waits for the one
 * it found there, then applies its change to the loaded profile, stores the result and invalidates
 * the provider. The form variant awaits the same path and turns exceptions into a cause.
 */
#include "features/profile/domain/profile_saves.h"

#include "core/app_failure.h"
#include "core/async.h"

#include <QCoroFuture>
#include <QPromise>

QCoro::Task<> WorkspaceProfileSaves::save(Container& container,
                                          std::function<WorkspaceProfile(const WorkspaceProfile& newest)> change)
{
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    QFuture<void> previous = last_;
    // Replaced before the first co_await, so a call made meanwhile queues behind this one: of
    // saves A, B and C, C waits for B and B for A.
    last_ = turn->future();
    // The promise ends this save's turn on every path, a failure included.
    const std::shared_ptr<void> endTurn(nullptr, [turn](void*) { turn->finish(); });
    if (previous.isValid()) {
        co_await previous;
    }
    WorkspaceProfileNotifier& notifier = container.read(workspaceProfileProvider);
    QFuture<WorkspaceProfile> loading = notifier.future();
    QFuture<void> loaded(loading);
    co_await loaded;
    if (loading.resultCount() == 0) {
        throw StorageFailure(QStringLiteral("Профиль не загружен"));
    }
    QFuture<void> saving = container.read(workspaceProfileRepositoryProvider).save(change(loading.result()));
    co_await saving;
    // Comes before endTurn releases the next save, which must not build on the profile from before
    // this store.
    container.read(workspaceProfileProvider).invalidate();
}

QCoro::Task<std::optional<StorageCause>> WorkspaceProfileSaves::saveForForm(
    Container& container, std::function<WorkspaceProfile(const WorkspaceProfile& newest)> change, const char* where)
{
    try {
        QCoro::Task<> saving = save(container, std::move(change));
        co_await saving;
    } catch (const AppFailure& failure) {
        co_return storageCauseOf(failure);
    } catch (...) {
        reportUnexpected(std::current_exception(), where);
        co_return StorageCause::storage;
    }
    co_return std::nullopt;
}
