/*
 * Drives the reports page on a store that builds reports from sample orders and counts its
 * earnings calls. Tests click chips and buttons or change the state, let the event loop run, then
 * look at which result widget is shown, how rows and chips look and how many loads took place.
 * Call counts are compared with an earlier reading, so the loads made while opening the page do
 * not matter.
 */
#include "features/reports/ui/reports_page.h"

#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "features/reports/ui/earnings_table.h"
#include "features/reports/ui/report_filters.h"
#include "features/reports/ui/reports_view_fixture.h"
#include "core/widgets/widget_test_window.h"
#include "support/wait.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Keeps the page inside a plain window, which is also where the dialogs it opens are looked up.
class ReportsPageTest : public ReportsViewTest {
protected:
    ReportsPage* showPage(QSize size = {1200, 4000})
    {
        window = std::make_unique<QWidget>();
        // The window owns the page, so the raw pointer is valid only as long as the window.
        // Showing a page again replaces both.
        page = new ReportsPage(context(), window.get());
        // No layout ties the two together, so each is given the size. Any later resize has to do
        // the same.
        page->resize(size);
        window->resize(size);
        window->show();
        settle();
        return page;
    }
    ReportChip* chip(const char* row, int index) const
    {
        return page->findChild<QWidget*>(QString::fromLatin1(row))->findChildren<ReportChip*>().at(index);
    }

    std::unique_ptr<QWidget> window;
    ReportsPage* page = nullptr;
};

// Walks through report, no status, no orders, failure and back. The results are read right after
// each click, which works because this store answers at once.
TEST_F(ReportsPageTest, ResultAreaShowsTheFirstStateThatApplies)
{
    addSampleYear(*store);
    saveRules(WorkspaceSettings{true, AmountBasis::net});
    showPage();
    EXPECT_EQ(page->currentResult()->objectName(), u"reportsReport"_qs);
    EXPECT_NE(page->table(), nullptr);

    // Done and archived are the statuses chosen at first. Switching both off leaves none, and the
    // page asks for a status.
    chip("statusRow", 2)->click();
    chip("statusRow", 3)->click();
    EXPECT_EQ(page->currentResult()->objectName(), u"reportsNoStatus"_qs);
    EXPECT_EQ(page->findChild<QWidget*>(u"reportsNoStatus"_qs)->findChild<QLabel*>()->text(),
              u"Wybierz co najmniej jeden status."_qs);

    chip("statusRow", 0)->click();  // only waiting orders: none in March
    EXPECT_EQ(page->currentResult()->objectName(), u"reportsNoOrders"_qs);

    store->failing = true;
    // Choosing done again starts a load, which now fails. The retry below repeats the same query,
    // waiting and done, and March has done orders to show.
    chip("statusRow", 2)->click();
    EXPECT_EQ(page->currentResult()->objectName(), u"reportsFailure"_qs);
    EXPECT_EQ(page->findChild<ErrorBanner*>()->message(), u"Nie udało się wczytać raportu."_qs);
    store->failing = false;
    page->findChild<QPushButton*>(u"reportsRetry"_qs)->click();
    EXPECT_EQ(page->currentResult()->objectName(), u"reportsReport"_qs);
}

TEST_F(ReportsPageTest, ChipsAreSetByTheStateAndACancelledDialogKeepsThePeriod)
{
    addSampleYear(*store);
    showPage();
    EXPECT_TRUE(chip("periodRow", 0)->isChecked());
    const int calls = store->earningsCalls;
    chip("periodRow", 0)->click();  // the chosen chip again reloads
    EXPECT_EQ(store->earningsCalls, calls + 1);
    EXPECT_TRUE(chip("periodRow", 0)->isChecked());

    // Opening the dialog changes nothing yet: the chip is not checked and no report is loaded
    // until a range is applied.
    chip("periodRow", 3)->click();
    ASSERT_EQ(DialogHost::of(window.get()).openCount(), 1);
    EXPECT_FALSE(chip("periodRow", 3)->isChecked());
    shownChild<QPushButton>(window.get(), u"dateRangeCancel"_qs)->click();
    settle();
    EXPECT_TRUE(chip("periodRow", 0)->isChecked());
    EXPECT_FALSE(chip("periodRow", 3)->isChecked());
    EXPECT_EQ(store->earningsCalls, calls + 1);

    // Applying the untouched dates gives the same days as the preset, 1 to 31 March, but still
    // counts as a custom period and loads once more.
    chip("periodRow", 3)->click();
    shownChild<QPushButton>(window.get(), u"dateRangeApply"_qs)->click();
    settle();
    EXPECT_TRUE(chip("periodRow", 3)->isChecked());
    EXPECT_EQ(chip("periodRow", 3)->text(), u"1.03.2027 – 31.03.2027"_qs);
    EXPECT_EQ(page->notifier().preset(), PeriodPreset::custom);
    EXPECT_EQ(store->earningsCalls, calls + 2);
}

TEST_F(ReportsPageTest, StatusRowOrOrdersRowFollowsTheWorkRules)
{
    showPage();
    EXPECT_TRUE(page->findChild<QWidget*>(u"ordersRow"_qs)->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>(u"statusRow"_qs)->isVisible());
    saveRules(WorkspaceSettings{true, AmountBasis::net});
    EXPECT_FALSE(page->findChild<QWidget*>(u"ordersRow"_qs)->isVisible());
    EXPECT_TRUE(page->findChild<QWidget*>(u"statusRow"_qs)->isVisible());
    EXPECT_EQ(chip("statusRow", 2)->text(), u"Gotowe"_qs);
}

TEST_F(ReportsPageTest, TableSwitchesToCardsBelow900AndKeepsOpenRows)
{
    addSampleYear(*store);
    showPage();
    page->notifier().choosePreset(PeriodPreset::thisYear);
    settle();
    // The switch depends on the width of the result area, not of the page. The difference is
    // measured once and added back, so resize(900) gives the area exactly 900.
    const int margin = page->width() - page->resultArea()->width();
    const auto resize = [&](int width) {
        page->resize(width + margin, 4000);
        window->resize(width + margin, 4000);
        settle();
        EXPECT_EQ(page->resultArea()->width(), width);
    };
    // 900 is still wide and 899 already shows cards. The row is tapped only once, so it must stay
    // open through both switches.
    resize(900);
    EXPECT_TRUE(page->table()->isWide());
    page->table()->tiles().first()->tap();
    resize(899);
    EXPECT_FALSE(page->table()->isWide());
    EXPECT_NE(page->table()->tiles().first()->line()->findChild<EarningsCard*>(), nullptr);
    EXPECT_TRUE(page->table()->tiles().first()->isExpanded());
    resize(900);
    EXPECT_TRUE(page->table()->isWide());
    EXPECT_TRUE(page->table()->tiles().first()->isExpanded());
}

// Net and gross are two views of one loaded report, so changing the basis keeps the same table
// object and makes no call. New data rebuilds the rows, and those start closed.
TEST_F(ReportsPageTest, ReloadClosesOpenRowsAndABasisChangeDoesNot)
{
    addSampleYear(*store);
    showPage();
    page->notifier().choosePreset(PeriodPreset::thisYear);
    settle();
    page->table()->tiles().first()->tap();
    EarningsTable* before = page->table();
    const int calls = store->earningsCalls;
    // Statuses stay off, so only the basis changes and the query remains as it was.
    saveRules(WorkspaceSettings{false, AmountBasis::gross});
    EXPECT_EQ(page->table(), before);
    EXPECT_TRUE(page->table()->tiles().first()->isExpanded());
    EXPECT_EQ(store->earningsCalls, calls);
    EXPECT_TRUE(page->findChild<QLabel*>(u"reportsNote"_qs)->text().startsWith(u"Kwoty z VAT"_qs));

    container.read(dataRevisionProvider).bump();
    settle();
    EXPECT_FALSE(page->table()->tiles().first()->isExpanded());
}

}  // namespace

namespace {

// A hidden page only remembers that its data is out of date. The load happens once, when the page
// is shown again.
TEST_F(ReportsPageTest, HiddenPageReloadsADataChangeWhenShownAgain)
{
    addSampleYear(*store);
    showPage();
    const int calls = store->earningsCalls;
    page->hide();
    container.read(dataRevisionProvider).bump();
    settle();
    EXPECT_EQ(store->earningsCalls, calls);
    page->show();
    settle();
    EXPECT_EQ(store->earningsCalls, calls + 1);
}

}  // namespace
