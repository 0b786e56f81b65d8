#pragma once

#include "l10n/text_area.h"

// Texts of the first-run wizard.
class SetupTexts : public virtual TextArea {
public:

protected:
    SetupTexts();
    ~SetupTexts() = default;
    SetupTexts(const SetupTexts&) = default;
};
