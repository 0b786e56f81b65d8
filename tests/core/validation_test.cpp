/*
 * Checks the field validation helpers against tables of input and expected result. A validator
 * returns no value for acceptable text and a FieldError otherwise, while a normalizer returns the
 * form to store. To the validators blank text is the same as absent text.
 */
#include "core/validation.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Result = std::optional<FieldError>;

TEST(Validation, RequiredAndOptionalCountTheTrimmedText)
{
    struct Case {
        std::optional<QString> text;
        Result required;
        Result optional;
    };
    // The limit of 5 applies after trimming: "  abcde  " is nine characters long but passes, while
    // the six of abcdef are too many.
    const Case cases[] = {
        {std::nullopt, FieldError::required, std::nullopt},
        {"", FieldError::required, std::nullopt},
        {"   ", FieldError::required, std::nullopt},
        {"  abcde  ", std::nullopt, std::nullopt},
        {"abcdef", FieldError::tooLong, FieldError::tooLong},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validateRequired(c.text, 5), c.required) << c.text.value_or("<none>").toStdString();
        EXPECT_EQ(validateOptional(c.text, 5), c.optional) << c.text.value_or("<none>").toStdString();
    }
}

TEST(Validation, EmptyToNull)
{
    EXPECT_EQ(emptyToNull("  "), std::nullopt);
    EXPECT_EQ(emptyToNull(" V6 "), QString("V6"));
}

TEST(Validation, NormalizesClientPhone)
{
    struct Case {
        QString typed;
        QString stored;
    };
    // A prefix goes from a full number but stays in a short one: 48 123 456 789 loses its 48,
    // 48123 keeps it. The ten digits 0123456789 lose their zero, the nine of 012345678 do not.
    const Case cases[] = {
        {"+48 123 456 789", "123456789"}, {"0048 123 456 789", "123456789"}, {"0123456789", "123456789"},
        {"48 123 456 789", "123456789"},  {"48123", "48123"},                {"48 1234", "481234"},
        {"(12) 345-67-89", "123456789"}, {"abc", ""},                       {"000012345678", "12345678"},
        {"012345678", "012345678"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizeClientPhone(c.typed), c.stored) << c.typed.toStdString();
    }
}

TEST(Validation, ValidatesClientPhone)
{
    struct Case {
        std::optional<QString> text;
        Result expected;
    };
    // The length is judged after normalizing, and 7 to 15 digits pass. "48 1234" keeps all six of
    // its digits and fails. "abc" is not blank, so it is invalid rather than missing.
    const Case cases[] = {
        {std::nullopt, FieldError::required},
        {"  ", FieldError::required},
        {"abc", FieldError::invalid},
        {"123456", FieldError::invalid},
        {"1234567", std::nullopt},
        {"123456789012345", std::nullopt},
        {"1234567890123456", FieldError::invalid},
        {"48 1234", FieldError::invalid},
        {"+48 123 456 789", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validateClientPhone(c.text), c.expected) << c.text.value_or("<none>").toStdString();
    }
}

TEST(Validation, NormalizesVehicleCode)
{
    EXPECT_EQ(normalizeVehicleCode("wx 12345"), "WX12345");
    EXPECT_EQ(normalizeVehicleCode(" wvw-zzz 1j\tz3w386752 "), "WVWZZZ1JZ3W386752");
    EXPECT_EQ(normalizeVehicleCode(" - -"), "");
}

TEST(Validation, ValidatesVehicleYear)
{
    struct Case {
        std::optional<QString> text;
        Result expected;
    };
    // With 2026 given as the year, the range is 1900 to 2027, one year ahead, both ends included.
    // A number too long for an integer is invalid like any other bad text.
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {"", std::nullopt},          {" 2027 ", std::nullopt},
        {"1900", std::nullopt},      {"1899", FieldError::invalid}, {"2028", FieldError::invalid},
        {"abc", FieldError::invalid}, {"20 20", FieldError::invalid}, {"99999999999999999999", FieldError::invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validateVehicleYear(c.text, 2026), c.expected) << c.text.value_or("<none>").toStdString();
    }
}

TEST(Validation, ParsesWholeNumbersWithoutOverflow)
{
    EXPECT_EQ(parseWholeNumber(" -12 "), -12);
    EXPECT_EQ(parseWholeNumber("+7"), 7);
    // One below the largest signed 64-bit value must come through exactly; ten times the largest
    // has to give no value instead of wrapping round.
    EXPECT_EQ(parseWholeNumber("9223372036854775806"), 9223372036854775806LL);
    EXPECT_EQ(parseWholeNumber("92233720368547758070"), std::nullopt);
    EXPECT_EQ(parseWholeNumber("-"), std::nullopt);
    EXPECT_EQ(parseWholeNumber("1.5"), std::nullopt);
}

}  // namespace
