/*
 * Loads and holds the dashboard's state: first the overview figures, then the orders sheet as
 * either three status groups or one page. Each change to the view updates the state, emits the
 * change signal and starts a new list load under a higher generation number, so that answers to
 * older loads are dropped. Failures become flags in the state and leave the previously loaded data
 * in place. While the dashboard is hidden, data changes only mark it stale, and showing it again
 * triggers the reload.
 */
#include "features/dashboard/domain/dashboard_notifier.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "features/orders/domain/orders_repository.h"

#include <array>

namespace {

constexpr std::array<OrderStatus, 3> groupOrder{OrderStatus::done, OrderStatus::inProgress, OrderStatus::waiting};

// Three reads of one list load, answered in any order.
struct GroupReads {
    // The reads of one load share this object, which lives until the last callback holding it is
    // gone.
    GroupReads(quint64 generation) : generation(generation) {}
    quint64 generation;
    int pending = static_cast<int>(groupOrder.size());
    DashboardNotifier::Groups results;
    bool failed = false;
};

}  // namespace

DashboardNotifier::DashboardNotifier(std::shared_ptr<OrdersRepository> orders, std::shared_ptr<const Clock> clock,
    bool showStatuses, QObject* parent)
    : QObject(parent), orders_(std::move(orders)), clock_(std::move(clock))
{
    state_.showStatuses = showStatuses;
}

QList<QDate> DashboardNotifier::weekDays() const
{
    QList<QDate> days;
    if (!state_.overview) {
        return days;
    }
    // Calendar days, not multiples of 24 hours: a daylight-saving day is 23 or 25 hours long.
    for (int i = 0; i < 7; ++i) {
        // Runs from six days back to today: with the 10th as today, i = 0 gives the 4th and i = 6
        // the 10th.
        days << state_.overviewToday.addDays(i - 6);
    }
    return days;
}

void DashboardNotifier::noteFailure(const std::exception_ptr& error, const char* where)
{
    try {
        // Rethrowing is the way to sort a stored exception by type. The pointer must not be null,
        // so callers pass the current exception from inside a catch block.
        std::rethrow_exception(error);
    } catch (const AppFailure&) {
        // The screen shows its own text for it.
    } catch (...) {
        reportUnexpected(std::current_exception(), where);
    }
}

void DashboardNotifier::load()
{
    // Cleared before the read starts, so a change that arrives during it while hidden marks the
    // state stale again.
    stale_ = false;
    const QDateTime now = clock_->now();
    QFuture<OrdersOverview> reading = orders_->overview(now);
    whenFinished<OrdersOverview>(this, reading, [this, now](QFuture<OrdersOverview> finished) {
        try {
            // result() rethrows a failed read's exception, so on failure the old overview and its
            // day stay as they were.
            OrdersOverview overview = finished.result();
            state_.overview = std::move(overview);
            // The day comes from the moment the read began. Begun at 23:59 and answered at 00:01,
            // it still matches the figures.
            state_.overviewToday = now.date();
            state_.overviewFailed = false;
        } catch (...) {
            noteFailure(std::current_exception(), "dashboard overview");
            state_.overviewFailed = true;
        }
        Q_EMIT changed();
        // The sheet is read even when the overview failed.
        loadList();
    });
}

void DashboardNotifier::retryOverview()
{
    state_.overviewFailed = false;
    Q_EMIT changed();
    load();
}

void DashboardNotifier::loadList()
{
    const quint64 generation = ++generation_;
    if (isGrouped()) {
        loadGroups(generation);
    } else {
        loadPage(generation);
    }
}

void DashboardNotifier::loadGroups(quint64 generation)
{
    auto reads = std::make_shared<GroupReads>(generation);
    for (const OrderStatus status : groupOrder) {
        QFuture<PagedResult<OrderSummary>> reading =
            orders_->list(0, {status}, OrderListOptions{.pageSize = groupSize});
        whenFinished<PagedResult<OrderSummary>>(
            this, reading, [this, reads, status](QFuture<PagedResult<OrderSummary>> finished) {
                try {
                    reads->results.insert(status, finished.result());
                } catch (...) {
                    noteFailure(std::current_exception(), "dashboard groups");
                    reads->failed = true;
                }
                // The count goes down first, even for an outdated load: 3, 2, 1, 0. Only the last
                // answer gets past this line, and only if no newer list load has started.
                if (--reads->pending > 0 || reads->generation != generation_) {
                    return;
                }
                // One failed read fails the whole set, so groups are never shown partly filled.
                if (reads->failed) {
                    state_.listFailed = true;
                } else {
                    state_.groups = std::move(reads->results);
                    state_.listFailed = false;
                }
                Q_EMIT changed();
            });
    }
}

void DashboardNotifier::loadPage(quint64 generation)
{
    const QSet<OrderStatus> statuses = state_.filter
        ? QSet<OrderStatus>{*state_.filter}
        : QSet<OrderStatus>{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done};
    QFuture<PagedResult<OrderSummary>> reading =
        orders_->list(state_.pageNumber, statuses, OrderListOptions{.pageSize = pageSize});
    whenFinished<PagedResult<OrderSummary>>(
        this, reading, [this, generation](QFuture<PagedResult<OrderSummary>> finished) {
            if (generation != generation_) {
                return;
            }
            try {
                PagedResult<OrderSummary> page = finished.result();
                // Page numbers start at 0. If page 2 comes back empty, page 1 is read next, and so
                // on down; an empty page 0 is accepted as an empty list.
                if (page.items.isEmpty() && state_.pageNumber > 0) {
                    // The page emptied under us (rows deleted elsewhere): show the one before.
                    --state_.pageNumber;
                    loadList();
                    return;
                }
                state_.page = std::move(page);
                state_.listFailed = false;
            } catch (...) {
                noteFailure(std::current_exception(), "dashboard list");
                state_.listFailed = true;
            }
            Q_EMIT changed();
        });
}

void DashboardNotifier::toggleStatusFilter(OrderStatus status)
{
    // Choosing the active status again clears the filter, and choosing another replaces it. With
    // statuses shown, clearing it brings the groups back.
    state_.filter = state_.filter == status ? std::nullopt : std::optional<OrderStatus>(status);
    state_.pageNumber = 0;
    // Rows of the former filter must not stand under the new one while its page loads.
    state_.page.reset();
    Q_EMIT changed();
    loadList();
}

void DashboardNotifier::openPage(qint64 page)
{
    // The old rows stay in the state until the new page arrives; only the number changes at once.
    state_.pageNumber = page;
    Q_EMIT changed();
    loadList();
}

void DashboardNotifier::setShowStatuses(bool show)
{
    if (show == state_.showStatuses) {
        return;
    }
    state_.showStatuses = show;
    // A leftover filter would keep isGrouped() false after the statuses are switched on.
    state_.filter.reset();
    state_.page.reset();
    state_.groups.reset();
    state_.pageNumber = 0;
    Q_EMIT changed();
    loadList();
}

void DashboardNotifier::dataChanged()
{
    if (shown_) {
        load();
    } else {
        stale_ = true;
    }
}

void DashboardNotifier::setShown(bool shown)
{
    shown_ = shown;
    if (shown_ && stale_) {
        load();
    }
}

std::optional<QString> formatMonthChange(std::optional<qint64> percent)
{
    if (!percent) {
        return std::nullopt;
    }
    if (*percent > 0) {
        return QStringLiteral("+") + QString::number(*percent);
    }
    QString text = QString::number(*percent);
    const qsizetype hyphen = text.indexOf(u'-');
    // Only a negative number has a hyphen: -13 gets the minus sign U+2212 in its place, while 0
    // stays "0".
    if (hyphen >= 0) {
        text[hyphen] = QChar(0x2212);
    }
    return text;
}
