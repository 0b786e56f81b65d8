#pragma once

#include "l10n/text_area.h"

// Texts of backups, their dialogs and the reminder.
class BackupTexts : public virtual TextArea {
public:

protected:
    BackupTexts();
    ~BackupTexts() = default;
    BackupTexts(const BackupTexts&) = default;
};
