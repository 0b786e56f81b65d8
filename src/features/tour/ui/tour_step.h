#pragma once

#include "app/pass_through.h"
#include "features/tour/domain/tour_step_id.h"

// Marks its child as the target of one tour step. The marker takes its child's size policy,
// so a layout places the child exactly as it would without the marker.
class TourStep final : public PassThrough {
    Q_OBJECT
public:
    TourStep(TourStepId step, QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] TourStepId step() const { return step_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followChild();

    TourStepId step_;
};

// The visible marker of the step inside `within` (a window, a page), or null. A screen may
// hold two markers of one step, one of them hidden (a list's empty text and its first row).
[[nodiscard]] TourStep* tourTarget(TourStepId step, QWidget* within);
