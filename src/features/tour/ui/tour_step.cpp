#include "features/tour/ui/tour_step.h"

#include <QEvent>

TourStep::TourStep(TourStepId step, QWidget* child, QWidget* parent) : PassThrough(child, parent), step_(step)
{
    setObjectName(QStringLiteral("tourStep_") + tourStepIdText(step));
    followChild();
    child->installEventFilter(this);
}

void TourStep::followChild()
{
    QWidget* inner = child();
    if (inner == nullptr) {
        return;
    }
    if (sizePolicy() != inner->sizePolicy()) {
        setSizePolicy(inner->sizePolicy());
    }
    // A marker wider than its child would ask a wrapped child's height for a width the child
    // never gets, and cut its lower lines.
    if (maximumSize() != inner->maximumSize()) {
        setMaximumSize(inner->maximumSize());
    }
}

bool TourStep::eventFilter(QObject* watched, QEvent* event)
{
    // A child that changes its policy later (a layout switch) is followed.
    if (watched == child() && event->type() == QEvent::LayoutRequest) {
        followChild();
    }
    return PassThrough::eventFilter(watched, event);
}

TourStep* tourTarget(TourStepId step, QWidget* within)
{
    if (within == nullptr) {
        return nullptr;
    }
    const QList<TourStep*> markers = within->findChildren<TourStep*>();
    for (TourStep* marker : markers) {
        // Markers of rows being replaced are hidden first and deleted later.
        if (marker->step() == step && marker->isVisible() && !marker->testAttribute(Qt::WA_WState_Hidden)) {
            return marker;
        }
    }
    return nullptr;
}
