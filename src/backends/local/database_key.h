#pragma once

#include <QFuture>
#include <QString>

#include <memory>

class Connection;

// The installation key: 64 lower-case hexadecimal characters, the text SQLCipher gets as
// its passphrase. Keys are never written into SQL text, logged or put into error texts.

[[nodiscard]] QString generateDatabaseKey();
// Exactly 64 characters of 0-9a-f and nothing else (no trailing line break).
[[nodiscard]] bool isValidDatabaseKey(const QString& key);

// Keys the connection; a malformed key throws InvalidBackupFailure before SQLite is asked.
void applyDatabaseKey(Connection& connection, const QString& key);
// Keys an open connection and reads the file once. A file of the SQLCipher 3 format, which
// the current defaults cannot read, is upgraded in place after a keyed copy at
// "<path>.before-cipher4", and a new connection to the upgraded file is given back. A wrong
// key fails with the engine's error of the first try and writes nothing.
[[nodiscard]] std::unique_ptr<Connection> unlockDatabase(std::unique_ptr<Connection> connection, const QString& key);
// Keys a connection opened read-only and reads the file once, as it lies: a file of the
// SQLCipher 3 format is opened again with that line's settings. Nothing is written; a wrong
// key fails with the engine's error of the first try.
[[nodiscard]] std::unique_ptr<Connection> unlockReadOnly(std::unique_ptr<Connection> connection, const QString& key);
// Opens the file and unlocks it.
[[nodiscard]] std::unique_ptr<Connection> openKeyedDatabase(const QString& path, const QString& key);
// Where unlockDatabase puts the copy of a file it upgrades.
[[nodiscard]] QString formatUpgradeCopyPath(const QString& path);

// Re-keys an encrypted database; a malformed key throws StorageFailure. On a plaintext
// file SQLCipher would report success and change nothing, so that is refused.
void rekeyConnection(Connection& connection, const QString& key);

// Worker helpers: each opens its own connection (never creating a file), uses it and
// closes it on every path, and hands back only its result or failure.
[[nodiscard]] QFuture<void> rekeyDatabase(const QString& oldKey, const QString& newKey, const QString& path);
// Rewrites a file of the SQLCipher 3 format in the current one, in place and keeping no
// copy; a file in the current format is left as it is.
[[nodiscard]] QFuture<void> upgradeDatabaseFormat(const QString& path, const QString& key);
// false for an SQLite error once the file is open (a wrong key); a malformed key fails.
[[nodiscard]] QFuture<bool> databaseOpensWithKey(const QString& path, const QString& key);
// Writes an encrypted, compacted copy of a plaintext database in one pass; the source
// is not changed and no plaintext copy is written.
[[nodiscard]] QFuture<void> encryptPlainDatabaseCopy(const QString& key, const QString& plainPath,
                                                     const QString& targetPath);

// The file begins with "SQLite format 3" (a plaintext database).
[[nodiscard]] bool isPlainDatabase(const QString& path);
