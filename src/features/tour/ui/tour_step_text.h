#pragma once

#include "features/tour/domain/tour_step_id.h"

#include <QString>

class AppLocalizations;

// What the tour card says for one step.
struct TourStepText final {
    QString section;
    QString body;
    QString title;
};

// In the catalogue's language (Polish for any it does not have). The status filter's text names
// the choices the orders page offers, which follow whether orders have statuses.
[[nodiscard]] TourStepText tourStepText(const AppLocalizations& texts, TourStepId step, bool orderStatusesShown = true);
