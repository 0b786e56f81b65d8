#pragma once

#include "core/app_failure.h"

#include <QString>

#include <stdexcept>

// Internal errors of the local storage layer. storageGuard turns them into StorageFailure.
// Their texts name operations, files and fields, never a key, a password or a bound value.

class SqlError final : public CausedError {
public:
    SqlError(const QString& message, int code = 0) : CausedError(message.toStdString(), causeOfCode(code)), code_(code)
    {
    }
    // The SQLite result code, 0 for errors found before SQLite was asked.
    [[nodiscard]] int code() const noexcept { return code_; }

private:
    // SQLite's primary result codes: BUSY 5, LOCKED 6, CORRUPT 11, NOTADB 26.
    static StorageCause causeOfCode(int code)
    {
        switch (code & 0xff) {
        case 5:
        case 6:
            return StorageCause::locked;
        case 11:
        case 26:
            return StorageCause::damaged;
        default:
            return StorageCause::storage;
        }
    }

    int code_;
};

// A file-system failure of our own file handling.
class FileError final : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A file of ours whose content is not in its expected form.
class FormatError final : public std::runtime_error {
public:
    explicit FormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The protected storage refused a read or write; the text is the storage's own, without the key.
class KeyStoreError final : public CausedError {
public:
    explicit KeyStoreError(const QString& message) : CausedError(message.toStdString(), StorageCause::key) {}
};
