/*
 * Maps a field's check result to its message; an invalid field without an invalidText gets no
 * message, the same as a field without an error.
 */
#include "core/widgets/field_error_text.h"

#include "l10n/app_localizations.h"

std::optional<QString> fieldErrorText(const AppLocalizations& l10n, std::optional<FieldError> error,
    qint64 maxLength, const std::optional<QString>& invalidText)
{
    if (!error) {
        return std::nullopt;
    }
    switch (*error) {
    case FieldError::required:
        return l10n.fieldErrorRequired();
    case FieldError::tooLong:
        return l10n.fieldErrorTooLong(maxLength);
    case FieldError::invalid:
        return invalidText;
    }
    return std::nullopt;
}
