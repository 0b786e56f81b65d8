#pragma once

#include "l10n/text_area.h"

// Texts of the guided tour.
class TourTexts : public virtual TextArea {
public:

protected:
    TourTexts();
    ~TourTexts() = default;
    TourTexts(const TourTexts&) = default;
};
