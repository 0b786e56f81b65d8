#include "backends/local/app_database.h"

#include "backends/local/database_copy.h"
#include "backends/local/database_key.h"
#include "backends/local/workspace_schema.h"

#include <QFileInfo>

static_assert(AppDatabase::schemaVersion == workspaceSchemaVersion);

std::shared_ptr<AppDatabase> AppDatabase::file(const QString& path, const QString& key)
{
    return std::shared_ptr<AppDatabase>(new AppDatabase(QFileInfo(path).absoluteFilePath(), key));
}

AppDatabase::AppDatabase(QString path, QString key)
    : path_(std::move(path)), key_(std::move(key)), worker_(std::make_unique<QThreadPool>())
{
    worker_->setMaxThreadCount(1);
    // The one thread stays for the whole life of the connection.
    worker_->setExpiryTimeout(-1);
}

AppDatabase::~AppDatabase()
{
    worker_->start([this] {
        connection_.reset();
        closed_ = true;
    });
    worker_->waitForDone();
}

QFuture<void> AppDatabase::close()
{
    return runOnWorker(
        [this] {
            connection_.reset();
            closed_ = true;
        },
        worker_.get());
}

Connection& AppDatabase::openConnection()
{
    if (closed_) {
        throw SqlError(QStringLiteral("The database is closed"));
    }
    if (connection_) {
        return *connection_;
    }
    auto connection = std::make_unique<Connection>(path_, SqlOpenMode::createIfMissing);
    applyDatabaseKey(*connection, key_);
    // The first read: a wrong key fails here, before any copy or migration.
    const int version = connection->userVersion();
    if (version > schemaVersion) {
        migrateWorkspaceDatabase(*connection, version);  // refuses it
    }
    backupBeforeMigration(*connection, path_, key_, version);
    migrateWorkspaceDatabase(*connection, version);
    connection_ = std::move(connection);
    return *connection_;
}

void backupBeforeMigration(Connection& connection, const QString& path, const QString& key, int version)
{
    if (version <= 0 || version >= AppDatabase::schemaVersion) {
        return;
    }
    copyDatabase(connection, path + QStringLiteral(".before-v") + QString::number(version), key);
}
