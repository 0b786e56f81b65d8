#pragma once

#include "core/clock.h"
#include "features/orders/domain/order.h"
#include "features/reports/domain/earnings_report.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSet>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

class Container;
class DataRevision;
class OrdersRepository;
class ShowOrderStatusesNotifier;

enum class PeriodPreset { thisMonth, lastMonth, thisYear, custom };

// First and last day, both inclusive.
struct ReportDateRange {
    QDate first;
    QDate last;

    friend bool operator==(const ReportDateRange&, const ReportDateRange&) = default;
};

// What one list of rows was loaded with: the rows' periods, labels and drill-downs follow it.
struct RowsQuery {
    QDateTime start;  // inclusive
    QDateTime end;    // exclusive
    ReportGrouping grouping = ReportGrouping::week;
    QSet<OrderStatus> statuses;
    qint64 revision = 0;

    friend bool operator==(const RowsQuery&, const RowsQuery&) = default;
};

// The query of the rows inside an opened period row: the period cut to the list's range, the
// next finer grouping; none for an order row or an order list.
[[nodiscard]] std::optional<RowsQuery> drillDownQuery(const RowsQuery& list, const EarningsRow& row);

// A report with the query and page it was loaded with.
struct LoadedReport {
    EarningsReport report;
    RowsQuery query;
    qint64 page = 0;
};

// The rows inside one opened period row, loaded page by page. Replies of superseded loads are
// dropped, so the rows on screen always belong to the page the pager shows.
class EarningsDrillDown final : public QObject {
    Q_OBJECT
public:
    EarningsDrillDown(std::shared_ptr<OrdersRepository> orders, RowsQuery query, QObject* parent = nullptr);

    [[nodiscard]] const RowsQuery& query() const { return query_; }
    // The page last asked for; the rows on screen may still be of shownPage().
    [[nodiscard]] qint64 page() const { return page_; }
    [[nodiscard]] qint64 shownPage() const { return shownPage_; }
    [[nodiscard]] const std::optional<EarningsReport>& report() const { return report_; }
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] bool loading() const { return loading_; }
    // Grows with every report received, so a view rebuilds its rows only for a new one.
    [[nodiscard]] qint64 answers() const { return answers_; }

    void openPage(qint64 page);
    void retry();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    std::shared_ptr<OrdersRepository> orders_;
    RowsQuery query_;
    qint64 page_ = 0;
    qint64 shownPage_ = 0;
    std::optional<EarningsReport> report_;
    bool failed_ = false;
    bool loading_ = true;
    qint64 requestId_ = 0;
    qint64 answers_ = 0;
};

// The state of the reports page: filters, the report on screen and its loads.
class ReportsNotifier final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 pageSize = 25;

    // Loads the first report at once.
    explicit ReportsNotifier(Container& container, QObject* parent = nullptr);

    [[nodiscard]] PeriodPreset preset() const { return preset_; }
    [[nodiscard]] const std::optional<ReportDateRange>& customRange() const { return customRange_; }
    [[nodiscard]] ReportGrouping grouping() const { return grouping_; }
    [[nodiscard]] const QSet<OrderStatus>& selectedStatuses() const { return selectedStatuses_; }
    [[nodiscard]] bool closedOnly() const { return closedOnly_; }
    [[nodiscard]] bool showStatuses() const;
    [[nodiscard]] qint64 page() const { return page_; }
    [[nodiscard]] qint64 revision() const { return revision_; }
    [[nodiscard]] bool loading() const { return loading_; }
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] const std::optional<LoadedReport>& shown() const { return shown_; }
    // Grows with every report received.
    [[nodiscard]] qint64 answers() const { return answers_; }

    // The half-open range of the chosen period, by local midnights of the clock's today.
    [[nodiscard]] std::pair<QDateTime, QDateTime> range() const;
    [[nodiscard]] QSet<OrderStatus> statuses() const;
    // The query the shown rows were loaded with, under the current revision, so a reload that
    // has started already closes their drill-downs; none while no report is shown.
    [[nodiscard]] std::optional<RowsQuery> shownQuery() const;

    // The date-range dialog's bounds and initial range.
    [[nodiscard]] QDate firstSelectableDay() const;
    [[nodiscard]] QDate lastSelectableDay() const;
    [[nodiscard]] ReportDateRange initialCustomRange() const;

    void choosePreset(PeriodPreset preset);  // not custom: use applyCustomRange
    void applyCustomRange(const ReportDateRange& range);
    void chooseGrouping(ReportGrouping grouping);
    void chooseClosedOnly(bool closedOnly);
    void toggleStatus(OrderStatus status, bool selected);
    void retry();
    void openPage(qint64 page);
    // A hidden page defers the reload of a data change until it is shown again.
    void setActive(bool active);

    void reload(qint64 page);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    void revisionChanged();

    Container& container_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<DataRevision> dataRevision_;
    std::shared_ptr<ShowOrderStatusesNotifier> showOrderStatuses_;

    PeriodPreset preset_ = PeriodPreset::thisMonth;
    std::optional<ReportDateRange> customRange_;
    ReportGrouping grouping_ = ReportGrouping::week;
    QSet<OrderStatus> selectedStatuses_{OrderStatus::done, OrderStatus::archived};
    bool closedOnly_ = false;
    qint64 page_ = 0;
    qint64 revision_ = 0;
    qint64 requestId_ = 0;
    std::optional<LoadedReport> shown_;
    bool loading_ = true;
    bool failed_ = false;
    bool active_ = true;
    bool staleWhileHidden_ = false;
    qint64 answers_ = 0;
};
