/*
 * Builds the reports page and keeps it in step with its ReportsNotifier. Chip clicks, the date
 * dialog, the retry button and the pager only call the notifier; its changed signal then runs
 * refresh, which sets the chips and picks one of five result widgets: no status, failure, spinner,
 * no orders or the report. Texts are set apart from that in retranslate, which runs on a change of
 * language or amount basis. The notifier is active only while the page is shown.
 */
#include "features/reports/ui/reports_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/list_pagination.h"
#include "core/widgets/retranslate.h"
#include "features/orders/ui/order_status_chip.h"
#include "features/reports/ui/earnings_table.h"
#include "features/reports/ui/report_date_range_dialog.h"
#include "features/reports/ui/report_filters.h"
#include "features/reports/ui/report_labels.h"
#include "features/reports/ui/report_summary.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/tour/ui/tour_step.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// A chip's position in its row is its index in these arrays, both when a click is handled and when
// the checked state is set. Reordering an array therefore reorders the chips, and each array must
// keep as many entries as its row has chips.
constexpr PeriodPreset presets[] = {PeriodPreset::thisMonth, PeriodPreset::lastMonth, PeriodPreset::thisYear,
                                    PeriodPreset::custom};
constexpr ReportGrouping groupings[] = {ReportGrouping::order, ReportGrouping::day, ReportGrouping::week,
                                        ReportGrouping::month};
constexpr OrderStatus statuses[] = {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                    OrderStatus::archived};

// A band in one of the palette's colours: a thin rule, or the tint behind the warning.
class ColorBand final : public QWidget {
public:
    ColorBand(QColor AppPalette::*role, QWidget* parent) : QWidget(parent), role_(role) {}

protected:
    // The colour is looked up through the member pointer at each paint, so a band follows a change
    // of palette without being told.
    void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).fillRect(rect(), AppPalette::of(this).*role_); }

private:
    QColor AppPalette::*role_;
};

QWidget* centred(QWidget* child, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 32, 16, 32);
    // Adding the child to the layout also makes it a child of the box, which is why callers create
    // it without a parent.
    column->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

// The notifier is a child of the page and is deleted with it. The constructor builds the widgets
// first and connects the notifier after that, because refresh touches nearly all of them.
ReportsPage::ReportsPage(PageContext context, QWidget* parent)
    : QWidget(parent), context_(context), notifier_(new ReportsNotifier(context.container, this))
{
    setObjectName(QStringLiteral("reportsPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    bar_ = new AppPageBar(QString(), this);
    page->addWidget(bar_);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reportsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(scroll, 1);
    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("reportsBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(24, 0, 24, 24);

    auto* content = new QWidget();
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(16);
    // The content's layout must exist by now, since buildFilters adds its widget through
    // parent->layout(). It also has to run before the divider is added: the filters take position
    // 0, which makes the divider the item at 1 below.
    buildFilters(content);
    contentColumn->addWidget(new ColorBand(&AppPalette::divider, content));
    contentColumn->itemAt(1)->widget()->setFixedHeight(1);

    resultArea_ = new QWidget(content);
    resultArea_->setObjectName(QStringLiteral("reportsResult"));
    // The table's wide or narrow form depends on the width of this area, not of the page, so its
    // resize events are watched here.
    resultArea_->installEventFilter(this);
    // Shows one child at a time; refresh chooses which.
    results_ = new QStackedLayout(resultArea_);

    noStatusText_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyLarge), &AppPalette::mutedText);
    noStatus_ = centred(noStatusText_, resultArea_);
    noStatus_->setObjectName(QStringLiteral("reportsNoStatus"));
    results_->addWidget(noStatus_);

    failure_ = new QWidget(resultArea_);
    failure_->setObjectName(QStringLiteral("reportsFailure"));
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureColumn->setSpacing(12);
    failureBanner_ = new ErrorBanner(QString(), failure_);
    failureColumn->addWidget(failureBanner_);
    retry_ = new QPushButton(failure_);
    retry_->setObjectName(QStringLiteral("reportsRetry"));
    setAppButtonKind(retry_, AppButtonKind::outlined);
    connect(retry_, &QPushButton::clicked, notifier_, &ReportsNotifier::retry);
    failureColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    results_->addWidget(failure_);

    spinner_ = centred(new BusyIndicator(BusyIndicator::Shape::circular), resultArea_);
    spinner_->setObjectName(QStringLiteral("reportsSpinner"));
    results_->addWidget(spinner_);

    noOrdersText_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyLarge), &AppPalette::mutedText);
    noOrders_ = centred(noOrdersText_, resultArea_);
    noOrders_->setObjectName(QStringLiteral("reportsNoOrders"));
    results_->addWidget(noOrders_);

    report_ = new QWidget(resultArea_);
    report_->setObjectName(QStringLiteral("reportsReport"));
    auto* reportColumn = new QVBoxLayout(report_);
    reportColumn->setContentsMargins(0, 0, 0, 0);
    reportColumn->setSpacing(12);
    reloadBar_ = new BusyIndicator(BusyIndicator::Shape::linear, report_);
    reloadBar_->setObjectName(QStringLiteral("reportsReloadBar"));
    reportColumn->addWidget(reloadBar_);
    note_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, report_);
    note_->setObjectName(QStringLiteral("reportsNote"));
    note_->setWordWrap(true);
    reportColumn->addWidget(note_);
    summary_ = new ReportSummary(context_.container, report_);
    reportColumn->addWidget(summary_);
    // Visible only when the report has parts without a cost; refresh decides and fills in the
    // number.
    missingCost_ = new ColorBand(&AppPalette::tint, report_);
    missingCost_->setObjectName(QStringLiteral("reportsMissingCost"));
    auto* warningRow = new QVBoxLayout(missingCost_);
    warningRow->setContentsMargins(12, 10, 12, 10);
    missingCostText_ = new AppLabel(QString(), appFont(14, 600), &AppPalette::onTint, missingCost_);
    missingCostText_->setWordWrap(true);
    warningRow->addWidget(missingCostText_);
    reportColumn->addWidget(missingCost_);
    // An empty holder that keeps the table's place between the warning and the pager while refresh
    // deletes and recreates the table.
    tableBox_ = new QWidget(report_);
    auto* tableColumn = new QVBoxLayout(tableBox_);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    reportColumn->addWidget(tableBox_);
    pager_ = new ListPagination([this](qint64 page) { notifier_->openPage(page); }, report_);
    pager_->setObjectName(QStringLiteral("reportsPager"));
    reportColumn->addWidget(pager_);
    results_->addWidget(report_);
    contentColumn->addWidget(resultArea_);

    panel_ = new AppPanel(content, QString());
    bodyColumn->addWidget(panel_);
    bodyColumn->addStretch(1);
    // The scroll area takes ownership of the body, which was created without a parent.
    scroll->setWidget(body);

    connect(notifier_, &ReportsNotifier::changed, this, &ReportsPage::refresh);
    // The note under the reload bar names the basis, so it has to be rewritten when that changes.
    // The summary listens to the same signal on its own.
    connect(context_.container.get(reportAmountBasisProvider).get(), &ReportAmountBasisNotifier::changed, this,
            [this] { retranslate(); });
    retranslate();
    // No change has been signalled yet, so the first result widget has to be chosen by hand.
    refresh();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

QList<ReportFilterRow*> ReportsPage::filterRows() const
{
    return {periodRow_, groupingRow_, ordersRow_, statusRow_};
}

QWidget* ReportsPage::currentResult() const
{
    return results_->currentWidget();
}

void ReportsPage::buildFilters(QWidget* parent)
{
    auto* filters = new QWidget(parent);
    filters->setObjectName(QStringLiteral("reportsFilters"));
    auto* flow = new FlowLayout(filters, 32, 16);
    flow->setContentsMargins(0, 0, 0, 0);
    periodRow_ = new ReportFilterRow(4);
    periodRow_->setObjectName(QStringLiteral("periodRow"));
    flow->addWidget(new TourStep(TourStepId::reportsPeriod, periodRow_, filters));
    groupingRow_ = new ReportFilterRow(4);
    groupingRow_->setObjectName(QStringLiteral("groupingRow"));
    flow->addWidget(new TourStep(TourStepId::reportsGrouping, groupingRow_, filters));
    ordersRow_ = new ReportFilterRow(2, filters);
    ordersRow_->setObjectName(QStringLiteral("ordersRow"));
    flow->addWidget(ordersRow_);
    statusRow_ = new ReportFilterRow(4, filters);
    statusRow_->setObjectName(QStringLiteral("statusRow"));
    flow->addWidget(statusRow_);
    parent->layout()->addWidget(filters);

    for (int i = 0; i < 4; ++i) {
        ReportChip* period = periodRow_->chips().at(i);
        if (presets[i] == PeriodPreset::custom) {
            // This click changes no state by itself: the preset chosen before stays checked until
            // a range is applied.
            connect(period, &QAbstractButton::clicked, this, [this] { pickCustomRange(); });
        } else {
            connect(period, &QAbstractButton::clicked, this, [this, i] { notifier_->choosePreset(presets[i]); });
        }
        connect(groupingRow_->chips().at(i), &QAbstractButton::clicked, this,
                [this, i] { notifier_->chooseGrouping(groupings[i]); });
        connect(statusRow_->chips().at(i), &QAbstractButton::clicked, this, [this, i] {
            // The wanted state is the opposite of what the notifier holds. The chip cannot supply
            // it, as a click leaves its checked state alone.
            notifier_->toggleStatus(statuses[i], !notifier_->selectedStatuses().contains(statuses[i]));
        });
    }
    for (int i = 0; i < 2; ++i) {
        // Chip 0 stands for all orders, chip 1 for closed ones only.
        connect(ordersRow_->chips().at(i), &QAbstractButton::clicked, this,
                [this, i] { notifier_->chooseClosedOnly(i == 1); });
    }
}

QCoro::Task<> ReportsPage::pickCustomRange()
{
    // The page can be destroyed while the dialog is open, and the coroutine would then resume with
    // a dangling this. The guarded pointer turns null in that case, so it must be tested before
    // any member is used after the co_await.
    QPointer<ReportsPage> self(this);
    QFuture<std::optional<ReportDateRange>> asking = showReportDateRangeDialog(
        this, notifier_->firstSelectableDay(), notifier_->initialCustomRange(), notifier_->lastSelectableDay());
    const std::optional<ReportDateRange> range = co_await asking;
    // An empty range means the dialog was cancelled or closed, and the current filters stay as
    // they are.
    if (!self || !range) {
        co_return;
    }
    notifier_->applyCustomRange(*range);
}

void ReportsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    notifier_->setActive(true);
}

void ReportsPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    notifier_->setActive(false);
}

bool ReportsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == resultArea_ && event->type() == QEvent::Resize) {
        updateWide();
    }
    // The event is only observed: the base class lets it through, so the area still lays out its
    // children.
    return QWidget::eventFilter(watched, event);
}

void ReportsPage::updateWide()
{
    // Remembered even while there is no table, because refresh passes it to the next one it
    // builds.
    wide_ = resultArea_->width() >= wideFrom;
    if (table_) {
        table_->setWide(wide_);
    }
}

// Brings the whole page in line with the notifier. It can run any number of times for the same
// state: the table, whose open rows would be lost, is rebuilt only when needed.
void ReportsPage::refresh()
{
    const ReportsNotifier& state = *notifier_;
    refreshFilters();
    QWidget* current = nullptr;
    // The order of the tests matters. An empty status choice comes before everything else, and a
    // failure hides a report that is still held. The spinner appears only when there is no report
    // at all; while one is shown, loading is signalled by the bar above it.
    if (state.statuses().isEmpty()) {
        current = noStatus_;
    } else if (state.failed()) {
        current = failure_;
    } else if (!state.shown()) {
        current = spinner_;
    } else if (state.shown()->report.rows.total == 0) {
        current = noOrders_;
    } else {
        current = report_;
    }
    // Runs for any report held, even when another widget was picked above, so the report's widgets
    // are up to date when it comes back on screen.
    if (const std::optional<LoadedReport>& shown = state.shown()) {
        const EarningsReport& report = shown->report;
        reloadBar_->setVisible(state.loading());
        summary_->setTotals(report.totals);
        missingCost_->setVisible(report.partsWithoutCost > 0);
        missingCostText_->setText(AppLocalizations::of(this).reportsMissingCost(report.partsWithoutCost));
        // New tiles only for a new report or a new revision; both close every open row.
        if (builtAnswers_ != state.answers() || builtRevision_ != state.revision()) {
            builtAnswers_ = state.answers();
            builtRevision_ = state.revision();
            // Deleting the old table also takes it out of the layout of tableBox_. On the first
            // report the pointer is null, which delete accepts.
            delete table_;
            // shownQuery() must hold a value whenever shown() does, as it is dereferenced here
            // without a test.
            table_ = new EarningsTable(context_, report, *state.shownQuery(), wide_, tableBox_);
            tableBox_->layout()->addWidget(table_);
        }
        pager_->setState(ReportsNotifier::pageSize, shown->page, report.rows.items.size(), report.rows.total);
    } else if (table_) {
        delete table_;
        table_ = nullptr;
        // Forgets the answer the deleted table was built for, so that the next report is not
        // mistaken for it and left without a table.
        builtAnswers_ = -1;
    }
    // Only the state on screen counts for the height of the result area.
    for (int i = 0; i < results_->count(); ++i) {
        QWidget* widget = results_->widget(i);
        widget->setSizePolicy(QSizePolicy::Preferred, widget == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    results_->setCurrentWidget(current);
}

// Copies the notifier's choices onto the chips. setChecked emits toggled but not clicked, and the
// handlers hang on clicked, so this cannot call back into the notifier.
void ReportsPage::refreshFilters()
{
    const ReportsNotifier& state = *notifier_;
    const AppLocalizations& texts = AppLocalizations::of(this);
    for (int i = 0; i < 4; ++i) {
        ReportChip* period = periodRow_->chips().at(i);
        // Period labels are set here and not only on a language change, because the custom chip
        // shows the dates of the applied range.
        period->setText(presetLabel(texts, presets[i], state.customRange()));
        period->setChecked(state.preset() == presets[i]);
        period->updateGeometry();
        groupingRow_->chips().at(i)->setChecked(state.grouping() == groupings[i]);
        statusRow_->chips().at(i)->setChecked(state.selectedStatuses().contains(statuses[i]));
    }
    ordersRow_->chips().at(0)->setChecked(!state.closedOnly());
    ordersRow_->chips().at(1)->setChecked(state.closedOnly());
    // Exactly one of the two rows is visible: the status chips or the choice between all and
    // closed orders.
    const bool shown = state.showStatuses();
    statusRow_->setVisible(shown);
    ordersRow_->setVisible(!shown);
}

// Sets the texts that depend on language or amount basis. The summary refreshes its own, and the
// period chips get theirs through refreshFilters at the end.
void ReportsPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    bar_->setTitle(texts.reportsTitle());
    panel_->setTitle(texts.reportsPanelTitle());
    periodRow_->setCaption(texts.reportsPeriodCaption());
    groupingRow_->setCaption(texts.reportsGroupingCaption());
    ordersRow_->setCaption(texts.reportsOrdersCaption());
    statusRow_->setCaption(texts.reportsStatusCaption());
    for (int i = 0; i < 4; ++i) {
        groupingRow_->chips().at(i)->setText(groupingLabel(texts, groupings[i]));
        groupingRow_->chips().at(i)->updateGeometry();
        statusRow_->chips().at(i)->setText(orderStatusLabel(texts, statuses[i]));
        statusRow_->chips().at(i)->updateGeometry();
    }
    ordersRow_->chips().at(0)->setText(texts.reportsAllOrders());
    ordersRow_->chips().at(1)->setText(texts.reportsClosedOnly());
    noStatusText_->setText(texts.reportsNoStatus());
    failureBanner_->setMessage(texts.reportsLoadFailed());
    retry_->setText(texts.reportsRetry());
    noOrdersText_->setText(texts.reportsNoOrders());
    const bool gross = context_.container.read(reportAmountBasisProvider).state() == AmountBasis::gross;
    note_->setText(gross ? texts.reportsNoteGross() : texts.reportsNoteNet());
    // The warning has the number of parts built into its text, so it must be composed again from
    // the report held; with no report there is nothing to say.
    if (const std::optional<LoadedReport>& shown = notifier_->shown()) {
        missingCostText_->setText(texts.reportsMissingCost(shown->report.partsWithoutCost));
    }
    refreshFilters();
}
