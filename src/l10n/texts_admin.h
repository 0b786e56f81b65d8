#pragma once

#include "l10n/text_area.h"

// Texts of the first-run wizard, settings, backups, the tour and updates.
class AdminTexts : public virtual TextArea {
public:

protected:
    AdminTexts();
    ~AdminTexts() = default;
    AdminTexts(const AdminTexts&) = default;
};
