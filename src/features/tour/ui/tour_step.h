#pragma once

#include "app/pass_through.h"
#include "features/tour/domain/tour_step_id.h"

// Marks its child as the target of one tour step.
class TourStep final : public PassThrough {
    Q_OBJECT
public:
    TourStep(TourStepId step, QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] TourStepId step() const { return step_; }

private:
    TourStepId step_;
};
