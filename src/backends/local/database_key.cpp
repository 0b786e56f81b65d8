#include "backends/local/database_key.h"

#include "backends/local/database_copy.h"
#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "core/async.h"

#include <QFile>

#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <stdexcept>

namespace {

const QString malformedKey = QStringLiteral("Неверный формат ключа базы");

}  // namespace

QString generateDatabaseKey()
{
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
    const QByteArray passphrase = key.toLatin1();
    checkSqlite(connection.handle(), sqlite3_key(connection.handle(), passphrase.constData(), 64), "key");
}

void rekeyConnection(Connection& connection, const QString& key)
{
    if (!isValidDatabaseKey(key)) {
        throw StorageFailure(malformedKey);
    }
    if (isPlainDatabase(connection.path())) {
        throw StorageFailure(QStringLiteral("Смена ключа незашифрованной базы"));
    }
    const QByteArray passphrase = key.toLatin1();
    checkSqlite(connection.handle(), sqlite3_rekey(connection.handle(), passphrase.constData(), 64), "rekey");
}

QFuture<void> rekeyDatabase(const QString& oldKey, const QString& newKey, const QString& path)
{
    return runOnWorker([oldKey, newKey, path] {
        Connection connection(path, SqlOpenMode::existingOnly);
        applyDatabaseKey(connection, oldKey);
        (void)connection.query(QStringLiteral("PRAGMA journal_mode = DELETE"));
        rekeyConnection(connection, newKey);
    });
}

QFuture<bool> databaseOpensWithKey(const QString& path, const QString& key)
{
    return runOnWorker([path, key] {
        Connection connection(path, SqlOpenMode::existingOnly);
        try {
            applyDatabaseKey(connection, key);
            (void)connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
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
            Connection connection(plainPath, SqlOpenMode::existingOnly);
            copyDatabase(connection, targetPath, key);
        }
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
    if (!file.open(QIODevice::ReadOnly) || file.size() < 15) {
        return false;
    }
    return file.read(15) == QByteArray(header, 15);
}
