/*
 * Puts new workspace settings into effect before they are stored and takes them back if the write
 * fails and nothing newer has replaced them. Two small notifiers each follow one field of these
 * settings and signal only when that field changes.
 */
#include "features/settings/domain/workspace_settings_notifier.h"

#include "core/async.h"

#include <QPromise>

WorkspaceSettingsNotifier::WorkspaceSettingsNotifier(Container& container, QObject* parent)
    : AsyncNotifier<WorkspaceSettings>(
          [&container] { return container.read(workspaceSettingsRepositoryProvider).load(); }, parent),
      container_(container)
{
}

QFuture<void> WorkspaceSettingsNotifier::save(const WorkspaceSettings& settings)
{
    // Kept whole, with its loading flag, so a failed save can restore exactly this.
    const AsyncValue<WorkspaceSettings> previous = state();
    AsyncValue<WorkspaceSettings> next;
    next.value = settings;
    next.isLoading = false;
    setState(std::move(next));
    // Read after setState so that it stands for this save's state; a different number later means
    // something newer took over.
    const quint64 mine = generation();

    // Shared with the callback, which finishes it after this function has returned; a QPromise
    // itself cannot be copied.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    whenFinished<void>(this, container_.read(workspaceSettingsRepositoryProvider).save(settings),
                       [this, promise, previous, mine](QFuture<void> stored) {
                           try {
                               // The future is already finished, so this does not block; it
                               // rethrows a stored failure.
                               stored.waitForFinished();
                           } catch (...) {
                               // A later save owns the state now; undoing this one would undo it.
                               if (generation() == mine) {
                                   setState(previous);
                                   if (previous.isLoading) {
                                       // The overtaken load was dropped; start it again.
                                       invalidate();
                                   }
                               }
                               // The caller learns of the failure even when nothing is rolled
                               // back. If save A fails after save B began, B's settings stay and
                               // A's future still throws.
                               promise->setException(std::current_exception());
                           }
                           promise->finish();
                       });
    return result;
}

namespace {

// Before the first load there is no value, and statuses count as hidden.
bool showOrderStatusesOf(const WorkspaceSettingsNotifier& settings)
{
    const auto& value = settings.state().value;
    return value ? value->showOrderStatuses : false;
}

AmountBasis reportAmountsOf(const WorkspaceSettingsNotifier& settings)
{
    const auto& value = settings.state().value;
    return value ? value->reportAmounts : AmountBasis::net;
}

// Tells the follower's watchers only when its field of the current rules changes.
template <class Follower, class T>
void follow(Follower* follower, WorkspaceSettingsNotifier* settings, T& last,
            T (*fieldOf)(const WorkspaceSettingsNotifier&))
{
    // last refers to a member of the follower. With the follower as context, the connection ends
    // when it is destroyed, so the reference is not used afterwards.
    QObject::connect(settings, &AsyncNotifierSignals::changed, follower, [follower, settings, &last, fieldOf] {
        const T now = fieldOf(*settings);
        if (now != last) {
            // Stored before the signal, so a slot that calls state() gets the new value.
            last = now;
            Q_EMIT follower->changed(now);
        }
    });
}

}  // namespace

// last_ is read through settings_, so settings_ has to be initialised first. Starting from the
// current value keeps the first unrelated change from being signalled.
ShowOrderStatusesNotifier::ShowOrderStatusesNotifier(std::shared_ptr<WorkspaceSettingsNotifier> settings,
                                                     QObject* parent)
    : QObject(parent), settings_(std::move(settings)), last_(showOrderStatusesOf(*settings_))
{
    follow(this, settings_.get(), last_, &showOrderStatusesOf);
}

bool ShowOrderStatusesNotifier::state() const
{
    return last_;
}

ReportAmountBasisNotifier::ReportAmountBasisNotifier(std::shared_ptr<WorkspaceSettingsNotifier> settings,
                                                     QObject* parent)
    : QObject(parent), settings_(std::move(settings)), last_(reportAmountsOf(*settings_))
{
    follow(this, settings_.get(), last_, &reportAmountsOf);
}

// Returns the value last taken over by follow, so it agrees with the latest changed signal.
AmountBasis ReportAmountBasisNotifier::state() const
{
    return last_;
}
