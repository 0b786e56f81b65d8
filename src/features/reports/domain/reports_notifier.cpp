/*
 * Loads earnings reports for the reports page and for the rows inside an opened period. Filter
 * changes, paging and data changes in ReportsNotifier go through reload(), which raises the
 * revision and starts load(); the drill-down starts its own load() directly. Both number their
 * requests and let only the newest one change the state after a wait. The report on screen is kept
 * with the query it was loaded with, so it stays consistent while the filters already hold newer
 * values.
 */
#include "features/reports/domain/reports_notifier.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "features/orders/domain/orders_repository.h"
#include "features/settings/domain/workspace_settings_notifier.h"

#include <QCoroFuture>
#include <QPointer>

std::optional<RowsQuery> drillDownQuery(const RowsQuery& list, const EarningsRow& row)
{
    const std::optional<ReportGrouping> child = childGrouping(list.grouping);
    if (!child || row.order) {
        return std::nullopt;
    }
    const auto [start, end] = clippedPeriod(row.date, list.grouping, list.start, list.end);
    return RowsQuery{start, end, *child, list.statuses, list.revision};
}

EarningsDrillDown::EarningsDrillDown(std::shared_ptr<OrdersRepository> orders, RowsQuery query, QObject* parent)
    : QObject(parent), orders_(std::move(orders)), query_(std::move(query))
{
    // A QCoro task starts running when called, so the repository has been asked by the time the
    // constructor returns.
    load();
}

void EarningsDrillDown::openPage(qint64 page)
{
    // Changes at once, while shownPage_ follows only when the rows arrive.
    page_ = page;
    load();
}

void EarningsDrillDown::retry()
{
    failed_ = false;
    load();
}

QCoro::Task<> EarningsDrillDown::load()
{
    // If request 2 starts before request 1 is answered, the late answer finds 1 != 2 and returns
    // without touching the state.
    const qint64 request = ++requestId_;
    const qint64 page = page_;
    loading_ = true;
    Q_EMIT changed();
    QPointer<EarningsDrillDown> self(this);
    try {
        QFuture<EarningsReport> loading = orders_->earnings(query_.start, query_.end, query_.grouping, query_.statuses, page);
        EarningsReport report = co_await loading;
        // self is tested first: the object may have been destroyed during the wait, and then
        // requestId_ can no longer be read.
        if (!self || request != requestId_) {
            co_return;
        }
        report_ = std::move(report);
        ++answers_;
        shownPage_ = page;
        failed_ = false;
    } catch (const AppFailure&) {
        if (!self || request != requestId_) {
            co_return;
        }
        // report_ and shownPage_ keep their values, so rows loaded earlier stay available beside
        // the failure.
        failed_ = true;
    } catch (...) {
        // Reported before the check below, so an unexpected error is not lost when its load has
        // been superseded or the object is gone.
        reportUnexpected(std::current_exception(), "EarningsDrillDown::load");
        if (!self || request != requestId_) {
            co_return;
        }
        failed_ = true;
    }
    loading_ = false;
    Q_EMIT changed();
}

ReportsNotifier::ReportsNotifier(Container& container, QObject* parent)
    : QObject(parent),
      container_(container),
      clock_(container.get(clockProvider)),
      dataRevision_(container.get(dataRevisionProvider)),
      showOrderStatuses_(container.get(showOrderStatusesProvider))
{
    connect(dataRevision_.get(), &DataRevision::changed, this, &ReportsNotifier::revisionChanged);
    // This switch decides which filter statuses() uses, so the list may be a different one and
    // starts again at page 0.
    connect(showOrderStatuses_.get(), &ShowOrderStatusesNotifier::changed, this, [this] { reload(0); });
    load();
}

bool ReportsNotifier::showStatuses() const
{
    return showOrderStatuses_->state();
}

std::pair<QDateTime, QDateTime> ReportsNotifier::range() const
{
    const QDate today = clock_->now().date();
    // Month steps start from day 1, so addMonths() never has to shorten the day, as it would from
    // 31 March to February.
    const QDate month(today.year(), today.month(), 1);
    switch (preset_) {
    case PeriodPreset::thisMonth:
        return {month.startOfDay(), month.addMonths(1).startOfDay()};
    case PeriodPreset::lastMonth:
        return {month.addMonths(-1).startOfDay(), month.startOfDay()};
    case PeriodPreset::thisYear: {
        const QDate year(today.year(), 1, 1);
        return {year.startOfDay(), year.addYears(1).startOfDay()};
    }
    case PeriodPreset::custom:
        if (customRange_) {
            // The last day is inclusive and the range's end is not: 3 to 5 May becomes 3 May up to
            // midnight of 6 May.
            return {customRange_->first.startOfDay(), customRange_->last.addDays(1).startOfDay()};
        }
        break;
    }
    // Reached for a custom preset without a range, which then counts as this month.
    return {month.startOfDay(), month.addMonths(1).startOfDay()};
}

QSet<OrderStatus> ReportsNotifier::statuses() const
{
    // With statuses shown, the chosen set applies and closedOnly_ is ignored. That set may be
    // empty, which load() answers without a query.
    if (showStatuses()) {
        return selectedStatuses_;
    }
    if (closedOnly_) {
        return {OrderStatus::done, OrderStatus::archived};
    }
    return {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done, OrderStatus::archived};
}

std::optional<RowsQuery> ReportsNotifier::shownQuery() const
{
    if (!shown_) {
        return std::nullopt;
    }
    RowsQuery query = shown_->query;
    query.revision = revision_;
    return query;
}

QDate ReportsNotifier::firstSelectableDay() const
{
    return QDate(2000, 1, 1);
}

QDate ReportsNotifier::lastSelectableDay() const
{
    return QDate(clock_->now().date().year() + 1, 12, 31);
}

ReportDateRange ReportsNotifier::initialCustomRange() const
{
    if (customRange_) {
        return *customRange_;
    }
    const auto [start, end] = range();
    // The day before the end by the calendar: 24 hours back lands a day early after a
    // clock change.
    return {start.date(), end.date().addDays(-1)};
}

void ReportsNotifier::choosePreset(PeriodPreset preset)
{
    // Without a stored range there is nothing to switch to, so the preset stays as it was.
    if (preset == PeriodPreset::custom && !customRange_) {
        return;
    }
    preset_ = preset;
    reload(0);
}

void ReportsNotifier::applyCustomRange(const ReportDateRange& range)
{
    customRange_ = range;
    preset_ = PeriodPreset::custom;
    reload(0);
}

void ReportsNotifier::chooseGrouping(ReportGrouping grouping)
{
    grouping_ = grouping;
    reload(0);
}

void ReportsNotifier::chooseClosedOnly(bool closedOnly)
{
    closedOnly_ = closedOnly;
    reload(0);
}

void ReportsNotifier::toggleStatus(OrderStatus status, bool selected)
{
    QSet<OrderStatus> next = selectedStatuses_;
    if (selected) {
        next.insert(status);
    } else {
        next.remove(status);
    }
    selectedStatuses_ = next;
    reload(0);
}

void ReportsNotifier::retry()
{
    reload(page_);
}

void ReportsNotifier::openPage(qint64 page)
{
    // Paging raises the revision too, so drill-downs opened on the former page no longer match
    // shownQuery().
    reload(page);
}

void ReportsNotifier::setActive(bool active)
{
    active_ = active;
    if (active_ && staleWhileHidden_) {
        staleWhileHidden_ = false;
        reload(page_);
    }
}

void ReportsNotifier::revisionChanged()
{
    if (!active_) {
        // A flag is enough: however many changes arrive while hidden, setActive() reloads once.
        staleWhileHidden_ = true;
        return;
    }
    reload(page_);
}

void ReportsNotifier::reload(qint64 page)
{
    page_ = page;
    // Raised before load() copies it into the query, so the new report carries the same revision
    // that shownQuery() gives. shown_ is left in place until the answer comes.
    ++revision_;
    loading_ = true;
    failed_ = false;
    Q_EMIT changed();
    load();
}

QCoro::Task<> ReportsNotifier::load()
{
    // Taken before the check for empty statuses, so clearing the last status also discards an
    // answer still on its way.
    const qint64 request = ++requestId_;
    const QSet<OrderStatus> statuses = this->statuses();
    if (statuses.isEmpty()) {
        shown_.reset();
        loading_ = false;
        failed_ = false;
        Q_EMIT changed();
        co_return;
    }
    const auto [start, end] = range();
    // Fixed before the wait, so it describes the report that was asked for.
    RowsQuery query{start, end, grouping_, statuses, revision_};
    qint64 page = page_;
    QPointer<ReportsNotifier> self(this);
    try {
        const std::shared_ptr<OrdersRepository> orders = container_.get(ordersRepositoryProvider);
        QFuture<EarningsReport> loading = orders->earnings(start, end, grouping_, statuses, page);
        EarningsReport report = co_await loading;
        if (!self || request != requestId_) {
            co_return;
        }
        // Rows deleted elsewhere can leave the page past the end: show the last page instead.
        if (report.rows.items.isEmpty() && report.rows.total > 0 && page > 0) {
            // Page numbers start at 0: 51 rows end on page 50 / 25 = 2, and 50 rows on page 49 /
            // 25 = 1.
            page = (report.rows.total - 1) / pageSize;
            QFuture<EarningsReport> lastPage = orders->earnings(start, end, query.grouping, statuses, page);
            report = co_await lastPage;
            // The second wait needs its own check, since a newer load may have started or the
            // object gone meanwhile.
            if (!self || request != requestId_) {
                co_return;
            }
        }
        // Brings the pager to the page really loaded, which also makes a later retry() ask for
        // that one.
        page_ = page;
        shown_ = LoadedReport{std::move(report), std::move(query), page};
        ++answers_;
        failed_ = false;
    } catch (const AppFailure&) {
        if (!self || request != requestId_) {
            co_return;
        }
        // shown_ is kept, so the last loaded report remains available after a failure.
        failed_ = true;
    } catch (...) {
        reportUnexpected(std::current_exception(), "ReportsNotifier::load");
        if (!self || request != requestId_) {
            co_return;
        }
        failed_ = true;
    }
    loading_ = false;
    Q_EMIT changed();
}
