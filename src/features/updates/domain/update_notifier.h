#pragma once

#include "core/clock.h"
#include "core/container.h"
#include "features/updates/domain/update_state.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

// The update check's state, the one check in flight that a check by hand and an automatic one
// share, and the automatic check every 6 hours while it is switched on.
//
// The automatic check is due at a moment of wall time. A one-shot timer of 6 hours would follow
// the monotonic clock, which stops while the machine sleeps; so a coarse timer looks at the wall
// clock from time to time, and a deadline of the armed delay keeps a clock moved back from
// holding the check off for longer than that delay.
class UpdateNotifier final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::hours interval{6};

    // `poll` is how often the wall clock is looked at while a check is armed.
    UpdateNotifier(Container& container, std::shared_ptr<const Clock> clock,
                   std::chrono::milliseconds poll = std::chrono::minutes(1), QObject* parent = nullptr);

    [[nodiscard]] const UpdateState& state() const { return state_; }

    // The check by hand; it never fails: every problem ends as `failed`.
    [[nodiscard]] QFuture<UpdateCheckResult> check();
    // Switches the automatic check; a failed save reaches the caller, the state stays as set.
    [[nodiscard]] QFuture<void> setAutoCheck(bool on);
    // Keeps the banner hidden until the program ends.
    void closeBanner();

    // The wall-clock moment of the armed automatic check; none when nothing is armed.
    [[nodiscard]] std::optional<QDateTime> nextCheckAt() const { return dueAt_; }

Q_SIGNALS:
    void changed(const UpdateState& state);

private:
    void setState(UpdateState state);
    void schedule(const std::optional<QDateTime>& last);
    void arm(std::chrono::milliseconds delay);
    void cancel();
    void poll();

    [[nodiscard]] QFuture<UpdateCheckResult> sharedCheck();
    QCoro::Task<> runAutoCheck();
    QCoro::Task<> runCheck(std::shared_ptr<QPromise<UpdateCheckResult>> promise);
    QCoro::Task<> fetch(std::shared_ptr<QPromise<UpdateCheckResult>> promise);

    Container& container_;
    std::shared_ptr<const Clock> clock_;
    std::chrono::milliseconds pollInterval_;
    UpdateState state_;
    std::optional<QFuture<UpdateCheckResult>> inFlight_;
    std::optional<QDateTime> dueAt_;
    QDeadlineTimer cap_;
    QTimer pollTimer_;
};

inline const Provider<UpdateNotifier> updateProvider{
    "updateProvider", [](Container& container) { return std::make_shared<UpdateNotifier>(container, systemClock()); }};
