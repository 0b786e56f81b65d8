/*
 * Shows a report's totals as three headline figures joined by operator bars, with a rule and six
 * smaller figures below. setTotals, a change of amount basis and a change of language all end in
 * refresh, which rewrites every text and lays the figures out again. The layout is done by hand in
 * arrange, which serves both for measuring a height and for placing the children. While placing,
 * it records the rule and cell positions that paintEvent later draws from.
 */
#include "features/reports/ui/report_summary.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/money.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/retranslate.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int figurePadding = 12;
constexpr int labelGap = 4;
constexpr int operatorSlot = 32;
constexpr int ruleGap = 12;

QFont figureLabelFont()
{
    QFont font = appLabelStyle(QColor()).font;
    // At 96 dpi a pixel is 0.75 pt, so this gives 9.375 pt.
    font.setPointSizeF(12.5 * 0.75);  // 12.5 px
    return font;
}

}  // namespace

SummaryFigure::SummaryFigure(int valueSize, bool emphasised, QWidget* parent)
    : QWidget(parent), emphasised_(emphasised)
{
    setObjectName(QStringLiteral("summaryFigure"));
    label_ = new ElidedLabel(QString(), figureLabelFont(), &AppPalette::mutedText, 3, this);
    value_ = new FittedLabel(QString(), appMoneyStyle(std::nullopt, valueSize, 600).font,
                             emphasised ? &AppPalette::onAccent : &AppPalette::text, this);
    value_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyColors();
}

void SummaryFigure::setTexts(const QString& label, const QString& value)
{
    label_->setText(label);
    value_->setText(value);
    // New text can change the label's height while the widget keeps its size, and then no resize
    // event would come to move the value.
    place();
    updateGeometry();
}

QString SummaryFigure::label() const
{
    return label_->text();
}

QString SummaryFigure::value() const
{
    return value_->text();
}

int SummaryFigure::heightForWidth(int width) const
{
    // At 24 px or narrower the padding uses up the whole width; the floor of 1 keeps the label
    // from being measured at zero or less. With a 16 px label and a 34 px value the result is 12 +
    // 16 + 4 + 34 + 12 = 78.
    const int inner = std::max(1, width - 2 * figurePadding);
    const int labelHeight = label_->heightForWidth(inner);
    return figurePadding + labelHeight + labelGap + valueHeight() + figurePadding;
}

QSize SummaryFigure::sizeHint() const
{
    return {160, heightForWidth(160)};
}

void SummaryFigure::paintEvent(QPaintEvent* /*event*/)
{
    if (emphasised_) {
        QPainter(this).fillRect(rect(), AppPalette::of(this).accent);
    }
}

void SummaryFigure::resizeEvent(QResizeEvent* /*event*/)
{
    place();
}

void SummaryFigure::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyColors();
    }
}

// Mirrors the sums in heightForWidth; if the two drift apart, the value is cut off or leaves a gap
// at the bottom.
void SummaryFigure::place()
{
    const int inner = std::max(1, width() - 2 * figurePadding);
    const int labelHeight = label_->heightForWidth(inner);
    label_->setGeometry(figurePadding, figurePadding, inner, labelHeight);
    value_->setGeometry(figurePadding, figurePadding + labelHeight + labelGap, inner, valueHeight());
}

int SummaryFigure::valueHeight() const
{
    return value_->sizeHint().height();
}

void SummaryFigure::applyColors()
{
    // Only the label needs this: the constructor gives it the muted colour in both cases, while
    // the value gets its role there according to emphasised_.
    if (emphasised_) {
        label_->setColorRole(&AppPalette::onAccent);
    }
}

SummaryOperator::SummaryOperator(int bars, QWidget* parent) : QWidget(parent), bars_(bars)
{
    setObjectName(QStringLiteral("summary-operator-%1").arg(bars));
    // U+2212 MINUS SIGN for one bar.
    setAccessibleName(bars == 1 ? QString(QChar(0x2212)) : QStringLiteral("="));
}

void SummaryOperator::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor color = AppPalette::of(this).mutedText;
    constexpr int barWidth = 18;
    constexpr int barHeight = 2;
    constexpr int barGap = 5;
    // Two bars take 2 * 2 + 5 = 9 px, so in a height of 79 the first starts at 35; a single bar
    // takes 2 px.
    const int total = bars_ * barHeight + (bars_ - 1) * barGap;
    int y = (height() - total) / 2;
    for (int i = 0; i < bars_; ++i) {
        painter.fillRect(QRect((width() - barWidth) / 2, y, barWidth, barHeight), color);
        y += barHeight + barGap;
    }
}

ReportSummary::ReportSummary(Container& container, QWidget* parent)
    : QWidget(parent), basis_(container.get(reportAmountBasisProvider))
{
    setObjectName(QStringLiteral("reportSummary"));
    headline_ = {new SummaryFigure(28, false, this), new SummaryFigure(28, false, this),
                 new SummaryFigure(28, true, this)};
    operators_ = {new SummaryOperator(1, this), new SummaryOperator(2, this)};
    // refresh addresses the details by index 0 to 5, so this count and its list must change
    // together.
    for (int i = 0; i < 6; ++i) {
        details_.append(new SummaryFigure(16, false, this));
    }
    connect(basis_.get(), &ReportAmountBasisNotifier::changed, this, [this] { refresh(); });
    refresh();
    retranslateOnLanguageChange(this, [this] { refresh(); });
}

void ReportSummary::setTotals(const EarningsSums& totals)
{
    totals_ = totals;
    refresh();
}

// Repeats the column thresholds of arrange, which takes the width as a parameter; keep the two in
// step.
int ReportSummary::detailColumns() const
{
    return width() >= 900 ? 6 : width() >= 560 ? 3 : 2;
}

int ReportSummary::heightForWidth(int width) const
{
    // The cast is harmless to the const promise because arrange with apply false writes no member
    // and moves no child.
    return const_cast<ReportSummary*>(this)->arrange(width, false);
}

QSize ReportSummary::sizeHint() const
{
    return {900, heightForWidth(900)};
}

QSize ReportSummary::minimumSizeHint() const
{
    return {200, 0};
}

void ReportSummary::resizeEvent(QResizeEvent* /*event*/)
{
    arrange(width(), true);
}

void ReportSummary::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor rule = AppPalette::of(this).divider;
    painter.fillRect(QRect(0, ruleY_, width(), 1), rule);
    for (const QRect& cell : std::as_const(detailCells_)) {
        // The first column starts at 0 and gets no line on its left. The detail figures paint no
        // background, so lines drawn here show through them.
        if (cell.left() > 0) {
            painter.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), rule);
        }
        if (cell.top() > ruleY_ + ruleGap) {
            painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), rule);
        }
    }
}

// Walks down the layout for a given width and returns the total height. With apply it also sets
// the geometries, ruleY_ and detailCells_; without it the walk is the same but changes nothing, so
// the measured and the placed height agree.
int ReportSummary::arrange(int width, bool apply)
{
    int y = 0;
    if (width >= headlineInLineFrom) {
        // At 900 px each figure gets (900 - 64) / 3 = 278. They start at 0, 310 and 620, and the
        // last one takes the remaining 280, so its highlight reaches the right edge.
        const int figureWidth = (width - 2 * operatorSlot) / 3;
        int height = 0;
        for (const SummaryFigure* figure : std::as_const(headline_)) {
            height = std::max(height, figure->heightForWidth(figureWidth));
        }
        if (apply) {
            int x = 0;
            for (int i = 0; i < 3; ++i) {
                headline_.at(i)->setGeometry(x, 0, i == 2 ? width - x : figureWidth, height);
                x += figureWidth;
                if (i < 2) {
                    operators_.at(i)->setGeometry(x, 0, operatorSlot, height);
                    operators_.at(i)->show();
                    x += operatorSlot;
                }
            }
        }
        y = height;
    } else {
        for (SummaryFigure* figure : std::as_const(headline_)) {
            const int height = figure->heightForWidth(width);
            if (apply) {
                figure->setGeometry(0, y, width, height);
            }
            y += height;
        }
        if (apply) {
            for (SummaryOperator* op : std::as_const(operators_)) {
                // Stacked figures leave no slot for the bars; the in-line branch shows them again
                // when the widget widens.
                op->hide();
            }
        }
    }
    y += ruleGap;
    if (apply) {
        ruleY_ = y;
        detailCells_.clear();
    }
    y += 1 + ruleGap;
    const int columns = width >= 900 ? 6 : width >= 560 ? 3 : 2;
    for (int start = 0; start < details_.size(); start += columns) {
        const int end = std::min<int>(start + columns, static_cast<int>(details_.size()));
        int height = 0;
        for (int i = start; i < end; ++i) {
            // Measured at the rounded-down width, which no cell falls below, so the tallest text
            // of the row fits.
            height = std::max(height, details_.at(i)->heightForWidth(width / columns));
        }
        for (int i = start; i < end; ++i) {
            // Multiplying before dividing spreads the rounding: 700 px in three columns gives
            // edges at 0, 233, 466 and 700, with no gap between cells or at the right.
            const int x = (i - start) * width / columns;
            const int next = (i - start + 1) * width / columns;
            const QRect cell(x, y, next - x, height);
            if (apply) {
                details_.at(i)->setGeometry(cell);
                detailCells_.append(cell);
            }
        }
        y += height;
    }
    if (apply) {
        update();
    }
    return y;
}

void ReportSummary::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const EarningsAmounts& a = basis_->state() == AmountBasis::gross ? totals_.gross : totals_.net;
    const auto money = [&texts](qint64 amount) { return texts.reportsAmount(formatMoneyGrouped(amount)); };
    // With work 500, parts 300 and parts cost 200, the revenue is 800 and the last detail, the
    // earnings on parts, is 100.
    headline_.at(0)->setTexts(texts.reportsRevenue(), money(a.work + a.parts));
    headline_.at(1)->setTexts(texts.reportsPartsPurchase(), money(a.partsCost));
    headline_.at(2)->setTexts(texts.reportsEarnedTotal(), money(a.earned()));
    details_.at(0)->setTexts(texts.reportsOrderCount(), QString::number(a.count));
    // With no average available the figure shows a zero amount instead of staying blank.
    details_.at(1)->setTexts(texts.reportsAverageCheck(), money(a.averageCheck().value_or(0)));
    details_.at(2)->setTexts(texts.reportsWorkTotal(), money(a.work));
    details_.at(3)->setTexts(texts.reportsPartsForClient(), money(a.parts));
    details_.at(4)->setTexts(texts.reportsWorkEarnings(), money(a.work));
    details_.at(5)->setTexts(texts.reportsPartsEarnings(), money(a.parts - a.partsCost));
    updateGeometry();
    // Longer or shorter texts can change row heights at an unchanged width, when no resize event
    // would follow. updateGeometry only tells the parent layout to ask for the height again.
    arrange(width(), true);
}
