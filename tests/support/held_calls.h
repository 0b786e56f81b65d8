#pragma once

#include "core/async.h"

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

// Answers a fake store's calls at once, or, while holding, keeps each call until the test
// releases it, in any order. A failure set for a call name answers that call's next
// request (or every request) with it.
class HeldCalls {
public:
    HeldCalls() = default;
    HeldCalls(const HeldCalls&) = delete;
    HeldCalls& operator=(const HeldCalls&) = delete;
    // Calls still held fail rather than leave their awaiters with a cancelled future.
    ~HeldCalls()
    {
        for (Pending& pending : pending_) {
            pending.drop();
        }
    }

    void hold(bool holding = true) { holding_ = holding; }
    [[nodiscard]] bool holding() const { return holding_; }

    template <class E>
    void failNext(const QString& call, E error)
    {
        failures_[call] = std::make_exception_ptr(std::move(error));
    }
    // Every request of the call fails until cleared.
    template <class E>
    void failEvery(const QString& call, E error)
    {
        lasting_[call] = std::make_exception_ptr(std::move(error));
    }
    void clearFailures()
    {
        failures_.clear();
        lasting_.clear();
    }

    // Computes the answer now, or when released while holding; a failure set for the
    // call, or an exception of the computation, becomes the future's exception.
    template <class T>
    [[nodiscard]] QFuture<T> answer(const QString& call, std::function<T()> compute)
    {
        ++counts_[call];
        std::exception_ptr failure;
        if (const auto found = failures_.find(call); found != failures_.end()) {
            failure = found->second;
            failures_.erase(found);
        } else if (const auto lasting = lasting_.find(call); lasting != lasting_.end()) {
            failure = lasting->second;
        }
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        auto run = [promise, failure, compute = std::move(compute)] {
            if (failure) {
                promise->setException(failure);
                promise->finish();
                return;
            }
            async_detail::fulfil(*promise, compute);
        };
        if (holding_) {
            auto drop = [promise] {
                promise->setException(std::make_exception_ptr(std::runtime_error("held call never released")));
                promise->finish();
            };
            pending_.append({call, std::move(run), std::move(drop)});
        } else {
            run();
        }
        return future;
    }

    [[nodiscard]] int count(const QString& call) const
    {
        const auto found = counts_.find(call);
        return found == counts_.end() ? 0 : found->second;
    }
    [[nodiscard]] qsizetype pendingCount() const { return pending_.size(); }
    [[nodiscard]] QString pendingCall(qsizetype index) const { return pending_.at(index).call; }

    // Answers the held call at the index (in the order the calls came).
    void release(qsizetype index)
    {
        if (index < 0 || index >= pending_.size()) {
            throw std::out_of_range("no held call at this index");
        }
        auto run = std::move(pending_[index].run);
        pending_.removeAt(index);
        run();
    }
    void releaseLast() { release(pending_.size() - 1); }
    void releaseAll()
    {
        while (!pending_.isEmpty()) {
            release(0);
        }
    }

private:
    struct Pending {
        QString call;
        std::function<void()> run;
        std::function<void()> drop;
    };
    bool holding_ = false;
    QList<Pending> pending_;
    std::map<QString, std::exception_ptr> failures_;
    std::map<QString, std::exception_ptr> lasting_;
    std::map<QString, int> counts_;
};
