/*
 * Checks how the section listing a client's vehicles behaves when answers from the links store
 * come late, out of order, with a failure or after the section is gone. The fixture links one of
 * three vehicles to the client, and a test then holds, releases or fails store calls while it
 * drives the section through its buttons and dialogs. Results are read from what is shown, through
 * line titles and banners. A hold or failure meant for the first load has to be set before
 * showSection, which starts that load.
 */
#include "features/links/ui/client_vehicle_sections.h"

#include "core/widgets/error_banner.h"
#include "features/links/ui/record_ui_fixture.h"

#include <QPushButton>
#include <QToolButton>

namespace {

const Client anna{QStringLiteral("c-1"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
const Vehicle astra{QStringLiteral("v-1"), QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA1"),
    std::nullopt, std::nullopt, std::nullopt, std::nullopt};
const Vehicle fabia{QStringLiteral("v-2"), QStringLiteral("Skoda"), QStringLiteral("Fabia"), QStringLiteral("GD2"),
    std::nullopt, std::nullopt, std::nullopt, std::nullopt};
const Vehicle yaris{QStringLiteral("v-3"), QStringLiteral("Toyota"), QStringLiteral("Yaris"), QStringLiteral("KR3"),
    std::nullopt, std::nullopt, std::nullopt, std::nullopt};

// Starts with all three vehicles stored but only the Astra linked, so an untouched section shows
// exactly one line, Opel Astra.
class LinkedItemsSectionTest : public RecordUiTest {
protected:
    LinkedItemsSectionTest()
    {
        stores.clients->put(anna);
        for (const Vehicle& vehicle : {astra, fabia, yaris}) {
            stores.vehicles->put(vehicle);
        }
        stores.links->pairs.insert({anna.id, astra.id});
    }

    // The window is the Qt parent and owns the section, so tests need not delete it. Events are
    // processed once so that a load that is not held is already answered on return.
    ClientVehicles* showSection()
    {
        auto* section = new ClientVehicles(context, anna.id, window.get());
        section->resize(500, 300);
        section->show();
        QApplication::processEvents();
        return section;
    }

    // Brand and model form a title, so the starting list reads Opel Astra.
    static QStringList titles(const LinkedItemsSectionView& section)
    {
        QStringList shown;
        for (const auto& line : section.shownLines()) {
            shown << line.title;
        }
        return shown;
    }
};

TEST_F(LinkedItemsSectionTest, ReloadsAnsweredInReverseOrderShowTheNewest)
{
    stores.links->hold(true);
    ClientVehicles* section = showSection();
    stores.links->pairs.insert({anna.id, fabia.id});
    section->reload();
    // Entry 0 is the load from showing the section and entry 1 is the explicit reload.
    ASSERT_EQ(stores.links->heldCount(), 2);

    // Answers the newer request first. The store reads its links when it is released, so this
    // answer has two vehicles.
    stores.links->release(1);
    QApplication::processEvents();
    EXPECT_EQ(titles(*section), (QStringList{QStringLiteral("Opel Astra"), QStringLiteral("Skoda Fabia")}));

    // The older request's answer comes last and sees a newer state still: it must be dropped.
    stores.links->pairs.insert({anna.id, yaris.id});
    // Without the added Yaris both answers would hold the same two titles, and a stale answer
    // shown by mistake would go unnoticed.
    stores.links->release(0);
    QApplication::processEvents();
    EXPECT_EQ(titles(*section), (QStringList{QStringLiteral("Opel Astra"), QStringLiteral("Skoda Fabia")}));
}

TEST_F(LinkedItemsSectionTest, FailedLinkShowsTheBannerUntilTheNextChangeStarts)
{
    ClientVehicles* section = showSection();
    ASSERT_TRUE(section->hasLoaded());
    // Set after the first load and for link alone, so loading still works and just the change
    // fails.
    stores.links->failNext(QStringLiteral("link"), StorageFailure(QStringLiteral("disk")));
    section->addButton()->click();
    ASSERT_NE(top(), nullptr);
    auto* line = shownChild<QWidget>(top(), QStringLiteral("recordLine"));
    // The dialog fills its lines after its own load, so the line is looked up again on each try
    // until it exists.
    ASSERT_TRUE(waitUntil([&] {
        line = shownChild<QWidget>(top(), QStringLiteral("recordLine"));
        return line != nullptr;
    }));
    QTest::mouseClick(line, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return section->saveFailed(); }));
    EXPECT_NE(shownChild<ErrorBanner>(section, QStringLiteral("linkedSaveFailed")), nullptr);
    EXPECT_EQ(titles(*section), QStringList{QStringLiteral("Opel Astra")});

    // The failure reloads the section; its row comes back with that answer.
    QToolButton* unlink = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        unlink = shownChild<QToolButton>(section, QStringLiteral("linkedUnlink"));
        return unlink != nullptr;
    }));
    // Keeps the unlink waiting, so the checks below see the banner vanish when the change starts
    // and not because it succeeded.
    stores.links->hold(true);
    unlink->click();
    click(QStringLiteral("unlinkConfirm"));
    EXPECT_FALSE(section->saveFailed());
    EXPECT_EQ(shownChild<ErrorBanner>(section, QStringLiteral("linkedSaveFailed")), nullptr);
    stores.links->releaseAll();
}

TEST_F(LinkedItemsSectionTest, CancelledUnlinkChangesNothing)
{
    ClientVehicles* section = showSection();
    shownChild<QToolButton>(section, QStringLiteral("linkedUnlink"))->click();
    click(QStringLiteral("unlinkCancel"));

    // Counts calls by name, since the load has already put other calls in the log.
    EXPECT_EQ(stores.links->count(QStringLiteral("unlink")), 0);
    EXPECT_EQ(titles(*section), QStringList{QStringLiteral("Opel Astra")});
}

TEST_F(LinkedItemsSectionTest, SectionDestroyedWhileItsLoadIsHeldIgnoresTheAnswer)
{
    stores.links->hold(true);
    ClientVehicles* section = showSection();
    ASSERT_EQ(stores.links->heldCount(), 1);
    // Deleting the section directly also takes it out of its parent window, so the window will not
    // delete it again.
    delete section;
    stores.links->releaseAll();
    QApplication::processEvents();
    // Reaching this point is the result: a late answer that touched the deleted section would
    // break the run before it.
    SUCCEED();
}

// Adding stays off after a failed load, when the section does not know which vehicles are already
// linked.
TEST_F(LinkedItemsSectionTest, LoadFailureShowsItsBannerAndKeepsAddDisabled)
{
    stores.links->failNext(QStringLiteral("vehiclesOfClient"), StorageFailure(QStringLiteral("disk")));
    ClientVehicles* section = showSection();

    EXPECT_TRUE(section->loadFailed());
    EXPECT_NE(shownChild<ErrorBanner>(section, QStringLiteral("linkedLoadFailed")), nullptr);
    EXPECT_FALSE(section->addButton()->isEnabled());
}

}  // namespace
