#include "backends/local/backup_file.h"

#include "backends/local/backup_content_check.h"
#include "backends/local/backup_file_format.h"
#include "backends/local/database_key.h"
#include "backends/local/sql.h"
#include "backends/local/workspace_files.h"
#include "backends/local/workspace_schema.h"
#include "core/app_failure.h"
#include "core/async.h"

#include <QFile>

#include <memory>
#include <optional>

namespace {

void checkContent(Connection& connection)
{
    const int version = connection.userVersion();
    if (version > workspaceSchemaVersion) {
        throw NewerBackupFailure(QStringLiteral("Версия копии: ") + QString::number(version));
    }
    if (version < 1) {
        throw InvalidBackupFailure(QStringLiteral("Это не копия приложения"));
    }
    // The checks below read the pages the integrity check has just read: kept in memory (the
    // live database's cap), each is decrypted once.
    connection.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    const SqlValue integrity = connection.queryValue(QStringLiteral("PRAGMA integrity_check"));
    if (!integrity.isText() || integrity.toText() != QStringLiteral("ok")) {
        throw InvalidBackupFailure(QStringLiteral("Файл повреждён"));
    }
    // The stores run their statements on whatever the file defines: no code may come with it.
    checkWorkspaceSchema(connection, version);
    const std::optional<SqlRow> count =
        connection.queryFirst(QStringLiteral("SELECT COUNT(*) AS total FROM workspace_profile"));
    if (!count || count->integer(QStringLiteral("total")) != 1) {
        throw InvalidBackupFailure(QStringLiteral("В копии нет данных СТО"));
    }
    checkWorkspaceRows(connection, version);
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
        throw FileError(QStringLiteral("cannot open %1: %2").arg(backupPath, file.errorString()));
    }
    // The header is judged before the rest is read, so a large unrelated file costs nothing.
    const QByteArray prefix = file.read(backupPrefixLength);
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("cannot read %1: %2").arg(backupPath, file.errorString()));
    }
    const BackupHeader header = readBackupHeader(prefix);
    QByteArray ciphertext = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("cannot read %1: %2").arg(backupPath, file.errorString()));
    }
    file.close();
    const OpenedBackup opened = openBackup(password, header, prefix, ciphertext);
    ciphertext = QByteArray();
    writeFileDurably(outputPath, opened.databaseData(), opened.databaseSize());
    return opened.databaseKey;
}

void validateBackupFileNow(const QString& databasePath, const QString& databaseKey)
{
    // Read as it lies, in the format it has: nothing is created, upgraded or repaired before
    // it is judged, and a missing file is a file that does not open.
    std::unique_ptr<Connection> connection;
    try {
        connection = std::make_unique<Connection>(databasePath, SqlOpenMode::readOnly);
    } catch (const SqlError&) {
        throw InvalidBackupFailure(QStringLiteral("Файл не открывается"));
    }
    try {
        connection = unlockReadOnly(std::move(connection), databaseKey);
        checkContent(*connection);
    } catch (const SqlError& error) {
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
