/*
 * Provides one shared database connection for the current workspace. The first call to database()
 * finds the file through workspace.json, reads its key and starts opening; later callers share
 * that opening until close or closeNow drops it. During a restore's switch, a new opening waits
 * for the switch. runOnce works apart from this, on a database object it opens and closes itself.
 */
#include "backends/local/local_workspaces.h"

#include "backends/local/database_key.h"
#include "backends/local/workspace_files.h"
#include "backends/local/workspace_json.h"
#include "core/app_failure.h"
#include "core/async.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

LocalWorkspaces::LocalWorkspaces(QString applicationSupportPath, std::shared_ptr<DatabaseKeyStore> keyStore,
                                 BackupKdfParameters backupCost)
    : applicationSupportPath_(std::move(applicationSupportPath)),
      keyStore_(std::move(keyStore)),
      backupCost_(backupCost),
      exclusive_(readyFuture())
{
    if (auto* application = QCoreApplication::instance()) {
        // With context_ as the receiver, the connection ends when that member is destroyed, so the
        // lambda cannot run on a dead object. The destructor's later closeNow finds nothing left
        // to close.
        QObject::connect(application, &QCoreApplication::aboutToQuit, &context_, [this] { closeNow(); });
    }
}

LocalWorkspaces::~LocalWorkspaces()
{
    closeNow();
}

QFuture<std::shared_ptr<AppDatabase>> LocalWorkspaces::database()
{
    if (!database_) {
        // During a restore's switch the old workspace must not be opened again.
        QFuture<std::shared_ptr<AppDatabase>> opening =
            switching_ ? futureOf(openAfterSwitch(*switching_)) : openDatabase();
        // The callback holds this state too, so those waiting still get their answer after close
        // has reset waiting_.
        auto waiting = std::make_shared<Waiting>();
        whenSettled(opening, [waiting](QFuture<std::shared_ptr<AppDatabase>> done) {
            std::vector<std::shared_ptr<QPromise<std::shared_ptr<AppDatabase>>>> promises;
            {
                // Marking it done and taking the promises under one lock leaves no gap: shareOf
                // either adds its promise before the swap or sees done and returns the finished
                // future.
                const std::lock_guard lock(waiting->mutex);
                waiting->done = true;
                promises.swap(waiting->promises);
            }
            // Done outside the lock, because finishing a promise can run a continuation that calls
            // database() and needs the same mutex.
            for (const auto& promise : promises) {
                finishAs(*promise, done);
            }
        });
        database_ = opening;
        waiting_ = waiting;
    }
    return shareOf(*database_, waiting_);
}

QFuture<std::shared_ptr<AppDatabase>> LocalWorkspaces::shareOf(const QFuture<std::shared_ptr<AppDatabase>>& opening,
                                                               const std::shared_ptr<Waiting>& waiting) const
{
    const std::lock_guard lock(waiting->mutex);
    if (waiting->done) {
        // A finished future runs each continuation at once, so sharing it is safe.
        return opening;
    }
    // An unfinished QFuture holds a single continuation, so callers sharing one would displace
    // each other's; each gets its own promise.
    auto promise = std::make_shared<QPromise<std::shared_ptr<AppDatabase>>>();
    promise->start();
    waiting->promises.push_back(promise);
    return promise->future();
}

DatabaseFunction LocalWorkspaces::databaseFunction()
{
    // The function captures this and must not be called after the object is gone.
    return [this] { return database(); };
}

QFuture<void> LocalWorkspaces::close()
{
    kept_.reset();
    if (!database_) {
        return readyFuture();
    }
    // Taken before the members are cleared, so an opening still under way is closed once it
    // finishes, while a new database() call starts afresh.
    QFuture<std::shared_ptr<AppDatabase>> cached = shareOf(*database_, waiting_);
    database_.reset();
    waiting_.reset();
    return continueWith(cached, [](const QFuture<std::shared_ptr<AppDatabase>>& opened) {
        return opened.result()->close();
    });
}

void LocalWorkspaces::closeNow()
{
    kept_.reset();
    if (!database_) {
        return;
    }
    QFuture<std::shared_ptr<AppDatabase>> cached = *database_;
    database_.reset();
    waiting_.reset();
    // A failed opening has no result, and result() would throw; one still running is not waited
    // for.
    if (cached.isFinished() && cached.resultCount() > 0) {
        cached.result()->close().waitForFinished();
    }
}

QFuture<std::shared_ptr<AppDatabase>> LocalWorkspaces::openDatabase()
{
    QString file;
    try {
        // The file is looked up before the key store is read.
        file = databaseFile();
    } catch (...) {
        return failedFuture<std::shared_ptr<AppDatabase>>(std::current_exception());
    }
    std::optional<KeptConnection> kept = std::move(kept_);
    // Moving out of an optional leaves it engaged, so it needs the reset for the connection to be
    // offered only once.
    kept_.reset();
    return continueWith(existingKey(), [file, kept = std::move(kept)](const QFuture<QString>& read) {
        const QString key = read.result();
        const QString path = QFileInfo(file).absoluteFilePath();
        // The kept connection is reused only for the same file and key. The paths are compared as
        // text, so the kept one must be absolute as well.
        if (kept && kept->path == path && kept->key == key) {
            return AppDatabase::adopt(path, key, kept->connection);
        }
        return AppDatabase::file(file, key);
    });
}

QString LocalWorkspaces::databaseFile() const
{
    const QDir root(applicationSupportPath_);
    const QString file =
        root.filePath(workspaceDatabasePath(readSmallFile(root.filePath(QStringLiteral("workspace.json")))));
    // Anything else is not a workspace of this program and must be neither opened nor converted.
    if (!isInsideFolder(file, root.filePath(QStringLiteral("workspaces")))) {
        throw FormatError(QStringLiteral("workspace.json names a database outside the workspaces folder"));
    }
    return file;
}

QFuture<QString> LocalWorkspaces::existingKey()
{
    return continueWith(keyStore_->read(), [](const QFuture<std::optional<QString>>& read) {
        const std::optional<QString> key = read.result();
        // No key is generated here: a new one could not open a database encrypted with another.
        if (!key) {
            throw StorageFailure(QStringLiteral("Нет ключа базы"), StorageCause::key);
        }
        return *key;
    });
}

// A new key is handed out only after the store has written it, so a caller cannot encrypt a
// database with a key that was never saved.
QFuture<QString> LocalWorkspaces::keyOrCreate()
{
    std::shared_ptr<DatabaseKeyStore> store = keyStore_;
    return continueWith(keyStore_->read(), [store](const QFuture<std::optional<QString>>& read) {
        const std::optional<QString> key = read.result();
        if (key) {
            return readyFuture(*key);
        }
        const QString created = generateDatabaseKey();
        return continueWith(store->write(created), [created](QFuture<void> written) {
            written.waitForFinished();  // rethrows a failed write
            return created;
        });
    });
}

QCoro::Task<> LocalWorkspaces::runOnce(QString path, QString key, std::function<void(Connection&)> body)
{
    const std::shared_ptr<AppDatabase> database = AppDatabase::file(path, key);
    // co_await is not allowed inside a catch block, so the error is kept until the database has
    // been closed and is rethrown after that.
    std::exception_ptr failure;
    try {
        QFuture<void> running = database->run(std::move(body));
        co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    QFuture<void> closing = database->close();
    co_await closing;
    if (failure) {
        std::rethrow_exception(failure);
    }
}
