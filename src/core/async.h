#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

// Writes one line about an exception that no flow expected; the program goes on.
void reportUnexpected(const std::exception_ptr& error, const char* where);

namespace async_detail {

template <class T, class F>
void fulfil(QPromise<T>& promise, F& function)
{
    try {
        if constexpr (std::is_void_v<T>) {
            function();
        } else {
            promise.addResult(function());
        }
    } catch (...) {
        // Keeps the exception's own class, unlike QtConcurrent::run.
        promise.setException(std::current_exception());
    }
    promise.finish();
}

}  // namespace async_detail

// Runs the function on the given pool (the global one by default) and reports its
// result, or its exception with its exact class, through the returned future.
template <class F>
[[nodiscard]] auto runOnWorker(F&& function, QThreadPool* pool = QThreadPool::globalInstance())
    -> QFuture<std::invoke_result_t<std::decay_t<F>&>>
{
    using T = std::invoke_result_t<std::decay_t<F>&>;
    auto promise = std::make_shared<QPromise<T>>();
    auto task = std::make_shared<std::decay_t<F>>(std::forward<F>(function));
    QFuture<T> future = promise->future();
    promise->start();
    pool->start([promise, task] { async_detail::fulfil(*promise, *task); });
    return future;
}

namespace async_detail {

// The future's one continuation slot, which then() fills as well.
struct ContinuationSlot : QFutureInterfaceBase {
    using Callback = std::function<void(const QFutureInterfaceBase&)>;

    static void attach(QFutureInterfaceBase target, Callback callback)
    {
        using Set = void (QFutureInterfaceBase::*)(Callback);
        (target.*static_cast<Set>(&ContinuationSlot::setContinuation))(std::move(callback));
    }
};

template <class T>
struct FutureValue {
    using Type = T;
    static constexpr bool isFuture = false;
};
template <class T>
struct FutureValue<QFuture<T>> {
    using Type = T;
    static constexpr bool isFuture = true;
};

template <class T>
bool isCancelledWithoutFailure(QFuture<T> finished)
{
    if (!finished.isCanceled()) {
        return false;
    }
    try {
        finished.waitForFinished();
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace async_detail

namespace async_detail {

// The callback into the future's continuation slot, run at most once however often the slot
// is run.
template <class T, class F>
void attachOnce(const QFuture<T>& source, F callback)
{
    struct Once {
        explicit Once(F&& callback) : callback(std::move(callback)) {}
        std::atomic_bool ran{false};
        F callback;
    };
    auto once = std::make_shared<Once>(std::move(callback));
    ContinuationSlot::attach(QFutureInterfaceBase::get(source), [once](const QFutureInterfaceBase& parent) {
        if (!once->ran.exchange(true)) {
            // Not captured: the future would keep itself alive.
            once->callback(QFutureInterface<T>(parent).future());
        }
    });
}

}  // namespace async_detail

// Finishes the promise as the finished future did: its result, its exception or its cancel.
template <class T>
void finishAs(QPromise<T>& promise, QFuture<T> finished)
{
    try {
        if (finished.isCanceled()) {
            finished.waitForFinished();  // rethrows a failure
            promise.future().cancel();
        } else if constexpr (std::is_void_v<T>) {
            finished.waitForFinished();
        } else {
            promise.addResult(finished.result());
        }
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

// Calls back once with the finished future: at once when it has finished, else on the
// thread that finishes it, which is why it must not throw. A future holds one continuation;
// a second one replaces the first.
// Qt 6.4's then() and unwrap() may run theirs twice when it is attached while another thread
// finishes the future (the attaching thread sees it finished, runs it and stores it, then the
// finishing thread runs the stored one), and the second run crashes; this one runs once.
template <class T, class F>
void whenSettled(const QFuture<T>& source, F callback)
{
    if (source.isFinished()) {
        callback(source);
        return;
    }
    async_detail::attachOnce(source, std::move(callback));
}

// Like then(QtFuture::Launch::Sync, ...) with a function of the finished future, and safe
// for a future that another thread finishes. The function sees a failed source too (its
// result() rethrows); a cancelled one passes on without calling it. A function that returns
// a future gives that future's outcome.
template <class T, class F>
[[nodiscard]] auto continueWith(const QFuture<T>& source, F function)
    -> QFuture<typename async_detail::FutureValue<std::invoke_result_t<F&, const QFuture<T>&>>::Type>
{
    using Returned = std::invoke_result_t<F&, const QFuture<T>&>;
    using R = typename async_detail::FutureValue<Returned>::Type;
    auto promise = std::make_shared<QPromise<R>>();
    promise->start();
    QFuture<R> result = promise->future();
    whenSettled(source, [promise, function = std::move(function)](const QFuture<T>& finished) mutable {
        if (async_detail::isCancelledWithoutFailure(finished)) {
            promise->future().cancel();
            promise->finish();
            return;
        }
        try {
            if constexpr (async_detail::FutureValue<Returned>::isFuture) {
                whenSettled(function(finished), [promise](const QFuture<R>& inner) {
                    finishAs(*promise, inner);
                });
                return;
            } else if constexpr (std::is_void_v<R>) {
                function(finished);
            } else {
                promise->addResult(function(finished));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return result;
}

template <class T>
[[nodiscard]] QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

[[nodiscard]] inline QFuture<void> readyFuture()
{
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    promise.start();
    promise.finish();
    return future;
}

template <class T, class E>
[[nodiscard]] QFuture<T> failedFuture(E error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(std::make_exception_ptr(std::move(error)));
    promise.finish();
    return future;
}

template <class T>
[[nodiscard]] QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(error);
    promise.finish();
    return future;
}

// Calls back on the context's thread when the future has finished, unless the
// context died first (the watcher dies with it; no continuation runs).
template <class T>
void whenFinished(QObject* context, QFuture<T> future, std::function<void(QFuture<T>)> callback)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, callback = std::move(callback)] {
                         watcher->deleteLater();
                         try {
                             callback(watcher->future());
                         } catch (...) {
                             reportUnexpected(std::current_exception(), "whenFinished");
                         }
                     });
    watcher->setFuture(std::move(future));
}

// The future of a started coroutine: its result, or its exception with its own class.
// GCC 12 may destroy a temporary made inside a co_await expression twice: every awaited
// future or task is a named local first.
template <class T>
[[nodiscard]] QFuture<T> futureOf(QCoro::Task<T> task)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    [](QCoro::Task<T> running, std::shared_ptr<QPromise<T>> result) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await running;
            } else {
                result->addResult(co_await running);
            }
        } catch (...) {
            result->setException(std::current_exception());
        }
        result->finish();
    }(std::move(task), promise);
    return future;
}
