/*
 * Covers both halves of text search: joining fields into one lower-cased string, and turning a
 * query into an SQL condition that each of its words must satisfy. Query words are lower-cased
 * too, so case does not matter, and they travel as bound values, not as SQL text.
 */
#include "core/search_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchText, JoinsPresentPartsLowerCased)
{
    // An absent part takes its separator with it, while an empty one keeps its place and leaves
    // two spaces.
    EXPECT_EQ(buildSearchText({"Jan", std::nullopt, "123"}), "jan 123");
    EXPECT_EQ(buildSearchText({"Jan", "", "123"}), "jan  123");
    EXPECT_EQ(buildSearchText({}), "");
    EXPECT_EQ(buildSearchText({QString::fromUtf8("ŁUKASZ Żółć")}), QString::fromUtf8("łukasz żółć"));
    EXPECT_EQ(buildOrderSearchText(17, "Jan Kowalski", "123456789", "Opel", "Astra", "WX12345", std::nullopt),
              "17 jan kowalski 123456789 opel astra wx12345");
    EXPECT_EQ(buildOrderSearchText(3, "A", "1", "B", "C", "D", QString("VIN1")), "3 a 1 b c d vin1");
}

TEST(SearchText, QueryBecomesOneBoundSubstringTestPerWord)
{
    const SqlCondition condition = matchesAllWords("search_text", "  KOW\t456 ");
    // Each placeholder takes the value at the same position, so the order of values matters.
    EXPECT_EQ(condition.sql, "instr(search_text, ?) > 0 AND instr(search_text, ?) > 0");
    EXPECT_EQ(condition.values, QVariantList({"kow", "456"}));

    // Wildcard characters are plain bound values, never part of the SQL text.
    const SqlCondition wild = matchesAllWords("t", "50% a_b");
    EXPECT_EQ(wild.values, QVariantList({"50%", "a_b"}));
    EXPECT_FALSE(wild.sql.contains('%'));
}

TEST(SearchText, RepeatedWordsAskOnceAndManyWordsBindAsOneValue)
{
    const SqlCondition repeated = matchesAllWords("t", "kow 456 KOW kow");
    // Words are compared after lower-casing, so KOW counts as a repeat of kow, and the first
    // occurrence sets the order.
    EXPECT_EQ(repeated.values, QVariantList({"kow", "456"}));

    QStringList words;
    // The words all differ, so dropping repeats cannot shorten the list.
    for (int i = 0; i < 1000; ++i) {
        words << QStringLiteral("w%1").arg(i);
    }
    // A thousand tests joined by AND are deeper than SQLite parses.
    const SqlCondition many = matchesAllWords("t", words.join(u' '));
    ASSERT_EQ(many.values.size(), 1);
    EXPECT_EQ(many.sql.count(u'?'), 1);
    // The words are packed into a JSON array, which needs a single placeholder.
    EXPECT_TRUE(many.values.front().toString().startsWith(QStringLiteral("[\"w0\",\"w1\",")));
}

TEST(SearchText, QueryWithoutWordsMatchesEverything)
{
    for (const QString& query : {QString(), QString("   ")}) {
        const SqlCondition condition = matchesAllWords("t", query);
        // The constant 1 is true in SQL, so the condition stays valid inside a larger WHERE
        // clause.
        EXPECT_EQ(condition.sql, "1");
        EXPECT_TRUE(condition.values.isEmpty());
    }
}

}  // namespace
