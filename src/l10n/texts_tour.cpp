#include "l10n/texts_tour.h"

TourTexts::TourTexts() = default;
