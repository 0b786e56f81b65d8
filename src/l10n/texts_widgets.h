#pragma once

#include "core/app_failure.h"
#include "l10n/text_area.h"

// Texts of the shared widgets: panels, dialogs, lists, fields.
class WidgetTexts : public virtual TextArea {
public:
    [[nodiscard]] QString dialogClose() const;
    // The page bar's back button.
    [[nodiscard]] QString pageBack() const;
    [[nodiscard]] QString deleteCancel() const;
    [[nodiscard]] QString deleteConfirm() const;
    // The button of a message dialog.
    [[nodiscard]] QString messageOk() const;
    [[nodiscard]] QString unsavedChangesTitle() const;
    [[nodiscard]] QString unsavedChangesMessage() const;
    [[nodiscard]] QString unsavedChangesDiscard() const;
    [[nodiscard]] QString unsavedChangesStay() const;
    [[nodiscard]] QString unsavedChangesSave() const;
    // A failed save or creation, by its cause; storageText (the screen's own "check the
    // free disk space" text) for the disk or a file.
    [[nodiscard]] QString saveFailedFor(StorageCause cause, const QString& storageText) const;
    [[nodiscard]] QString saveFailedKey() const;
    [[nodiscard]] QString saveFailedDamaged() const;
    [[nodiscard]] QString saveFailedLocked() const;

    [[nodiscard]] QString fieldErrorRequired() const;
    // "…: 150." for a limit of 150.
    [[nodiscard]] QString fieldErrorTooLong(qint64 maxLength) const;

    [[nodiscard]] QString searchHint() const;
    [[nodiscard]] QString listLoadFailed() const;
    [[nodiscard]] QString listRetry() const;
    [[nodiscard]] QString listNoResults() const;
    // "26–50 z 60".
    [[nodiscard]] QString paginationRange(qint64 first, qint64 last, qint64 total) const;
    [[nodiscard]] QString paginationPrevious() const;
    [[nodiscard]] QString paginationNext() const;
    [[nodiscard]] QString fileDialogAllFiles() const;

protected:
    WidgetTexts();
    ~WidgetTexts() = default;
    WidgetTexts(const WidgetTexts&) = default;
};
