#include "backends/local/backup_file.h"

#include "backends/local/backup_file_format.h"
#include "backends/local/workspace_files.h"
#include "core/app_failure.h"
#include "core/async.h"

#include <QFile>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <memory>

namespace {

class SqliteError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConnectionClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using RawConnection = std::unique_ptr<sqlite3, ConnectionClose>;

struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

bool isKeyText(const QString& key)
{
    if (key.size() != 64) {
        return false;
    }
    for (const QChar c : key) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void raise(sqlite3* db)
{
    throw SqliteError(sqlite3_errmsg(db));
}

// The first column of the first row of a query, as text.
QString firstValue(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        raise(db);
    }
    std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(raw);
    const int step = sqlite3_step(raw);
    if (step == SQLITE_DONE) {
        return {};
    }
    if (step != SQLITE_ROW) {
        raise(db);
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
}

qint64 firstNumber(sqlite3* db, const char* sql)
{
    bool ok = false;
    const qint64 value = firstValue(db, sql).toLongLong(&ok);
    if (!ok) {
        throw SqliteError("no number in the result");
    }
    return value;
}

void checkContent(sqlite3* db, const QString& key)
{
    if (!isKeyText(key)) {
        throw InvalidBackupFailure(QStringLiteral("Неверный формат ключа базы"));
    }
    const QByteArray keyBytes = key.toLatin1();
    if (sqlite3_key(db, keyBytes.constData(), static_cast<int>(keyBytes.size())) != SQLITE_OK) {
        raise(db);
    }
    const qint64 version = firstNumber(db, "PRAGMA user_version");
    if (version > 14) {
        throw NewerBackupFailure(QStringLiteral("Версия копии: ") + QString::number(version));
    }
    if (version < 1) {
        throw InvalidBackupFailure(QStringLiteral("Это не копия приложения"));
    }
    if (firstValue(db, "PRAGMA integrity_check") != QStringLiteral("ok")) {
        throw InvalidBackupFailure(QStringLiteral("Файл повреждён"));
    }
    // The stores run their statements on whatever the file defines: no code may come with it.
    if (firstNumber(db, "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('trigger', 'view')") != 0) {
        throw InvalidBackupFailure(QStringLiteral("Неверное содержимое файла: схема содержит триггеры или представления"));
    }
    if (firstNumber(db, "SELECT COUNT(*) AS total FROM workspace_profile") != 1) {
        throw InvalidBackupFailure(QStringLiteral("В копии нет данных СТО"));
    }
}

}  // namespace

void encryptBackupFileNow(const QString& databaseKey, const QString& password, const QString& databasePath,
                          const QString& outputPath, const BackupKdfParameters& cost)
{
    const QByteArray database = readWholeFile(databasePath);
    const QByteArray salt = secureRandomBytes(16);
    const QByteArray nonce = secureRandomBytes(12);
    const QByteArray file = sealBackup(databaseKey, password, database, cost, salt, nonce);
    writeFileDurably(outputPath, file);
}

QString decryptBackupFileNow(const QString& password, const QString& backupPath, const QString& outputPath)
{
    QFile file(backupPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("cannot open %1: %2").arg(backupPath, file.errorString()).toStdString());
    }
    // The header is judged before the rest is read, so a large unrelated file costs nothing.
    const QByteArray prefix = file.read(backupPrefixLength);
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("cannot read %1: %2").arg(backupPath, file.errorString()).toStdString());
    }
    const BackupHeader header = readBackupHeader(prefix);
    QByteArray ciphertext = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("cannot read %1: %2").arg(backupPath, file.errorString()).toStdString());
    }
    file.close();
    const OpenedBackup opened = openBackup(password, header, prefix, ciphertext);
    ciphertext = QByteArray();
    writeFileDurably(outputPath, opened.databaseData(), opened.databaseSize());
    return opened.databaseKey;
}

void validateBackupFileNow(const QString& databasePath, const QString& databaseKey)
{
    sqlite3* raw = nullptr;
    // Never created here: a missing file is a file that does not open.
    const int opened = sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &raw, SQLITE_OPEN_READWRITE,
                                       nullptr);
    RawConnection db(raw);
    if (opened != SQLITE_OK) {
        throw InvalidBackupFailure(QStringLiteral("Файл не открывается"));
    }
    try {
        checkContent(db.get(), databaseKey);
    } catch (const SqliteError& error) {
        throw InvalidBackupFailure(QStringLiteral("Неверное содержимое файла: ") + QString::fromUtf8(error.what()));
    }
}

QFuture<void> encryptBackupFile(const QString& databaseKey, const QString& password, const QString& databasePath,
                                const QString& outputPath, const BackupKdfParameters& cost)
{
    return runOnWorker([=] { encryptBackupFileNow(databaseKey, password, databasePath, outputPath, cost); });
}

QFuture<QString> decryptBackupFile(const QString& password, const QString& backupPath, const QString& outputPath)
{
    return runOnWorker([=] { return decryptBackupFileNow(password, backupPath, outputPath); });
}

QFuture<void> validateBackupFile(const QString& databasePath, const QString& databaseKey)
{
    return runOnWorker([=] { validateBackupFileNow(databasePath, databaseKey); });
}
