// Workspace folder: start-up inspection, the conversion of a plaintext database and the
// creation of the first workspace.
#include "backends/local/local_workspaces.h"

#include "backends/local/database_copy.h"
#include "backends/local/database_key.h"
#include "backends/local/sql.h"
#include "backends/local/workspace_files.h"
#include "backends/local/workspace_json.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/uuid7.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

// A plaintext database in WAL mode keeps committed pages in its -wal: fold them into the
// file and leave rollback journaling, so the export sees everything and no plain -wal
// can later be replayed onto the encrypted file.
void checkpointPlainDatabase(const QString& path)
{
    Connection connection(path, SqlOpenMode::existingOnly);
    (void)connection.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    (void)connection.query(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

// The database's own companions: journals, copies before migrations and its ".tmp".
bool isCompanionOf(const QString& fileName, const QString& databaseName)
{
    // The database file itself must not count as its own companion: encryptPlainDatabase deletes
    // whatever this function accepts, in the folder where the live database lies.
    if (!fileName.startsWith(databaseName) || fileName == databaseName) {
        return false;
    }
    const QString rest = fileName.mid(databaseName.size());
    if (rest == QStringLiteral("-wal") || rest == QStringLiteral("-shm") || rest == QStringLiteral("-journal")
        || rest == QStringLiteral(".tmp")) {
        return true;
    }
    // The prefix is nine characters long, so a rest of exactly nine has no version number and is
    // refused. For "data.sqlite.before-v12" the rest is ".before-v12" and the loop checks "12";
    // ".before-v3x" fails at the "x", so a file that merely resembles a copy is left alone.
    if (!rest.startsWith(QStringLiteral(".before-v")) || rest.size() == 9) {
        return false;
    }
    for (const QChar c : rest.mid(9)) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

// The connection, unlocked with the key, when the file holds the workspace's tables; none
// otherwise. An empty file opens with any key, and the first store call would then write a
// schema with no profile in it.
QFuture<std::shared_ptr<Connection>> openReadyWorkspace(const QString& path, const QString& key)
{
    return runOnWorker([path, key]() -> std::shared_ptr<Connection> {
        auto opened = std::make_unique<Connection>(path, SqlOpenMode::existingOnly);
        try {
            // unlockDatabase takes over the opened connection. Counting in sqlite_master gives 0
            // for a missing table where a direct SELECT on it would raise an error.
            std::shared_ptr<Connection> connection = unlockDatabase(std::move(opened), key);
            const qint64 tables =
                connection
                    ->queryValue(QStringLiteral(
                        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'workspace_profile'"))
                    .toInteger();
            return tables > 0 ? connection : nullptr;
        } catch (const SqlError&) {
            // A SqlError gives the same null as a missing table, and inspectTask reports both as
            // damaged. Other exceptions travel through the future and get their cause from
            // storageCauseOf there.
            return nullptr;
        }
    });
}

// Put into a folder that a creation builds, and taken out once "workspace.json" names it:
// a folder that still carries it is not yet anybody's data.
const QString createMarkName = QStringLiteral("create-in-progress");

bool isUnfinishedCreation(const QFileInfo& entry)
{
    // A link is refused first, because the mark would otherwise be looked up in the folder it
    // points to.
    return !entry.isSymLink() && QFileInfo(QDir(entry.filePath()).filePath(createMarkName)).isFile();
}

void removeExisting(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        throw FileError(QStringLiteral("cannot delete ") + path);
    }
}

}  // namespace

QString LocalWorkspaces::configFile() const
{
    return QDir(applicationSupportPath_).filePath(QStringLiteral("workspace.json"));
}

QString LocalWorkspaces::workspacesDirectory() const
{
    return QDir(applicationSupportPath_).filePath(QStringLiteral("workspaces"));
}

QString LocalWorkspaces::workspaceFolder(const QString& name) const
{
    return QDir(workspacesDirectory()).filePath(name);
}

void LocalWorkspaces::writeConfig(const QString& workspaceId) const
{
    // This replacement is the moment a new workspace becomes current, so its folder must already
    // be complete under its final name.
    replaceFileAtomically(configFile(), workspaceConfigText(workspaceId));
}

bool LocalWorkspaces::hasWorkspaceData() const
{
    const QDir workspaces(workspacesDirectory());
    if (!workspaces.exists()) {
        return false;
    }
    const QFileInfoList entries = workspaces.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return std::any_of(entries.begin(), entries.end(), [](const QFileInfo& entry) {
        // Unfinished folders don't count, so a creation that was interrupted can be tried again. A
        // "previous-" folder does count: even if it is the only one left, createWorkspace refuses
        // to start.
        return !entry.fileName().endsWith(QStringLiteral(".tmp")) && !isUnfinishedCreation(entry);
    });
}

void LocalWorkspaces::deleteUnfinishedWorkspaces() const
{
    const QDir workspaces(workspacesDirectory());
    if (!workspaces.exists()) {
        return;
    }
    const std::optional<QString> current = currentWorkspaceDirectory();
    // Stays empty when no current folder can be determined. An existing entry never has an empty
    // canonical path, so then no marked folder is spared.
    const QString currentPath = current ? QFileInfo(*current).canonicalFilePath() : QString();
    for (const QFileInfo& entry : workspaces.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The ".tmp" ending is enough without a mark, since restores build under such names too. A
        // folder with a final name must carry the creation mark and not be the current one.
        const bool building = entry.fileName().endsWith(QStringLiteral(".tmp"));
        if (!building && (!isUnfinishedCreation(entry) || entry.canonicalFilePath() == currentPath)) {
            continue;
        }
        // For a link only the link is removed, never the contents of its target. A failed deletion
        // throws and so stops the creation or restore before it builds a new folder.
        if (entry.isSymLink() ? !QFile::remove(entry.filePath()) : !QDir(entry.filePath()).removeRecursively()) {
            throw FileError(QStringLiteral("cannot delete ") + entry.filePath());
        }
    }
}

void LocalWorkspaces::createStep(int step) const
{
    if (createStepHook_) {
        createStepHook_(step);
    }
}

StartupState LocalWorkspaces::failedState(StorageCause cause) const
{
    return StartupFailed{applicationSupportPath_, cause};
}

void LocalWorkspaces::dropFailedOpen()
{
    // An open still running is left alone, because result() would block on it. For a finished one,
    // result() raises the stored failure, which is how a failed open is told from a good one.
    if (!database_ || !database_->isFinished()) {
        return;
    }
    try {
        (void)database_->result();
    } catch (...) {
        database_.reset();
        waiting_.reset();
    }
}

QFuture<StartupState> LocalWorkspaces::inspect()
{
    return futureOf(inspectTask());
}

QCoro::Task<StartupState> LocalWorkspaces::inspectTask()
{
    StorageCause cause = StorageCause::storage;
    try {
        if (QFileInfo::exists(configFile())) {
            const QString file = databaseFile();
            if (!QFileInfo(file).isFile()) {
                co_return failedState();
            }
            // Comes before the key is read: the conversion stores a key if there is none yet, and
            // the read below then finds it.
            if (isPlainDatabase(file)) {
                QCoro::Task<> encrypting = encryptPlainDatabase(file);
                co_await encrypting;
            }
            QFuture<std::optional<QString>> reading = keyStore_->read();
            const std::optional<QString> key = co_await reading;
            if (!key) {
                co_return failedState(StorageCause::key);
            }
            QFuture<std::shared_ptr<Connection>> trying = openReadyWorkspace(file, *key);
            std::shared_ptr<Connection> connection = co_await trying;
            if (!connection) {
                // Damaged, or keyed with another key than the stored one.
                co_return failedState(StorageCause::damaged);
            }
            // The first store call opens this workspace: it takes the connection instead
            // of deriving the key once more.
            kept_ = KeptConnection{QFileInfo(file).absoluteFilePath(), *key, std::move(connection)};
            // A creation stopped after naming its workspace, before taking the mark out.
            removeFileQuietly(QFileInfo(file).dir().filePath(createMarkName));
            co_return StartupState{WorkspaceReady{}};
        }
        // Without "workspace.json", leftover workspace data means failure and not a first start,
        // matching the condition under which createWorkspace refuses.
        co_return hasWorkspaceData() ? failedState() : StartupState{NeedsSetup{}};
    } catch (const std::logic_error&) {
        throw;
    } catch (...) {
        cause = storageCauseOf(std::current_exception());
    }
    co_return failedState(cause);
}

QCoro::Task<> LocalWorkspaces::encryptPlainDatabase(QString databaseFile)
{
    // The key is in the store before anything is encrypted with it, so no encrypted file can exist
    // whose key was never saved.
    QFuture<QString> reading = keyOrCreate();
    const QString key = co_await reading;
    const QString temporary = databaseFile + QStringLiteral(".tmp");
    removeDatabaseFilesQuietly(temporary);
    QFuture<void> checkpointing = runOnWorker([databaseFile] { checkpointPlainDatabase(databaseFile); });
    co_await checkpointing;
    QFuture<void> encrypting = encryptPlainDatabaseCopy(key, databaseFile, temporary);
    co_await encrypting;
    // The original is still untouched as the main file here. If the copy doesn't open, the
    // plaintext database stays in place and the next inspection converts it again.
    QFuture<bool> trying = databaseOpensWithKey(temporary, key);
    if (!co_await trying) {
        removeFileQuietly(temporary);
        throw StorageFailure(QStringLiteral("Зашифрованная копия базы не открывается"));
    }
    // Must happen before the rename, or a journal of the plaintext file would lie beside the
    // encrypted one under the matching name. If one can't be deleted, the exception prevents the
    // rename.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        removeExisting(databaseFile + QLatin1String(journal));
    }
    renameReplacing(temporary, databaseFile);

    const QFileInfo database(databaseFile);
    // Copies made before migrations, such as "data.sqlite.before-v3", may still hold the data
    // unencrypted. They go only after the encrypted file has taken its place.
    for (const QFileInfo& entry : database.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isCompanionOf(entry.fileName(), database.fileName())) {
            removeExisting(entry.filePath());
        }
    }
    const QDir workspaces(workspacesDirectory());
    // Workspaces set aside by a restore may hold plaintext databases as well. The result of the
    // removal is ignored, so a folder that resists doesn't fail the start-up.
    for (const QFileInfo& entry : workspaces.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName().startsWith(QStringLiteral("previous-")) && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
        }
    }
}

QFuture<void> LocalWorkspaces::createWorkspace(const WorkspaceProfile& profile)
{
    return futureOf(createWorkspaceTask(profile));
}

QCoro::Task<> LocalWorkspaces::createWorkspaceTask(WorkspaceProfile profile)
{
    if (QFileInfo::exists(configFile()) || hasWorkspaceData()) {
        throw StorageFailure(QStringLiteral("Рабочее пространство уже существует"));
    }
    // The folder to delete if creation fails: first the ".tmp" one, then the renamed one, and none
    // once "workspace.json" names it.
    std::optional<QString> folder;
    std::exception_ptr failure;
    try {
        deleteUnfinishedWorkspaces();
        const QString id = newUuid7();
        createPrivateFolder(workspacesDirectory());
        const QString building = workspaceFolder(id + QStringLiteral(".tmp"));
        createPrivateFolder(building);
        folder = building;
        // The mark goes in first and survives the rename. If the process stops after step 3, the
        // folder has its final name but is still recognised as unfinished: hasWorkspaceData
        // ignores it and the next creation deletes it.
        writeFileDurably(QDir(building).filePath(createMarkName), QByteArray());
        createStep(1);
        QFuture<QString> reading = keyOrCreate();
        const QString key = co_await reading;
        QCoro::Task<> writing = writeProfile(building, profile, key);
        co_await writing;
        createStep(2);
        renameReplacing(building, workspaceFolder(id));
        folder = workspaceFolder(id);
        createStep(3);
        writeConfig(id);
        // Named by "workspace.json" now: nothing below may take it away again.
        folder.reset();
        createStep(4);
        // May fail quietly: deleteUnfinishedWorkspaces spares the current folder despite its mark,
        // and the next successful inspection takes the mark out.
        removeFileQuietly(QDir(workspaceFolder(id)).filePath(createMarkName));
        // A database() call made before the workspace existed may have cached its failure, which
        // later callers would otherwise keep receiving.
        dropFailedOpen();
    } catch (const std::logic_error&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (folder) {
            removeTreeQuietly(*folder);
        }
        // The cause is passed on separately because the new exception replaces the original one.
        throw StorageFailure(QStringLiteral("Не удалось создать рабочее пространство: ") + exceptionText(failure),
                             storageCauseOf(failure));
    }
}

QCoro::Task<> LocalWorkspaces::writeProfile(QString folder, WorkspaceProfile profile, QString key)
{
    // The table must exist before the insert, so this relies on runOnce bringing the schema up
    // while opening. It also closes the database before returning, and only then does
    // createWorkspaceTask rename the folder around it.
    QCoro::Task<> inserting =
        runOnce(QDir(folder).filePath(QStringLiteral("data.sqlite")), key, [profile](Connection& connection) {
            connection.execute(
                QStringLiteral("INSERT INTO workspace_profile (user_name, company_name, company_address) VALUES (?, ?, ?)"),
                {profile.userName, profile.companyName, profile.companyAddress});
        });
    co_await inserting;
}
