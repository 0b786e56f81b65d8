#pragma once

#include <QFuture>
#include <QString>

class QWidget;

enum class UnsavedChangesChoice { stay, discard, save };

// "Usuń" or "Anuluj" for the message; true only for "Usuń". A click outside, Escape and the
// close button answer false.
[[nodiscard]] QFuture<bool> confirmDelete(QWidget* place, const QString& message);

// The unsaved-changes question; dismissing it answers stay. With canSave the filled
// "Zapisz zmiany" has the focus, so that Enter at once saves; without it "Zostań" has it.
[[nodiscard]] QFuture<UnsavedChangesChoice> askUnsavedChanges(QWidget* place, bool canSave = false);

// The unsaved-changes question without saving: true only for "Nie zapisuj".
[[nodiscard]] QFuture<bool> confirmDiscard(QWidget* place);
