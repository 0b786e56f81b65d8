#pragma once

#include "core/clock.h"

#include <QDateTime>

#include <atomic>

// A clock that tells the time it was set to; read from worker threads.
class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& now = QDateTime(QDate(2026, 3, 10), QTime(12, 0)))
        : secs_(now.toSecsSinceEpoch())
    {
    }

    [[nodiscard]] QDateTime now() const override { return QDateTime::fromSecsSinceEpoch(secs_.load()); }
    void set(const QDateTime& now) { secs_.store(now.toSecsSinceEpoch()); }

private:
    std::atomic<qint64> secs_;
};
