#include "features/tour/ui/tour_host.h"

TourHost::TourHost(QWidget* child, QWidget* parent) : PassThrough(child, parent)
{
    setObjectName(QStringLiteral("tourHost"));
}
