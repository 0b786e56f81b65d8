#pragma once

#include "core/container.h"
#include "features/tour/domain/tour_step_id.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <memory>

// One running tour. Immutable; every move makes a new object, and watchers tell one state
// from the next by identity (the full tour's start is one shared object).
struct TourState final {
    // Fixed when the tour starts, so that its count never changes midway.
    QList<TourStepId> steps;
    int index = 0;
    // Started for steps a user who had seen the tour before has not seen yet.
    bool whatsNew = false;
    // Positions whose target did not appear: passed over by every move, kept in the count.
    QList<int> missing;

    [[nodiscard]] TourStepId current() const { return steps.at(index); }
    // The next or previous position that is not missing, or -1.
    [[nodiscard]] int nextIndex() const;
    [[nodiscard]] int previousIndex() const;
    [[nodiscard]] bool isLast() const { return nextIndex() < 0; }
    [[nodiscard]] bool hasPrevious() const { return previousIndex() >= 0; }
};

using TourStatePtr = std::shared_ptr<const TourState>;

// Starts, moves and ends the guided tour; null state means no tour runs. Only the stored
// set of shown steps leaves the UI thread (the workspace database).
class TourController final : public QObject {
    Q_OBJECT
public:
    explicit TourController(Container& container, QObject* parent = nullptr);

    [[nodiscard]] const TourStatePtr& state() const { return state_; }

    // The steps not shown yet, unless a tour runs by the time they are known.
    QFuture<void> startUnseen();
    // All steps again, replacing a running tour.
    void startFull();
    void next();
    void back();
    // Ends the tour; the current and every later step count as shown.
    QFuture<void> skip();
    // The current step's highlight has appeared.
    QFuture<void> markShown();
    // The current step's target did not appear: the tour moves on past it, and it is offered
    // again at the next start.
    void skipMissing();

Q_SIGNALS:
    void changed();

private:
    void setState(TourStatePtr state);
    [[nodiscard]] TourStatePtr withIndex(int index) const;
    QFuture<void> markSeen(const QList<TourStepId>& steps);

    Container& container_;
    TourStatePtr state_;
};

inline const Provider<TourController> tourProvider{
    "tourProvider", [](Container& container) { return std::make_shared<TourController>(container); }};
