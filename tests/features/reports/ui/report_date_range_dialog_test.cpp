/*
 * Opens the date range dialog over a real window, works it through its calendars and buttons, and
 * checks the range it hands back. The dialog answers through a future: Apply gives the chosen
 * range, while Cancel and the close button give none. The tests pin down how the two calendars
 * depend on each other, the last day never falling before the first, and how the dialog keeps to
 * its bounds and to the width it has.
 */
#include "features/reports/ui/report_date_range_dialog.h"

#include "core/widgets/dialog_close.h"
#include "core/widgets/form_dialog_frame.h"
#include "features/reports/ui/reports_view_fixture.h"
#include "support/wait.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class ReportDateRangeDialogTest : public ReportsViewTest {
protected:
    // Each call replaces the window, which destroys the dialog opened before it, and points body
    // at the new one. The future stays unfinished until a button closes the dialog.
    QFuture<std::optional<ReportDateRange>> open(ReportDateRange initial, QSize size = {1000, 800})
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        window->show();
        QFuture<std::optional<ReportDateRange>> result =
            showReportDateRangeDialog(window.get(), first, initial, last);
        settle();
        body = window->findChild<ReportDateRangeBody*>();
        return result;
    }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // The earliest and latest day the dialog may offer, passed to it as its bounds.
    const QDate first{2000, 1, 1};
    const QDate last{2028, 12, 31};
    std::unique_ptr<QWidget> window;
    ReportDateRangeBody* body = nullptr;
};

TEST_F(ReportDateRangeDialogTest, FirstDayAfterTheLastMovesTheLastAndBecomesItsMinimum)
{
    QFuture<std::optional<ReportDateRange>> result = open({{2027, 3, 1}, {2027, 3, 10}});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->endCalendar()->minimumDate(), QDate(2027, 3, 1));
    // Emits the calendar's signal directly, which stands for a click on that day without having to
    // find its cell.
    body->startCalendar()->clicked(QDate(2027, 4, 20));
    // The old last day, 10 March, would come before 20 April, so it moves to 20 April as well.
    EXPECT_EQ(body->range(), (ReportDateRange{{2027, 4, 20}, {2027, 4, 20}}));
    EXPECT_EQ(body->endCalendar()->minimumDate(), QDate(2027, 4, 20));
    EXPECT_EQ(body->endCalendar()->monthShown(), 4);
    // A day before the first cannot become the last.
    body->selectEnd(QDate(2027, 4, 19));
    EXPECT_EQ(body->range().last, QDate(2027, 4, 20));
    body->endCalendar()->clicked(QDate(2027, 5, 2));
    // An earlier first day keeps the last one.
    body->startCalendar()->clicked(QDate(2027, 4, 1));
    button("dateRangeApply")->click();
    // 1 April is before the last day of 2 May, so the last day stays.
    EXPECT_EQ(awaitFuture(result), (std::optional<ReportDateRange>(ReportDateRange{{2027, 4, 1}, {2027, 5, 2}})));
}

TEST_F(ReportDateRangeDialogTest, KeyboardMovesTheDaysThatApplyTakes)
{
    QFuture<std::optional<ReportDateRange>> result = open({{2027, 3, 10}, {2027, 3, 20}});
    ASSERT_NE(body, nullptr);
    // Keys go to the table view inside QCalendarWidget, which handles the day navigation. A failed
    // ASSERT leaves just this lambda, not the test.
    const auto keys = [](QCalendarWidget* calendar, std::initializer_list<Qt::Key> pressed) {
        auto* days = calendar->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        for (Qt::Key key : pressed) {
            QTest::keyClick(days, key);
        }
    };
    // Two days to the right and one week down: 10 + 2 + 7 = 19 March. No Enter is pressed, so
    // moving the selection is enough to change the range.
    keys(body->startCalendar(), {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
    EXPECT_EQ(body->range().first, QDate(2027, 3, 19));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("startCaption"))->property("text").toString().contains(
        QStringLiteral("19.03.2027")));
    // Page Down moves a month on, from 20 March to 20 April.
    keys(body->endCalendar(), {Qt::Key_PageDown});
    EXPECT_EQ(body->range().last, QDate(2027, 4, 20));
    // Moving the first day past the last takes the last along.
    keys(body->startCalendar(), {Qt::Key_PageDown, Qt::Key_PageDown});
    // The first press gives 19 April, still before 20 April; the second gives 19 May, which passes
    // it and takes the last day along.
    EXPECT_EQ(body->range(), (ReportDateRange{{2027, 5, 19}, {2027, 5, 19}}));
    EXPECT_EQ(body->endCalendar()->selectedDate(), QDate(2027, 5, 19));
    button("dateRangeApply")->click();
    EXPECT_EQ(awaitFuture(result), (std::optional<ReportDateRange>(ReportDateRange{{2027, 5, 19}, {2027, 5, 19}})));
}

TEST_F(ReportDateRangeDialogTest, CancelAndCloseGiveNoneAndApplyUntouchedGivesTheInitialRange)
{
    const ReportDateRange initial{{2027, 3, 1}, {2027, 3, 31}};
    QFuture<std::optional<ReportDateRange>> cancelled = open(initial);
    button("dateRangeCancel")->click();
    // None differs from an unchanged range: the caller can tell a dismissed dialog from a
    // confirmed one.
    EXPECT_EQ(awaitFuture(cancelled), std::nullopt);

    QFuture<std::optional<ReportDateRange>> closed = open(initial);
    window->findChild<FormDialogFrame*>()->closeButton()->click();
    EXPECT_EQ(awaitFuture(closed), std::nullopt);

    QFuture<std::optional<ReportDateRange>> applied = open(initial);
    button("dateRangeApply")->click();
    EXPECT_EQ(awaitFuture(applied), std::optional<ReportDateRange>(initial));
}

TEST_F(ReportDateRangeDialogTest, InitialRangeOutsideTheBoundsIsClampedAndCalendarsStartOnMonday)
{
    QFuture<std::optional<ReportDateRange>> result = open({{1999, 6, 1}, {2031, 1, 1}});
    // Each end is clamped by itself: 1 June 1999 rises to 1 January 2000, and 1 January 2031 falls
    // to 31 December 2028.
    EXPECT_EQ(body->range(), (ReportDateRange{first, last}));
    EXPECT_EQ(body->startCalendar()->minimumDate(), first);
    // The first day may go up to the upper bound and not just to the chosen last day, since a
    // later first day moves the last one.
    EXPECT_EQ(body->startCalendar()->maximumDate(), last);
    EXPECT_EQ(body->endCalendar()->maximumDate(), last);

    // The dialog is open when the language changes, so its calendars and buttons have to follow in
    // place.
    applyAppLocalizations(lookupAppLocalizations(u"ru"));
    settle();
    EXPECT_EQ(body->startCalendar()->locale().language(), QLocale::Russian);
    EXPECT_EQ(body->startCalendar()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(button("dateRangeApply")->text(), u"Применить"_qs);
}

TEST_F(ReportDateRangeDialogTest, CalendarsStandSideBySideFrom640)
{
    QFuture<std::optional<ReportDateRange>> wide = open({{2027, 3, 1}, {2027, 3, 31}});
    // The body is resized directly, so the limit is tested on its own width and not on the
    // window's: 640 is side by side, 639 is stacked.
    body->resize(640, body->height());
    EXPECT_TRUE(body->isSideBySide());
    body->resize(639, body->height());
    EXPECT_FALSE(body->isSideBySide());
    button("dateRangeCancel")->click();

    QFuture<std::optional<ReportDateRange>> narrow = open({{2027, 3, 1}, {2027, 3, 31}}, {560, 800});
    // In a window 560 wide the frame takes the whole window.
    EXPECT_TRUE(window->findChild<FormDialogFrame*>()->isFullScreen());
}

}  // namespace
