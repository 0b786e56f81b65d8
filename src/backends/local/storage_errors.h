#pragma once

#include <QString>

#include <stdexcept>

// Internal errors of the local storage layer (FileError and FormatError: workspace_files.h). storageGuard turns them into StorageFailure.
// Their texts name operations, files and fields, never a key, a password or a bound value.

class SqlError final : public std::runtime_error {
public:
    SqlError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), code_(code)
    {
    }
    // The SQLite result code, 0 for errors found before SQLite was asked.
    [[nodiscard]] int code() const noexcept { return code_; }

private:
    int code_;
};

// The protected storage refused a read or write; the text is the storage's own, without the key.
class KeyStoreError final : public std::runtime_error {
public:
    explicit KeyStoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
