#pragma once

#include "l10n/text_area.h"

// Texts of the order print page.
class PrintTexts : public virtual TextArea {
public:

protected:
    PrintTexts();
    ~PrintTexts() = default;
    PrintTexts(const PrintTexts&) = default;
};
