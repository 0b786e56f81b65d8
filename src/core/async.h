#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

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
