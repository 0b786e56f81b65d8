/*
 * Drives the dialogs that pick a client, vehicle or package, and the forms they open on top of
 * themselves. A form's result ends the picker, while a cancelled form drops back to it. The save
 * mode decides whether a new record goes to the store or is only handed back to the caller. Tests
 * follow the topmost dialog by name and check the future, the stored rows and the number of
 * revision bumps.
 */
#include "features/clients/ui/client_form_dialog.h"
#include "features/clients/ui/client_picker_dialog.h"
#include "features/service_packages/ui/service_package_picker_dialog.h"
#include "features/vehicles/ui/vehicle_picker_dialog.h"

#include "features/links/ui/linked_items_section.h"
#include "features/links/ui/record_ui_fixture.h"

#include <QImage>
#include <QPushButton>
#include <QScrollArea>

namespace {

class RecordPickersTest : public RecordUiTest {};

struct PickerModeCase {
    const char* name;
    FormSaveMode mode;
    // The number of rows expected after the save. The store starts empty, so 0 means that the new
    // client exists only in the answer.
    int stored;
    int bumps;
};

class ClientPickerModes : public RecordPickersTest, public testing::WithParamInterface<PickerModeCase> {};

// In both modes the caller gets the same kind of answer; only the store and the bump count tell
// them apart.
TEST_P(ClientPickerModes, NewClientIsStoredAndCountedOnlyInPersistMode)
{
    auto picked = showClientPicker(window.get(), context, GetParam().mode);
    click(QStringLiteral("clientPickerNew"));
    type(QStringLiteral("clientName"), QStringLiteral("Ewa"));
    type(QStringLiteral("clientPhone"), QStringLiteral("600999888"));
    click(QStringLiteral("clientSave"));

    const auto answer = result(picked);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(std::holds_alternative<ClientSaved>(*answer));
    EXPECT_EQ(stores.clients->rows.size(), GetParam().stored);
    EXPECT_EQ(bumps, GetParam().bumps);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientPickerModes,
    testing::Values(PickerModeCase{"Draft", FormSaveMode::draft, 0, 0},
        PickerModeCase{"Persist", FormSaveMode::persist, 1, 1}),
    [](const testing::TestParamInfo<PickerModeCase>& info) { return std::string(info.param.name); });

// Every dialog dims the window behind it alike, the pickers with their own lists too.
TEST_F(RecordPickersTest, PickersDimTheWindowBehindThemAsFormsDo)
{
    const auto cornerColour = [this] {
        // Pending paints are handled before the grab, and the pixel is taken near the bottom left
        // corner, away from a dialog in the middle.
        QApplication::processEvents();
        const QImage image = window->grab().toImage();
        return image.pixelColor(4, image.height() - 4).name().toStdString();
    };
    const std::string undimmed = cornerColour();
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"client form", [this] { static_cast<void>(showClientFormDialog(window.get(), context, std::nullopt)); }},
        {"client picker", [this] { static_cast<void>(showClientPicker(window.get(), context)); }},
        {"vehicle picker", [this] { static_cast<void>(showVehiclePicker(window.get(), context)); }},
        {"package picker", [this] { static_cast<void>(showServicePackagePicker(window.get(), context)); }},
    };
    std::string dimmed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_NE(top(), nullptr);
        const std::string shown = cornerColour();
        EXPECT_NE(shown, undimmed);
        // The first dialog's colour becomes the measure for the others, so no fixed colour is
        // written into the test.
        if (dimmed.empty()) {
            dimmed = shown;
        }
        EXPECT_EQ(shown, dimmed);
        // Each dialog is removed before the next opens, or two dimmings would add up and the
        // colours would differ.
        delete top();
        QApplication::processEvents();
        ASSERT_EQ(top(), nullptr);
    }
}

TEST_F(RecordPickersTest, CancelledFormLeavesThePickerOpen)
{
    auto picked = showClientPicker(window.get(), context);
    click(QStringLiteral("clientPickerNew"));
    click(QStringLiteral("clientCancel"));
    QApplication::processEvents();
    // The future is still pending because the cancelled form gave the picker nothing to return.
    EXPECT_FALSE(picked.isFinished());
    EXPECT_EQ(top()->objectName(), QStringLiteral("clientPickerDialog"));
}

TEST_F(RecordPickersTest, TenSuggestedVehiclesScrollInsideTheirBox)
{
    QList<Vehicle> suggested;
    for (int i = 0; i < 10; ++i) {
        suggested << Vehicle{QStringLiteral("v-%1").arg(i), QStringLiteral("Opel"), QStringLiteral("Astra"),
            QStringLiteral("WA%1").arg(i), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    }
    auto picked = showVehiclePicker(window.get(), context, FormSaveMode::draft, suggested);
    QApplication::processEvents();
    auto* box = inTop<QScrollArea>(QStringLiteral("vehiclePickerSuggested"));
    ASSERT_NE(box, nullptr);
    // The box is capped at 180 px while its content is taller, and that difference is what makes
    // it scroll.
    EXPECT_LE(box->height(), 180);
    EXPECT_GT(box->widget()->height(), box->height());
}

TEST_F(RecordPickersTest, PickerDestroyedWhileItsPageIsHeldIgnoresTheAnswer)
{
    stores.vehicles->put(Vehicle{QStringLiteral("v-1"), QStringLiteral("Opel"), QStringLiteral("Astra"),
        QStringLiteral("WA1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    // Holding starts before the picker opens, so its first page is the call left pending.
    stores.vehicles->hold(true);
    auto picked = showVehiclePicker(window.get(), context);
    QApplication::processEvents();
    ASSERT_EQ(stores.vehicles->heldCount(), 1);

    delete top();
    stores.vehicles->releaseAll();
    QApplication::processEvents();

    // The picker's end still settles its future, with no value, so a waiting caller is not left
    // hanging.
    EXPECT_TRUE(result(picked) == std::nullopt);
}

TEST_F(RecordPickersTest, NoSuggestionsShowNeitherHeadingNorDivider)
{
    auto picked = showVehiclePicker(window.get(), context);
    QApplication::processEvents();
    EXPECT_EQ(inTop(QStringLiteral("vehiclePickerSuggestedHeading")), nullptr);
    EXPECT_EQ(inTop(QStringLiteral("vehiclePickerDivider")), nullptr);
}

TEST_F(RecordPickersTest, ClientFormAddsAVehicleThatIsStoredThenLinked)
{
    const Client anna{QStringLiteral("c-1"), QStringLiteral("Anna"), QStringLiteral("600100200")};
    stores.clients->put(anna);
    auto closed = showClientFormDialog(window.get(), context, anna);
    // The button has to be present and enabled before it is clicked, as a click on a disabled
    // button does nothing.
    ASSERT_TRUE(waitUntil([&] {
        auto* add = inTop<QPushButton>(QStringLiteral("linkedAdd"));
        return add && add->isEnabled();
    }));
    click(QStringLiteral("linkedAdd"));
    click(QStringLiteral("vehiclePickerNew"));
    type(QStringLiteral("vehicleBrand"), QStringLiteral("Opel"));
    type(QStringLiteral("vehicleModel"), QStringLiteral("Corsa"));
    type(QStringLiteral("vehiclePlate"), QStringLiteral("wa 777"));
    click(QStringLiteral("vehicleSave"));

    ASSERT_TRUE(waitUntil([&] { return stores.links->pairs.size() == 1; }));
    // Each pair holds the client id first and the vehicle id second. The id is made during the
    // save, so it can only be read back from here.
    const QString vehicleId = stores.links->pairs.begin()->second;
    EXPECT_EQ(stores.vehicles->rows.value(vehicleId).plate, QStringLiteral("WA777"));
    // Storing the vehicle and linking it are two writes but count as one change, so listening
    // pages reload once.
    EXPECT_EQ(bumps, 1);
    auto* section = inTop<LinkedItemsSectionView>(QStringLiteral("clientVehicles"));
    ASSERT_TRUE(waitUntil([&] { return section->shownLines().size() == 1; }));
}

}  // namespace
