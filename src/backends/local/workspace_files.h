#pragma once

#include "backends/local/storage_errors.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// The whole file; FileError when it cannot be opened or read.
[[nodiscard]] QByteArray readWholeFile(const QString& path);

// What the program's own small files ("workspace.json", "preferences.json",
// "backup-info.json") can hold at most.
inline constexpr qint64 smallFileLimit = 1 << 20;

// The whole file, when it is a regular file (or a link to one) of at most maxBytes;
// FileError otherwise. A FIFO, a device or a link to one is refused without waiting on it.
[[nodiscard]] QByteArray readSmallFile(const QString& path, qint64 maxBytes = smallFileLimit);

// Writes the bytes to the path (replacing it), flushed to the disk before it is closed.
// A short write (a full disk, a size limit) is a FileError.
void writeFileDurably(const QString& path, const char* data, std::size_t size);
inline void writeFileDurably(const QString& path, const QByteArray& bytes)
{
    writeFileDurably(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Renames in one step, replacing the target; FileError on failure.
void renameReplacing(const QString& from, const QString& to);

// Writes to the path with ".tmp" appended, then moves that over the path, so the old
// file stays whole until the new one is complete on disk. Whatever lies at the ".tmp"
// path is removed first and the temporary file is made new, so a planted link or file
// there is never written through.
void replaceFileAtomically(const QString& path, const QByteArray& bytes);

// Removal that ignores file-system failures.
void removeFileQuietly(const QString& path);
void removeTreeQuietly(const QString& path);

// Creates the folder and any missing parents, each readable by the user only; an
// existing folder is left as it is.
void createPrivateFolder(const QString& path);

// The path lies somewhere below the folder once ".." and symbolic links are resolved.
[[nodiscard]] bool isInsideFolder(const QString& path, const QString& folder);
