// Backups of the current workspace and restores from a backup file.
#include "backends/local/local_workspaces.h"

#include "backends/local/backup_file.h"
#include "backends/local/backup_info.h"
#include "backends/local/database_copy.h"
#include "backends/local/database_key.h"
#include "backends/local/sql.h"
#include "backends/local/workspace_files.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/uuid7.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <stdexcept>

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Put into a folder that a restore builds, and taken out once "workspace.json" names it.
const QString restoreMarkName = QStringLiteral("restore-in-progress");

}  // namespace

QString LocalWorkspaces::backupInfoFile() const
{
    return QDir(applicationSupportPath_).filePath(QStringLiteral("backup-info.json"));
}

void LocalWorkspaces::writeLastBackupAt() const
{
    try {
        writeFileDurably(backupInfoFile(), backupInfoText(QDateTime::currentDateTime()));
    } catch (const FileError&) {
    }
}

QFuture<std::optional<QDateTime>> LocalWorkspaces::lastBackupAt()
{
    const QString file = backupInfoFile();
    return runOnWorker([file]() -> std::optional<QDateTime> {
        try {
            return parseLastBackupAt(readSmallFile(file));
        } catch (const FileError&) {
            return std::nullopt;
        }
    });
}

std::optional<QString> LocalWorkspaces::currentWorkspaceDirectory() const
{
    try {
        return QFileInfo(databaseFile()).absolutePath();
    } catch (...) {
        return std::nullopt;
    }
}

bool LocalWorkspaces::isWorkspaceChild(const QString& folder) const
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink()) {
        return false;
    }
    const QString workspaces = QFileInfo(workspacesDirectory()).canonicalFilePath();
    return !workspaces.isEmpty() && QFileInfo(info.canonicalFilePath()).path() == workspaces;
}

void LocalWorkspaces::keepAsPrevious(const std::optional<QString>& folder) const
{
    // "workspace.json" may name any path: only a workspace folder of ours is moved.
    if (!folder || !isWorkspaceChild(*folder)) {
        return;
    }
    const QDir workspaces(workspacesDirectory());
    std::error_code error;
    for (const QFileInfo& entry : workspaces.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName().startsWith(QStringLiteral("previous-"))) {
            std::filesystem::remove_all(nativePath(entry.filePath()), error);
            if (error) {
                return;
            }
        }
    }
    const QString name = QFileInfo(*folder).fileName();
    std::filesystem::rename(nativePath(*folder), nativePath(workspaces.filePath(QStringLiteral("previous-") + name)),
                            error);
}

void LocalWorkspaces::deleteOrphanWorkspaces(const std::optional<QString>& current) const
{
    // A restore stopped between naming its folder and "workspace.json" leaves a finished
    // folder that nothing names, and one stopped before moving the replaced workspace aside
    // leaves that; both carry the restore's mark. Folders without it are not ours and stay.
    // Only when the current one is known is anything taken for a leftover.
    if (!current || !isWorkspaceChild(*current)) {
        return;
    }
    const QString currentPath = QFileInfo(*current).canonicalFilePath();
    const QDir workspaces(workspacesDirectory());
    for (const QFileInfo& entry : workspaces.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (entry.isSymLink() || name.startsWith(QStringLiteral("previous-")) || name.endsWith(QStringLiteral(".tmp"))
            || !QFileInfo(QDir(entry.filePath()).filePath(restoreMarkName)).isFile()) {
            continue;
        }
        if (entry.canonicalFilePath() == currentPath) {
            // Named by "workspace.json" before its mark was taken away.
            removeFileQuietly(QDir(entry.filePath()).filePath(restoreMarkName));
            continue;
        }
        removeTreeQuietly(entry.filePath());
    }
}

QCoro::Task<std::shared_ptr<QPromise<void>>> LocalWorkspaces::takeExclusiveTurn()
{
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    const QFuture<void> previous = exclusive_;
    exclusive_ = turn->future();
    try {
        co_await previous;
    } catch (...) {
        // The one before failed; that is its caller's business.
    }
    co_return turn;
}

QCoro::Task<std::shared_ptr<AppDatabase>> LocalWorkspaces::openAfterSwitch(QFuture<void> switched)
{
    try {
        co_await switched;
    } catch (...) {
    }
    QFuture<std::shared_ptr<AppDatabase>> opening = openDatabase();
    co_return co_await opening;
}

void LocalWorkspaces::restoreStep(int step) const
{
    if (restoreStepHook_) {
        restoreStepHook_(step);
    }
}

QFuture<void> LocalWorkspaces::createBackup(const QString& targetPath, const QString& password)
{
    return futureOf(createBackupTask(targetPath, password));
}

QCoro::Task<> LocalWorkspaces::createBackupTask(QString targetPath, QString password)
{
    QCoro::Task<std::shared_ptr<QPromise<void>>> waiting = takeExclusiveTurn();
    const std::shared_ptr<QPromise<void>> turn = co_await waiting;
    const QDir support(applicationSupportPath_);
    const QString snapshot = support.filePath(QStringLiteral("backup-snapshot.tmp"));
    const QString check = support.filePath(QStringLiteral("backup-check.tmp"));
    const QString partial = targetPath + QStringLiteral(".tmp");
    std::exception_ptr failure;
    try {
        // The program's own files live here and are replaced, moved or deleted by it: a
        // backup put among them would be reported made and then lost.
        if (isInsideFolder(targetPath, applicationSupportPath_)) {
            throw FileError(QStringLiteral("the backup target lies inside the application-support folder"));
        }
        // Leftovers of an interrupted backup.
        removeDatabaseFilesQuietly(snapshot);
        removeDatabaseFilesQuietly(check);
        removeFileQuietly(partial);

        QFuture<QString> reading = existingKey();
        const QString key = co_await reading;
        QFuture<std::shared_ptr<AppDatabase>> opening = this->database();
        const std::shared_ptr<AppDatabase> database = co_await opening;
        QFuture<void> copying =
            database->run([snapshot, key](Connection& connection) { copyDatabase(connection, snapshot, key); });
        co_await copying;
        QFuture<void> validating = validateBackupFile(snapshot, key);
        co_await validating;
        QFuture<void> encrypting = encryptBackupFile(key, password, snapshot, partial, backupCost_);
        co_await encrypting;
        QFuture<QString> decrypting = decryptBackupFile(password, partial, check);
        const QString storedKey = co_await decrypting;
        QFuture<void> checking = validateBackupFile(check, storedKey);
        co_await checking;
        renameReplacing(partial, targetPath);
    } catch (...) {
        failure = std::current_exception();
    }
    // Quietly: nothing here may keep the turn from being handed on.
    removeDatabaseFilesQuietly(snapshot);
    removeDatabaseFilesQuietly(check);
    turn->finish();
    if (failure) {
        removeFileQuietly(partial);
        try {
            std::rethrow_exception(failure);
        } catch (const std::logic_error&) {
            throw;
        } catch (...) {
        }
        throw StorageFailure(QStringLiteral("Не удалось создать копию: ") + exceptionText(failure));
    }
    writeLastBackupAt();
}

QFuture<void> LocalWorkspaces::restoreBackup(const QString& backupPath, const QString& password)
{
    return futureOf(restoreBackupTask(backupPath, password));
}

QCoro::Task<> LocalWorkspaces::restoreBackupTask(QString backupPath, QString password)
{
    QCoro::Task<std::shared_ptr<QPromise<void>>> waiting = takeExclusiveTurn();
    const std::shared_ptr<QPromise<void>> turn = co_await waiting;
    std::optional<QString> folder;
    std::optional<QString> previous;
    // The replaced workspace while "workspace.json" is being switched away from it.
    std::optional<QString> marked;
    std::shared_ptr<QPromise<void>> switched;
    std::exception_ptr failure;
    try {
        previous = currentWorkspaceDirectory();
        deleteUnfinishedWorkspaces();
        deleteOrphanWorkspaces(previous);
        restoreStep(1);

        const QString id = newUuid7();
        createPrivateFolder(workspacesDirectory());
        const QString building = workspaceFolder(id + QStringLiteral(".tmp"));
        createPrivateFolder(building);
        folder = building;
        writeFileDurably(QDir(building).filePath(restoreMarkName), QByteArray());
        const QString databasePath = QDir(building).filePath(QStringLiteral("data.sqlite"));
        restoreStep(2);

        QFuture<QString> decrypting = decryptBackupFile(password, backupPath, databasePath);
        const QString backupKey = co_await decrypting;
        restoreStep(4);
        // Judged as the backup holds it; only then brought to the current file format, here
        // in the restore's own copy. No copy of the old format is kept: that is the backup.
        QFuture<void> validating = validateBackupFile(databasePath, backupKey);
        co_await validating;
        QFuture<void> upgrading = upgradeDatabaseFormat(databasePath, backupKey);
        co_await upgrading;
        restoreStep(5);
        QFuture<QString> reading = keyOrCreate();
        const QString key = co_await reading;
        restoreStep(6);
        if (key != backupKey) {
            QFuture<void> rekeying = rekeyDatabase(backupKey, key, databasePath);
            co_await rekeying;
        }
        restoreStep(7);

        // Opened once the way the live database is: keyed, copied before migrating, migrated.
        QCoro::Task<> trying = runOnce(databasePath, key, [](Connection& connection) {
            (void)connection.query(QStringLiteral("SELECT 1 FROM workspace_profile"));
        });
        co_await trying;
        restoreStep(8);

        renameReplacing(building, workspaceFolder(id));
        folder = workspaceFolder(id);
        restoreStep(9);

        // From here until "workspace.json" names the new workspace, database() waits.
        switched = std::make_shared<QPromise<void>>();
        switched->start();
        switching_ = switched->future();
        try {
            QFuture<void> closing = close();
            co_await closing;
        } catch (...) {
            // A failed open of the old workspace is the reason for many a restore.
        }
        restoreStep(11);
        if (previous && isWorkspaceChild(*previous)) {
            marked = previous;
            writeFileDurably(QDir(*marked).filePath(restoreMarkName), QByteArray());
        }
        writeConfig(id);
        marked.reset();
        removeFileQuietly(QDir(*folder).filePath(restoreMarkName));
        switching_.reset();
        switched->finish();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (marked) {
            removeFileQuietly(QDir(*marked).filePath(restoreMarkName));
        }
        if (switched) {
            switching_.reset();
            switched->finish();
        }
        if (folder) {
            removeTreeQuietly(*folder);
        }
        turn->finish();
        try {
            std::rethrow_exception(failure);
        } catch (const AppFailure&) {
            throw;
        } catch (const std::logic_error&) {
            throw;
        } catch (...) {
        }
        throw StorageFailure(QStringLiteral("Не удалось восстановить копию: ") + exceptionText(failure));
    }
    try {
        restoreStep(12);
        keepAsPrevious(previous);
        restoreStep(13);
    } catch (...) {
        turn->finish();
        throw;
    }
    turn->finish();
}
