/*
 * Creates, checks and applies database keys, and brings files of the older cipher format up to the
 * current one. Each unlock follows the same path: key the connection, try a first read, and only
 * when that says the file is not a database try the older settings. unlockDatabase then rewrites
 * the file after making a copy, whereas unlockReadOnly keeps the older settings on the connection
 * it returns. Connections are closed between these stages, because the file is copied and
 * rewritten by path. The worker functions wrap these steps for callers that need a future.
 */
#include "backends/local/database_key.h"

#include "backends/local/database_copy.h"
#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "core/async.h"

#include <QFile>

#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

const QString malformedKey = QStringLiteral("Неверный формат ключа базы");

// The first read is where a wrong key or an unknown format shows.
void readFirstPage(Connection& connection)
{
    (void)connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
}

}  // namespace

QString generateDatabaseKey()
{
    // 32 random bytes become 64 characters, high half first: 0xa7 is written as "a7".
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The random source failed");
    }
    QString key;
    key.reserve(64);
    static constexpr char digits[] = "0123456789abcdef";
    for (const unsigned char byte : bytes) {
        key.append(QLatin1Char(digits[byte >> 4]));
        key.append(QLatin1Char(digits[byte & 0x0f]));
    }
    return key;
}

// Upper-case letters are refused too: the text itself is the passphrase, so "A" and "a" would be
// different keys.
bool isValidDatabaseKey(const QString& key)
{
    if (key.size() != 64) {
        return false;
    }
    for (const QChar c : key) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('a') && c <= QLatin1Char('f');
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

void applyDatabaseKey(Connection& connection, const QString& key)
{
    if (!isValidDatabaseKey(key)) {
        throw InvalidBackupFailure(malformedKey);
    }
    // Latin-1 loses nothing after the check above, and gives the 64 bytes passed as the length.
    // sqlite3_key does not tell whether the key is right; that takes a read.
    const QByteArray passphrase = key.toLatin1();
    checkSqlite(connection.handle(), sqlite3_key(connection.handle(), passphrase.constData(), 64), "key");
    connection.rememberKey(key);
}

QString formatUpgradeCopyPath(const QString& path)
{
    return path + QStringLiteral(".before-cipher4");
}

namespace {

// Files written before the move to the 4 line are tried once with that line's settings;
// when they do not read either, the key is wrong or the file is not a database, and the
// failure of the first try is the one reported.
std::unique_ptr<Connection> openOldFormat(const QString& path, SqlOpenMode mode, const QString& key,
                                          const SqlError& firstFailure)
{
    // A fresh connection is needed, since the compatibility setting must follow the key and
    // precede the first read of the file.
    auto old = std::make_unique<Connection>(path, mode);
    applyDatabaseKey(*old, key);
    old->execute(QStringLiteral("PRAGMA cipher_compatibility = 3"));
    try {
        readFirstPage(*old);
    } catch (const SqlError&) {
        throw firstFailure;
    }
    return old;
}

// The error of a first read that the current format cannot do, or none when it reads.
std::optional<SqlError> firstReadFailure(Connection& connection)
{
    try {
        readFirstPage(connection);
        return std::nullopt;
    } catch (const SqlError& error) {
        // Only this code can mean an older format. Other errors, such as a locked file, go
        // straight to the caller, so they never start an upgrade.
        if (error.code() != SQLITE_NOTADB) {
            throw;
        }
        return error;
    }
}

// Folds a -wal into the file, so a copy and the upgrade see every page.
void leaveWal(std::unique_ptr<Connection> old)
{
    (void)old->query(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

// Rewrites a file of the 3 format, which opens with the key, in the current one.
void migrateFormat(const QString& path, const QString& key)
{
    // The upgrade writes the new file beside the old one through an attached database,
    // which the engine may create only when the connection may.
    Connection migrating(path, SqlOpenMode::createIfMissing);
    applyDatabaseKey(migrating, key);
    const SqlValue result = migrating.queryValue(QStringLiteral("PRAGMA cipher_migrate"));
    if (result != SqlValue(QStringLiteral("0")) && result != SqlValue(0)) {
        throw SqlError(QStringLiteral("The upgrade of the file to the current format failed"));
    }
}

}  // namespace

// Takes over the connection and may give back a different one, so callers must use the result and
// keep no reference to the argument.
std::unique_ptr<Connection> unlockDatabase(std::unique_ptr<Connection> connection, const QString& key)
{
    applyDatabaseKey(*connection, key);
    const std::optional<SqlError> failure = firstReadFailure(*connection);
    if (!failure) {
        return connection;
    }
    // The path is saved before the reset, which closes the connection that failed to read.
    const QString path = connection->path();
    connection.reset();
    // Nothing has been written up to here, and a wrong key throws inside openOldFormat. leaveWal
    // owns the connection, so it is closed before the file is copied.
    leaveWal(openOldFormat(path, SqlOpenMode::existingOnly, key, *failure));

    // The file as it was, byte for byte: still keyed, still readable by the 3 line.
    const QString copy = formatUpgradeCopyPath(path);
    // copy_file without options fails when the target exists, so a copy left by an earlier attempt
    // has to go first.
    removeDatabaseFiles(copy);
    std::error_code copyError;
    std::filesystem::copy_file(std::filesystem::path(path.toStdU16String()),
                               std::filesystem::path(copy.toStdU16String()), copyError);
    if (copyError) {
        removeDatabaseFilesQuietly(copy);
        throw FileError(QStringLiteral("cannot copy %1 to %2: %3")
                            .arg(path, copy, QString::fromStdString(copyError.message())));
    }
    // Reached only once the copy is complete. If the upgrade or the reopening below fails, the
    // copy stays in place.
    migrateFormat(path, key);
    auto upgraded = std::make_unique<Connection>(path, SqlOpenMode::existingOnly);
    applyDatabaseKey(*upgraded, key);
    readFirstPage(*upgraded);
    return upgraded;
}

std::unique_ptr<Connection> unlockReadOnly(std::unique_ptr<Connection> connection, const QString& key)
{
    applyDatabaseKey(*connection, key);
    const std::optional<SqlError> failure = firstReadFailure(*connection);
    if (!failure) {
        return connection;
    }
    const QString path = connection->path();
    connection.reset();
    // The connection returned keeps the older format's settings, as the file is not rewritten.
    return openOldFormat(path, SqlOpenMode::readOnly, key, *failure);
}

QFuture<void> upgradeDatabaseFormat(const QString& path, const QString& key)
{
    return runOnWorker([path, key] {
        // Declared outside the block so that the error outlives the connection, which must be
        // closed before the file is opened again and rewritten.
        std::optional<SqlError> failure;
        {
            Connection connection(path, SqlOpenMode::existingOnly);
            applyDatabaseKey(connection, key);
            failure = firstReadFailure(connection);
        }
        if (!failure) {
            return;
        }
        leaveWal(openOldFormat(path, SqlOpenMode::existingOnly, key, *failure));
        migrateFormat(path, key);
    });
}

std::unique_ptr<Connection> openKeyedDatabase(const QString& path, const QString& key)
{
    return unlockDatabase(std::make_unique<Connection>(path, SqlOpenMode::existingOnly), key);
}

void rekeyConnection(Connection& connection, const QString& key)
{
    if (!isValidDatabaseKey(key)) {
        throw StorageFailure(malformedKey, StorageCause::key);
    }
    // Judged from the bytes on disk, not from the connection's state.
    if (isPlainDatabase(connection.path())) {
        throw StorageFailure(QStringLiteral("Смена ключа незашифрованной базы"));
    }
    const QByteArray passphrase = key.toLatin1();
    checkSqlite(connection.handle(), sqlite3_rekey(connection.handle(), passphrase.constData(), 64), "rekey");
}

QFuture<void> rekeyDatabase(const QString& oldKey, const QString& newKey, const QString& path)
{
    return runOnWorker([oldKey, newKey, path] {
        // A file of the older format is upgraded here first, and the copy that leaves behind stays
        // under the old key.
        const std::unique_ptr<Connection> connection = openKeyedDatabase(path, oldKey);
        (void)connection->query(QStringLiteral("PRAGMA journal_mode = DELETE"));
        // Comes after the switch away from WAL, so the pages in the log are already in the file
        // that gets the new key.
        rekeyConnection(*connection, newKey);
    });
}

QFuture<bool> databaseOpensWithKey(const QString& path, const QString& key)
{
    return runOnWorker([path, key] {
        // Stands outside the try so that a file that cannot be opened fails the future instead of
        // counting as a wrong key.
        auto connection = std::make_unique<Connection>(path, SqlOpenMode::existingOnly);
        // More than a test: with the right key, a file of the older format is upgraded in place
        // and its copy is left beside it.
        try {
            (void)unlockDatabase(std::move(connection), key);
            return true;
        } catch (const SqlError&) {
            return false;
        }
    });
}

QFuture<void> encryptPlainDatabaseCopy(const QString& key, const QString& plainPath, const QString& targetPath)
{
    return runOnWorker([key, plainPath, targetPath] {
        {
            // No key is applied, so the source is read as plaintext. The block closes it before
            // the result is inspected.
            Connection connection(plainPath, SqlOpenMode::existingOnly);
            copyDatabase(connection, targetPath, key);
        }
        // Checks the written file itself, and deletes it with its companions rather than leave
        // readable data behind.
        if (isPlainDatabase(targetPath)) {
            removeDatabaseFiles(targetPath);
            throw StorageFailure(QStringLiteral("Копия базы не зашифрована"));
        }
    });
}

bool isPlainDatabase(const QString& path)
{
    static constexpr char header[] = "SQLite format 3";
    QFile file(path);
    // A missing, unreadable or short file also gives false, so false does not prove that a file is
    // encrypted.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 15) {
        return false;
    }
    // Compares 15 bytes, leaving out the zero byte that ends the array.
    return file.read(15) == QByteArray(header, 15);
}
