#pragma once

#include "app/page_context.h"
#include "features/orders/domain/order.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AppLabel;
class Clock;
class DashboardNotifier;
class ErrorBanner;
class MetricTab;
class MonthPanel;
class OrdersSheet;
class QBoxLayout;
class QPushButton;
class QScrollArea;
class WeekPanel;

// The first screen of a ready workspace: the shop's current work at a glance. A thin view
// over DashboardNotifier.
class DashboardPage final : public QWidget {
    Q_OBJECT
public:
    // The sheet and the side panels stand side by side from this content width.
    static constexpr int sideBySideWidth = 1020;
    static constexpr int sideColumnWidth = 310;

    explicit DashboardPage(PageContext context, QWidget* parent = nullptr);
    ~DashboardPage() override;

    [[nodiscard]] DashboardNotifier& notifier() const { return *notifier_; }
    [[nodiscard]] bool sidePanelsBeside() const { return beside_; }
    [[nodiscard]] QList<MetricTab*> metricTabs() const { return tabs_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMetrics();
    void refresh();
    void retranslate();
    void placeSidePanels();
    // Shows the orders section first, lets a dirty editor there ask, then opens the location on top.
    QCoro::Task<> openOrder(QString location);

    Container& container_;
    AppRouter& router_;
    // Kept: a language change may reach the page after the providers are gone.
    std::shared_ptr<const Clock> clock_;
    DashboardNotifier* notifier_;
    QScrollArea* scroll_;
    AppLabel* title_;
    AppLabel* date_;
    QWidget* headerNewOrder_;
    QWidget* failure_;
    ErrorBanner* failureBanner_;
    QPushButton* failureRetry_;
    QWidget* loading_;
    QWidget* content_;
    QWidget* invitation_;
    AppLabel* invitationTitle_;
    AppLabel* invitationText_;
    QList<QPushButton*> newOrderButtons_;
    QWidget* metrics_;
    QList<MetricTab*> tabs_;
    bool tabsForStatuses_ = false;
    QWidget* split_;
    QBoxLayout* splitLayout_;
    QWidget* sideColumn_;
    OrdersSheet* sheet_;
    MonthPanel* month_;
    WeekPanel* week_;
    bool beside_ = false;
    bool discarded_ = false;
};
