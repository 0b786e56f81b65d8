#pragma once

// UTF-16 to UTF-8 for the command line, with the rules of the Windows conversion the host
// used to call: a bounded length, and an invalid string becomes an empty one.

#include <cstddef>
#include <string>
#include <vector>

// Longer input is cut to this many code units before it is converted.
inline constexpr std::size_t maxWideStringLength = 32767;

// Null, empty or not valid UTF-16 (a lone surrogate) gives an empty string.
[[nodiscard]] std::string Utf8FromWide(const char16_t* text);

// Every element after the first (the program's name), converted, in order; an element that
// cannot be converted stays in its place as an empty string. A null array gives none.
[[nodiscard]] std::vector<std::string> ArgumentsAfterProgramName(const char16_t* const* argv, int argc);
