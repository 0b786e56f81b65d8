/*
 * Declares the backup area of the catalogue, one accessor per text, each returning a new string in
 * the language held by the shared TextArea base. The base is virtual so that AppLocalizations,
 * which joins many areas, has a single language for all of them. A new text needs a declaration
 * here and a row of the same name in the source file.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of backups, their dialogs and the reminder.
class BackupTexts : public virtual TextArea {
public:
    // The reminder dialog.
    [[nodiscard]] QString backupReminderTitle() const;
    [[nodiscard]] QString backupReminderMessage() const;
    // The time is inserted as given; use backupNeverMade when there is none.
    [[nodiscard]] QString backupLastBackup(const QString& time) const;
    [[nodiscard]] QString backupNeverMade() const;
    [[nodiscard]] QString backupReminderSkip() const;
    [[nodiscard]] QString backupReminderLater() const;
    [[nodiscard]] QString backupReminderCreate() const;

    // The create and restore dialogs.
    [[nodiscard]] QString backupCreateTitle() const;
    [[nodiscard]] QString backupCreateExplanation() const;
    [[nodiscard]] QString backupPassword() const;
    [[nodiscard]] QString backupPasswordRepeat() const;
    // States the minimum length itself, so it takes no argument.
    [[nodiscard]] QString backupPasswordTooShort() const;
    [[nodiscard]] QString backupPasswordsDiffer() const;
    [[nodiscard]] QString backupPasswordWarning() const;
    [[nodiscard]] QString backupCreateFailed() const;
    [[nodiscard]] QString backupCreateAction() const;
    [[nodiscard]] QString backupRestoreTitle() const;
    [[nodiscard]] QString backupRestoreExplanation() const;
    [[nodiscard]] QString backupWrongPassword() const;
    [[nodiscard]] QString backupInvalidFile() const;
    [[nodiscard]] QString backupNewerFile() const;
    [[nodiscard]] QString backupRestoreFailed() const;
    [[nodiscard]] QString backupShowPassword() const;
    [[nodiscard]] QString backupHidePassword() const;
    [[nodiscard]] QString backupRestored() const;

    // The backup tab of the settings; its buttons reuse the dialogs' titles.
    [[nodiscard]] QString backupSectionNote() const;
    [[nodiscard]] QString backupNextReminder(const QString& when) const;
    [[nodiscard]] QString backupReminderSaveFailed() const;
    [[nodiscard]] QString backupCreated() const;
    [[nodiscard]] QString backupRestoreQuestion() const;

protected:
    // Protected, so the area exists only as part of a derived catalogue.
    BackupTexts();
    // Not virtual, but protected, so outside code cannot delete a catalogue through this base.
    ~BackupTexts() = default;
    BackupTexts(const BackupTexts&) = default;
};
