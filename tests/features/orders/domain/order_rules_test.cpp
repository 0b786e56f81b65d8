/*
 * Pins down rules that work on plain values: which stored titles are offered for a typed text,
 * when an order's closing time is set, kept or cleared, how the month's change is rounded, and how
 * statuses map to names. Each test passes its inputs in directly, the current time included, so no
 * result hangs on the clock or on another test.
 */
#include "features/orders/domain/order_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemTitleSuggestions, KeepsTitlesWithEveryWordAndDropsCaseDuplicates)
{
    const QStringList titles{"Wymiana oleju", "wymiana OLEJU", "Olej wymiana", "Wymiana opon"};
    // Each word of the query must occur somewhere in the title, in whatever order: "Wymiana opon"
    // lacks "ol" and drops out. "Wymiana oleju" comes first because it starts with the query,
    // though O sorts before W.
    EXPECT_EQ(itemTitleSuggestions(titles, "wymiana ol"), QStringList({"Wymiana oleju", "Olej wymiana"}));
}

TEST(ItemTitleSuggestions, PrefixMatchesFirstThenCodeUnitOrder)
{
    const QStringList titles{"Zmiana klocków", "klocki tył", "Klocki przód", "Żarówka klocek"};
    // The query is trimmed and compared without case. Within each group plain code units decide,
    // so K comes before k, and Z before Ż, which a Polish dictionary order need not share.
    EXPECT_EQ(itemTitleSuggestions(titles, "  KLOC "),
              QStringList({"Klocki przód", "klocki tył", "Zmiana klocków", "Żarówka klocek"}));
}

TEST(ItemTitleSuggestions, NeverOffersTheQueryItselfAndStopsAtTen)
{
    EXPECT_EQ(itemTitleSuggestions({"Olej", "OLEJ", "olej silnikowy"}, "oLeJ"), QStringList({"olej silnikowy"}));

    QStringList many;
    for (int i = 0; i < 15; ++i) {
        // Padding to two digits keeps number order and code unit order the same, so the first ten
        // are 00 to 09. An empty query matches all fifteen.
        many.append(QString("Praca %1").arg(i, 2, 10, QChar('0')));
    }
    const QStringList offered = itemTitleSuggestions(many, "");
    EXPECT_EQ(offered.size(), 10);
    EXPECT_EQ(offered.first(), "Praca 00");
    EXPECT_EQ(offered.last(), "Praca 09");
}

TEST(ClosedAtAfterSave, FollowsTheStatusChange)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    const QDateTime stored(QDate(2026, 3, 1), QTime(9, 30));
    using S = OrderStatus;
    struct Case {
        std::optional<QDateTime> storedClosedAt;
        std::optional<S> storedStatus;
        S newStatus;
        std::optional<QDateTime> expected;
    };
    // Done and archived both count as closed. Moving between them keeps the stored time, even a
    // missing one; leaving them clears it; entering them, also with a new order, takes now.
    const Case cases[] = {
        {stored, S::done, S::archived, stored},
        {std::nullopt, S::done, S::done, std::nullopt},
        {stored, S::archived, S::waiting, std::nullopt},
        {std::nullopt, S::inProgress, S::done, now},
        {std::nullopt, std::nullopt, S::archived, now},
        {std::nullopt, std::nullopt, S::waiting, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(closedAtAfterSave(now, c.storedClosedAt, c.storedStatus, c.newStatus), c.expected)
            << enumName(c.newStatus).toStdString();
    }
}

TEST(OrdersOverview, MonthChangePercentRoundsHalvesAwayFromZero)
{
    struct Case {
        qint64 month;
        qint64 previous;
        std::optional<qint64> expected;
    };
    // 995 against 1000 is -0,5 % and gives -1, while 1005 gives +1. A previous month of 0 has no
    // percentage at all, even when both months are 0.
    const Case cases[] = {
        {150, 100, 50}, {100, 150, -33}, {995, 1000, -1}, {1005, 1000, 1},
        {0, 100, -100}, {0, 500, -100}, {500, 0, std::nullopt}, {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        OrdersOverview overview;
        overview.monthTotal = c.month;
        overview.previousMonthTotal = c.previous;
        EXPECT_EQ(overview.monthChangePercent(), c.expected) << c.month << " vs " << c.previous;
    }
}

TEST(OrderStatus, StoredByNameInDeclarationOrder)
{
    EXPECT_EQ(enumName(OrderStatus::inProgress), "inProgress");
    EXPECT_EQ(enumFromName<OrderStatus>(u"archived"), OrderStatus::archived);
    // Names are matched exactly, so a capital letter is enough to find nothing.
    EXPECT_EQ(enumFromName<OrderStatus>(u"Done"), std::nullopt);
    EXPECT_LT(OrderStatus::waiting, OrderStatus::archived);
}

}  // namespace
