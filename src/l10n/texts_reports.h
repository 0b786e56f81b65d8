#pragma once

#include "l10n/text_area.h"

// Texts of the earnings reports.
class ReportTexts : public virtual TextArea {
public:

protected:
    ReportTexts();
    ~ReportTexts() = default;
    ReportTexts(const ReportTexts&) = default;
};
