/*
 * Turns the close of a window into a series of questions. The event filter swallows the close
 * event while widgets hold unsaved work, and a coroutine asks those widgets one after another.
 * Once none objects, it calls close() again with allowed_ set, so that the filter lets this second
 * close through.
 */
#include "app/window_close_guard.h"

#include "core/async.h"
#include "core/widgets/close_guard.h"

#include <QCloseEvent>
#include <QCoroFuture>

#include <algorithm>

WindowCloseGuard::WindowCloseGuard(QWidget* window, Reveal reveal, QObject* parent)
    : QObject(parent), window_(window), reveal_(std::move(reveal))
{
    if (window != nullptr) {
        window->installEventFilter(this);
    }
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_.data() || event->type() != QEvent::Close || allowed_) {
        return QObject::eventFilter(watched, event);
    }
    // A further close during the questions is swallowed, so that only one ask() runs at a time.
    if (asking_) {
        event->ignore();
        return true;
    }
    QList<QPointer<QWidget>> holding = holders();
    if (holding.isEmpty()) {
        return QObject::eventFilter(watched, event);
    }
    event->ignore();
    ask(std::move(holding));
    return true;
}

QList<QPointer<QWidget>> WindowCloseGuard::holders() const
{
    QList<QPointer<QWidget>> holding;
    if (!window_) {
        return holding;
    }
    // The newest first: open dialogs lie above the pages they were opened from.
    QList<QWidget*> all = window_->findChildren<QWidget*>();
    std::reverse(all.begin(), all.end());
    for (QWidget* widget : all) {
        const auto* guard = dynamic_cast<CloseGuard*>(widget);
        if (guard != nullptr && guard->holdsUnsavedWork()) {
            holding.append(widget);
        }
    }
    return holding;
}

QCoro::Task<> WindowCloseGuard::ask(QList<QPointer<QWidget>> holders)
{
    // The guard may be destroyed while an answer is awaited; members are touched after co_await
    // only if self is still set.
    const QPointer<WindowCloseGuard> self(this);
    asking_ = true;
    for (const QPointer<QWidget>& holder : holders) {
        auto* guard = dynamic_cast<CloseGuard*>(holder.data());
        // The list dates from before the first question: a holder deleted or saved since then is
        // skipped.
        if (guard == nullptr || !guard->holdsUnsavedWork()) {
            continue;
        }
        if (reveal_) {
            reveal_(holder);
        }
        bool allowed = false;
        try {
            QFuture<bool> asking = guard->mayClose();
            allowed = co_await asking;
        } catch (...) {
            // allowed stays false here, so a failed question counts as a refusal and the window
            // stays.
            reportUnexpected(std::current_exception(), "CloseGuard::mayClose");
        }
        if (!self) {
            co_return;
        }
        if (!allowed) {
            asking_ = false;
            co_return;
        }
    }
    asking_ = false;
    if (window_) {
        // close() delivers its event before it returns, so the permission covers this one close
        // and a later one asks again.
        allowed_ = true;
        window_->close();
        allowed_ = false;
    }
}
