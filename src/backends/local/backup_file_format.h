#pragma once

#include "backends/local/backup_crypto.h"
#include "backends/local/backup_kdf_parameters.h"

#include <QByteArray>
#include <QString>

// The byte layout of a backup file: magic, Argon2id cost, salt, nonce (the associated
// data), then the AES-GCM tag and the ciphertext of the database key and database.
inline constexpr qsizetype backupHeaderLength = 44;
inline constexpr qsizetype backupPrefixLength = 60;
inline constexpr qsizetype backupStoredKeyLength = 64;
inline constexpr quint32 backupMinMemoryKiB = 8;
inline constexpr quint32 backupMaxMemoryKiB = 1048576;
inline constexpr quint32 backupMinIterations = 1;
inline constexpr quint32 backupMaxIterations = 16;

struct BackupHeader {
    quint32 memoryKiB = 0;
    quint32 iterations = 0;
    QByteArray salt;
    QByteArray nonce;
};

// Checks the first 60 bytes (or fewer, when the file is shorter) before anything else of
// the file is read: InvalidBackupFailure for a short file, a foreign magic or a cost out
// of bounds.
[[nodiscard]] BackupHeader readBackupHeader(const QByteArray& prefix);

// The whole file for the key and database, with the given salt and nonce.
[[nodiscard]] QByteArray sealBackup(const QString& databaseKey, const QString& password,
                                    const QByteArray& database, const BackupKdfParameters& cost,
                                    const QByteArray& salt, const QByteArray& nonce);

// The key and database of a backup file's bytes, wiped when it goes.
struct OpenedBackup {
    QString databaseKey;
    SecretBytes plaintext;

    [[nodiscard]] const char* databaseData() const
    {
        return reinterpret_cast<const char*>(plaintext.data()) + backupStoredKeyLength;
    }
    [[nodiscard]] std::size_t databaseSize() const { return plaintext.size() - backupStoredKeyLength; }
};

// Decrypts the rest of a file whose header passed readBackupHeader: WrongPasswordFailure
// when the tag does not authenticate, InvalidBackupFailure for a missing or malformed key.
[[nodiscard]] OpenedBackup openBackup(const QString& password, const BackupHeader& header,
                                      const QByteArray& prefix, const QByteArray& ciphertext);

// Both steps over a file's bytes held in memory.
[[nodiscard]] OpenedBackup openBackupBytes(const QString& password, const QByteArray& file);
