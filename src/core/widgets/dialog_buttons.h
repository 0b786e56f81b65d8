#pragma once

#include "app/theme/app_theme.h"

#include <QPushButton>
#include <QString>

// A push button of a dialog: Enter activates it while it has the focus.
[[nodiscard]] QPushButton* dialogButton(const QString& text, AppButtonKind kind, const QString& objectName,
    QWidget* parent = nullptr);

// Draws a button's fill or text in the error colours ("Usuń", "Nie zapisuj").
void setDestructive(QPushButton* button);
