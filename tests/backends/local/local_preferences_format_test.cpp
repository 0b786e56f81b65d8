/*
 * Pins down how preference text and time values survive a round trip through JSON. Text is parsed
 * to an ordered object and written back, with unusable input becoming an empty object; times are
 * stored as UTC strings and read back as local time.
 */
#include "backends/local/local_preferences_format.h"

#include <gtest/gtest.h>

namespace {

TEST(PreferencesText, AnythingButAnObjectLoadsEmpty)
{
    // Well-formed JSON, but nested 100000 arrays deep, so it must be rejected for depth rather
    // than syntax.
    const QByteArray deep = "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    // The byte 0xff never occurs in valid UTF-8.
    const QByteArray texts[] = {"[1,2]", "5", "null", "{\"theme\":", "", "{\"language\":\"\xff\"}", deep};
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        const nlohmann::ordered_json parsed = parsePreferencesText(text);
        EXPECT_TRUE(parsed.is_object());
        EXPECT_TRUE(parsed.empty());
        EXPECT_EQ(preferencesText(parsed), QByteArray("{}"));
    }
}

TEST(PreferencesText, KeepsKeysInFileOrderAndWritesCompactly)
{
    const QByteArray text = R"({"zeta":{"b":[1,2.5,null]},"theme":"night","alpha":true})";
    EXPECT_EQ(preferencesText(parsePreferencesText(text)), text);
    EXPECT_EQ(preferencesText(parsePreferencesText(" {\n  \"b\": 1,\n  \"a\": 2\n}\n")), QByteArray(R"({"b":1,"a":2})"));
}

TEST(PreferenceTime, WritesUtcAndReadsAnyZoneIntoLocalTime)
{
    // The expected 07:00Z holds only where the process's local zone is UTC+1 on this date.
    const QDateTime warsawMorning(QDate(2025, 3, 3), QTime(8, 0), Qt::LocalTime);
    EXPECT_EQ(preferenceTimeValue(warsawMorning), "2025-03-03T07:00:00.000Z");
    EXPECT_EQ(preferenceTimeValue(QDateTime()), nullptr);

    struct Case {
        nlohmann::ordered_json stored;
        std::optional<QDateTime> expected;
    };
    // Microseconds are dropped, 09:00+02:00 equals 07:00Z, and text without a zone counts as
    // local.
    const Case cases[] = {
        {"2025-03-03T07:00:00.000Z", warsawMorning},
        {"2025-03-03T07:00:00.000250Z", warsawMorning},
        {"2025-03-03T09:00:00.000+02:00", warsawMorning},
        {"2025-03-03T08:00:00.000", warsawMorning},
        {"2025-03-03T07:00:00Z", warsawMorning},
        {"not a date", std::nullopt},
        {12345, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        const std::optional<QDateTime> read = preferenceTime(c.stored);
        // Stops before a mismatch could dereference an empty expected value.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_EQ(*read, *c.expected);
            // QDateTime equality compares instants, so the spec needs its own check.
            EXPECT_EQ(read->timeSpec(), Qt::LocalTime);
        }
    }
}

}  // namespace
