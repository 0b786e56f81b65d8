/*
 * Drives the vehicle form dialog through its named fields and buttons and checks what it shows,
 * returns and asks of the vehicle store. The fixture stores two vehicles before each test; a test
 * then opens the dialog and types values, and all but the suggestion test click save. A refused
 * save leaves a message that errorOf reads per field, while an accepted one completes the handle
 * from showVehicleFormDialog, which result turns into an answer. Counted store calls show how far
 * a save got.
 */
#include "features/vehicles/ui/vehicle_form_dialog.h"

#include "features/links/ui/record_ui_fixture.h"

#include <QPushButton>

namespace {

// Brand and model are fixed, so both stored vehicles give the same "Opel Astra" in duplicate
// messages and must be told apart by plate or VIN.
Vehicle vehicle(const QString& id, const QString& plate, std::optional<QString> vin)
{
    return Vehicle{id, QStringLiteral("Opel"), QStringLiteral("Astra"), plate, std::move(vin), 2015, std::nullopt,
        std::nullopt};
}

const Vehicle storedByPlate = vehicle(QStringLiteral("v-1"), QStringLiteral("WA12345"), QStringLiteral("VIN111"));
const Vehicle storedByVin = vehicle(QStringLiteral("v-2"), QStringLiteral("KR999"), QStringLiteral("VIN222"));

class VehicleFormDialogTest : public RecordUiTest {
protected:
    VehicleFormDialogTest()
    {
        stores.vehicles->put(storedByPlate);
        stores.vehicles->put(storedByVin);
    }

    // Brand and model are filled with acceptable values, so a refusal comes from the plate, VIN or
    // year. Omitted ones are typed as empty text.
    void fillNew(const QString& plate, const QString& vin = {}, const QString& year = {})
    {
        type(QStringLiteral("vehicleBrand"), QStringLiteral("Skoda"));
        type(QStringLiteral("vehicleModel"), QStringLiteral("Fabia"));
        type(QStringLiteral("vehiclePlate"), plate);
        type(QStringLiteral("vehicleVin"), vin);
        type(QStringLiteral("vehicleYear"), year);
    }
};

struct VehicleRuleCase {
    const char* name;
    QDate today;
    QString plate;
    QString vin;
    QString year;
    QString field;
    // No value means the form must accept the input and close as saved; field is then not read.
    std::optional<QString> error;
};

class VehicleFormRules : public VehicleFormDialogTest, public testing::WithParamInterface<VehicleRuleCase> {};

TEST_P(VehicleFormRules, ShowTheFieldsMessage)
{
    const VehicleRuleCase& c = GetParam();
    // Set before the dialog opens, because the highest allowed year is the current year plus one:
    // at 23:59 on 2026-12-31 it is still 2027.
    clock->set(QDateTime(c.today, QTime(23, 59)));
    auto closed = showVehicleFormDialog(window.get(), context);
    fillNew(c.plate, c.vin, c.year);
    click(QStringLiteral("vehicleSave"));

    if (c.error) {
        EXPECT_EQ(errorOf(c.field), c.error);
        // A broken field rule must stop the save before the store is searched for duplicates.
        EXPECT_EQ(stores.vehicles->count(QStringLiteral("findDuplicate")), 0);
    } else {
        const auto answer = result(closed);
        EXPECT_TRUE(answer.has_value() && std::holds_alternative<VehicleSaved>(*answer));
    }
}

// Neighbouring days across which the highest year moves from 2027 to 2028, so 2028 is refused on
// the first and accepted on the second.
const QDate lastDay(2026, 12, 31);
const QDate firstDay(2027, 1, 1);

// The long VIN has 35 characters: trimming its ends leaves 33, one over the limit, while dropping
// inner spaces too would leave 30 and pass, so inner spaces count. The plate "- -" is treated as
// missing because nothing remains without hyphens and spaces.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleFormRules,
    testing::Values(VehicleRuleCase{"PlateOfHyphensAndSpaces", lastDay, QStringLiteral("- -"), {}, {},
                        QStringLiteral("vehiclePlate"), QStringLiteral("To pole jest wymagane.")},
        VehicleRuleCase{"VinOf33WithSpaces", lastDay, QStringLiteral("PO1"), QStringLiteral(" ABCDEFGH ABCDEFGH ABCDEFGH 123456 "),
            {}, QStringLiteral("vehicleVin"), QStringLiteral("Maksymalna liczba znaków: 32.")},
        VehicleRuleCase{"VinOfSpacesOnly", lastDay, QStringLiteral("PO1"), QStringLiteral("   "), {},
            QStringLiteral("vehicleVin"), std::nullopt},
        VehicleRuleCase{"NextYearOnTheLastDay", lastDay, QStringLiteral("PO1"), {}, QStringLiteral("2027"),
            QStringLiteral("vehicleYear"), std::nullopt},
        VehicleRuleCase{"TwoYearsAheadOnTheLastDay", lastDay, QStringLiteral("PO1"), {}, QStringLiteral("2028"),
            QStringLiteral("vehicleYear"), QStringLiteral("Wpisz rok od 1900 do 2027.")},
        VehicleRuleCase{"TwoYearsOnTheFirstDayIsNextYear", firstDay, QStringLiteral("PO1"), {},
            QStringLiteral("2028"), QStringLiteral("vehicleYear"), std::nullopt},
        VehicleRuleCase{"Year1899", firstDay, QStringLiteral("PO1"), {}, QStringLiteral("1899"),
            QStringLiteral("vehicleYear"), QStringLiteral("Wpisz rok od 1900 do 2028.")},
        VehicleRuleCase{"YearOfLetters", firstDay, QStringLiteral("PO1"), {}, QStringLiteral("abc"),
            QStringLiteral("vehicleYear"), QStringLiteral("Wpisz rok od 1900 do 2028.")}),
    [](const testing::TestParamInfo<VehicleRuleCase>& info) { return std::string(info.param.name); });

// The plate wa-12 345 normalises to WA12345 and clashes with one vehicle, the VIN with the other.
// A save reports a single clash, so the VIN's appears after the plate is changed.
TEST_F(VehicleFormDialogTest, PlateAndVinBothTakenReportThePlateFirstThenTheVin)
{
    auto closed = showVehicleFormDialog(window.get(), context);
    fillNew(QStringLiteral("wa-12 345"), storedByVin.vin.value());
    click(QStringLiteral("vehicleSave"));

    EXPECT_EQ(errorOf(QStringLiteral("vehiclePlate")), QStringLiteral("Ten numer ma już samochód: Opel Astra."));
    EXPECT_EQ(errorOf(QStringLiteral("vehicleVin")), std::nullopt);

    type(QStringLiteral("vehiclePlate"), QStringLiteral("GD 1"));
    click(QStringLiteral("vehicleSave"));
    EXPECT_EQ(errorOf(QStringLiteral("vehiclePlate")), std::nullopt);
    EXPECT_EQ(errorOf(QStringLiteral("vehicleVin")), QStringLiteral("Ten VIN ma już samochód: Opel Astra."));

    click(QStringLiteral("vehicleUseExisting"));
    const auto answer = result(closed);
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(std::holds_alternative<VehicleExistingChosen>(*answer));
    // The button hands back the vehicle from the latest message, the VIN's owner, not the plate's
    // owner from the first save.
    EXPECT_EQ(std::get<VehicleExistingChosen>(*answer).vehicle, storedByVin);
    EXPECT_EQ(stores.vehicles->count(QStringLiteral("create")), 0);
}

TEST_F(VehicleFormDialogTest, DraftWritesNothingAndHandsBackTheNormalisedVehicle)
{
    auto closed = showVehicleFormDialog(window.get(), context, std::nullopt, FormSaveMode::draft);
    fillNew(QStringLiteral("gd-1 23"), QStringLiteral(" "), QStringLiteral(""));
    click(QStringLiteral("vehicleSave"));

    const auto answer = result(closed);
    ASSERT_TRUE(answer.has_value());
    const Vehicle& saved = std::get<VehicleSaved>(*answer).vehicle;
    EXPECT_EQ(saved.plate, QStringLiteral("GD123"));
    EXPECT_EQ(saved.vin, std::nullopt);
    EXPECT_EQ(saved.year, std::nullopt);
    EXPECT_FALSE(saved.id.isEmpty());
    // Still just the two vehicles from the fixture, although the draft already has an id.
    EXPECT_EQ(stores.vehicles->rows.size(), 2);
}

TEST_F(VehicleFormDialogTest, ModelSuggestionsAskForTheBrandInTheField)
{
    auto closed = showVehicleFormDialog(window.get(), context);
    type(QStringLiteral("vehicleBrand"), QStringLiteral(" Opel "));
    type(QStringLiteral("vehicleModel"), QStringLiteral("A"));
    // The lookup may start some time after typing, so wait for it before checking that the brand
    // arrived trimmed.
    ASSERT_TRUE(waitUntil([&] { return stores.vehicles->count(QStringLiteral("suggestModels")) > 0; }));
    EXPECT_TRUE(stores.vehicles->calls.contains(QStringLiteral("suggestModels:Opel/A")));
}

}  // namespace
