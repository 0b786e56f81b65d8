#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

// GCC 12 may destroy a temporary made inside a co_await expression twice: every awaited
// future or task in this layer is a named local first.

// The future of a started coroutine: its result, or its exception with its own class.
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
