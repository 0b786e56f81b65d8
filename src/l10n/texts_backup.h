#pragma once

#include "l10n/text_area.h"

// Texts of backups, their dialogs and the reminder.
class BackupTexts : public virtual TextArea {
public:
    // The reminder dialog.
    [[nodiscard]] QString backupReminderTitle() const;
    [[nodiscard]] QString backupReminderMessage() const;
    [[nodiscard]] QString backupLastBackup(const QString& time) const;
    [[nodiscard]] QString backupNeverMade() const;
    [[nodiscard]] QString backupReminderSkip() const;
    [[nodiscard]] QString backupReminderLater() const;
    [[nodiscard]] QString backupReminderCreate() const;

protected:
    BackupTexts();
    ~BackupTexts() = default;
    BackupTexts(const BackupTexts&) = default;
};
