/*
 * Checks how an agreement is made from a workspace profile: absent values take the defaults,
 * stored ones are trimmed, and the text is split into paragraphs at blank lines.
 */
#include "features/printing/domain/order_agreement.h"

#include <gtest/gtest.h>

namespace {

// No value means nothing was stored and leads to the default, while an empty string is a stored
// value and leaves the part empty.
WorkspaceProfile profileWith(std::optional<QString> title, std::optional<QString> text)
{
    WorkspaceProfile profile;
    profile.companyName = QStringLiteral("Auto-Serwis Nowak");
    profile.agreementTitle = std::move(title);
    profile.agreementText = std::move(text);
    return profile;
}

TEST(OrderAgreementTest, AbsentTitleAndTextTakeThePolishDefaultsWithTheCompanysName)
{
    const OrderAgreement agreement = OrderAgreement::of(profileWith(std::nullopt, std::nullopt));

    EXPECT_EQ(agreement.title, defaultAgreementTitle);
    ASSERT_EQ(agreement.paragraphs.size(), 4);
    // The default text names the company in brackets, so the profile's name has to be filled in.
    EXPECT_TRUE(agreement.paragraphs.at(0).contains(QStringLiteral("(Auto-Serwis Nowak)")));
    for (const QString& paragraph : agreement.paragraphs) {
        EXPECT_FALSE(paragraph.contains(u'\n'));
    }
}

TEST(OrderAgreementTest, StoredTitleAndTextArePrintedAsSplitAndTrimmed)
{
    // A line of spaces or tabs counts as blank, and several in a row make one break: the first
    // text gives three paragraphs, not empty ones in between.
    const struct {
        const char* name;
        std::optional<QString> title;
        QString text;
        OrderAgreement expected;
    } cases[] = {
        {"blocks separated by lines of spaces", QStringLiteral("  Umowa \n"),
         QStringLiteral("\n Pierwszy\n  \nDrugi\n\t \n\nTrzeci  "),
         {QStringLiteral("Umowa"), {QStringLiteral("Pierwszy"), QStringLiteral("Drugi"), QStringLiteral("Trzeci")}}},
        {"a single line break stays inside", QString(), QStringLiteral("Linia 1\nLinia 2"),
         {QString(), {QStringLiteral("Linia 1\nLinia 2")}}},
        {"Windows line breaks", QStringLiteral(" "), QStringLiteral("A\r\n\r\nB\r\n"),
         {QString(), {QStringLiteral("A"), QStringLiteral("B")}}},
        {"an empty text", std::nullopt, QString(), {defaultAgreementTitle, {}}},
        {"a blank text", QStringLiteral("T"), QStringLiteral(" \n \n "), {QStringLiteral("T"), {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderAgreement::of(profileWith(c.title, c.text)), c.expected);
    }
}

}  // namespace
