#include "backends/local/database_copy.h"

#include "backends/local/database_key.h"
#include "backends/local/sql.h"
#include "backends/local/workspace_files.h"
#include "core/app_failure.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr const char* databaseFileSuffixes[] = {"", "-journal", "-wal", "-shm"};

void executeQuietly(Connection& connection, const QString& sql) noexcept
{
    try {
        connection.execute(sql);
    } catch (...) {
        // Cleaning up after the failure that is reported.
    }
}

}  // namespace

void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : databaseFileSuffixes) {
        const QString file = path + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            throw FileError(QStringLiteral("Cannot delete %1").arg(file));
        }
    }
}

void removeDatabaseFilesQuietly(const QString& path)
{
    for (const char* suffix : databaseFileSuffixes) {
        removeFileQuietly(path + QLatin1String(suffix));
    }
}

void copyDatabase(Connection& source, const QString& targetPath, const QString& targetKey)
{
    if (!isValidDatabaseKey(targetKey)) {
        throw StorageFailure(QStringLiteral("Неверный формат ключа базы"));
    }
    if (source.inTransaction()) {
        throw SqlError(QStringLiteral("copy: a transaction is open"));
    }
    const QString target = QFileInfo(targetPath).absoluteFilePath();
    removeDatabaseFiles(target);
    {
        // An empty file is a new database to SQLite, so a connection that may not create
        // files can still attach it.
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            throw FileError(QStringLiteral("Cannot create %1").arg(target));
        }
    }
    if (!source.key().isEmpty() && source.key() == targetKey) {
        // A keyed copy under the connection's own key and format.
        try {
            source.execute(QStringLiteral("VACUUM INTO ?"), {target});
        } catch (...) {
            removeDatabaseFilesQuietly(target);
            throw;
        }
        return;
    }
    // Another key, or a plaintext source: the engine does not rekey a plaintext file, so
    // the rows are exported into an attached database keyed from the start.
    const int version = source.userVersion();
    try {
        source.execute(QStringLiteral("ATTACH DATABASE ? AS copy_target KEY ?"), {target, targetKey});
    } catch (...) {
        removeDatabaseFiles(target);
        throw;
    }
    try {
        source.execute(QStringLiteral("BEGIN"));
        (void)source.queryFirst(QStringLiteral("SELECT sqlcipher_export('copy_target')"));
        source.execute(QStringLiteral("PRAGMA copy_target.user_version = %1").arg(version));
        source.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (source.inTransaction()) {
            executeQuietly(source, QStringLiteral("ROLLBACK"));
        }
        executeQuietly(source, QStringLiteral("DETACH DATABASE copy_target"));
        removeDatabaseFilesQuietly(target);
        throw;
    }
    source.execute(QStringLiteral("DETACH DATABASE copy_target"));
}
