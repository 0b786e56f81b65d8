/*
 * Keeps orders in a plain list and answers queries by scanning it. Each operation wraps its work
 * in a lambda and passes it to `calls` under the operation's name, which is the name a test uses
 * to fail or hold it. Changes made by create, update and remove are seen by the list, get and
 * overview bodies that run after them, while earnings and title suggestions come only from answers
 * the test prepared.
 */
#pragma once

#include "core/app_failure.h"
#include "features/orders/domain/order_totals.h"
#include "features/orders/domain/orders_repository.h"
#include "support/held_calls.h"

#include <QList>

#include <algorithm>
#include <optional>

// Orders kept in memory (none at first, so every list answers empty). Calls are answered
// through `calls`: at once, failed on request, or held until the test releases them.
class FakeOrdersRepository final : public OrdersRepository {
public:
    HeldCalls calls;
    // Stays in insertion order; list sorts its own summaries and leaves this alone.
    QList<Order> orders;
    QStringList itemTitles;
    std::optional<EarningsReport> earningsAnswer;
    QList<Order> created;  // every order given to create, in call order
    // Gets an order only when its id was found, so a failed update leaves no trace here.
    QList<Order> updated;

    QFuture<PagedResult<OrderSummary>> list(qint64 page, const QSet<OrderStatus>& statuses,
                                            const OrderListOptions& options = {}) override
    {
        // Everything is captured by value, because a held body can outlive the caller's
        // references.
        return calls.answer<PagedResult<OrderSummary>>(
            QStringLiteral("list"), [this, page, statuses, options] { return listNow(page, statuses, options); });
    }
    QFuture<Order> get(const QString& orderId) override
    {
        return calls.answer<Order>(QStringLiteral("get"), [this, orderId] {
            const auto found = find(orderId);
            if (found == orders.end()) {
                throw StorageFailure(QStringLiteral("Заказ не найден: ") + orderId);
            }
            return *found;
        });
    }
    // The two flags are ignored. An order without a number gets the next one, so the first two get
    // 1 and 2; an order that brings its own number keeps it and does not advance the counter. Both
    // lists receive the numbered copy, not the order as it was given.
    QFuture<void> create(const Order& order, bool, bool) override
    {
        return calls.answer<void>(QStringLiteral("create"), [this, order] {
            Order stored = order;
            if (!stored.number) {
                stored.number = nextNumber_++;
            }
            created.append(stored);
            orders.append(stored);
        });
    }
    QFuture<void> update(const Order& order, bool, bool) override
    {
        return calls.answer<void>(QStringLiteral("update"), [this, order] {
            const auto found = find(order.id);
            if (found == orders.end()) {
                throw StorageFailure(QStringLiteral("Заказ не найден: ") + order.id);
            }
            updated.append(order);
            *found = order;
        });
    }
    // An unknown id removes nothing and is no error, unlike get and update, which throw.
    QFuture<void> remove(const QString& orderId) override
    {
        return calls.answer<void>(QStringLiteral("remove"), [this, orderId] {
            orders.erase(std::remove_if(orders.begin(), orders.end(),
                                        [&](const Order& order) { return order.id == orderId; }),
                         orders.end());
        });
    }
    // Matches the query anywhere in a title, ignoring case, and keeps the order of itemTitles. An
    // empty query matches every title.
    QFuture<QStringList> suggestItemTitles(const QString& query) override
    {
        return calls.answer<QStringList>(QStringLiteral("suggestItemTitles"), [this, query] {
            QStringList found;
            for (const QString& title : itemTitles) {
                if (title.contains(query, Qt::CaseInsensitive)) {
                    found.append(title);
                }
            }
            return found;
        });
    }
    // The date is ignored: the counts cover all stored orders. An order in some other status only
    // makes hasOrders true, and the seven daily values are zero whatever is stored.
    QFuture<OrdersOverview> overview(const QDateTime&) override
    {
        return calls.answer<OrdersOverview>(QStringLiteral("overview"), [this] {
            OrdersOverview answer;
            answer.hasOrders = !orders.isEmpty();
            for (const Order& order : orders) {
                answer.waitingCount += order.status == OrderStatus::waiting ? 1 : 0;
                answer.inProgressCount += order.status == OrderStatus::inProgress ? 1 : 0;
                answer.doneCount += order.status == OrderStatus::done ? 1 : 0;
            }
            answer.lastSevenDays = QList<qint64>(7, 0);
            return answer;
        });
    }
    QFuture<EarningsReport> earnings(const QDateTime&, const QDateTime&, ReportGrouping, const QSet<OrderStatus>&,
                                     qint64) override
    {
        return calls.answer<EarningsReport>(QStringLiteral("earnings"),
                                            [this] { return earningsAnswer.value_or(EarningsReport{}); });
    }

private:
    // Gives orders.end() when no order has the id, so compare before dereferencing. The iterator
    // holds only until the list changes.
    QList<Order>::iterator find(const QString& id)
    {
        return std::find_if(orders.begin(), orders.end(), [&](const Order& order) { return order.id == id; });
    }

    // Filters, sorts and only then cuts the page. Pages count from 0: with 45 matches and a page
    // size of 20, page 2 holds the last 5 and total is still 45. A page past the end is empty.
    PagedResult<OrderSummary> listNow(qint64 page, const QSet<OrderStatus>& statuses,
                                      const OrderListOptions& options) const
    {
        QList<OrderSummary> matching;
        for (const Order& order : orders) {
            // The filters must all hold. An empty status set lets no order through, while an unset
            // client or vehicle id filters nothing.
            if (!statuses.contains(order.status) || (options.clientId && order.client.id != *options.clientId) ||
                (options.vehicleId && order.vehicle.id != *options.vehicleId)) {
                continue;
            }
            // The values are matched to the fields by position, so they must follow the order in
            // which OrderSummary declares them.
            OrderSummary summary{order.id,
                                 order.number.value_or(0),
                                 order.createdAt,
                                 order.client.name,
                                 order.vehicle.title(),
                                 order.vehicle.plate,
                                 calculateOrderTotals(order.discountPercent, order.items, order.vatBasisPoints,
                                                      order.workDiscountPercent)
                                     .totalGross,
                                 order.status};
            // The joined text lets one query reach the number, client, vehicle or plate. The query
            // must appear in it as one piece: with "12 Jan Opel", "jan opel" matches and "opel
            // jan" does not.
            const QString text = QString::number(summary.number) + u' ' + summary.clientName + u' ' +
                                 summary.vehicleTitle + u' ' + summary.plate;
            // A query of spaces alone is trimmed to nothing, which every text contains, so it
            // hides no order.
            if (!options.query.isEmpty() && !text.contains(options.query.trimmed(), Qt::CaseInsensitive)) {
                continue;
            }
            matching.append(summary);
        }
        // Newest first. Orders created at the same moment have no fixed order between them.
        std::sort(matching.begin(), matching.end(),
                  [](const OrderSummary& a, const OrderSummary& b) { return a.createdAt > b.createdAt; });
        PagedResult<OrderSummary> result;
        result.total = matching.size();
        result.items = matching.mid(page * options.pageSize, options.pageSize);
        return result;
    }

    qint64 nextNumber_ = 1;
};
