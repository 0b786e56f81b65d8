#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

// What a StorageFailure comes from, so that a screen can tell the user what to do.
enum class StorageCause {
    storage,  // the disk or a file: full, not writable, gone
    key,      // the database key: not stored, or the keyring refused or is locked
    damaged,  // the database file is damaged or does not open with the key
    locked,   // another connection holds the database
};

// The one family of expected failures. The message is a fixed developer text
// (never shown to the user); screens choose their own text by the class.
class AppFailure : public std::exception {
public:
    [[nodiscard]] const QString& message() const noexcept { return message_; }
    [[nodiscard]] virtual QString typeName() const = 0;
    // "{type}: {message}", also used where a failure is embedded in another message.
    [[nodiscard]] QString toString() const { return typeName() + QStringLiteral(": ") + message_; }
    [[nodiscard]] const char* what() const noexcept override;

protected:
    explicit AppFailure(QString message) : message_(std::move(message)) {}

private:
    QString message_;
    mutable std::string what_;
};

#define ZELBRIN_DECLARE_FAILURE(Name)                                              \
    class Name final : public AppFailure {                                         \
    public:                                                                        \
        explicit Name(QString message) : AppFailure(std::move(message)) {}         \
        [[nodiscard]] QString typeName() const override { return QStringLiteral(#Name); } \
    };

class StorageFailure final : public AppFailure {
public:
    explicit StorageFailure(QString message, StorageCause cause = StorageCause::storage)
        : AppFailure(std::move(message)), cause_(cause)
    {
    }
    [[nodiscard]] QString typeName() const override { return QStringLiteral("StorageFailure"); }
    [[nodiscard]] StorageCause cause() const noexcept { return cause_; }

private:
    StorageCause cause_;
};

ZELBRIN_DECLARE_FAILURE(ConflictFailure)
ZELBRIN_DECLARE_FAILURE(InUseFailure)
ZELBRIN_DECLARE_FAILURE(NetworkFailure)
ZELBRIN_DECLARE_FAILURE(InvalidBackupFailure)
ZELBRIN_DECLARE_FAILURE(WrongPasswordFailure)
ZELBRIN_DECLARE_FAILURE(NewerBackupFailure)

#undef ZELBRIN_DECLARE_FAILURE

// An internal error of a lower layer that knows its cause (a database error, a refused
// keyring); wrapping it into a StorageFailure keeps the cause.
class CausedError : public std::runtime_error {
public:
    CausedError(const std::string& message, StorageCause cause) : std::runtime_error(message), cause_(cause) {}
    [[nodiscard]] StorageCause cause() const noexcept { return cause_; }

private:
    StorageCause cause_;
};

// The cause of a StorageFailure or CausedError; storage for anything else.
[[nodiscard]] StorageCause storageCauseOf(const std::exception_ptr& error);
[[nodiscard]] StorageCause storageCauseOf(const AppFailure& failure);

// Text form of any caught exception, as embedded behind messages such as "Ошибка базы данных: ".
[[nodiscard]] QString exceptionText(const std::exception_ptr& error);
