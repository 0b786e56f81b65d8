#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>

#include <functional>

// Runs the event loop until the condition holds or the time is up; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the event loop until the future has finished, then returns its result
// (rethrowing its exception).
template <class T>
T awaitFuture(QFuture<T> future, int timeoutMs = 10000)
{
    waitUntil([&] { return future.isFinished(); }, timeoutMs);
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}
