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

// More characters than any label or row of the screens can show at once.
inline constexpr qsizetype shownTextLimit = 4000;

// The start of a text that a screen shows: at most `limit` characters, never half of a
// surrogate pair. Shaping a whole text that a file made megabytes long stalls the screen.
[[nodiscard]] QString shownTextPart(const QString& text, qsizetype limit = shownTextLimit);
