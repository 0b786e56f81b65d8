#pragma once

#include "core/async.h"
#include "core/async_value.h"

#include <QFuture>

#include <functional>
#include <utility>

// Holds a value loaded by a future-returning loader: loads on creation, again on
// invalidate. A load that an invalidate or a direct change overtook is dropped.
// Lives on the UI thread.
template <class T>
class AsyncNotifier : public AsyncNotifierSignals {
public:
    using Loader = std::function<QFuture<T>()>;

    explicit AsyncNotifier(Loader loader, QObject* parent = nullptr)
        : AsyncNotifierSignals(parent), loader_(std::move(loader))
    {
        load();
    }

    [[nodiscard]] const AsyncValue<T>& state() const { return state_; }

    // The future of the current load; ready at once with the value when nothing loads.
    [[nodiscard]] QFuture<T> future() const { return future_; }

    // Loads again; the current value stays visible meanwhile.
    void invalidate() { load(); }

protected:
    void setState(AsyncValue<T> state)
    {
        ++generation_;
        state_ = std::move(state);
        if (state_.hasValue() && !state_.isLoading) {
            future_ = readyFuture(*state_.value);
        }
        Q_EMIT changed();
    }

    [[nodiscard]] quint64 generation() const { return generation_; }

private:
    void load()
    {
        const quint64 started = ++generation_;
        state_.isLoading = true;
        state_.error = nullptr;
        // An unbound provider inside the loader is a programming error and leaves here.
        future_ = loader_();
        Q_EMIT changed();
        whenFinished<T>(this, future_, [this, started](QFuture<T> finished) {
            if (generation_ != started) {
                return;
            }
            AsyncValue<T> next = state_;
            next.isLoading = false;
            try {
                next.value = finished.result();
                next.error = nullptr;
            } catch (...) {
                next.error = std::current_exception();
            }
            state_ = std::move(next);
            Q_EMIT changed();
        });
    }

    Loader loader_;
    AsyncValue<T> state_;
    QFuture<T> future_;
    quint64 generation_ = 0;
};
