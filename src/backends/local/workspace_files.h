#pragma once

#include "backends/local/storage_errors.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// The whole file; FileError when it cannot be opened or read.
[[nodiscard]] QByteArray readWholeFile(const QString& path);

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
// file stays whole until the new one is complete on disk.
void replaceFileAtomically(const QString& path, const QByteArray& bytes);

// Removal that ignores file-system failures.
void removeFileQuietly(const QString& path);
void removeTreeQuietly(const QString& path);

// Creates the folder and any missing parents, each readable by the user only; an
// existing folder is left as it is.
void createPrivateFolder(const QString& path);

// The path lies somewhere below the folder once ".." and symbolic links are resolved.
[[nodiscard]] bool isInsideFolder(const QString& path, const QString& folder);
