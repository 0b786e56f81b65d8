/*
 * Checks the conversion of UTF-16 text to UTF-8 and the argument list built on it. Input is passed
 * as a null-terminated pointer, so its length is found by the converter. Text with an unpaired
 * surrogate gives an empty result as a whole, not a partial one.
 */
#include "core/utf8_from_wide.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Utf8Case {
    const char* name;
    std::u16string input;
    std::string expected;
};

// Makes a failing case print its name instead of strings of up to 32767 characters. GoogleTest
// finds it by argument type, so it must stay in the namespace of Utf8Case.
void PrintTo(const Utf8Case& c, std::ostream* out)
{
    *out << c.name;
}

std::u16string repeated(char16_t unit, std::size_t count)
{
    return std::u16string(count, unit);
}

class Utf8FromWideTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8FromWideTest, Converts)
{
    EXPECT_EQ(Utf8FromWide(GetParam().input.c_str()), GetParam().expected);
}

// At most 32767 units are converted, and the cut comes before the surrogate check. The astralPair
// literal is split before "b" because \x97b would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8FromWideTest,
    testing::Values(
        Utf8Case{"empty", u"", ""},
        Utf8Case{"ascii", u"abc d", "abc d"},
        Utf8Case{"twoAndThreeBytes", u"\u0142\u0444\u20AC", "\xC5\x82\xD1\x84\xE2\x82\xAC"},
        Utf8Case{"astralPair", u"a\U0001F697b", "a\xF0\x9F\x9A\x97" "b"},
        Utf8Case{"loneHighSurrogate", std::u16string{u'a', char16_t{0xD83D}, u'b'}, ""},
        Utf8Case{"loneLowSurrogate", std::u16string{u'a', char16_t{0xDE97}}, ""},
        Utf8Case{"highSurrogateAtEnd", std::u16string{u'a', char16_t{0xD83D}}, ""},
        Utf8Case{"swappedPair", std::u16string{char16_t{0xDE97}, char16_t{0xD83D}}, ""},
        Utf8Case{"atLimit", repeated(u'x', 32767), std::string(32767, 'x')},
        Utf8Case{"overLimitIsCut", repeated(u'x', 32768), std::string(32767, 'x')},
        // The cut falls between the halves of a pair, which leaves a lone surrogate.
        Utf8Case{"cutSplitsPair", repeated(u'x', 32766) + u"\U0001F697", ""}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf8FromWide, NullGivesEmpty)
{
    EXPECT_EQ(Utf8FromWide(nullptr), "");
}

TEST(ArgumentsAfterProgramName, KeepsPositionsAndDropsProgramName)
{
    const std::u16string lone{char16_t{0xD800}};
    const char16_t* argv[] = {u"zelbrin_one.exe", u"a", lone.c_str(), u"b c", u""};
    // The unconvertible argument becomes an empty string but keeps its place, so later arguments
    // do not shift.
    EXPECT_EQ(ArgumentsAfterProgramName(argv, 5), (std::vector<std::string>{"a", "", "b c", ""}));
}

TEST(ArgumentsAfterProgramName, NoArgumentsOrFailedSplitGiveEmptyList)
{
    const char16_t* argv[] = {u"zelbrin_one.exe"};
    EXPECT_TRUE(ArgumentsAfterProgramName(argv, 1).empty());
    EXPECT_TRUE(ArgumentsAfterProgramName(nullptr, 0).empty());
}

}  // namespace
