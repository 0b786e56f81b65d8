/*
 * Shows the clients, vehicles and service packages pages over recording stores and checks how they
 * lay out, reload and react to their forms. Below a certain list width the lines stack their
 * values; above it they form columns under a heading band. A revision bump is the signal that data
 * changed: forms that stored something cause one, and the pages answer by reading their list
 * again. A test first shows a page and waits for its load, then changes width, language or data
 * and compares the result.
 */
#include "features/clients/ui/clients_page.h"
#include "features/service_packages/ui/service_packages_page.h"
#include "features/vehicles/ui/vehicles_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/paged_search_list.h"
#include "core/widgets/plate_chip.h"
#include "features/links/ui/record_columns.h"
#include "features/links/ui/record_ui_fixture.h"
#include "features/vehicles/domain/vehicle_rules.h"
#include "features/tour/ui/tour_step.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QPushButton>

namespace {

const Client anna{QStringLiteral("c-1"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
const Client jan{QStringLiteral("c-2"), QStringLiteral("Jan Kowal"), QStringLiteral("600100300")};
const Vehicle bare{QStringLiteral("v-1"), QStringLiteral("Opel"), QStringLiteral("Astra"), QStringLiteral("WA1"),
    std::nullopt, std::nullopt, std::nullopt, std::nullopt};

class RecordPagesTest : public RecordUiTest {
protected:
    RecordPagesTest()
    {
        stores.clients->put(anna);
        stores.clients->put(jan);
        stores.clients->orderCounts.insert(jan.id, 3);
        stores.vehicles->put(bare);
    }

    // The language is set for the whole application, so it is put back to Polish here; otherwise a
    // test that switched it would change the texts seen by the next ones.
    ~RecordPagesTest() override { applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl)); }

    template <class Page>
    Page* showPage()
    {
        // The window is the parent and owns the page, so tests need not delete it.
        auto* page = new Page(context, window.get());
        page->resize(1000, 700);
        page->show();
        // Without this wait a test could look for lines before the first answer has filled the
        // list.
        EXPECT_TRUE(waitUntil([&] { return !page->list()->state().isLoading(); }));
        QApplication::processEvents();
        return page;
    }

    // Resizes the page so that its list gets the width.
    template <class Page>
    void giveListWidth(Page* page, int width)
    {
        // The page takes more room than its list. With 40 px around the list, a wanted width of
        // 560 resizes the page to 600.
        const int around = page->width() - page->list()->width();
        page->resize(width + around, 700);
        QApplication::processEvents();
        // A second pass picks up layout work that the first one may have left queued.
        QApplication::processEvents();
    }

    [[nodiscard]] static QList<RecordLine*> lines(QWidget* page)
    {
        QList<RecordLine*> shown;
        // The search also returns hidden lines, so the visible ones are picked out; checks on
        // width would otherwise meet lines that were never laid out.
        for (auto* line : page->findChildren<RecordLine*>()) {
            if (line->isVisible()) {
                shown << line;
            }
        }
        return shown;
    }

    // Band and lines have different parents, so their positions can be compared only in screen
    // coordinates.
    [[nodiscard]] static int globalX(const QWidget* widget) { return widget->mapToGlobal(QPoint(0, 0)).x(); }
};

struct WidthCase {
    const char* name;
    bool vehicles;
    int listWidth;
    bool band;
    // Kept apart from the band flag because the two switch at different list widths.
    bool linesInColumns;
};

class RecordPageWidths : public RecordPagesTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(RecordPageWidths, BandFollowsTheListAndLinesTheirOwnWidth)
{
    const WidthCase& c = GetParam();
    QWidget* page = nullptr;
    AppTableBand* band = nullptr;
    if (c.vehicles) {
        auto* vehicles = showPage<VehiclesPage>();
        giveListWidth(vehicles, c.listWidth);
        page = vehicles;
        band = vehicles->band();
    } else {
        auto* clients = showPage<ClientsPage>();
        giveListWidth(clients, c.listWidth);
        page = clients;
        band = clients->band();
    }
    EXPECT_EQ(band->isVisible(), c.band);
    const QList<RecordLine*> shown = lines(page);
    // An empty list would let the loop below pass without checking a single line.
    ASSERT_FALSE(shown.isEmpty());
    for (RecordLine* line : shown) {
        EXPECT_EQ(line->isWide(), c.linesInColumns) << line->width();
    }
    if (c.band && c.linesInColumns) {
        const auto headings = band->findChildren<AppTableHeading*>();
        const QString firstCell = c.vehicles ? QStringLiteral("vehicleLineTitle") : QStringLiteral("clientLineName");
        auto* cell = shown.first()->findChild<ElidedLabel*>(firstCell);
        // The first text cell of a client line stands under the second heading, that of a vehicle
        // line under the first.
        const int heading = c.vehicles ? 0 : 1;
        // Both edges are compared, so a cell that starts right but has another width than its
        // heading fails too.
        EXPECT_EQ(globalX(cell), globalX(headings.at(heading)));
        EXPECT_EQ(globalX(cell) + cell->width(), globalX(headings.at(heading)) + headings.at(heading)->width());
    }
}

// Each pair sits on the two sides of a switch: the band appears at 560 for clients and 640 for
// vehicles, the columns 24 px later, at 584 and 664. Between them, as at 583, the band is shown
// over lines that are still stacked.
INSTANTIATE_TEST_SUITE_P(Cases, RecordPageWidths,
    testing::Values(WidthCase{"Clients559", false, 559, false, false}, WidthCase{"Clients560", false, 560, true, false},
        WidthCase{"Clients583", false, 583, true, false}, WidthCase{"Clients584", false, 584, true, true},
        WidthCase{"Vehicles639", true, 639, false, false}, WidthCase{"Vehicles640", true, 640, true, false},
        WidthCase{"Vehicles663", true, 663, true, false}, WidthCase{"Vehicles664", true, 664, true, true}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// The plate column has a fixed width; a plate of the longest length is drawn smaller to fit it,
// in the columns and in the stacked line alike.
TEST_F(RecordPagesTest, TheLongestPlateIsDrawnWholeInsideItsColumn)
{
    const QString plate = QStringLiteral("WWW 9876543210 MMMMM");
    // Keeps the sample honest: should the limit change, the text must be made to match it.
    ASSERT_EQ(plate.size(), vehiclePlateMaxLength);
    // The width of the drawn plate depends on font and theme, so both are set before the page is
    // built.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    // The vehicle is built field by field and not from input, so the spaces in the plate survive
    // and it keeps its full length.
    stores.vehicles->put(Vehicle{QStringLiteral("v-2"), QStringLiteral("Mercedes-Benz"), QStringLiteral("Sprinter"),
        plate, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    auto* vehicles = showPage<VehiclesPage>();
    // The widths cover stacked lines, the first width with columns, 664, and wide windows.
    for (const int width : {400, 600, 664, 1000, 1280, 1920}) {
        SCOPED_TRACE(width);
        giveListWidth(vehicles, width);
        const PlateChip* chip = nullptr;
        for (const PlateChip* each : vehicles->findChildren<PlateChip*>()) {
            // A line may hold more than one chip for the same plate, so the visible one is the one
            // measured.
            if (each->isVisible() && each->plate() == plate) {
                chip = each;
            }
        }
        ASSERT_NE(chip, nullptr);
        const QWidget* column = chip->parentWidget();
        EXPECT_TRUE(column->rect().contains(QRect(chip->pos(), chip->size())))
            << "a chip " << chip->width() << " px wide in a column of " << column->width();
        // The wanted width times the scale must fit the real width, with half a pixel left for
        // rounding. A chip that wants 200 px at scale 0.8 needs 160.
        EXPECT_LE(chip->sizeHint().width() * chip->scale(), chip->width() + 0.5) << "the plate is cut";
    }
}

TEST_F(RecordPagesTest, ClientWithoutOrdersShowsZeroAndVehicleWithoutVinAndYearShowsNone)
{
    auto* clients = showPage<ClientsPage>();
    // At 800 the client lines are in columns, so the count stands alone as a number, without a
    // word before it.
    giveListWidth(clients, 800);
    QStringList counts;
    for (auto* label : clients->findChildren<AppLabel*>(QStringLiteral("clientOrderCount"))) {
        counts << label->text();
    }
    EXPECT_EQ(counts, (QStringList{QStringLiteral("0"), QStringLiteral("3")}));

    auto* vehicles = showPage<VehiclesPage>();
    // Stacked at 500, a missing VIN or year takes its label away; in columns at 900 the labels are
    // only empty.
    giveListWidth(vehicles, 500);
    auto* vin = vehicles->findChild<ElidedLabel*>(QStringLiteral("vehicleLineVin"));
    auto* year = vehicles->findChild<AppLabel*>(QStringLiteral("vehicleLineYear"));
    EXPECT_FALSE(vin->isVisible());
    EXPECT_FALSE(year->isVisible());
    giveListWidth(vehicles, 900);
    EXPECT_TRUE(vin->text().isEmpty());
    EXPECT_TRUE(year->text().isEmpty());
}

enum class FormEnd { saved, chosen, deleted, cancelled, ordersJump };

struct OpenCase {
    const char* name;
    FormEnd end;
    // Also tells whether the list must be read again, which holds exactly when this is above zero.
    int bumps;
};

class ClientsPageOpen : public RecordPagesTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(ClientsPageOpen, EachResultBumpsOnceAndNoResultNever)
{
    const OpenCase& c = GetParam();
    auto* page = showPage<ClientsPage>();
    // Showing the page has already read the list once, so later reads are judged against this
    // count.
    const int listsBefore = stores.clients->count(QStringLiteral("listWithOrderCounts"));
    switch (c.end) {
    case FormEnd::saved:
    case FormEnd::chosen:
        page->findChild<QPushButton*>(QStringLiteral("clientsNew"))->click();
        type(QStringLiteral("clientName"), QStringLiteral("Ewa"));
        // Jan's number is taken, which brings up the offer to use the existing client; the other
        // number is free.
        type(QStringLiteral("clientPhone"), c.end == FormEnd::chosen ? jan.phone : QStringLiteral("600999888"));
        click(QStringLiteral("clientSave"));
        if (c.end == FormEnd::chosen) {
            click(QStringLiteral("clientUseExisting"));
        }
        break;
    case FormEnd::deleted:
        page->open(anna);
        click(QStringLiteral("clientDelete"));
        click(QStringLiteral("deleteConfirm"));
        break;
    case FormEnd::cancelled:
        page->open(anna);
        click(QStringLiteral("clientCancel"));
        break;
    case FormEnd::ordersJump:
        page->open(anna);
        click(QStringLiteral("clientOrders"));
        break;
    }
    QApplication::processEvents();

    EXPECT_EQ(bumps, c.bumps);
    // Compares two truth values: the list is read again if something bumped, and is left alone
    // after a cancel or a jump to the orders.
    EXPECT_EQ(stores.clients->count(QStringLiteral("listWithOrderCounts")) > listsBefore, c.bumps > 0);
    if (c.end == FormEnd::chosen) {
        // Choosing an existing client does not end the visit: the page opens that client's own
        // form, recognised by the name and by the delete button.
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(fieldIn(QStringLiteral("clientName"))->text(), jan.name);
        EXPECT_NE(inTop(QStringLiteral("clientDelete")), nullptr);
    } else {
        EXPECT_EQ(top(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientsPageOpen,
    testing::Values(OpenCase{"Saved", FormEnd::saved, 1}, OpenCase{"ExistingChosenReopens", FormEnd::chosen, 1},
        OpenCase{"Deleted", FormEnd::deleted, 1}, OpenCase{"Cancelled", FormEnd::cancelled, 0},
        OpenCase{"OrdersJump", FormEnd::ordersJump, 0}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(RecordPagesTest, HiddenPageReloadsOnABumpKeepingItsPage)
{
    auto* page = showPage<ClientsPage>();
    page->hide();
    // Taken after hiding, so the one extra read can come only from the bump.
    const int before = stores.clients->count(QStringLiteral("listWithOrderCounts"));
    container.read(dataRevisionProvider).bump();
    EXPECT_TRUE(waitUntil([&] { return stores.clients->count(QStringLiteral("listWithOrderCounts")) == before + 1; }));
    // The part after the colon is the page asked for, counted from zero, so the reload stays on
    // the first page.
    EXPECT_EQ(stores.clients->calls.last(), QStringLiteral("listWithOrderCounts:0"));
}

TEST_F(RecordPagesTest, LanguageSwitchRereadsTheLivingPages)
{
    auto* clients = showPage<ClientsPage>();
    // A list of 500 px stacks the lines, the layout in which the count is shown together with a
    // translated word.
    giveListWidth(clients, 500);
    // With no packages the page shows its empty text, which has to be translated as well.
    stores.packages->rows.clear();
    auto* packages = showPage<ServicePackagesPage>();

    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::ru));
    QApplication::processEvents();
    const auto stackedCounts = [clients] {
        QStringList stacked;
        for (auto* label : clients->findChildren<AppLabel*>(QStringLiteral("clientOrderCountStacked"))) {
            if (label->isVisible()) {
                stacked << label->text();
            }
        }
        return stacked;
    };
    EXPECT_TRUE(waitUntil([&] { return stackedCounts().contains(QStringLiteral("Заказы: 3")); }))
        << stackedCounts().join(u'|').toStdString();

    EXPECT_EQ(clients->findChild<AppPageBar*>()->title(), QStringLiteral("Клиенты"));
    EXPECT_EQ(clients->band()->findChildren<AppTableHeading*>().at(1)->label(), QStringLiteral("Имя и фамилия"));
    auto* empty = packages->findChild<QLabel*>(QStringLiteral("listEmptyText"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->text().startsWith(QStringLiteral("Пакетов пока нет.")));
}

TEST_F(RecordPagesTest, EachStepHasOneVisibleMarker)
{
    auto* clients = showPage<ClientsPage>();
    auto* vehicles = showPage<VehiclesPage>();
    const auto visibleMarkers = [](QWidget* page, TourStepId step) {
        int count = 0;
        for (auto* marker : page->findChildren<TourStep*>()) {
            // The comparison and the visibility test are evaluated before the choice of 1 or 0, so
            // just the visible markers of this step are counted.
            count += marker->step() == step && marker->isVisible() ? 1 : 0;
        }
        return count;
    };
    for (TourStepId step : {TourStepId::clientsNew, TourStepId::clientsSearch, TourStepId::clientsList}) {
        EXPECT_EQ(visibleMarkers(clients, step), 1) << tourStepIdText(step).toStdString();
    }
    for (TourStepId step : {TourStepId::vehiclesNew, TourStepId::vehiclesList}) {
        EXPECT_EQ(visibleMarkers(vehicles, step), 1) << tourStepIdText(step).toStdString();
        EXPECT_NE(tourTarget(step, vehicles), nullptr) << tourStepIdText(step).toStdString();
    }
    // An emptied list must still offer one place for the tour to point at. The future of the
    // reload is dropped, as the loading state tells when it is done.
    stores.vehicles->rows.clear();
    static_cast<void>(vehicles->list()->reload());
    ASSERT_TRUE(waitUntil([&] { return !vehicles->list()->state().isLoading(); }));
    QApplication::processEvents();
    EXPECT_EQ(visibleMarkers(vehicles, TourStepId::vehiclesList), 1);
    EXPECT_NE(tourTarget(TourStepId::vehiclesList, vehicles), nullptr);
}

TEST_F(RecordPagesTest, PageDestroyedWhileItsListAndFormCallsAreHeldIgnoresTheAnswers)
{
    auto* page = showPage<ClientsPage>();
    page->open(anna);
    type(QStringLiteral("clientName"), QStringLiteral("Anna Maria"));
    // Holding begins once the page is loaded and the name typed, so the held calls are those of
    // the save and of the reload caused by the bump.
    stores.clients->hold(true);
    click(QStringLiteral("clientSave"));
    container.read(dataRevisionProvider).bump();
    ASSERT_GE(stores.clients->heldCount(), 2);

    // The page goes before the form, so neither may count on the other when the answers are
    // released.
    delete page;
    delete top();
    stores.clients->releaseAll();
    QApplication::processEvents();

    // The save was still held before its update, so a destroyed form must not go on to write the
    // new name.
    EXPECT_EQ(stores.clients->count(QStringLiteral("update")), 0);
    EXPECT_EQ(stores.clients->rows.value(anna.id), anna);
}

}  // namespace
