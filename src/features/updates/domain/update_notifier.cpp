/*
 * Checks for a newer app version, on request and on a timer, and publishes the outcome through its
 * state and the changed signal. Both ways go through sharedCheck, which lets callers join a fetch
 * already under way. The fetch updates the state, and its callers then decide when the next
 * automatic check is due. Coroutines here outlive the calls that start them, so they hold the
 * notifier by a QPointer and test it after each wait, and they answer their promise even when the
 * notifier is gone.
 */
#include "features/updates/domain/update_notifier.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "features/updates/domain/app_updates.h"
#include "features/updates/domain/update_preference.h"

#include <QCoroFuture>
#include <QPointer>

#include <algorithm>

namespace {

using std::chrono::milliseconds;

// `available` set to the version, or cleared when there is none.
std::optional<std::optional<AppVersion>> replacing(std::optional<AppVersion> version)
{
    // The outer optional says that the field is to change, the inner one gives its new value. A
    // plain nullopt passed to copyWith would leave an earlier find in place.
    return std::optional<std::optional<AppVersion>>(std::in_place, std::move(version));
}

// The future's result once it has finished, rethrowing its failure; none when it was dropped
// without one (a promise destroyed before it answered).
template <class T>
QCoro::Task<std::optional<T>> settled(QFuture<T> future)
{
    // Awaited as a void future first: asking a dropped future for its result is not allowed, so
    // the count is tested before result() is called.
    QFuture<void> finished(future);
    co_await finished;
    if (future.resultCount() == 0) {
        co_return std::nullopt;
    }
    co_return future.result();
}

}  // namespace

UpdateNotifier::UpdateNotifier(Container& container, std::shared_ptr<const Clock> clock, milliseconds poll,
                               QObject* parent)
    : QObject(parent), container_(container), clock_(std::move(clock)), pollInterval_(poll)
{
    pollTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, &UpdateNotifier::poll);
    const UpdatePreference& preference = container_.read(updatePreferenceProvider);
    state_.autoCheck = preference.autoCheck();
    state_.lastCheckedAt = preference.lastCheckedAt();
    if (state_.autoCheck) {
        // Even with a delay of zero the check starts from the event loop, after the constructor
        // has returned.
        schedule(state_.lastCheckedAt);
    }
}

void UpdateNotifier::setState(UpdateState state)
{
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    Q_EMIT changed(state_);
}

void UpdateNotifier::schedule(const std::optional<QDateTime>& last)
{
    const milliseconds sixHours = interval;
    milliseconds delay = sixHours;
    if (last) {
        // With a six-hour interval, a check 2 hours ago leaves a delay of 4 hours, and one 7 hours
        // ago gives 0, not a negative delay.
        const milliseconds elapsed(last->msecsTo(clock_->now()));
        // A last check ahead of now means the clock was moved back: wait the full interval.
        delay = elapsed.count() < 0 ? sixHours : std::max(milliseconds(0), sixHours - elapsed);
    } else {
        delay = milliseconds(0);
    }
    arm(delay);
}

void UpdateNotifier::arm(milliseconds delay)
{
    cancel();
    // The due time is kept twice: on the wall clock, and as a deadline that changes to the wall
    // clock do not touch. The timer itself runs for at most one poll interval, so poll can compare
    // both again.
    dueAt_ = clock_->now().addMSecs(delay.count());
    cap_ = QDeadlineTimer(delay.count());
    pollTimer_.start(std::min(delay, pollInterval_));
}

void UpdateNotifier::cancel()
{
    pollTimer_.stop();
    dueAt_.reset();
}

void UpdateNotifier::poll()
{
    if (!dueAt_) {
        return;
    }
    const qint64 wallLeft = clock_->now().msecsTo(*dueAt_);
    const qint64 capLeft = cap_.remainingTime();
    // Whichever runs out first wins. If 6 hours were armed and the clock is set back 2 hours after
    // the first hour, the wall clock says 7 hours left but the deadline says 5, so 5 counts. A
    // clock that jumps ahead makes the check due sooner.
    const qint64 left = std::min(wallLeft, capLeft);
    if (left > 0) {
        pollTimer_.start(std::min(milliseconds(left), pollInterval_));
        return;
    }
    cancel();
    runAutoCheck();
}

QCoro::Task<> UpdateNotifier::runAutoCheck()
{
    const QPointer<UpdateNotifier> self(this);
    QCoro::Task<std::optional<UpdateCheckResult>> checking = settled(sharedCheck());
    co_await checking;
    // Whatever the result, a failure included, the next one comes an interval later.
    if (self && self->state_.autoCheck) {
        // Uses the full interval, not schedule(): after a failure the last check time is unchanged
        // and still overdue, so schedule() would give a zero delay and try again at once, over and
        // over.
        self->arm(interval);
    }
}

QFuture<UpdateCheckResult> UpdateNotifier::check()
{
    auto promise = std::make_shared<QPromise<UpdateCheckResult>>();
    promise->start();
    QFuture<UpdateCheckResult> result = promise->future();
    // Runs at once up to its first wait, so the state already shows the check when this returns.
    // The shared promise stays alive in the coroutine.
    runCheck(promise);
    return result;
}

QCoro::Task<> UpdateNotifier::runCheck(std::shared_ptr<QPromise<UpdateCheckResult>> promise)
{
    const QPointer<UpdateNotifier> self(this);
    setState(state_.copyWith(std::nullopt, std::nullopt, true));
    QCoro::Task<std::optional<UpdateCheckResult>> checking = settled(sharedCheck());
    UpdateCheckResult result = UpdateCheckResult::failed;
    try {
        result = (co_await checking).value_or(UpdateCheckResult::failed);
    } catch (...) {
        reportUnexpected(std::current_exception(), "UpdateNotifier::check");
    }
    if (self) {
        self->setState(self->state_.copyWith(std::nullopt, std::nullopt, false));
        // After a failed check the automatic one stays where it was.
        if (self->state_.autoCheck && result != UpdateCheckResult::failed) {
            // A successful fetch has just moved the last check time, so this counts a fresh
            // interval from it.
            self->schedule(self->state_.lastCheckedAt);
        }
    }
    promise->addResult(result);
    promise->finish();
}

QFuture<UpdateCheckResult> UpdateNotifier::sharedCheck()
{
    if (inFlight_) {
        return *inFlight_;
    }
    auto promise = std::make_shared<QPromise<UpdateCheckResult>>();
    promise->start();
    QFuture<UpdateCheckResult> result = promise->future();
    // Must be stored before fetch starts. Stored afterwards, a fetch that finished at once would
    // leave its finished future here, and every later check would get that old answer.
    inFlight_ = result;
    fetch(promise);  // may finish at once and clear inFlight_ itself
    return result;
}

QCoro::Task<> UpdateNotifier::fetch(std::shared_ptr<QPromise<UpdateCheckResult>> promise)
{
    const QPointer<UpdateNotifier> self(this);
    UpdateCheckResult result = UpdateCheckResult::failed;
    try {
        AppUpdates& updates = container_.read(appUpdatesProvider);
        const AppVersion running = updates.current();
        QCoro::Task<std::optional<AppVersion>> fetching = settled(updates.fetchLatest());
        const std::optional<AppVersion> answer = co_await fetching;
        // An answer dropped without a value leaves the result as failed and the state untouched.
        if (self && answer) {
            const AppVersion& latest = *answer;
            const QDateTime now = self->clock_->now();
            const bool newer = latest.isNewerThan(running);
            // A later check that finds nothing newer clears an earlier find.
            self->setState(self->state_.copyWith(std::nullopt, now, std::nullopt,
                                                 replacing(newer ? std::optional(latest) : std::nullopt)));
            result = newer ? UpdateCheckResult::available : UpdateCheckResult::upToDate;
            // Has its own try, so a failure to store the time does not turn a successful check
            // into a failed one.
            try {
                QFuture<void> saving = self->container_.read(updatePreferenceProvider).saveLastCheckedAt(now);
                // The time lives in the state when it cannot be stored.
                whenFinished<void>(self, saving, [](QFuture<void> saved) {
                    try {
                        saved.waitForFinished();
                    } catch (const AppFailure&) {
                    }
                });
            } catch (const AppFailure&) {
            }
        }
    } catch (const AppFailure&) {
        // The state keeps the last successful check and its find.
    } catch (...) {
        reportUnexpected(std::current_exception(), "UpdateNotifier::fetch");
    }
    if (self) {
        // Cleared before the promise answers, so a caller that checks again on the answer starts a
        // new fetch.
        self->inFlight_.reset();
    }
    promise->addResult(result);
    promise->finish();
}

QFuture<void> UpdateNotifier::setAutoCheck(bool on)
{
    // The state and the timer change before the save, so the choice holds for this run even if
    // storing it fails.
    setState(state_.copyWith(on));
    cancel();
    if (on) {
        schedule(state_.lastCheckedAt);
    }
    try {
        return container_.read(updatePreferenceProvider).saveAutoCheck(on);
    } catch (const AppFailure&) {
        // A failure thrown at once is handed over in the future, so callers meet both kinds of
        // save failure in one place.
        return failedFuture<void>(std::current_exception());
    }
}

void UpdateNotifier::closeBanner()
{
    // Only the last flag changes; the version found stays in the state.
    setState(state_.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
}
