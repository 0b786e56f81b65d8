#pragma once

#include "core/validation.h"

#include <QString>

#include <optional>

class AppLocalizations;

// The message under a field for the result of its check; none when the field shows nothing.
[[nodiscard]] std::optional<QString> fieldErrorText(const AppLocalizations& l10n, std::optional<FieldError> error,
    qint64 maxLength, const std::optional<QString>& invalidText = std::nullopt);
