#pragma once

#include <QString>

class Connection;

// Writes a compacted copy of the connection's main database to the target, encrypted
// with the given key, with the same user_version. Under the connection's own key this is
// VACUUM INTO; otherwise an export into an attached database with that key.
// Deletes the target and its journal files first. Runs outside any transaction of the
// connection; on failure the connection is left as it was and the copy is removed.
void copyDatabase(Connection& source, const QString& targetPath, const QString& targetKey);

// Deletes the file and its -journal, -wal and -shm companions when present.
void removeDatabaseFiles(const QString& path);
// The same, ignoring file-system failures.
void removeDatabaseFilesQuietly(const QString& path);
