/*
 * Drives the earnings table the way a user does, by opening rows, turning pages, changing the
 * width, the amount basis or the language, and checks what the rows then show. The fixture puts
 * orders in an in-memory store, asks it for the first page and builds the table from that report;
 * opening a row later sends a further query to the same store. Several tests keep tile pointers
 * across a change, so they also rely on the table updating its tiles in place instead of building
 * new ones.
 */
#include "features/reports/ui/earnings_table.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/money.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/list_pagination.h"
#include "features/reports/ui/reports_view_fixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The default hour puts an order well inside its day; query bounds pass hour 0, as a period starts
// at midnight.
QDateTime at(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// The amounts include VAT: with the store's 23 %, 12300 and 24600 make 36900 gross and 30000 net.
OrderItem item(qint64 work, qint64 part, qint64 cost)
{
    return {QStringLiteral("i"), QStringLiteral("Naprawa"), work, part, cost};
}

class EarningsTableTest : public ReportsViewTest {
protected:
    // The table of the report the store gives for the query, in a shown window.
    EarningsTable* show(const RowsQuery& query, bool wide = true)
    {
        // The store answers at once, so result() below does not block. The failing flag must be
        // off here, or result() would throw.
        QFuture<EarningsReport> loading = store->earnings(query.start, query.end, query.grouping, query.statuses, 0);
        // Replacing the window destroys the previous one together with its table, so pointers from
        // an earlier show() dangle after this line.
        window = std::make_unique<QWidget>();
        auto* table = new EarningsTable(context(), loading.result(), query, wide, window.get());
        table->resize(1000, 600);
        window->resize(1000, 600);
        // The window has to be shown, because isVisible() is false for children of a hidden
        // window.
        window->show();
        settle();
        return table;
    }

    // Orders in progress fall outside this set and do not reach the reports.
    const QSet<OrderStatus> closed{OrderStatus::done, OrderStatus::archived};
    std::unique_ptr<QWidget> window;
};

// Works on wide lines only; a card has no EarningsAmountsRow to find. The first cell is the order
// count and the second the revenue.
QStringList amountsOf(QWidget* line)
{
    return line->findChild<EarningsAmountsRow*>()->cellTexts();
}

TEST_F(EarningsTableTest, CountCellIsEmptyOnOrderRowsAndCountsTheWholeReportOnTheTotals)
{
    // One order a day from 1 to 30 January, so the same data gives 30 order rows or 30 day rows.
    for (int i = 0; i < 30; ++i) {
        store->add(i + 1, at(2027, 1, 1 + i), {item(10000, 0, 0)});
    }
    const RowsQuery orders{at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::order, closed, 1};
    EarningsTable* table = show(orders);
    // The page lists 25 of the 30 orders, yet the totals below count all 30.
    ASSERT_EQ(table->tiles().size(), 25);
    EXPECT_EQ(amountsOf(table->tiles().first()->line()).first(), QString());
    EXPECT_EQ(amountsOf(table->totals()).first(), u"30"_qs);

    const RowsQuery days{at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::day, closed, 1};
    table = show(days);
    EXPECT_EQ(amountsOf(table->tiles().first()->line()).first(), u"1"_qs);
}

TEST_F(EarningsTableTest, DrillDownPagerAppearsOnlyAboveTwentyFiveRows)
{
    struct Case {
        int orders;
        bool pager;
        QString range;
    };
    // 25 rows fill exactly one page and 26 are the fewest that need a second. The range text is
    // not read when no pager is expected.
    const Case cases[] = {{25, false, {}}, {26, true, u"1–25 z 26"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders);
        // Without this the second case would add its 26 orders to the 25 of the first.
        store->orders.clear();
        for (int i = 0; i < c.orders; ++i) {
            // A minute apart from 8:00, so that all orders fall on one day and the table has a
            // single row to open.
            store->add(i + 1, at(2027, 1, 5, 8).addSecs(i * 60), {item(1000, 0, 0)});
        }
        EarningsTable* table = show({at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::day, closed, 1});
        ASSERT_EQ(table->tiles().size(), 1);
        table->tiles().first()->tap();
        settle();
        EarningsChildren* children = table->tiles().first()->children();
        ASSERT_NE(children, nullptr);
        EXPECT_EQ(children->tiles().size(), 25);
        EXPECT_EQ(children->pager()->isVisible(), c.pager);
        if (c.pager) {
            EXPECT_EQ(children->pager()->findChild<QLabel*>(u"paginationRange"_qs)->text(), c.range);
            // Pages count from 0, so this is the second page, holding order 26 alone.
            children->drillDown().openPage(1);
            settle();
            EXPECT_EQ(children->tiles().size(), 1);
            EXPECT_EQ(children->pager()->findChild<QLabel*>(u"paginationRange"_qs)->text(), u"26–26 z 26"_qs);
        }
    }
}

TEST_F(EarningsTableTest, FailedDrillDownReplacesOnlyItsOwnRows)
{
    // 5 and 12 January 2027 are Tuesdays of neighbouring weeks, which gives two week rows with one
    // order each.
    store->add(1, at(2027, 1, 5), {item(1000, 0, 0)});
    store->add(2, at(2027, 1, 12), {item(2000, 0, 0)});
    EarningsTable* table = show({at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::week, closed, 1});
    ASSERT_EQ(table->tiles().size(), 2);
    EarningsRowTile* opened = table->tiles().at(0);
    opened->tap();
    // Read without settle(): the store's answer is ready at once, and the rows are expected to be
    // there when tap() returns.
    ASSERT_EQ(opened->children()->tiles().size(), 1);

    // Set after the table and the first week have loaded, so the second week's query is the one
    // that fails.
    store->failing = true;
    EarningsRowTile* failing = table->tiles().at(1);
    failing->tap();
    settle();
    EXPECT_TRUE(failing->children()->findChild<ErrorBanner*>()->isVisible());
    EXPECT_TRUE(failing->children()->tiles().isEmpty());
    // The week opened earlier keeps its row and its banner stays hidden; the failure does not
    // spread to the table.
    EXPECT_EQ(opened->children()->tiles().size(), 1);
    EXPECT_FALSE(opened->children()->findChild<ErrorBanner*>()->isVisible());
    EXPECT_EQ(table->tiles().size(), 2);

    // The retry button repeats the query, so the store must work again before the click.
    store->failing = false;
    failing->children()->findChild<QPushButton*>(u"earningsChildrenRetry"_qs)->click();
    settle();
    EXPECT_FALSE(failing->children()->findChild<ErrorBanner*>()->isVisible());
    EXPECT_EQ(failing->children()->tiles().size(), 1);
}

TEST_F(EarningsTableTest, BasisChangeUpdatesLinesCardsAndDrillDownsWithoutAQuery)
{
    store->add(1, at(2027, 1, 5), {item(12300, 24600, 0)});
    const RowsQuery weeks{at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::week, closed, 1};
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        // The previous round ended on gross, so each round has to start from net again.
        saveRules(WorkspaceSettings{false, AmountBasis::net});
        EarningsTable* table = show(weeks, wide);
        EarningsRowTile* week = table->tiles().first();
        week->tap();
        EarningsRowTile* day = week->children()->tiles().first();
        // Looks the line's content up on each call. Revenue is at index 1 in both layouts.
        const auto revenueOf = [wide](QWidget* line) {
            return wide ? line->findChild<EarningsAmountsRow*>()->cellTexts().at(1)
                        : line->findChild<EarningsCard*>()->valueTexts().at(1);
        };
        EXPECT_EQ(revenueOf(week->line()), formatMoneyGrouped(30000));
        // Taken after the week was opened, so that its drill-down query is already counted.
        const int calls = store->earningsCalls;

        saveRules(WorkspaceSettings{false, AmountBasis::gross});
        // The report carries both net and gross sums, so the switch from 30000 to 36900 needs no
        // query.
        EXPECT_EQ(store->earningsCalls, calls);
        EXPECT_EQ(revenueOf(week->line()), formatMoneyGrouped(36900));
        EXPECT_EQ(revenueOf(day->line()), formatMoneyGrouped(36900));
        EXPECT_EQ(revenueOf(table->totals()), formatMoneyGrouped(36900));
        EXPECT_TRUE(week->isExpanded());
    }
}

TEST_F(EarningsTableTest, SwitchingBetweenLinesAndCardsKeepsOpenDrillDownsAndTheirPages)
{
    for (int i = 0; i < 30; ++i) {
        store->add(i + 1, at(2027, 1, 5, 8).addSecs(i * 60), {item(1000, 0, 0)});
    }
    EarningsTable* table = show({at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::week, closed, 1});
    EarningsRowTile* week = table->tiles().first();
    week->tap();
    EarningsRowTile* day = week->children()->tiles().first();
    day->tap();
    // The day holds 30 orders, so its second page has the remaining 5. Moving off the first page
    // shows whether the page survives the switch.
    day->children()->drillDown().openPage(1);
    settle();
    const int calls = store->earningsCalls;

    table->setWide(false);
    EXPECT_EQ(store->earningsCalls, calls);
    EXPECT_NE(week->line()->findChild<EarningsCard*>(), nullptr);
    // Asserted first, because the lines below use the children of the open row.
    ASSERT_TRUE(day->isExpanded());
    EXPECT_EQ(day->children()->drillDown().shownPage(), 1);
    EXPECT_EQ(day->children()->tiles().size(), 5);
    // Rows inside a drill-down switch too, not just those at the top level.
    EXPECT_NE(day->children()->tiles().first()->line()->findChild<EarningsCard*>(), nullptr);
    EXPECT_NE(table->totals()->findChild<EarningsCard*>(), nullptr);

    table->setWide(true);
    EXPECT_NE(day->children()->tiles().first()->line()->findChild<EarningsAmountsRow*>(), nullptr);
    EXPECT_NE(table->findChild<QWidget*>(u"earningsHeading"_qs), nullptr);
}

TEST_F(EarningsTableTest, NestedLinesShareTheColumnsOfTheHeading)
{
    store->add(1, at(2027, 1, 5), {item(1000, 0, 0)});
    EarningsTable* table = show({at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::week, closed, 1});
    table->tiles().first()->tap();
    table->tiles().first()->children()->tiles().first()->tap();
    settle();
    // Nested lines have different parents, so positions compare only after mapping to the table.
    // The right edge is measured, since indentation moves where a nested line starts.
    const auto rightEdgeOf = [table](QWidget* cell) { return cell->mapTo(table, QPoint(cell->width(), 0)).x(); };
    QList<int> edges;
    for (FittedLabel* earned : table->findChildren<FittedLabel*>(u"earningsAmount6"_qs)) {
        edges.append(rightEdgeOf(earned));
    }
    ASSERT_EQ(edges.size(), 4);  // week, day, order, totals
    // All four edges equal the first one, so no level of nesting shifts the column.
    EXPECT_EQ(edges.count(edges.first()), 4);
}

// A heading too long for its column wraps between its words and the band grows for it; no
// word is cut, in any language, from the narrowest table with columns to a wide screen.
TEST_F(EarningsTableTest, EveryHeadingShowsAllItsWordsInsideTheBand)
{
    // Text widths depend on the font and the theme, so both are set before anything is measured.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    // Nine-digit amounts make the amount columns compete with the headings for width.
    store->add(1, at(2027, 1, 5), {item(999999999, 999999999, 999999999)});
    for (const char* language : {"pl", "ru", "uk"}) {
        applyAppLocalizations(lookupAppLocalizations(QString::fromLatin1(language)));
        EarningsTable* table = show({at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::month, closed, 1});
        for (const int width : {900, 1000, 1100, 1280, 1600, 1920}) {
            SCOPED_TRACE(testing::Message() << language << " at " << width);
            window->resize(width, 600);
            table->resize(width, 600);
            settle();
            auto* band = table->findChild<QWidget*>(u"earningsHeading"_qs);
            ASSERT_NE(band, nullptr);
            const QList<AppTableHeading*> headings = band->findChildren<AppTableHeading*>();
            ASSERT_EQ(headings.size(), 9);
            for (const AppTableHeading* heading : headings) {
                const QStringList lines = heading->shownLines();
                // Joining the shown lines with spaces gives back the label only if the breaks fall
                // between words and nothing was shortened.
                EXPECT_EQ(lines.join(u' '), heading->label()) << "cut in " << heading->width() << " px";
                // The height must cover all the lines that the text needs at this width, or the
                // lowest would be clipped.
                EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()))
                    << heading->label().toStdString() << ": " << lines.size() << " lines in " << heading->height()
                    << " px";
                // A heading may be tall enough and still stick out of the band, so its rectangle
                // is checked in the band's coordinates.
                EXPECT_TRUE(band->rect().contains(QRect(heading->mapTo(band, QPoint(0, 0)), heading->size())))
                    << heading->label().toStdString() << " runs out of the band";
            }
        }
    }
}

// A week inside a month is indented the furthest of the periods; its range takes a second
// line rather than lose its last date.
TEST_F(EarningsTableTest, AWeekInsideItsMonthShowsBothDatesAtEveryWidth)
{
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    // The week of 26 January 2027 runs from the 25th to the 31st, wholly inside the month, so its
    // label has two full dates with two-digit days.
    store->add(1, at(2027, 1, 26), {item(1000, 0, 0)});
    for (const char* language : {"pl", "ru", "uk"}) {
        applyAppLocalizations(lookupAppLocalizations(QString::fromLatin1(language)));
        EarningsTable* table = show({at(2027, 1, 1, 0), at(2027, 2, 1, 0), ReportGrouping::month, closed, 1});
        table->tiles().first()->tap();
        settle();
        EarningsRowTile* week = table->tiles().first()->children()->tiles().first();
        const auto* label = week->label()->findChild<ElidedLabel*>();
        ASSERT_NE(label, nullptr);
        // The same label is measured at each width, so it has to wrap again on resize.
        for (const int width : {900, 1000, 1280, 1920}) {
            SCOPED_TRACE(testing::Message() << language << " at " << width);
            window->resize(width, 600);
            table->resize(width, 600);
            settle();
            EXPECT_FALSE(label->isElided()) << label->shownLines().join(u'|').toStdString() << " in " << label->width()
                                            << " px";
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
    }
    // The loop ends on Ukrainian; this puts Polish back.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
}

TEST_F(EarningsTableTest, OrderRowsHaveNoChildrenAndLanguageChangeKeepsRowsOpen)
{
    // Number 7 shows up in the labels below: the store derives the client Klient 7 and the plate
    // WX 1007 from it.
    store->add(7, at(2027, 1, 5), {item(1000, 0, 0)});
    EarningsTable* table = show({at(2027, 1, 1, 0), at(2028, 1, 1, 0), ReportGrouping::month, closed, 1});
    EarningsRowTile* month = table->tiles().first();
    EXPECT_EQ(month->label()->text(), u"styczeń 2027"_qs);
    month->tap();
    EarningsRowTile* week = month->children()->tiles().first();
    week->tap();
    EarningsRowTile* day = week->children()->tiles().first();
    day->tap();
    EarningsRowTile* order = day->children()->tiles().first();
    EXPECT_EQ(order->label()->text(), u"nr 7 · Klient 7"_qs);
    EXPECT_EQ(order->label()->secondLine(), u"Opel Astra · WX 1007"_qs);

    applyAppLocalizations(lookupAppLocalizations(u"uk"));
    settle();
    // The tiles are the ones opened before the change, so the labels below were retranslated in
    // place.
    EXPECT_TRUE(month->isExpanded() && week->isExpanded() && day->isExpanded());
    EXPECT_EQ(order->label()->text(), u"№ 7 · Klient 7"_qs);
    // Ukrainian writes the day with two digits, where Polish has 5.01.2027.
    EXPECT_EQ(day->label()->text(), u"05.01.2027"_qs);
    EXPECT_NE(month->label()->text(), u"styczeń 2027"_qs);
}

}  // namespace
