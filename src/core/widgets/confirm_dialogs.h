#pragma once

#include <QFuture>
#include <QString>

class QWidget;

enum class UnsavedChangesChoice { stay, discard, save };

// A destructive question: "Anuluj" and a filled button with the confirm label in the error
// colours; true only for that button. A click outside, Escape and the close button answer false.
[[nodiscard]] QFuture<bool> confirmDestructive(QWidget* place, const QString& message, const QString& confirmLabel);

// The destructive question with "Usuń".
[[nodiscard]] QFuture<bool> confirmDelete(QWidget* place, const QString& message);

// A message with "OK"; only its buttons close it (not a click outside, not Escape), so it is
// not missed. Finishes when it is closed.
[[nodiscard]] QFuture<void> showMessageDialog(QWidget* place, const QString& message);

// The unsaved-changes question; dismissing it answers stay. With canSave the filled
// "Zapisz zmiany" has the focus, so that Enter at once saves; without it "Zostań" has it.
[[nodiscard]] QFuture<UnsavedChangesChoice> askUnsavedChanges(QWidget* place, bool canSave = false);

// The unsaved-changes question without saving: true only for "Nie zapisuj".
[[nodiscard]] QFuture<bool> confirmDiscard(QWidget* place);
