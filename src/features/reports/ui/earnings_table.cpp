/*
 * Builds the earnings report as nested rows that show either as table lines or as cards.
 * EarningsTable creates one EarningsRowTile per row, plus a heading when wide and a totals band;
 * each tile pairs an EarningsRowLabel with an EarningsAmountsRow or an EarningsCard. Tapping a
 * period tile creates an EarningsChildren below its line, which loads its own rows and fills
 * itself with further tiles one level deeper. Amounts follow a shared basis notifier, so a change
 * of basis rewrites texts without loading anything. Switching between wide and narrow replaces
 * lines, heading and totals but keeps the tiles and their open children.
 */
#include "features/reports/ui/earnings_table.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/money.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/discard_later.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/list_pagination.h"
#include "core/widgets/retranslate.h"
#include "features/orders/domain/orders_repository.h"
#include "features/reports/ui/earnings_columns.h"
#include "features/reports/ui/report_labels.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int amountFontSize = 14;

// Scaled down to fit its cell, never wrapped or cut.
FittedLabel* amountCell(QWidget* parent, bool strong)
{
    auto* label = new FittedLabel(QString(), appMoneyStyle(std::nullopt, amountFontSize, strong ? 600 : 400).font,
                                  &AppPalette::text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The money texts of a line, in column order after the count.
QStringList amountTexts(const EarningsFigures& f)
{
    // This order is a contract: EarningsCard::refresh and EarningsTable::retranslate list their
    // captions in the same order, and the last entry is the one shown in a strong font.
    return {formatMoneyGrouped(f.revenue), formatMoneyGrouped(f.work),        formatMoneyGrouped(f.partsSold),
            formatMoneyGrouped(f.partsBought), formatMoneyGrouped(f.vat),   formatMoneyGrouped(f.averageCheck),
            formatMoneyGrouped(f.earned)};
}

}  // namespace

EarningsFigures earningsFigures(const EarningsSums& sums, AmountBasis basis)
{
    const EarningsAmounts& a = basis == AmountBasis::gross ? sums.gross : sums.net;
    // Revenue is not stored but added up from work and parts. An average check without a value
    // becomes 0 here, so the cell shows a zero amount instead of staying empty.
    return {a.count, a.work + a.parts, a.work, a.parts, a.partsCost, a.vat, a.averageCheck().value_or(0), a.earned()};
}

EarningsRowLabel::EarningsRowLabel(EarningsRow row, RowsQuery query, int depth, QWidget* parent)
    : QWidget(parent), row_(std::move(row)), query_(std::move(query)), depth_(depth)
{
    setObjectName(QStringLiteral("earningsRowLabel"));
    auto* layout = new QVBoxLayout(this);
    // The text starts after the indent and the chevron slot: at depth 2 that is 2 * 18 + 24 = 60
    // px.
    layout->setContentsMargins(depth_ * indentPerDepth + chevronSlot, 0, 0, 0);
    layout->setSpacing(2);
    // A period's label may take a second line, where an order has its vehicle: a week's range
    // cut after its first date would not say which week it is.
    first_ = new ElidedLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::text, row_.order ? 1 : 2, this);
    layout->addWidget(first_);
    if (row_.order) {
        QFont small = appFont(12);
        small.setPointSizeF(12.5 * 0.75);  // 12.5 px
        second_ = new ElidedLabel(QString(), small, &AppPalette::mutedText, 1, this);
        layout->addWidget(second_);
    }
    // The labels were created with empty texts; this first call fills them, and later calls come
    // from a language change.
    refresh();
    retranslateOnLanguageChange(this, [this] { refresh(); });
}

void EarningsRowLabel::setExpanded(bool expanded)
{
    expanded_ = expanded;
    update();
}

QString EarningsRowLabel::text() const
{
    return firstText_;
}

QString EarningsRowLabel::secondLine() const
{
    return secondText_;
}

void EarningsRowLabel::paintEvent(QPaintEvent* /*event*/)
{
    // An order row opens a page instead of unfolding, so it gets no chevron, though its slot stays
    // reserved and the texts keep their alignment.
    if (row_.order) {
        return;
    }
    QPainter painter(this);
    const int x = depth_ * indentPerDepth;
    // The 20 px icon sits centred in the 24 px slot, 2 px from each side. At depth 1 it covers x
    // from 20 to 40, and the text begins at 42.
    const QRectF square(x + 2, (height() - 20) / 2.0, 20, 20);
    paintAppIcon(painter, square, expanded_ ? u"chevron-down" : u"chevron-right", AppPalette::of(this).mutedText);
}

void EarningsRowLabel::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    if (row_.order) {
        firstText_ = texts.reportsOrderLine(row_.order->number, row_.order->clientName);
        secondText_ = texts.reportsVehicleLine(row_.order->vehicleTitle, row_.order->plate);
    } else {
        // secondText_ stays empty for a period, so second_ is null and the tooltip below has a
        // single line.
        firstText_ = periodLabel(texts, row_, query_);
    }
    first_->setText(firstText_);
    if (second_) {
        second_->setText(secondText_);
    }
    setToolTip(secondText_.isEmpty() ? firstText_ : firstText_ + u'\n' + secondText_);
}

// Puts the given label into the first grid cell and creates the other eight. Widgets must be added
// in column order, because EarningsColumnsLayout assigns cells by position. The row keeps the sums
// for both bases and shares ownership of the basis notifier, so it can recompute its texts by
// itself whenever the basis changes.
EarningsAmountsRow::EarningsAmountsRow(Container& container, QWidget* label, EarningsSums sums, bool bold,
                                       bool showCount, QWidget* parent)
    : QWidget(parent), basis_(container.get(reportAmountBasisProvider)), sums_(sums), showCount_(showCount)
{
    setObjectName(QStringLiteral("earningsAmountsRow"));
    auto* columns = new EarningsColumnsLayout(this);
    label->setParent(this);
    columns->addWidget(label);
    count_ = amountCell(this, bold);
    count_->setObjectName(QStringLiteral("earningsCount"));
    columns->addWidget(count_);
    for (int i = 0; i < 7; ++i) {
        // Index 6 is the earned amount, which is strong even on lines that are not bold.
        FittedLabel* cell = amountCell(this, bold || i == 6);
        cell->setObjectName(QStringLiteral("earningsAmount%1").arg(i));
        amounts_.append(cell);
        columns->addWidget(cell);
    }
    connect(basis_.get(), &ReportAmountBasisNotifier::changed, this, [this] { refresh(); });
    refresh();
}

QStringList EarningsAmountsRow::cellTexts() const
{
    QStringList texts{count_->text()};
    for (const FittedLabel* cell : amounts_) {
        texts.append(cell->text());
    }
    return texts;
}

void EarningsAmountsRow::refresh()
{
    const EarningsFigures figures = earningsFigures(sums_, basis_->state());
    // Without a count the cell is emptied rather than removed; removing it would shift the amounts
    // one column to the left.
    count_->setText(showCount_ ? QString::number(figures.count) : QString());
    const QStringList texts = amountTexts(figures);
    for (int i = 0; i < amounts_.size(); ++i) {
        amounts_.at(i)->setText(texts.at(i));
    }
}

// Stacks the label and one caption and value pair per figure. With a count there are 8 lines,
// otherwise 7, and the last one is the earned amount in both cases. Captions depend on the
// language and values on the basis, so both changes lead to the same refresh.
EarningsCard::EarningsCard(Container& container, QWidget* label, bool showCount, EarningsSums sums, int depth,
                           QWidget* parent)
    : QWidget(parent), basis_(container.get(reportAmountBasisProvider)), sums_(sums), showCount_(showCount)
{
    setObjectName(QStringLiteral("earningsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label->setParent(this);
    column->addWidget(label);
    const int lines = showCount_ ? 8 : 7;
    for (int i = 0; i < lines; ++i) {
        const bool strong = i == lines - 1;
        auto* line = new QHBoxLayout();
        // Lines the captions up with the label's text, which starts after the same indent and
        // chevron slot.
        line->setContentsMargins(depth * EarningsRowLabel::indentPerDepth + EarningsRowLabel::chevronSlot, 0, 0, 0);
        line->setSpacing(12);
        auto* caption = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
        // Ignoring the caption's width hint lets the value take the width it prefers; the caption
        // gets what is left.
        caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        FittedLabel* value = amountCell(this, strong);
        value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        value->setObjectName(QStringLiteral("cardValue%1").arg(i));
        line->addWidget(caption, 1);
        line->addWidget(value);
        column->addLayout(line);
        captions_.append(caption);
        values_.append(value);
    }
    connect(basis_.get(), &ReportAmountBasisNotifier::changed, this, [this] { refresh(); });
    refresh();
    retranslateOnLanguageChange(this, [this] { refresh(); });
}

QStringList EarningsCard::valueTexts() const
{
    QStringList texts;
    for (const FittedLabel* value : values_) {
        texts.append(value->text());
    }
    return texts;
}

void EarningsCard::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const EarningsFigures figures = earningsFigures(sums_, basis_->state());
    QStringList captions{texts.reportsRevenue(),       texts.reportsColumnWork(), texts.reportsColumnPartsSold(),
                         texts.reportsColumnPartsBought(), texts.reportsColumnVat(), texts.reportsAverageCheck(),
                         texts.reportsCardEarned()};
    QStringList values = amountTexts(figures);
    // The count goes to the front of both lists, so that index i still names the same figure in
    // captions and values. It matches the extra line made in the constructor.
    if (showCount_) {
        captions.prepend(texts.reportsColumnCount());
        values.prepend(QString::number(figures.count));
    }
    for (int i = 0; i < values_.size(); ++i) {
        captions_.at(i)->setText(captions.at(i));
        values_.at(i)->setText(values.at(i));
    }
}

EarningsRowTile::EarningsRowTile(PageContext context, EarningsRow row, RowsQuery query, int depth, bool wide,
                                 QWidget* parent)
    : QWidget(parent), context_(context), row_(std::move(row)), query_(std::move(query)), depth_(depth), wide_(wide)
{
    setObjectName(QStringLiteral("earningsRowTile"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    buildLine();
}

// Creates the tile's line for the current width, both at construction and on each switch. label_
// belongs to the line and is replaced with it, so its chevron state has to be restored from
// children_. The opened children sit in column_ outside the line and survive the switch.
void EarningsRowTile::buildLine()
{
    // A switch between line and card comes from a resize: the old line goes later.
    discardLater(line_);
    label_ = new EarningsRowLabel(row_, query_, depth_);
    label_->setExpanded(children_ != nullptr);
    const bool period = !row_.order;
    QWidget* content = nullptr;
    if (wide_) {
        // A period shows how many orders it covers; a row that is itself one order leaves the
        // count out.
        content = new EarningsAmountsRow(context_.container, label_, row_.sums, false, period);
    } else {
        content = new EarningsCard(context_.container, label_, period, row_.sums, depth_);
    }
    line_ = new AppTableRow(content, [this] { tap(); }, this);
    line_->setObjectName(QStringLiteral("earningsLine"));
    // Position 0 keeps the new line above children_, which may already be in the column.
    column_->insertWidget(0, line_);
}

void EarningsRowTile::setWide(bool wide)
{
    if (wide == wide_) {
        return;
    }
    wide_ = wide;
    // buildLine reads wide_, so the field has to change first.
    buildLine();
    if (children_) {
        children_->setWide(wide);
    }
}

// Follows an order row to its details, or toggles a period row. When drillDownQuery gives nothing
// for the row, no children are made and the chevron stays closed.
void EarningsRowTile::tap()
{
    if (row_.order) {
        context_.router.push(AppRoutes::orderDetails(row_.order->id));
        return;
    }
    if (children_) {
        // Closing destroys the nested tiles together with their pages and open rows; opening again
        // starts with a new EarningsChildren. The click handler sits on line_, outside children_,
        // so deleting at once does not destroy the widget that is handling the click.
        delete children_;
        children_ = nullptr;
    } else if (const std::optional<RowsQuery> child = drillDownQuery(query_, row_)) {
        // Passes the tile's present width mode on, so rows loaded later match the lines around
        // them.
        children_ = new EarningsChildren(context_, *child, depth_ + 1, wide_, this);
        column_->addWidget(children_);
    }
    label_->setExpanded(children_ != nullptr);
}

// Lays out the busy bar, the failure box, the rows and the pager in one column; refresh then
// decides which of them are visible. The drill-down object is created after these widgets and is a
// child of this one, so closing the period ends it too.
EarningsChildren::EarningsChildren(PageContext context, RowsQuery query, int depth, bool wide, QWidget* parent)
    : QWidget(parent), context_(context), depth_(depth), wide_(wide)
{
    setObjectName(QStringLiteral("earningsChildren"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new BusyIndicator(BusyIndicator::Shape::linear, this);
    column->addWidget(bar_);
    failure_ = new QWidget(this);
    failure_->setObjectName(QStringLiteral("earningsChildrenFailure"));
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(12, 8, 12, 8);
    banner_ = new ErrorBanner(QString(), failure_);
    failureColumn->addWidget(banner_);
    retry_ = new QPushButton(failure_);
    retry_->setObjectName(QStringLiteral("earningsChildrenRetry"));
    setAppButtonKind(retry_, AppButtonKind::outlined);
    failureColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addWidget(failure_);
    auto* rowsBox = new QWidget(this);
    rows_ = new QVBoxLayout(rowsBox);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    column->addWidget(rowsBox);
    // The callback reads drillDown_ when a page is chosen, not now, which is why the pager can be
    // built before that field is set.
    pager_ = new ListPagination([this](qint64 page) { drillDown_->openPage(page); }, this);
    column->addWidget(pager_);

    drillDown_ = new EarningsDrillDown(context_.container.get(ordersRepositoryProvider), std::move(query), this);
    connect(retry_, &QPushButton::clicked, drillDown_, &EarningsDrillDown::retry);
    connect(drillDown_, &EarningsDrillDown::changed, this, &EarningsChildren::refresh);
    banner_->setMessage(AppLocalizations::of(this).reportsLoadFailed());
    retry_->setText(AppLocalizations::of(this).reportsRetry());
    // Shows the starting state, since no changed signal has reached this object yet. It needs
    // drillDown_ and the widgets above to exist.
    refresh();
    // Renews just the banner and the button; the tiles' labels and cards follow a language change
    // themselves.
    retranslateOnLanguageChange(this, [this] {
        banner_->setMessage(AppLocalizations::of(this).reportsLoadFailed());
        retry_->setText(AppLocalizations::of(this).reportsRetry());
    });
}

void EarningsChildren::setWide(bool wide)
{
    // Stored even when there are no tiles yet, because refresh uses it for the rows of the next
    // answer.
    wide_ = wide;
    for (EarningsRowTile* tile : std::as_const(tiles_)) {
        tile->setWide(wide);
    }
}

// Brings the widgets in line with the drill-down's state. A failure hides rows, bar and pager but
// destroys nothing, so the rows can reappear. While another page loads, the rows already built
// stay visible under the bar.
void EarningsChildren::refresh()
{
    const EarningsDrillDown& state = *drillDown_;
    const std::optional<EarningsReport>& report = state.report();
    failure_->setVisible(state.failed());
    rows_->parentWidget()->setVisible(!state.failed());
    bar_->setVisible(!state.failed() && (state.loading() || !report));
    // Tiles are rebuilt only when the answer number differs from the one they were built for.
    // Without this check a notice about loading or failure would delete them and close the periods
    // opened inside.
    if (report && builtAnswers_ != state.answers()) {
        builtAnswers_ = state.answers();
        qDeleteAll(tiles_);
        tiles_.clear();
        for (const EarningsRow& row : report->rows.items) {
            auto* tile = new EarningsRowTile(context_, row, state.query(), depth_, wide_, rows_->parentWidget());
            rows_->addWidget(tile);
            tiles_.append(tile);
        }
    }
    // A total equal to the page size fits on one page and needs no pager. paged also implies a
    // report, which the dereferences below rely on.
    const bool paged = report && report->rows.total > ReportsNotifier::pageSize;
    pager_->setVisible(paged && !state.failed());
    if (paged) {
        pager_->setState(ReportsNotifier::pageSize, state.shownPage(), report->rows.items.size(), report->rows.total);
    }
}

EarningsTable::EarningsTable(PageContext context, const EarningsReport& report, RowsQuery query, bool wide,
                             QWidget* parent)
    : QWidget(parent), context_(context), totalsSums_(report.totals), wide_(wide)
{
    setObjectName(QStringLiteral("earningsTable"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Tiles go into the column first: buildHeading then inserts itself at the top and buildTotals
    // appends itself at the end. Building the totals earlier would leave them above the rows.
    for (const EarningsRow& row : report.rows.items) {
        auto* tile = new EarningsRowTile(context_, row, query, 0, wide_, this);
        column_->addWidget(tile);
        tiles_.append(tile);
    }
    buildHeading();
    buildTotals();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void EarningsTable::setWide(bool wide)
{
    if (wide == wide_) {
        return;
    }
    // buildHeading and buildTotals read wide_, so it is set before either runs.
    wide_ = wide;
    buildHeading();
    for (EarningsRowTile* tile : std::as_const(tiles_)) {
        tile->setWide(wide);
    }
    buildTotals();
}

void EarningsTable::buildHeading()
{
    discardLater(heading_);
    // Cards have no heading. Clearing the pointer before the early return keeps retranslate from
    // using the discarded one.
    heading_ = nullptr;
    if (!wide_) {
        return;
    }
    auto* cells = new QWidget();
    auto* columns = new EarningsColumnsLayout(cells);
    // The headings use the same grid as the lines, which keeps them over their columns. They start
    // empty and get their texts from retranslate below.
    for (int i = 0; i < EarningsColumnsLayout::cellCount; ++i) {
        columns->addWidget(new AppTableHeading(QString(), i == 0 ? Qt::AlignLeft : Qt::AlignRight, cells));
    }
    heading_ = new AppTableBand(cells, this);
    heading_->setObjectName(QStringLiteral("earningsHeading"));
    column_->insertWidget(0, heading_);
    retranslate();
}

void EarningsTable::buildTotals()
{
    discardLater(totals_);
    auto* label = new AppLabel(QString(), appFont(14, 600), &AppPalette::text);
    // retranslate finds the label by this name, so the two must stay equal.
    label->setObjectName(QStringLiteral("earningsTotalsLabel"));
    // Starts the text where that of a depth 0 row starts, although totals have no chevron.
    label->setContentsMargins(EarningsRowLabel::chevronSlot, 0, 0, 0);
    QWidget* content = nullptr;
    if (wide_) {
        content = new EarningsAmountsRow(context_.container, label, totalsSums_, true, true);
    } else {
        // The depth is left at its default of 0, so the captions are indented by the 24 px slot
        // alone.
        content = new EarningsCard(context_.container, label, true, totalsSums_);
    }
    totals_ = new AppTableBand(content, this);
    totals_->setObjectName(QStringLiteral("earningsTotals"));
    column_->addWidget(totals_);
    retranslate();
}

// Writes the heading and totals texts. The constructor calls buildHeading before there are any
// totals, and cards have no heading, so either pointer may be null here.
void EarningsTable::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    if (heading_) {
        const QStringList labels{texts.reportsPeriodCaption(),    texts.reportsColumnCount(),
                                 texts.reportsRevenue(),          texts.reportsColumnWork(),
                                 texts.reportsColumnPartsSold(),  texts.reportsColumnPartsBought(),
                                 texts.reportsColumnVat(),        texts.reportsAverageCheck(),
                                 texts.reportsColumnEarned()};
        // Labels are matched by position: findChildren returns siblings in child order, here the
        // order of creation. Raising or lowering a heading would change that order and mix up the
        // captions.
        const QList<AppTableHeading*> headings = heading_->findChildren<AppTableHeading*>();
        for (int i = 0; i < headings.size() && i < labels.size(); ++i) {
            headings.at(i)->setLabel(labels.at(i));
        }
    }
    if (totals_) {
        if (auto* label = totals_->findChild<AppLabel*>(QStringLiteral("earningsTotalsLabel"))) {
            label->setText(texts.reportsTotalsLabel());
        }
    }
}
