#pragma once

#include <QString>

#include <optional>

enum class FieldError { required, tooLong, invalid };

// Lengths count UTF-16 code units of the trimmed text; a missing text counts as empty.
[[nodiscard]] std::optional<FieldError> validateRequired(const std::optional<QString>& text, qsizetype maxLength);
[[nodiscard]] std::optional<FieldError> validateOptional(const std::optional<QString>& text, qsizetype maxLength);

// The trimmed text, or no value when nothing is left.
[[nodiscard]] std::optional<QString> emptyToNull(const QString& text);

// The digits only, without a Polish country prefix or leading zeros of a long number.
[[nodiscard]] QString normalizeClientPhone(const QString& text);
[[nodiscard]] std::optional<FieldError> validateClientPhone(const std::optional<QString>& text);

// Plates and VINs: no white space, no "-", upper case.
[[nodiscard]] QString normalizeVehicleCode(const QString& text);
[[nodiscard]] std::optional<FieldError> validateVehicleYear(const std::optional<QString>& text, int currentYear);

// A trimmed whole decimal number with an optional sign, or no value.
[[nodiscard]] std::optional<qint64> parseWholeNumber(const QString& text);
