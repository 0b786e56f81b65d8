#pragma once

#include <QString>

#include <exception>
#include <string>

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

ZELBRIN_DECLARE_FAILURE(StorageFailure)
ZELBRIN_DECLARE_FAILURE(ConflictFailure)
ZELBRIN_DECLARE_FAILURE(InUseFailure)
ZELBRIN_DECLARE_FAILURE(NetworkFailure)
ZELBRIN_DECLARE_FAILURE(InvalidBackupFailure)
ZELBRIN_DECLARE_FAILURE(WrongPasswordFailure)
ZELBRIN_DECLARE_FAILURE(NewerBackupFailure)

#undef ZELBRIN_DECLARE_FAILURE

// Text form of any caught exception, as embedded behind messages such as "Ошибка базы данных: ".
[[nodiscard]] QString exceptionText(const std::exception_ptr& error);
