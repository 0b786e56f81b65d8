#pragma once

#include "l10n/text_area.h"

// Texts of the dashboard.
class DashboardTexts : public virtual TextArea {
public:

protected:
    DashboardTexts();
    ~DashboardTexts() = default;
    DashboardTexts(const DashboardTexts&) = default;
};
