/*
 * Drives the tour's overlay from the controller's state. Each change signal starts showStep, a
 * coroutine that closes the old highlight, waits for dialogs to close, goes to the step's route
 * and polls for a visible marker to highlight. Clicks on the overlay go back to the controller,
 * whose next change signal starts another run. Runs can overlap, so after each timed wait a run
 * ends unless the host still exists, is visible and still holds the state the run began with.
 */
#include "features/tour/ui/tour_host.h"

#include "app/app_routes.h"
#include "app/location.h"
#include "app/router.h"
#include "core/async.h"
#include "core/widgets/dialog_host.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/tour/ui/tour_overlay.h"
#include "features/tour/ui/tour_step.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QScrollArea>
#include <QTimer>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto dialogWait = 300ms;
// With targetPolls this bounds the wait for a marker: 30 polls of 50 ms, about 1.5 seconds.
constexpr auto targetPoll = 50ms;
constexpr int targetPolls = 30;

}  // namespace

void bindTourStart(Container& container)
{
    container.bind<TourAutoStart>(tourAutoStartProvider, std::make_shared<TourAutoStart>(TourAutoStart{true}));
}

TourHost::TourHost(Container& container, AppRouter& router, QWidget* child, QWidget* parent)
    : PassThrough(child, parent), container_(container), router_(router), controller_(container.read(tourProvider)),
      overlay_(new TourOverlay(this))
{
    setObjectName(QStringLiteral("tourHost"));
    connect(&controller_, &TourController::changed, this, &TourHost::stateChanged);
    connect(overlay_, &TourOverlay::targetClicked, &controller_, &TourController::next);
    connect(overlay_, &TourOverlay::nextClicked, &controller_, &TourController::next);
    connect(overlay_, &TourOverlay::backClicked, &controller_, &TourController::back);
    connect(overlay_, &TourOverlay::skipClicked, this, [this] {
        QFuture<void> skipping = controller_.skip();
        Q_UNUSED(skipping);
    });
}

TourStep* TourHost::target(TourStepId step) const
{
    // The name must match the one the TourStep constructor sets, prefix included, or no marker is
    // found.
    const QList<TourStep*> markers = findChildren<TourStep*>(QStringLiteral("tourStep_") + tourStepIdText(step));
    for (TourStep* marker : markers) {
        // Branch stacks keep hidden pages alive; their markers must never answer.
        if (marker->isVisible() && !marker->rect().isEmpty()) {
            return marker;
        }
    }
    return nullptr;
}

void TourHost::showEvent(QShowEvent* event)
{
    PassThrough::showEvent(event);
    if (shownOnce_) {
        return;
    }
    // Set before the check below, so a host first shown with the automatic start off does not
    // start the tour on a later show.
    shownOnce_ = true;
    if (!container_.read(tourAutoStartProvider).enabled) {
        return;
    }
    QTimer::singleShot(0, this, [this] {
        QFuture<void> starting = controller_.startUnseen();
        Q_UNUSED(starting);
    });
}

void TourHost::resizeEvent(QResizeEvent* event)
{
    PassThrough::resizeEvent(event);
    overlay_->setGeometry(rect());
}

void TourHost::stateChanged()
{
    // QCoro runs the coroutine at once up to its first wait and lets it go on after the task
    // object is dropped.
    QCoro::Task<> showing = showStep(controller_.state());
    Q_UNUSED(showing);
}

bool TourHost::isCurrent(const TourStatePtr& state) const
{
    return isVisible() && controller_.state() == state;
}

QCoro::Task<> TourHost::showStep(TourStatePtr state)
{
    QPointer<TourHost> self(this);
    try {
        // A closing highlight never waits.
        overlay_->close();
        if (!state) {
            closeOrderForm();
            co_return;
        }
        while (isVisible() && DialogHost::of(this).openCount() > 0) {
            co_await QCoro::sleepFor(dialogWait);
            // The null test comes first because isCurrent is a call on the host, which may be gone
            // after the wait.
            if (self == nullptr || !isCurrent(state)) {
                co_return;
            }
        }
        if (!isVisible()) {
            co_return;
        }
        const TourStepId step = state->current();
        if (Location::parse(router_.location()).path != tourStepRoute(step)) {
            QFuture<bool> going = router_.go(tourStepRoute(step));
            Q_UNUSED(going);
        }
        // Each round sleeps before it looks, so a page just routed to gets time to build its
        // marker.
        for (int poll = 0; poll < targetPolls; ++poll) {
            co_await QCoro::sleepFor(targetPoll);
            if (self == nullptr || !isCurrent(state)) {
                co_return;
            }
            TourStep* found = target(step);
            if (found == nullptr) {
                continue;
            }
            scrollIntoView(found);
            overlay_->highlight(
                state, found,
                [self, step]() -> QWidget* { return self != nullptr ? self->target(step) : nullptr; },
                container_.read(showOrderStatusesProvider).state());
            QFuture<void> marking = controller_.markShown();
            co_await marking;
            co_return;
        }
        // Reached only when every poll came up empty while this state stayed current.
        controller_.skipMissing();
    } catch (...) {
        reportUnexpected(std::current_exception(), "TourHost::showStep");
    }
}

void TourHost::closeOrderForm()
{
    if (Location::parse(router_.location()).path == AppRoutes::newOrder) {
        QFuture<bool> going = router_.go(AppRoutes::orders);
        Q_UNUSED(going);
    }
}

void TourHost::scrollIntoView(QWidget* target) const
{
    // Nested scroll areas are scrolled from the innermost outwards, because showing the target in
    // an inner area does not bring that area into view in an outer one.
    for (QWidget* widget = target->parentWidget(); widget != nullptr && widget != this; widget = widget->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(widget)) {
            area->ensureWidgetVisible(target, 0, 0);
        }
    }
}
