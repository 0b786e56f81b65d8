#pragma once

#include "backends/local/app_database.h"
#include "backends/local/database_key_store.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

using DatabaseFunction = std::function<QFuture<std::shared_ptr<AppDatabase>>()>;

// The workspace store: owns the application-support folder, reaches the installation key
// and keeps the one open workspace database that every local store works on.
class LocalWorkspaces final {
public:
    LocalWorkspaces(QString applicationSupportPath, std::shared_ptr<DatabaseKeyStore> keyStore);
    LocalWorkspaces(const LocalWorkspaces&) = delete;
    LocalWorkspaces& operator=(const LocalWorkspaces&) = delete;
    // Closes the cached database, so its worker thread does not outlive this object.
    ~LocalWorkspaces();

    // The open database of the current workspace. The first call starts the open and
    // caches its future before anything is awaited, so callers arriving meanwhile share
    // it; a failed open stays cached until close().
    [[nodiscard]] QFuture<std::shared_ptr<AppDatabase>> database();
    // What every local store holds and calls at the start of each operation.
    [[nodiscard]] DatabaseFunction databaseFunction();
    // Empties the cache and closes the database it held; re-raises a cached failure.
    [[nodiscard]] QFuture<void> close();

    [[nodiscard]] const QString& applicationSupportPath() const { return applicationSupportPath_; }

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

    QString applicationSupportPath_;
    std::shared_ptr<DatabaseKeyStore> keyStore_;
    std::optional<QFuture<std::shared_ptr<AppDatabase>>> database_;
    QObject context_;
};
