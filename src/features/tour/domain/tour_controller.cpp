/*
 * Runs the tour as a chain of immutable states and records which steps were shown. Moves build a
 * new state from the current one and pass it through setState(), the one place that replaces the
 * state and emits changed. Loading and storing go through the repository as futures; their
 * failures are settled here, so the futures handed to callers finish normally either way. Moving
 * with next() or back() stores nothing: a step is recorded only through markShown() or skip().
 */
#include "features/tour/domain/tour_controller.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "features/tour/domain/tour_progress_repository.h"

#include <QPromise>
#include <QSet>

namespace {

// One object for the whole run, so a second startFull() before the first move passes the same
// pointer and setState() stays silent. From any later position the pointer differs and the tour
// restarts at 0.
const TourStatePtr& fullTour()
{
    static const TourStatePtr tour = std::make_shared<const TourState>(TourState{allTourSteps(), 0, false, {}});
    return tour;
}

// Storage failures only cost the tour its memory; anything else is a fault to report.
void settle(QFuture<void>& finished, const char* where)
{
    try {
        // Rethrows what a failed future holds. It is called from the completion handler, when
        // there is nothing left to wait for.
        finished.waitForFinished();
    } catch (const AppFailure&) {
    } catch (...) {
        reportUnexpected(std::current_exception(), where);
    }
}

// A store that throws instead of failing its future (an unbound one) fails the future, so the
// error is handled once, where the answer arrives, and never escapes a slot.
QFuture<QSet<QString>> loadSeenOf(Container& container)
{
    try {
        return container.read(tourProgressRepositoryProvider).loadSeen();
    } catch (...) {
        return failedFuture<QSet<QString>>(std::current_exception());
    }
}

QFuture<void> markSeenIn(Container& container, const QSet<QString>& ids)
{
    try {
        return container.read(tourProgressRepositoryProvider).markSeen(ids);
    } catch (...) {
        return failedFuture<void>(std::current_exception());
    }
}

}  // namespace

// With 5 steps, index 2 and missing {3}, the result is 4; from 4 with the same set,
// previousIndex() gives 2. The entries of missing are positions in steps, not step identifiers.
int TourState::nextIndex() const
{
    for (int at = index + 1; at < steps.size(); ++at) {
        if (!missing.contains(at)) {
            return at;
        }
    }
    return -1;
}

int TourState::previousIndex() const
{
    for (int at = index - 1; at >= 0; --at) {
        if (!missing.contains(at)) {
            return at;
        }
    }
    return -1;
}

TourController::TourController(Container& container, QObject* parent) : QObject(parent), container_(container) {}

// Compares pointers, not contents: an equal state in a new object still emits changed. The state
// is replaced before the signal, so a slot that reads state() sees the new one.
void TourController::setState(TourStatePtr state)
{
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    Q_EMIT changed();
}

// Needs a running tour and a valid position, as it checks neither; next() and back() rule out null
// and -1 before calling it.
TourStatePtr TourController::withIndex(int index) const
{
    return std::make_shared<const TourState>(TourState{state_->steps, index, state_->whatsNew, state_->missing});
}

QFuture<void> TourController::startUnseen()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    QFuture<QSet<QString>> loading = loadSeenOf(container_);
    whenFinished<QSet<QString>>(this, loading, [this, promise](QFuture<QSet<QString>> loaded) {
        QSet<QString> seen;
        try {
            seen = loaded.result();
        } catch (const AppFailure&) {
            promise->finish();
            return;
        } catch (...) {
            reportUnexpected(std::current_exception(), "TourController::startUnseen");
            promise->finish();
            return;
        }
        // Walking allTourSteps() instead of the loaded set keeps the tour order and ignores stored
        // identifiers that no step has any more.
        QList<TourStepId> unseen;
        for (const TourStepId step : allTourSteps()) {
            if (!seen.contains(tourStepIdText(step))) {
                unseen.append(step);
            }
        }
        // A tour started while the set was loading wins.
        if (!unseen.isEmpty() && !state_) {
            // An empty stored set means a first tour, so whatsNew is false. With 27 of 29 steps
            // stored, the tour has 2 steps and whatsNew is true. The state is set before the
            // promise finishes, so whoever waits for the future finds the tour already running.
            setState(std::make_shared<const TourState>(TourState{unseen, 0, !seen.isEmpty(), {}}));
        }
        promise->finish();
    });
    return result;
}

void TourController::startFull()
{
    setState(fullTour());
}

void TourController::next()
{
    if (!state_) {
        return;
    }
    // On the last reachable step the null state ends the tour, even if missing positions follow
    // it.
    setState(state_->isLast() ? nullptr : withIndex(state_->nextIndex()));
}

void TourController::back()
{
    if (!state_ || !state_->hasPrevious()) {
        return;
    }
    setState(withIndex(state_->previousIndex()));
}

QFuture<void> TourController::skip()
{
    if (!state_) {
        return readyFuture();
    }
    // Keeps the ended state alive: setState(nullptr) drops the member's reference, and the loop
    // below still needs the steps.
    const TourStatePtr old = state_;
    // The host reacts at once; the store runs behind.
    setState(nullptr);
    QList<TourStepId> rest;
    for (int at = old->index; at < old->steps.size(); ++at) {
        // Missing steps were not seen by the user, so they stay out of the stored set and come up
        // again at the next start.
        if (!old->missing.contains(at)) {
            rest.append(old->steps.at(at));
        }
    }
    return markSeen(rest);
}

QFuture<void> TourController::markShown()
{
    if (!state_) {
        return readyFuture();
    }
    return markSeen({state_->current()});
}

void TourController::skipMissing()
{
    if (!state_) {
        return;
    }
    const int next = state_->nextIndex();
    if (next < 0) {
        setState(nullptr);
        return;
    }
    // The position joins the missing ones so that back() cannot return to it. At index 2 of 5 the
    // tour goes to 3, and going back from there leads to 1. The list of steps keeps its length.
    QList<int> missing = state_->missing;
    missing.append(state_->index);
    setState(std::make_shared<const TourState>(TourState{state_->steps, next, state_->whatsNew, missing}));
}

// The returned future tells only that the attempt is over, not that it succeeded: settle() takes
// the failure before the promise finishes.
QFuture<void> TourController::markSeen(const QList<TourStepId>& steps)
{
    QSet<QString> ids;
    for (const TourStepId step : steps) {
        ids.insert(tourStepIdText(step));
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    QFuture<void> storing = markSeenIn(container_, ids);
    whenFinished<void>(this, storing, [promise](QFuture<void> stored) {
        settle(stored, "TourController::markSeen");
        promise->finish();
    });
    return result;
}
