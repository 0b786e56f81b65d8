/*
 * Follows work from runOnWorker back to the calling thread through a QFuture, which is waited on,
 * co_awaited, watched with whenFinished or chained with continueWith. On each route the value or
 * the exception must arrive with its class intact. Where an owner or context object is involved,
 * the tests delete it while work is pending to prove that nothing touches it afterwards. Results
 * that come later are polled with waitUntil before they are checked.
 */
#include "core/app_failure.h"
#include "core/async.h"
#include "support/wait.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(RunOnWorker, DeliversResultFromAnotherThread)
{
    // Taken before the call, because inside the lambda currentThread names whichever thread runs
    // it.
    const auto uiThread = QThread::currentThread();
    auto future = runOnWorker([uiThread] { return QThread::currentThread() != uiThread; });
    EXPECT_TRUE(awaitFuture(future));
}

TEST(RunOnWorker, FailureKeepsItsClassAndMessage)
{
    // The body only throws, so without the written return type the lambda would be void and not
    // give a QFuture<int>.
    auto future = runOnWorker([]() -> int { throw ConflictFailure(QStringLiteral("Значение занято: phone")); });
    try {
        (void)awaitFuture(future);
        FAIL() << "no exception";
    } catch (const ConflictFailure& failure) {
        EXPECT_EQ(failure.toString(), QStringLiteral("ConflictFailure: Значение занято: phone"));
    }
}

TEST(RunOnWorker, VoidFunctionAndLogicErrorPassUnchanged)
{
    // This lambda returns nothing, which covers the void form, and a standard exception must
    // arrive as itself, not wrapped in a failure class.
    auto future = runOnWorker([] { throw std::logic_error("broken precondition"); });
    EXPECT_THROW(awaitFuture(future), std::logic_error);
}

TEST(RunOnWorker, MoveOnlyFunctionIsAccepted)
{
    // The captured unique_ptr makes the lambda move-only, so a copy anywhere on its way to the
    // worker would not compile.
    auto value = std::make_unique<int>(41);
    auto future = runOnWorker([value = std::move(value)] { return *value + 1; });
    EXPECT_EQ(awaitFuture(future), 42);
}

// A coroutine that awaits a slow worker and then touches its widget-like owner,
// guarded as every screen guards itself after an await.
QCoro::Task<> touchAfterAwait(QPointer<QObject> owner, QFuture<int> work, int* touched, bool* resumed)
{
    // Owner and work are passed by value and so live in the coroutine frame while it is suspended.
    // The two raw pointers refer to the caller's locals, which must outlive the resumption.
    const int value = co_await work;
    *resumed = true;
    // The QPointer turns null when the owner is destroyed, so it has to be tested after the await,
    // not before. By now resumed is already set, which lets the caller tell a skipped touch from a
    // coroutine that never continued.
    if (!owner) {
        co_return;
    }
    owner->setProperty("value", value);
    ++*touched;
}

TEST(Coroutine, ContinuesOnlyWhileItsOwnerExists)
{
    struct Case {
        bool destroyOwner;
        int expectedTouches;
    };
    // With the owner alive the coroutine stores 7 and touched becomes 1; with the owner deleted it
    // still resumes but leaves touched at 0.
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        auto* owner = new QObject;
        int touched = 0;
        bool resumed = false;
        // The sleep keeps the work unfinished while the coroutine suspends, so the delete below
        // falls between the await and the resumption.
        auto work = runOnWorker([] {
            QThread::msleep(50);
            return 7;
        });
        // QCoro starts the coroutine at once and lets it run on after the returned task is
        // dropped, so completion is seen only through resumed.
        touchAfterAwait(owner, work, &touched, &resumed);
        if (c.destroyOwner) {
            delete owner;
            owner = nullptr;
        }
        ASSERT_TRUE(waitUntil([&] { return resumed; }));
        EXPECT_EQ(touched, c.expectedTouches);
        if (owner != nullptr) {
            EXPECT_EQ(owner->property("value").toInt(), 7);
            delete owner;
        }
    }
}

QCoro::Task<> catchFailure(QFuture<void> work, QString* caught)
{
    // The worker's exception surfaces at the co_await on resumption, not at the call that started
    // the work, so the await itself has to stand inside the try.
    try {
        co_await work;
    } catch (const InvalidBackupFailure& failure) {
        *caught = failure.typeName();
    }
}

TEST(Coroutine, AwaitRethrowsWorkerFailureByClass)
{
    QString caught;
    catchFailure(runOnWorker([] { throw InvalidBackupFailure(QStringLiteral("Это не файл копии")); }), &caught);
    // The string doubles as the completion flag: it stays empty until the handler stores the class
    // name.
    ASSERT_TRUE(waitUntil([&] { return !caught.isEmpty(); }));
    EXPECT_EQ(caught, QStringLiteral("InvalidBackupFailure"));
}

TEST(WhenFinished, SkipsCallbackWhenContextDied)
{
    int calls = 0;
    auto* context = new QObject;
    auto slow = runOnWorker([] {
        QThread::msleep(30);
        return 1;
    });
    // The context is deleted while the worker still sleeps, so the callback is registered but its
    // receiver is gone when the result arrives.
    whenFinished<int>(context, slow, [&](QFuture<int>) { ++calls; });
    delete context;
    slow.waitForFinished();
    // Waiting on the future runs no event loop, so a callback queued to this thread would run only
    // here. If one did, calls would end at 6 instead of 5.
    QCoreApplication::processEvents();

    QObject alive;
    bool done = false;
    // A future that is already finished must still trigger the callback, provided the context is
    // alive.
    whenFinished<int>(&alive, readyFuture(5), [&](QFuture<int> f) {
        calls += f.result();
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(calls, 5);
}

}  // namespace

namespace {

QCoro::Task<int> addAfter(QFuture<int> work, int extra)
{
    const int value = co_await work;
    co_return value + extra;
}

QCoro::Task<> failAfter(QFuture<int> work)
{
    const int value = co_await work;
    // The awaited value becomes the message, so the text "7" proves that the throw came after the
    // await.
    throw ConflictFailure(QString::number(value));
}

TEST(FutureOf, CarriesTheCoroutinesResultAndFailureClass)
{
    auto added = futureOf(addAfter(runOnWorker([] { return 40; }), 2));
    EXPECT_EQ(awaitFuture(added), 42);

    auto failed = futureOf(failAfter(runOnWorker([] { return 7; })));
    try {
        awaitFuture(failed);
        FAIL() << "no exception";
    } catch (const ConflictFailure& failure) {
        EXPECT_EQ(failure.toString(), QStringLiteral("ConflictFailure: 7"));
    }
}

// The outcome of a continued future, as one line: a value, a failure's text or "cancelled".
QString outcomeOf(QFuture<int> future)
{
    // A cancelled future is not finished until its producer says so, hence the wait for isFinished
    // before the state is read.
    waitUntil([&] { return future.isFinished(); });
    try {
        // Qt marks a future that holds an exception as cancelled too. waitForFinished rethrows
        // that exception into the handler below, so only a plain cancellation reaches the
        // "cancelled" text.
        if (future.isCanceled()) {
            future.waitForFinished();
            return QStringLiteral("cancelled");
        }
        return QString::number(future.result());
    } catch (const AppFailure& failure) {
        return failure.toString();
    }
}

QFuture<int> cancelledFuture()
{
    QPromise<int> promise;
    promise.start();
    promise.future().cancel();
    // Cancelling alone leaves the future unfinished, and outcomeOf would go on waiting for it.
    promise.finish();
    return promise.future();
}

TEST(ContinueWith, PassesOnEachOutcomeOfTheSourceAndTheFunction)
{
    // For a failed source, result rethrows the stored exception, so this function needs no error
    // handling of its own.
    const auto addOne = [](const QFuture<int>& finished) { return finished.result() + 1; };
    const auto fails = [](const QFuture<int>&) -> int { throw ConflictFailure(QStringLiteral("zajęte")); };
    // Returning a future must not give a nested one: continueWith yields a QFuture<int> that
    // finishes with the inner value, here 20 * 2 = 40.
    const auto onWorker = [](const QFuture<int>& finished) {
        return runOnWorker([value = finished.result()] { return value * 2; });
    };
    const auto failsOnWorker = [](const QFuture<int>&) {
        return runOnWorker([]() -> int { throw ConflictFailure(QStringLiteral("w wątku")); });
    };
    const auto sourceFails = [] {
        return runOnWorker([]() -> int { throw InUseFailure(QStringLiteral("źródło")); });
    };
    const struct {
        const char* name;
        // Sources are functions, so each future is created when its own case runs and not while
        // the table is built.
        std::function<QFuture<int>()> source;
        std::function<QFuture<int>(QFuture<int>)> continued;
        QString expected;
    } cases[] = {
        {"ready value", [] { return readyFuture(20); }, [&](QFuture<int> f) { return continueWith(f, addOne); }, "21"},
        {"worker value", [] { return runOnWorker([] { return 20; }); },
         [&](QFuture<int> f) { return continueWith(f, addOne); }, "21"},
        {"function fails", [] { return readyFuture(1); }, [&](QFuture<int> f) { return continueWith(f, fails); },
         "ConflictFailure: zajęte"},
        {"source fails", sourceFails, [&](QFuture<int> f) { return continueWith(f, addOne); },
         "InUseFailure: źródło"},
        {"source cancelled", cancelledFuture, [&](QFuture<int> f) { return continueWith(f, addOne); }, "cancelled"},
        {"returned future", [] { return runOnWorker([] { return 20; }); },
         [&](QFuture<int> f) { return continueWith(f, onWorker); }, "40"},
        {"returned future fails", [] { return readyFuture(1); },
         [&](QFuture<int> f) { return continueWith(f, failsOnWorker); }, "ConflictFailure: w wątku"},
        {"returned future cancelled", [] { return readyFuture(1); },
         [&](QFuture<int> f) { return continueWith(f, [](const QFuture<int>&) { return cancelledFuture(); }); },
         "cancelled"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(outcomeOf(testCase.continued(testCase.source())), testCase.expected);
    }
}

// The moment between a future turning finished on its thread and that thread running the
// continuation, held still: the attach comes in between, as it can from another thread.
TEST(ContinueWith, RunsOnceWhenAttachedAsAnotherThreadFinishes)
{
    QFutureInterface<int> finishing;
    finishing.reportStarted();
    finishing.reportResult(41);
    // The qualified base call only marks the future finished. The derived reportFinished, called
    // further down, also runs the stored continuation.
    finishing.QFutureInterfaceBase::reportFinished();
    int calls = 0;
    const QFuture<int> next = continueWith(finishing.future(), [&calls](const QFuture<int>& finished) {
        ++calls;
        return finished.result() + 1;
    });
    finishing.reportFinished();  // the finishing thread's second step: it runs the continuation
    // If the attach and the finishing thread both ran the function this would be 2, and if each
    // left it to the other it would be 0.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(outcomeOf(next), QStringLiteral("42"));

    // The slot itself in that moment: the attach runs the callback, the finishing thread's
    // run of the stored one does nothing.
    QFutureInterface<int> held;
    held.reportStarted();
    held.QFutureInterfaceBase::reportFinished();
    int runs = 0;
    async_detail::attachOnce(held.future(), [&runs](const QFuture<int>&) { ++runs; });
    held.reportFinished();
    EXPECT_EQ(runs, 1);

    // The same counter goes on from 1, so the void form must add exactly one more run.
    const QFuture<void> voidNext = continueWith(runOnWorker([] {}), [&calls](const QFuture<void>&) { ++calls; });
    awaitFuture(voidNext);
    EXPECT_EQ(calls, 2);
}

}  // namespace
