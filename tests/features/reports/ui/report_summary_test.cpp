/*
 * Checks the summary above a report: three headline figures joined by operators, and six detail
 * figures in a grid. One test walks the width across the layout limits, the others set totals and
 * read the texts back. The summary takes the amount basis from the container, so saving new rules
 * changes its figures without setting the totals again.
 */
#include "features/reports/ui/report_summary.h"

#include "core/money.h"
#include "features/reports/ui/reports_view_fixture.h"

namespace {

class ReportSummaryTest : public ReportsViewTest {};

TEST_F(ReportSummaryTest, HeadlineStandsInOneLineFrom720AndDetailsFillSixThreeOrTwoCells)
{
    QWidget window;
    auto* summary = new ReportSummary(container, &window);
    window.show();
    struct Case {
        int width;
        bool inLine;
        int columns;
    };
    // Widths lie on both sides of each limit: 900 for six columns, 720 for the headline in one
    // line and 560 for three columns.
    const Case cases[] = {{1000, true, 6}, {900, true, 6}, {899, true, 3}, {720, true, 3},
                          {719, false, 3}, {560, false, 3}, {559, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        summary->resize(c.width, summary->heightForWidth(c.width));
        settle();
        const QList<SummaryFigure*> headline = summary->headline();
        // The first and third figures share a top edge only when the headline is not broken into
        // lines.
        EXPECT_EQ(headline.at(0)->y() == headline.at(2)->y(), c.inLine);
        EXPECT_EQ(summary->operators().at(0)->isVisible(), c.inLine);
        EXPECT_EQ(summary->detailColumns(), c.columns);
        const QList<SummaryFigure*> details = summary->details();
        // The last figure of the first row is level with the first, and the next one starts a
        // lower row. With six columns there is no next figure, hence the condition.
        EXPECT_EQ(details.at(c.columns - 1)->y(), details.at(0)->y());
        if (c.columns < 6) {
            EXPECT_GT(details.at(c.columns)->y(), details.at(0)->y());
        }
    }
}

TEST_F(ReportSummaryTest, FiguresFollowTheBasisAndOperatorsAreAnnounced)
{
    EarningsSums sums;
    // Revenue is 8130 + 16260 = 24390; less the cost of 12195 it leaves 12195. The average over 2
    // orders is 24390 / 2 = 12195, and 16260 − 12195 gives the final 4065.
    sums.net = {2, 8130, 16260, 12195, 0, 5610};
    sums.gross = {2, 10000, 20000, 15000, 0, 5610};
    ReportSummary summary(container);
    summary.setTotals(sums);
    const auto values = [&summary] {
        QStringList texts;
        for (const SummaryFigure* figure : summary.headline() + summary.details()) {
            texts.append(figure->value());
        }
        return texts;
    };
    const auto zl = [](qint64 amount) { return formatMoneyGrouped(amount) + u" zł"_qs; };
    EXPECT_EQ(values(), (QStringList{zl(24390), zl(12195), zl(12195), u"2"_qs, zl(12195), zl(8130), zl(16260),
                                     zl(8130), zl(4065)}));
    saveRules(WorkspaceSettings{false, AmountBasis::gross});
    // The gross sums apply now: 10000 + 20000 = 30000, and 15000 on average.
    EXPECT_EQ(values().first(), zl(30000));
    EXPECT_EQ(values().at(4), zl(15000));

    EXPECT_EQ(summary.operators().at(0)->objectName(), u"summary-operator-1"_qs);
    // U+2212 is the minus sign, not the hyphen on the keyboard.
    EXPECT_EQ(summary.operators().at(0)->accessibleName(), QString(QChar(0x2212)));
    EXPECT_EQ(summary.operators().at(1)->objectName(), u"summary-operator-2"_qs);
    EXPECT_EQ(summary.operators().at(1)->accessibleName(), u"="_qs);
}

TEST_F(ReportSummaryTest, AverageCheckIsZeroWithoutOrders)
{
    ReportSummary summary(container);
    // The count is zero here, so the average must not divide by it.
    summary.setTotals({});
    EXPECT_EQ(summary.details().at(1)->value(), formatMoneyGrouped(0) + u" zł"_qs);
}

}  // namespace
