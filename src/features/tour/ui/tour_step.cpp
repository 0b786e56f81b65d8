#include "features/tour/ui/tour_step.h"

TourStep::TourStep(TourStepId step, QWidget* child, QWidget* parent) : PassThrough(child, parent), step_(step)
{
    setObjectName(QStringLiteral("tourStep_") + tourStepIdText(step));
}
