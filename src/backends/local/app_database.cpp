#include "backends/local/app_database.h"

#include "backends/local/database_copy.h"
#include "backends/local/database_key.h"
#include "backends/local/workspace_schema.h"

#include <QCoreApplication>
#include <QFileInfo>

static_assert(AppDatabase::schemaVersion == workspaceSchemaVersion);

std::shared_ptr<AppDatabase> AppDatabase::file(const QString& path, const QString& key)
{
    return std::shared_ptr<AppDatabase>(new AppDatabase(QFileInfo(path).absoluteFilePath(), key));
}

std::shared_ptr<AppDatabase> AppDatabase::adopt(const QString& path, const QString& key,
                                               std::shared_ptr<Connection> unlocked)
{
    std::shared_ptr<AppDatabase> database = file(path, key);
    database->state_->unlocked = std::move(unlocked);
    return database;
}

AppDatabase::AppDatabase(QString path, QString key)
    : path_(path), worker_(std::make_unique<QThreadPool>()), state_(std::make_shared<State>())
{
    state_->path = std::move(path);
    state_->key = std::move(key);
    state_->pool = worker_.get();
    worker_->setMaxThreadCount(1);
    // The one thread stays for the whole life of the connection.
    worker_->setExpiryTimeout(-1);
    worker_->start([this] { workerThread_ = QThread::currentThread(); });
}

AppDatabase::~AppDatabase()
{
    if (QThread::currentThread() == workerThread_.load()) {
        // A continuation on the worker dropped the last owner: a pool cannot wait for
        // itself, so it is deleted on the application's thread once its tasks are over.
        state_->close();
        QThreadPool* pool = worker_.release();
        if (QCoreApplication::instance() != nullptr) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [pool] { delete pool; }, Qt::QueuedConnection);
        }
        return;
    }
    worker_->start([state = state_] { state->close(); });
    worker_->waitForDone();
}

QFuture<void> AppDatabase::close()
{
    return runOnWorker([state = state_] { state->close(); }, worker_.get());
}

void AppDatabase::State::close()
{
    connection.reset();
    unlocked.reset();
    closed = true;
    // The thread ends when it next falls idle.
    pool->setExpiryTimeout(0);
}

Connection& AppDatabase::State::open()
{
    if (closed) {
        throw SqlError(QStringLiteral("The database is closed"));
    }
    if (connection) {
        return *connection;
    }
    std::shared_ptr<Connection> opened = std::move(unlocked);
    if (!opened) {
        // The first read is in here: a wrong key fails before any copy or migration.
        opened = unlockDatabase(std::make_unique<Connection>(path, SqlOpenMode::createIfMissing), key);
    }
    const int version = opened->userVersion();
    if (version > schemaVersion) {
        migrateWorkspaceDatabase(*opened, version);  // refuses it
    }
    backupBeforeMigration(*opened, path, key, version);
    migrateWorkspaceDatabase(*opened, version);
    // A save into a file that was deleted or replaced meanwhile would be lost at exit.
    opened->checkFileOnCommit();
    connection = std::move(opened);
    return *connection;
}

void backupBeforeMigration(Connection& connection, const QString& path, const QString& key, int version)
{
    if (version <= 0 || version >= AppDatabase::schemaVersion) {
        return;
    }
    copyDatabase(connection, path + QStringLiteral(".before-v") + QString::number(version), key);
}
