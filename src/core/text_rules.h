#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The one lower-casing of the program: full Unicode, independent of the locale.
[[nodiscard]] QString lowerText(const QString& text);

// Every Unicode white-space character removed, wherever it stands.
[[nodiscard]] QString withoutWhiteSpace(QStringView text);

// The text split at runs of white space, without empty words.
[[nodiscard]] QStringList splitWords(const QString& text);

// A run of ASCII digits read as a number below the limit; more digits than the limit
// allows give no value rather than an overflow.
[[nodiscard]] std::optional<qint64> parseDigitsBelow(QStringView digits, qint64 limit);
