/*
 * Pins down an order line held as text while it is edited: typing one side of an amount rewrites
 * its net or gross partner, and toItem turns the texts back into stored grosz. Tests change the
 * fields through edit, then read the texts, the error queries and toItem, so the order of edits
 * matters where one object serves several steps. Later tests cover the mileage rule, the sums
 * under the lines and the totals lines. Rates are in hundredths of a percent, so 2300 is 23 %.
 */
#include "features/orders/domain/order_item_fields.h"

#include "core/money.h"
#include "features/orders/domain/order_editor_controller.h"
#include "features/orders/domain/order_editor_figures.h"

#include <gtest/gtest.h>

namespace {

using T = OrderItemText;

// One object lives through all the steps, so each starts from the texts the step before left.
// 12,50 / 1,23 is 10,1626, shown as 10,16. "12,5x" does not parse and leaves that partner
// standing, while an empty text empties it. A typed 0 also gives an empty partner, since zero is
// shown as no text.
TEST(OrderItemFields, UserEditsMirrorIntoThePartnerOnlyWhenTheyParse)
{
    struct Step {
        T typed;
        const char* text;
        T partner;
        const char* partnerAfter;
    };
    // One line, edited step by step at 23 %.
    const Step steps[] = {
        {T::workGross, "12,5", T::workNet, "10,16"},
        {T::workGross, "12,5x", T::workNet, "10,16"},
        {T::workGross, "", T::workNet, ""},
        {T::partNet, "100", T::partGross, "123,00"},
        {T::partNet, "0", T::partGross, ""},
        {T::costGross, " 1 230 ", T::costNet, "1000,00"},
        {T::costNet, "abc", T::costGross, " 1 230 "},
    };
    OrderItemFields fields(2300);
    for (const Step& step : steps) {
        fields.edit(step.typed, QString::fromUtf8(step.text));
        EXPECT_EQ(fields.text(step.partner), QString::fromUtf8(step.partnerAfter)) << step.text;
        EXPECT_EQ(fields.text(step.typed), QString::fromUtf8(step.text)) << "the typed text stays as typed";
    }
}

TEST(OrderItemFields, FillingFromTheModelDoesNotMirrorBack)
{
    OrderItemFields fields(2300);
    // 3 grosz / 1,23 is 2,44, shown as 0,02, while 2 grosz * 1,23 is 2,46, which would come back
    // as 0,02. A round trip would lose a grosz, so only the typed side may decide the gross.
    fields.edit(T::workGross, QStringLiteral("0,03"));
    EXPECT_EQ(fields.text(T::workNet), QStringLiteral("0,02"));
    // Switching to net shows 0,02; showing it does not type it, so the gross stays 0,03.
    EXPECT_EQ(fields.toItem().workGross, 3);
    EXPECT_EQ(fields.text(T::workGross), QStringLiteral("0,03"));
}

TEST(OrderItemFields, StoredLineShowsItsAmountsAndZeroAsEmpty)
{
    // The three amounts are work, part and part cost, all gross. 12300 / 1,23 is exactly 10000, so
    // no rounding blurs the net shown.
    const OrderItem stored{QStringLiteral("i1"), QStringLiteral("Wymiana oleju"), 12300, 0, 5000};
    OrderItemFields fields(2300, stored);
    EXPECT_EQ(fields.id(), QStringLiteral("i1"));
    EXPECT_EQ(fields.text(T::workGross), QStringLiteral("123,00"));
    EXPECT_EQ(fields.text(T::workNet), QStringLiteral("100,00"));
    EXPECT_EQ(fields.text(T::partGross), QString());
    EXPECT_EQ(fields.text(T::partNet), QString());
    // The empty part texts must read back as 0, so a line nobody edited equals the stored one.
    EXPECT_EQ(fields.toItem(), stored);
    EXPECT_FALSE(fields.isBlank());
}

TEST(OrderItemFields, ToItemCountsBadAmountsAsZeroAndABadCostAsTheStoredCost)
{
    const OrderItem stored{QStringLiteral("i1"), QStringLiteral("  Klocki  "), 1000, 2000, 1500};
    OrderItemFields fields(2300, stored);
    // None of these three texts parses; "12,345" fails on its third decimal. Work and part then
    // count as 0, but the cost falls back to the stored 1500.
    fields.edit(T::workGross, QStringLiteral("1x"));
    fields.edit(T::partGross, QStringLiteral("12,345"));
    fields.edit(T::costGross, QStringLiteral("?"));
    const OrderItem item = fields.toItem();
    EXPECT_EQ(item.title, QStringLiteral("Klocki"));
    EXPECT_EQ(item.workGross, 0);
    EXPECT_EQ(item.partGross, 0);
    EXPECT_EQ(item.partCostGross, 1500);

    OrderItemFields fresh(2300);
    EXPECT_TRUE(fresh.isBlank());
    EXPECT_FALSE(fresh.id().isEmpty());
    // A line built without a stored item makes its own id, and a second one must get another, or
    // two new lines could not be told apart.
    EXPECT_NE(fresh.id(), OrderItemFields(2300).id());
    fresh.edit(T::costGross, QStringLiteral("x"));
    EXPECT_EQ(fresh.toItem().partCostGross, 0);
}

TEST(OrderItemFields, TitleIsCheckedOnlyOnLinesThatAreNotBlank)
{
    struct Case {
        QString title;
        QString work;
        std::optional<FieldError> error;
    };
    // Length is measured after trimming: the fifth title has 204 characters and passes, while 201
    // letters fail even without an amount. A title of spaces leaves the line blank only while the
    // work is empty too; with a work of 10 it is required.
    const Case cases[] = {
        {QString(), QString(), std::nullopt},
        {QStringLiteral("   "), QString(), std::nullopt},
        {QStringLiteral("   "), QStringLiteral("10"), FieldError::required},
        {QString(200, u'a'), QString(), std::nullopt},
        {QStringLiteral("  ") + QString(200, u'a') + QStringLiteral("  "), QString(), std::nullopt},
        {QString(201, u'a'), QString(), FieldError::tooLong},
    };
    for (const Case& c : cases) {
        OrderItemFields fields(2300);
        fields.edit(T::title, c.title);
        fields.edit(T::workGross, c.work);
        EXPECT_EQ(fields.titleError(), c.error) << c.title.size() << c.work.toStdString();
    }
}

TEST(OrderItemFields, AnAmountIsRefusedWhenItsShownOrItsGrossTextDoesNotParse)
{
    OrderItemFields fields(2300);
    fields.edit(T::workGross, QStringLiteral("12,5x"));
    EXPECT_TRUE(fields.amountInvalid(OrderItemAmount::work, AmountBasis::gross));
    // In net the gross text is hidden but still stored: it is still refused.
    EXPECT_TRUE(fields.amountInvalid(OrderItemAmount::work, AmountBasis::net));
    // A net of 10 parses and rewrites the hidden gross as 12,30, so the refused "12,5x" is gone.
    fields.edit(T::workNet, QStringLiteral("10"));
    EXPECT_FALSE(fields.amountInvalid(OrderItemAmount::work, AmountBasis::net));
    // A net that does not parse is not mirrored, so the part's gross stays empty and valid. That
    // is why the two bases disagree here.
    fields.edit(T::partNet, QStringLiteral("1,234"));
    EXPECT_TRUE(fields.amountInvalid(OrderItemAmount::part, AmountBasis::net));
    EXPECT_FALSE(fields.amountInvalid(OrderItemAmount::part, AmountBasis::gross));
    EXPECT_FALSE(fields.amountInvalid(OrderItemAmount::cost, AmountBasis::gross)) << "empty means 0";
}

TEST(OrderItemFields, ANetAmountIsRefusedWhenItsGrossIsAboveTheLargestAmount)
{
    struct Case {
        const char* net;
        bool refused;
        qint64 gross;  // toItem's work price
    };
    // At 23 %: 8 130 081,29 net is 9 999 999,99 gross, one grosz more is 10 000 000,00.
    const Case cases[] = {
        {"8130081,29", false, largestMoneyAmount},
        {"8130081,30", true, 0},
        {"9999999,99", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        OrderItemFields fields(2300);
        fields.edit(T::workNet, QString::fromLatin1(c.net));
        EXPECT_EQ(fields.amountInvalid(OrderItemAmount::work, AmountBasis::net), c.refused);
        // The limit applies to the gross that would be stored, not to the typed text: 8130081,30
        // is itself well below the largest amount. Once refused, the amount counts as 0 in toItem.
        EXPECT_EQ(fields.amountInvalid(OrderItemAmount::work, AmountBasis::gross), c.refused);
        EXPECT_EQ(fields.toItem().workGross, c.gross);
    }
}

TEST(OrderItemFields, AStoredAmountThatCouldNotBeTypedIsKeptUntilTheUserEditsIt)
{
    // Above the largest amount (also its net), below zero, and a cost above it.
    const OrderItem stored{QStringLiteral("i1"), QStringLiteral("Silnik"), 1'229'999'999, -500, 1'500'000'000};
    OrderItemFields fields(2300, stored);
    // Editing the title must not count as touching the amounts, so the whole item has to come back
    // equal but for its title.
    fields.edit(T::title, QStringLiteral("Silnik 2.0"));
    OrderItem expected = stored;
    expected.title = QStringLiteral("Silnik 2.0");
    EXPECT_EQ(fields.toItem(), expected);
    for (OrderItemAmount amount : {OrderItemAmount::work, OrderItemAmount::part, OrderItemAmount::cost}) {
        for (AmountBasis basis : {AmountBasis::gross, AmountBasis::net}) {
            EXPECT_FALSE(fields.amountInvalid(amount, basis)) << static_cast<int>(amount);
        }
    }
    // Edited, on either side, an amount is what the user typed and is checked again.
    fields.edit(T::workNet, QStringLiteral("9999999,99"));
    // The net typed just before is what the stored work converts to, as 1229999999 / 1,23 rounds
    // to 999999999. Typing it still makes it the user's own amount, so it is refused. The cost is
    // not edited and keeps its stored value.
    fields.edit(T::partGross, QStringLiteral("-5,00"));
    EXPECT_TRUE(fields.amountInvalid(OrderItemAmount::work, AmountBasis::net));
    EXPECT_TRUE(fields.amountInvalid(OrderItemAmount::part, AmountBasis::gross));
    EXPECT_EQ(fields.toItem().workGross, 0);
    EXPECT_EQ(fields.toItem().partGross, 0);
    EXPECT_EQ(fields.toItem().partCostGross, 1'500'000'000);
    fields.edit(T::partGross, QStringLiteral("5"));
    EXPECT_EQ(fields.toItem().partGross, 500);
}

TEST(OrderMileage, OnlyAsciiDigitsBelowTenMillion)
{
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"  ", true}, {"0", true}, {" 9999999 ", true}, {"10000000", false}, {"-1", false},
        {"1,5", false}, {"+5", false}, {"\u0663", false}, {"12a", false}, {"00000001", true},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(isValidMileage(QString::fromUtf8(text)), valid) << text;
    }
}

TEST(OrderItemsSums, BandNetIsConvertedFromTheSumNotAddedFromRows)
{
    const OrderItem one{QStringLiteral("a"), QStringLiteral("A"), 100, 0, 0};
    const OrderItem two{QStringLiteral("b"), QStringLiteral("B"), 100, 0, 0};
    // Each row rounds 100 / 1,23 = 81,3 to 81, and two rows would add up to 162. The band converts
    // 200 at once, and 162,6 gives 163.
    EXPECT_EQ(orderItemRowFigures(one, 2300).net, 81);
    const OrderTotals totals = calculateOrderTotals(0, {one, two}, 2300);
    const OrderItemsSums sums = orderItemsSums(totals, 2300, false, AmountBasis::gross);
    EXPECT_EQ(sums.net, 163);
    EXPECT_EQ(sums.gross, 200);
    EXPECT_EQ(sums.work, 200);
    EXPECT_FALSE(sums.cost.has_value());

    const OrderItem part{QStringLiteral("c"), QStringLiteral("C"), 0, 12300, 6150};
    // The net basis converts the part and cost columns, 12300 to 10000 and 6150 to 5000, while the
    // overall net and gross stay what they are in either basis.
    const OrderItemsSums net = orderItemsSums(calculateOrderTotals(0, {part}, 2300), 2300, true, AmountBasis::net);
    EXPECT_EQ(net.part, 10000);
    EXPECT_EQ(net.cost, 5000);
    EXPECT_EQ(net.net, 10000);
    EXPECT_EQ(net.gross, 12300);
}

TEST(OrderTotalsLines, DiscountLinesOnlyWhenTheyDifferAndEarningsByTheReportBasis)
{
    // Filled by hand, so the lines show these fields without any conversion. Work is equal before
    // and after its discount and gets no discount line; the parts differ and get one. Earnings
    // need details: in net they are partsMargin, 1219, in gross 4500 - 3000 = 1500.
    OrderTotals totals;
    totals.workGross = 1000;
    totals.workAfterDiscount = 1000;
    totals.partsGross = 5000;
    totals.partsAfterDiscount = 4500;
    totals.partsCost = 3000;
    totals.totalNet = 4472;
    totals.partsMargin = 1219;
    using L = OrderTotalsLine;
    struct Case {
        bool compact;
        bool details;
        AmountBasis basis;
        QList<OrderTotalsEntry> lines;
    };
    const Case cases[] = {
        {false, false, AmountBasis::net, {{L::partsAfterDiscount, 4500}, {L::totalNet, 4472}}},
        {true, false, AmountBasis::net,
            {{L::workGross, 1000}, {L::partsGross, 5000}, {L::partsAfterDiscount, 4500}, {L::totalNet, 4472}}},
        {false, true, AmountBasis::net, {{L::partsAfterDiscount, 4500}, {L::totalNet, 4472}, {L::partsEarnings, 1219}}},
        {false, true, AmountBasis::gross,
            {{L::partsAfterDiscount, 4500}, {L::totalNet, 4472}, {L::partsEarnings, 1500}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orderTotalsLines(totals, c.compact, c.details, c.basis), c.lines) << c.compact << c.details;
    }
}

} // namespace
