#pragma once

#include "backends/local/app_database.h"
#include "backends/local/backup_kdf_parameters.h"
#include "backends/local/database_key_store.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/setup/domain/startup_state.h"
#include "features/setup/domain/workspace_setup.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPromise>

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <optional>

using DatabaseFunction = std::function<QFuture<std::shared_ptr<AppDatabase>>()>;

// The workspace store: owns the application-support folder, reaches the installation key
// and keeps the one open workspace database that every local store works on.
class LocalWorkspaces final : public WorkspaceSetup, public WorkspaceBackups {
public:
    LocalWorkspaces(QString applicationSupportPath, std::shared_ptr<DatabaseKeyStore> keyStore,
                    BackupKdfParameters backupCost = {});
    LocalWorkspaces(const LocalWorkspaces&) = delete;
    LocalWorkspaces& operator=(const LocalWorkspaces&) = delete;
    // Closes the cached database, so its worker thread does not outlive this object.
    ~LocalWorkspaces() override;

    // The open database of the current workspace. The first call starts the open and
    // caches its future before anything is awaited, so callers arriving meanwhile share
    // it; a failed open stays cached until close().
    [[nodiscard]] QFuture<std::shared_ptr<AppDatabase>> database();
    // What every local store holds and calls at the start of each operation.
    [[nodiscard]] DatabaseFunction databaseFunction();
    // Empties the cache and closes the database it held; re-raises a cached failure.
    [[nodiscard]] QFuture<void> close();

    [[nodiscard]] const QString& applicationSupportPath() const { return applicationSupportPath_; }

    // The start-up state; never fails. A plaintext workspace database is encrypted first.
    // Leaves the cached database untouched.
    [[nodiscard]] QFuture<StartupState> inspect();
    // Fails only with StorageFailure.
    [[nodiscard]] QFuture<void> createWorkspace(const WorkspaceProfile& profile) override;

    [[nodiscard]] QFuture<std::optional<QDateTime>> lastBackupAt() override;
    // Fails only with StorageFailure; an older file at the target survives every failure.
    [[nodiscard]] QFuture<void> createBackup(const QString& targetPath, const QString& password) override;
    // The current workspace stays current in every failure before "workspace.json" names
    // the restored one. Backups and restores never run at the same time.
    [[nodiscard]] QFuture<void> restoreBackup(const QString& backupPath, const QString& password) override;

    // Called with the number of each restore step once it is done; a test that throws or
    // stops the process there sees what an interruption at that point leaves behind.
    void setRestoreStepHook(std::function<void(int step)> hook) { restoreStepHook_ = std::move(hook); }
    // The same for the steps of createWorkspace.
    void setCreateStepHook(std::function<void(int step)> hook) { createStepHook_ = std::move(hook); }

private:
    [[nodiscard]] QFuture<std::shared_ptr<AppDatabase>> openDatabase();
    // The database file that "workspace.json" names.
    [[nodiscard]] QString databaseFile() const;
    // The stored key, unchecked; StorageFailure "Нет ключа базы" when none is stored.
    [[nodiscard]] QFuture<QString> existingKey();
    // The stored key, or a new one that is stored first.
    [[nodiscard]] QFuture<QString> keyOrCreate();
    // Closes at once on the calling thread (at quit and destruction).
    void closeNow();

    // Setup (local_workspaces_setup.cpp).
    [[nodiscard]] QString configFile() const;
    [[nodiscard]] QString workspacesDirectory() const;
    [[nodiscard]] QString workspaceFolder(const QString& name) const;
    void writeConfig(const QString& workspaceId) const;
    [[nodiscard]] bool hasWorkspaceData() const;
    // Folders being built (".tmp") and finished ones that a creation stopped before
    // "workspace.json" named them; never the current workspace.
    void deleteUnfinishedWorkspaces() const;
    void createStep(int step) const;
    [[nodiscard]] StartupState failedState(StorageCause cause = StorageCause::storage) const;
    [[nodiscard]] QCoro::Task<StartupState> inspectTask();
    [[nodiscard]] QCoro::Task<> encryptPlainDatabase(QString databaseFile);
    [[nodiscard]] QCoro::Task<> createWorkspaceTask(WorkspaceProfile profile);
    [[nodiscard]] static QCoro::Task<> writeProfile(QString folder, WorkspaceProfile profile, QString key);
    // Opens the file as AppDatabase::file does, runs the body there and closes the
    // database again, also when the body or the open fails.
    [[nodiscard]] static QCoro::Task<> runOnce(QString path, QString key,
                                               std::function<void(Connection&)> body);
    // Drops a cached open that failed (never an opened database).
    void dropFailedOpen();

    // Backups (local_workspaces_backups.cpp).
    [[nodiscard]] QString backupInfoFile() const;
    void writeLastBackupAt() const;
    [[nodiscard]] std::optional<QString> currentWorkspaceDirectory() const;
    // Only a direct child folder of "workspaces" is ever moved or deleted here.
    [[nodiscard]] bool isWorkspaceChild(const QString& folder) const;
    void keepAsPrevious(const std::optional<QString>& folder) const;
    void deleteOrphanWorkspaces(const std::optional<QString>& current) const;
    [[nodiscard]] QCoro::Task<> createBackupTask(QString targetPath, QString password);
    [[nodiscard]] QCoro::Task<> restoreBackupTask(QString backupPath, QString password);
    // Waits for the backup or restore before, then holds the turn until the returned
    // promise finishes.
    [[nodiscard]] QCoro::Task<std::shared_ptr<QPromise<void>>> takeExclusiveTurn();
    void restoreStep(int step) const;
    [[nodiscard]] QCoro::Task<std::shared_ptr<AppDatabase>> openAfterSwitch(QFuture<void> switched);

    QString applicationSupportPath_;
    std::shared_ptr<DatabaseKeyStore> keyStore_;
    BackupKdfParameters backupCost_;
    std::optional<QFuture<std::shared_ptr<AppDatabase>>> database_;
    // Qt 6.4 keeps one continuation per future, so a pending open hands each caller a
    // future of its own, finished from the open's single continuation.
    struct Waiting {
        std::mutex mutex;
        bool done = false;
        std::vector<std::shared_ptr<QPromise<std::shared_ptr<AppDatabase>>>> promises;
    };
    std::shared_ptr<Waiting> waiting_;
    [[nodiscard]] QFuture<std::shared_ptr<AppDatabase>> shareOf(const QFuture<std::shared_ptr<AppDatabase>>& opening,
                                                                const std::shared_ptr<Waiting>& waiting) const;
    // The connection a successful inspection opened, for the first open of the database.
    struct KeptConnection {
        QString path;
        QString key;
        std::shared_ptr<Connection> connection;
    };
    std::optional<KeptConnection> kept_;
    // Set while a restore closes the old workspace and names the new one.
    std::optional<QFuture<void>> switching_;
    QFuture<void> exclusive_;
    std::function<void(int)> restoreStepHook_;
    std::function<void(int)> createStepHook_;
    QObject context_;
};
