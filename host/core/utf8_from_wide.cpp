/*
 * Converts UTF-16 to UTF-8 one code point at a time. Utf8FromWide measures the text up to its
 * terminator or the limit; convert joins surrogate pairs and gives up at the first unpaired one,
 * which Utf8FromWide turns into an empty string.
 */
#include "core/utf8_from_wide.h"

#include <optional>

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The first byte's prefix tells the length of the sequence, and each later byte holds six bits:
// U+20AC becomes E2 82 AC. Surrogates are not rejected here, so convert must filter them out
// first.
void appendCodePoint(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

std::optional<std::string> convert(const char16_t* text, std::size_t length)
{
    std::string out;
    // Enough for pure ASCII; other text needs more than one byte per unit and makes the string
    // grow.
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit)) {
            // The bound is tested before the next unit is read. A pair split by the length limit
            // also ends here, which empties the whole string.
            if (i + 1 >= length || !isLowSurrogate(text[i + 1])) {
                return std::nullopt;
            }
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t point = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            appendCodePoint(out, point);
            // Skips the low half, which would otherwise be taken for a lone surrogate.
            ++i;
        } else if (isLowSurrogate(unit)) {
            return std::nullopt;
        } else {
            appendCodePoint(out, unit);
        }
    }
    return out;
}

}  // namespace

std::string Utf8FromWide(const char16_t* text)
{
    if (text == nullptr) {
        return {};
    }
    std::size_t length = 0;
    // The limit is tested first, so no unit beyond it is read.
    while (length < maxWideStringLength && text[length] != u'\0') {
        ++length;
    }
    return convert(text, length).value_or(std::string{});
}

std::vector<std::string> ArgumentsAfterProgramName(const char16_t* const* argv, int argc)
{
    std::vector<std::string> arguments;
    if (argv == nullptr) {
        return arguments;
    }
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Utf8FromWide(argv[i]));
    }
    return arguments;
}
