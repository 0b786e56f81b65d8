/*
 * Checks the text form of addresses in both directions. Query values are encoded and decoded on
 * their own first, then inside the addresses that the route builders produce, and finally one such
 * address is parsed back into its path and parameters. The last step ties builder and parser
 * together: a change to the encoding in one of them shows up as a parameter that no longer reads
 * as it was given.
 */
#include "app/app_routes.h"
#include "app/location.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct EncodingCase {
    const char* text;
    const char* encoded;
};

// GoogleTest finds this by the type's namespace and uses it to describe the parameter, so a
// failure shows the text rather than the raw bytes of two pointers.
void PrintTo(const EncodingCase& value, std::ostream* out)
{
    *out << '"' << value.text << '"';
}

class QueryEncoding : public testing::TestWithParam<EncodingCase> {};

// Checks the exact encoded form as well as the way back, because a pair of matching mistakes would
// survive the round trip alone.
TEST_P(QueryEncoding, EncodesAndDecodesBack)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const QString encoded = encodeQueryComponent(text);
    EXPECT_EQ(encoded, QString::fromUtf8(GetParam().encoded));
    EXPECT_EQ(decodeQueryComponent(encoded), text);
}

// A space becomes a plus, so a real plus must become %2B to stay distinct. Other characters are
// escaped byte by byte in UTF-8: "ó" is the bytes C3 B3 and gives %C3%B3. The four marks in "-._~"
// stay as they are.
INSTANTIATE_TEST_SUITE_P(Texts, QueryEncoding,
                         testing::Values(EncodingCase{"Jan Kowalski & Syn", "Jan+Kowalski+%26+Syn"},
                                         EncodingCase{"ó", "%C3%B3"}, EncodingCase{"-._~", "-._~"},
                                         EncodingCase{"a+b=c/d?", "a%2Bb%3Dc%2Fd%3F"},
                                         EncodingCase{"Ёлка 100%", "%D0%81%D0%BB%D0%BA%D0%B0+100%25"},
                                         EncodingCase{"", ""}));

// The encoder writes upper-case hex, but lower case is read too. A percent sign without two hex
// digits after it is kept as text instead of being dropped or failing.
TEST(QueryDecoding, ToleratesMalformedEscapesAndLowerCaseHex)
{
    EXPECT_EQ(decodeQueryComponent(QStringLiteral("%c3%b3")), QString::fromUtf8("ó"));
    EXPECT_EQ(decodeQueryComponent(QStringLiteral("50%")), QStringLiteral("50%"));
    EXPECT_EQ(decodeQueryComponent(QStringLiteral("%zz1")), QStringLiteral("%zz1"));
}

TEST(AppRoutes, BuildsOrderAddresses)
{
    EXPECT_EQ(AppRoutes::orderDetails(QStringLiteral("o-1")), QStringLiteral("/orders/o-1"));
    EXPECT_EQ(AppRoutes::orderPrint(QStringLiteral("o-1")), QStringLiteral("/orders/o-1/print"));
    // The ampersand between the parameters stays bare; just the values are encoded.
    EXPECT_EQ(AppRoutes::ordersOfClient(QStringLiteral("c1"), QStringLiteral("Jan Kowalski")),
              QStringLiteral("/orders?clientId=c1&recordName=Jan+Kowalski"));
    EXPECT_EQ(AppRoutes::ordersOfVehicle(QStringLiteral("v1"), QString::fromUtf8("Škoda Octavia WX 1234")),
              QStringLiteral("/orders?vehicleId=v1&recordName=%C5%A0koda+Octavia+WX+1234"));
}

TEST(Location, ReadsDecodedQueryParameters)
{
    // The name holds an ampersand, which is %26 in the address. It survives only if the query is
    // split into parameters before the values are decoded.
    const Location location =
        Location::parse(AppRoutes::ordersOfClient(QStringLiteral("c 1"), QString::fromUtf8("Bogdan & Córka")));
    EXPECT_EQ(location.path, QStringLiteral("/orders"));
    EXPECT_EQ(location.queryParameter(QStringLiteral("clientId")), QStringLiteral("c 1"));
    EXPECT_EQ(location.queryParameter(QStringLiteral("recordName")), QString::fromUtf8("Bogdan & Córka"));
    // A parameter that is absent gives no value at all, which a caller can tell from an empty one.
    EXPECT_EQ(location.queryParameter(QStringLiteral("vehicleId")), std::nullopt);

    const Location plain = Location::parse(QStringLiteral("/orders"));
    EXPECT_TRUE(plain.query.isEmpty());
    EXPECT_TRUE(plain.queryParameters().isEmpty());
}

}  // namespace
