#include "l10n/texts_dashboard.h"

DashboardTexts::DashboardTexts() = default;
