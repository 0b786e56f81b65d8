/*
 * Checks what storageGuard lets out of an action: values pass through, the program's own failures
 * and logic errors keep their type, and other exceptions come out as a StorageFailure.
 * guardedOutcome runs an action under the guard and turns whatever comes back into one string, so
 * a comparison covers type and message together. The action may return a future or be a plain
 * synchronous call.
 */
#include "core/storage_guard.h"

#include "core/async.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The message of the StorageFailure the guard reports, or what else came out of it.
template <class F>
QString guardedOutcome(F action)
{
    try {
        awaitFuture(storageGuard(action));
        return "ok";
    } catch (const StorageFailure& failure) {
        return failure.toString();
    } catch (const InUseFailure& failure) {
        return failure.toString();
    } catch (const std::logic_error& error) {
        return QString("logic_error: ") + error.what();
    }
}

TEST(StorageGuard, PassesValuesAndFailuresAndWrapsForeignErrors)
{
    const auto failing = [](auto error) {
        // The outer lambda is the action and the inner one throws on the worker, so the error
        // reaches the guard through the future.
        return [error] { return runOnWorker([error]() -> int { throw error; }); };
    };
    EXPECT_EQ(guardedOutcome([] { return runOnWorker([] { return 7; }); }), "ok");
    EXPECT_EQ(guardedOutcome(failing(InUseFailure("У клиента есть заказы: c1"))),
              "InUseFailure: У клиента есть заказы: c1");
    EXPECT_EQ(guardedOutcome(failing(StorageFailure("Клиент не найден: c1"))),
              "StorageFailure: Клиент не найден: c1");
    EXPECT_EQ(guardedOutcome(failing(std::runtime_error("NOT NULL constraint failed: clients.name"))),
              "StorageFailure: Ошибка базы данных: NOT NULL constraint failed: clients.name");
    EXPECT_EQ(guardedOutcome(failing(std::logic_error("not implemented: x"))), "logic_error: not implemented: x");
    // std::out_of_range derives from std::logic_error, so it keeps its own text without the
    // database prefix.
    EXPECT_EQ(guardedOutcome(failing(std::out_of_range("index"))), "logic_error: index");
    // An int has no what(), hence the fixed text.
    EXPECT_EQ(guardedOutcome(failing(42)), "StorageFailure: Ошибка базы данных: unknown error");
}

TEST(StorageGuard, ActionThatThrowsBeforeItsFutureFailsTheFuture)
{
    EXPECT_EQ(guardedOutcome([]() -> QFuture<void> { throw std::runtime_error("disk I/O error"); }),
              "StorageFailure: Ошибка базы данных: disk I/O error");
}

TEST(StorageGuard, KeepsTheValueOfAFuture)
{
    EXPECT_EQ(awaitFuture(storageGuard([] { return runOnWorker([] { return QString("row"); }); })), "row");
}

TEST(StorageGuard, SynchronousBodyIsGuardedToo)
{
    EXPECT_EQ(storageGuard([] { return 3; }), 3);
    // Without a future the failure leaves the guard as an ordinary exception.
    EXPECT_THROW((void)storageGuard([]() -> int { throw std::runtime_error("x"); }), StorageFailure);
    EXPECT_THROW((void)storageGuard([]() -> int { throw ConflictFailure("Значение занято: phone"); }), ConflictFailure);
}

}  // namespace
