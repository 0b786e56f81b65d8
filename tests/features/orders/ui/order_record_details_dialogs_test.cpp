/*
 * Checks the client and vehicle detail dialogs: the values they list, the way linked records open
 * further dialogs on top, and recovery when the links fail to load. The fixture stores one client,
 * one vehicle and the link between them, so following links leads back and forth between the same
 * two records. Each test opens a dialog and then reads or clicks whichever one is on top.
 */
#include "features/orders/ui/order_record_details_dialogs.h"

#include "core/widgets/app_label.h"
#include "features/links/ui/record_ui_fixture.h"

namespace {

const Client anna{QStringLiteral("c-1"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
// The four empty optionals are what the dash test counts on: three filled values, then four
// dashes.
const Vehicle bare{QStringLiteral("v-1"), QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA1"),
    std::nullopt, std::nullopt, std::nullopt, std::nullopt};

class RecordDetailsTest : public RecordUiTest {
protected:
    RecordDetailsTest()
    {
        stores.clients->put(anna);
        stores.vehicles->put(bare);
        stores.links->pairs.insert({anna.id, bare.id});
    }

    // Reads only the top dialog, so with several stacked the values of those underneath are not
    // mixed in.
    [[nodiscard]] QStringList values() const
    {
        QStringList shown;
        for (auto* value : top()->findChildren<AppLabel*>(QStringLiteral("detailsValue"))) {
            shown << value->text();
        }
        return shown;
    }
};

TEST_F(RecordDetailsTest, NewClientShowsItsValuesAndNoLinkedSection)
{
    auto closed = showClientDetailsDialog(window.get(), context, anna, true);
    EXPECT_EQ(values(), (QStringList{anna.name, anna.phone}));
    EXPECT_EQ(inTop(QStringLiteral("detailsLinkedRecords")), nullptr);
    // For a new client the links store is not even asked, which is stronger than an empty section.
    EXPECT_EQ(stores.links->calls, QStringList());
    auto* value = top()->findChild<AppLabel*>(QStringLiteral("detailsValue"));
    EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(RecordDetailsTest, VehicleWithoutOptionalValuesShowsDashes)
{
    auto closed = showVehicleDetailsDialog(window.get(), context, bare, true);
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(values(), (QStringList{QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA1"), dash,
                            dash, dash, dash}));
}

TEST_F(RecordDetailsTest, ClientToVehicleToClientStacksThreeDialogs)
{
    auto closed = showClientDetailsDialog(window.get(), context, anna, false);
    QWidget* row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = inTop(QStringLiteral("detailsLinkedRow"))) != nullptr; }));
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return DialogHost::of(window.get()).openCount() == 2; }));
    EXPECT_TRUE(values().contains(QStringLiteral("WA1")));
    // Looked up again because the earlier pointer belongs to the dialog that is now underneath.
    ASSERT_TRUE(waitUntil([&] { return (row = inTop(QStringLiteral("detailsLinkedRow"))) != nullptr; }));
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return DialogHost::of(window.get()).openCount() == 3; }));
    EXPECT_EQ(values(), (QStringList{anna.name, anna.phone}));

    click(QStringLiteral("detailsClose"));
    EXPECT_EQ(DialogHost::of(window.get()).openCount(), 2);
}

TEST_F(RecordDetailsTest, FailedLinksShowTheBannerAndRetryLoadsAgain)
{
    // Set before the dialog opens, since the failure has to meet its first load. It covers one
    // call, so the retry succeeds.
    stores.links->failNext(QStringLiteral("vehiclesOfClient"), StorageFailure(QStringLiteral("disk")));
    auto closed = showClientDetailsDialog(window.get(), context, anna, false);
    ASSERT_TRUE(waitUntil([&] { return inTop(QStringLiteral("detailsLinksFailed")) != nullptr; }));
    click(QStringLiteral("detailsLinksRetry"));
    ASSERT_TRUE(waitUntil([&] { return inTop(QStringLiteral("detailsLinkedRow")) != nullptr; }));
    EXPECT_EQ(inTop(QStringLiteral("detailsLinksFailed")), nullptr);
}

}  // namespace
