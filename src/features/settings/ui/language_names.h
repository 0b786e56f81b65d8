#pragma once

#include <QString>

// A language's own name ("Polski", "Русский", "Українська"), the same in every language of the
// program; the code itself for any other.
[[nodiscard]] QString languageNativeName(const QString& code);
