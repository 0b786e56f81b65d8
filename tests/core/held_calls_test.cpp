/*
 * Tests the fake orders repository, which answers from its own orders list. Its calls object can
 * hold answers back, release them in a chosen order or make the next call of a given name fail. A
 * held call returns an unfinished future at once, so the tests decide when each answer arrives.
 */
#include "support/fake_orders_repository.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace {

// The number is not set here, because create assigns it.
Order orderOf(const QString& id, OrderStatus status, const QDateTime& createdAt)
{
    Order order;
    order.id = id;
    order.status = status;
    order.createdAt = createdAt;
    order.client.name = QStringLiteral("Kowalski & Syn");
    return order;
}

TEST(FakeOrdersRepository, EmptyUntilOrdersAreStored)
{
    FakeOrdersRepository store;
    // The filter names four statuses, so the empty page comes from the empty store and not from a
    // narrow filter.
    const QSet<OrderStatus> all{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                OrderStatus::archived};
    const auto page = awaitFuture(store.list(0, all));
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_EQ(page.total, 0);
    EXPECT_FALSE(awaitFuture(store.overview(QDateTime::currentDateTime())).hasOrders);
    EXPECT_THROW(awaitFuture(store.get(QStringLiteral("missing"))), StorageFailure);
}

TEST(FakeOrdersRepository, HeldCallsAnswerInTheOrderReleased)
{
    FakeOrdersRepository store;
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    store.orders = {orderOf(QStringLiteral("a"), OrderStatus::waiting, now),
                    orderOf(QStringLiteral("b"), OrderStatus::done, now.addSecs(60))};
    // Holding has to start before the calls are made, or they would not be pending.
    store.calls.hold();
    auto first = store.get(QStringLiteral("a"));
    auto second = store.list(0, {OrderStatus::done});
    ASSERT_EQ(store.calls.pendingCount(), 2);
    EXPECT_EQ(store.calls.pendingCall(1), QStringLiteral("list"));

    // Pending calls are indexed from 0 in call order, so 1 is the list, which finishes while the
    // earlier get still waits.
    store.calls.release(1);
    ASSERT_TRUE(second.isFinished());
    EXPECT_FALSE(first.isFinished());
    EXPECT_EQ(second.result().items.size(), 1);
    EXPECT_EQ(second.result().items.first().id, QStringLiteral("b"));

    store.calls.releaseAll();
    EXPECT_EQ(awaitFuture(first).id, QStringLiteral("a"));
    EXPECT_EQ(store.calls.count(QStringLiteral("get")), 1);
}

TEST(FakeOrdersRepository, FailureAnswersOnlyTheNextCallOfItsName)
{
    FakeOrdersRepository store;
    // The first create uses up this failure and stores nothing, so the second succeeds.
    store.calls.failNext(QStringLiteral("create"), StorageFailure(QStringLiteral("disk")));
    Order order = orderOf(QStringLiteral("a"), OrderStatus::waiting, QDateTime::currentDateTime());
    EXPECT_THROW(awaitFuture(store.create(order, false, false)), StorageFailure);
    EXPECT_TRUE(store.orders.isEmpty());
    awaitFuture(store.create(order, false, false));
    ASSERT_EQ(store.orders.size(), 1);
    // The failed attempt used no number, otherwise this would be 2.
    EXPECT_EQ(store.orders.first().number, 1);
}

}  // namespace
