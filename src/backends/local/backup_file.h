#pragma once

#include "backends/local/backup_kdf_parameters.h"

#include <QFuture>
#include <QString>

// Each runs on a worker of its own; failures reach the future with their own class.

// Writes a backup file carrying the key and the database copy (replacing the output).
[[nodiscard]] QFuture<void> encryptBackupFile(const QString& databaseKey, const QString& password,
                                              const QString& databasePath, const QString& outputPath,
                                              const BackupKdfParameters& cost);

// Writes the database inside the backup to the output path and gives the key stored with it.
[[nodiscard]] QFuture<QString> decryptBackupFile(const QString& password, const QString& backupPath,
                                                 const QString& outputPath);

// Completes when the database file opens with the key and is a usable workspace database.
[[nodiscard]] QFuture<void> validateBackupFile(const QString& databasePath, const QString& databaseKey);

// The bodies, for code that already runs on a worker.
void encryptBackupFileNow(const QString& databaseKey, const QString& password, const QString& databasePath,
                          const QString& outputPath, const BackupKdfParameters& cost);
[[nodiscard]] QString decryptBackupFileNow(const QString& password, const QString& backupPath,
                                           const QString& outputPath);
void validateBackupFileNow(const QString& databasePath, const QString& databaseKey);
