/*
 * Declares the earnings report page, a widget that holds its notifier, four filter rows and a
 * stacked layout whose result widgets take turns on screen. The accessors hand out the page's own
 * pointers without passing ownership on. Show, hide and watched-object events enter through
 * overrides, while the private build, refresh and retranslate methods work on the shared widget
 * fields.
 */
#pragma once

#include "app/page_context.h"
#include "features/reports/domain/reports_notifier.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class AppLabel;
class AppPageBar;
class AppPanel;
class BusyIndicator;
class EarningsTable;
class ErrorBanner;
class ListPagination;
class QPushButton;
class QStackedLayout;
class ReportFilterRow;
class ReportSummary;

// The earnings of a chosen period: summary, missing-cost warning, rows with drill-down, pager.
class ReportsPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideFrom = 900;

    explicit ReportsPage(PageContext context, QWidget* parent = nullptr);

    // Dereferences the stored pointer without a check, so it needs the constructor to have set it.
    [[nodiscard]] ReportsNotifier& notifier() const { return *notifier_; }
    [[nodiscard]] EarningsTable* table() const { return table_; }
    [[nodiscard]] ReportSummary* summary() const { return summary_; }
    [[nodiscard]] ListPagination* pager() const { return pager_; }
    [[nodiscard]] QWidget* resultArea() const { return resultArea_; }
    [[nodiscard]] QList<ReportFilterRow*> filterRows() const;
    // The widget of the result state on screen.
    [[nodiscard]] QWidget* currentResult() const;

    // The custom period flow: the date dialog from the last range, applied when confirmed.
    QCoro::Task<> pickCustomRange();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilters(QWidget* parent);
    void refresh();
    void refreshFilters();
    void retranslate();
    void updateWide();

    PageContext context_;
    // Pointers declared without an initialiser, like this one, hold no usable value until they are
    // assigned, so nothing may read them earlier in construction.
    ReportsNotifier* notifier_;
    AppPageBar* bar_;
    AppPanel* panel_;
    ReportFilterRow* periodRow_;
    ReportFilterRow* groupingRow_;
    ReportFilterRow* ordersRow_;
    ReportFilterRow* statusRow_;
    QWidget* resultArea_;
    QStackedLayout* results_;
    QWidget* noStatus_;
    AppLabel* noStatusText_;
    QWidget* failure_;
    ErrorBanner* failureBanner_;
    QPushButton* retry_;
    QWidget* spinner_;
    QWidget* noOrders_;
    AppLabel* noOrdersText_;
    QWidget* report_;
    BusyIndicator* reloadBar_;
    AppLabel* note_;
    ReportSummary* summary_;
    QWidget* missingCost_;
    AppLabel* missingCostText_;
    QWidget* tableBox_;
    // Starts as null, unlike its neighbours, so code that runs before the table exists can test
    // for it.
    EarningsTable* table_ = nullptr;
    ListPagination* pager_;
    qint64 builtAnswers_ = -1;
    qint64 builtRevision_ = -1;
    bool wide_ = false;
};
