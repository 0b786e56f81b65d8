/*
 * Checks that building a client or a vehicle from raw text yields one canonical value, and that
 * equality, hashing and the vehicle title work on that value. The tests compare plain input with
 * expected output and share no fixture or state.
 */
#include "features/clients/domain/client.h"
#include "features/vehicles/domain/vehicle.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(Client, FromInputTrimsAndNormalises)
{
    EXPECT_EQ(Client::fromInput("id1", "  Jan Kowalski ", "+48 123 456 789"),
              (Client{"id1", "Jan Kowalski", "123456789"}));
    // Separately built equal values are one member of a set.
    const QSet<Client> set{Client::fromInput("a", "X", "1234567"), Client::fromInput("a", " X", "1234567")};
    EXPECT_EQ(set.size(), 1);
}

TEST(Vehicle, FromInputNormalisesEveryField)
{
    // The plate loses its space and dash and is upper-cased. A VIN of blanks and dashes alone and
    // an engine of spaces come out as no value, not as empty text.
    const Vehicle vehicle = Vehicle::fromInput({.id = "v1",
                                                .brand = " Opel ",
                                                .model = " Astra",
                                                .plate = "wx 123-45",
                                                .vin = " - - ",
                                                .year = " 2015 ",
                                                .engine = "  ",
                                                .enginePower = " 110 KM "});
    EXPECT_EQ(vehicle, (Vehicle{"v1", "Opel", "Astra", "WX12345", std::nullopt, 2015, std::nullopt, "110 KM"}));
    EXPECT_EQ(vehicle.title(), "Opel Astra");

    EXPECT_EQ(Vehicle::fromInput({.year = "abc"}).year, std::nullopt);
    // A sign is parsed and kept, so the year's range is not limited at this step; text that is no
    // number gives no year.
    EXPECT_EQ(Vehicle::fromInput({.year = "-5"}).year, -5);
    EXPECT_EQ(Vehicle::fromInput({.vin = "wvw zzz-1"}).vin, QString("WVWZZZ1"));
}

TEST(Vehicle, EqualityAndHashCoverEveryField)
{
    const Vehicle base{"v1", "Opel", "Astra", "WX1", "VIN", 2015, "1.6", "110"};
    Vehicle other = base;
    EXPECT_EQ(base, other);
    EXPECT_EQ(qHash(base), qHash(other));
    other.enginePower = std::nullopt;
    EXPECT_NE(base, other);
    EXPECT_EQ(enumName(VehicleUniqueField::vin), "vin");
}

}  // namespace
