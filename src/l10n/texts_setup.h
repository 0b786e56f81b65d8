#pragma once

#include "l10n/text_area.h"

// Texts of the first-run wizard.
class SetupTexts : public virtual TextArea {
public:
    // The wizard's frame.
    [[nodiscard]] QString wizardStepOf(int n, int m, const QString& title) const;
    [[nodiscard]] QString wizardBack() const;

protected:
    SetupTexts();
    ~SetupTexts() = default;
    SetupTexts(const SetupTexts&) = default;
};
