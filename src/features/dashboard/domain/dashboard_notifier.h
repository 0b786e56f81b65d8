#pragma once

#include "core/clock.h"
#include "core/paged_result.h"
#include "features/orders/domain/order.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class OrdersRepository;

// What the dashboard shows: the overview figures and its sheet of orders, either the three
// groups of the open statuses or one paged list. Only the newest list load counts; the last
// overview to arrive wins. Lives on the UI thread.
class DashboardNotifier final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 groupSize = 5;
    static constexpr qint64 pageSize = 6;

    using Groups = QMap<OrderStatus, PagedResult<OrderSummary>>;

    struct State {
        std::optional<OrdersOverview> overview;
        // The day the stored overview counted as today; its seven days end there.
        QDate overviewToday;
        bool overviewFailed = false;
        std::optional<Groups> groups;
        std::optional<PagedResult<OrderSummary>> page;
        qint64 pageNumber = 0;
        bool listFailed = false;
        std::optional<OrderStatus> filter;
        bool showStatuses = false;
    };

    DashboardNotifier(std::shared_ptr<OrdersRepository> orders, std::shared_ptr<const Clock> clock,
        bool showStatuses, QObject* parent = nullptr);

    [[nodiscard]] const State& state() const { return state_; }
    // Groups when statuses are shown and no filter is set; else one paged list.
    [[nodiscard]] bool isGrouped() const { return state_.showStatuses && !state_.filter; }
    // The seven days of the stored overview, oldest first; empty without an overview.
    [[nodiscard]] QList<QDate> weekDays() const;

    // Reads the overview, then the sheet.
    void load();
    void loadList();
    // The overview's retry: its banner goes at once.
    void retryOverview();
    void toggleStatusFilter(OrderStatus status);
    void openPage(qint64 page);
    void setShowStatuses(bool show);

    // The data changed: a shown dashboard reloads now, a hidden one when it is shown again, so
    // that its reads do not queue ahead of the screen the user works in.
    void dataChanged();
    void setShown(bool shown);

Q_SIGNALS:
    void changed();

private:
    void loadGroups(quint64 generation);
    void loadPage(quint64 generation);
    // A failure outside the failure family is reported; either way the screen shows its failure state.
    static void noteFailure(const std::exception_ptr& error, const char* where);

    std::shared_ptr<OrdersRepository> orders_;
    std::shared_ptr<const Clock> clock_;
    State state_;
    quint64 generation_ = 0;
    bool shown_ = true;
    bool stale_ = false;
};

// The signed change in percent as the month panel writes it: "+13", "0", "−13" (U+2212);
// nothing when there is nothing to compare with.
[[nodiscard]] std::optional<QString> formatMonthChange(std::optional<qint64> percent);
