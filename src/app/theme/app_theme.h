#pragma once

#include "app/theme/app_palette.h"

#include <QPalette>
#include <QString>

class QPushButton;
class QWidget;

// Puts a theme in effect for the whole application: Fusion as the base style, the application
// palette and one generated style sheet. Widgets receive PaletteChange and StyleChange events;
// those that paint with AppPalette colours read AppPalette::of() when they paint.
void applyAppTheme(AppThemeName theme);

// Puts only the AppPalette and the style sheet of a theme in effect; the application palette
// stays as it is.
void applyAppThemeSheet(AppThemeName theme);

[[nodiscard]] AppThemeName appThemeInEffect();

// The Qt colour roles of a palette.
[[nodiscard]] QPalette buildAppQPalette(const AppPalette& palette);

// Each colour role of every group, a linear step of progress (0 to 1) from one palette to the other.
[[nodiscard]] QPalette blendQPalettes(const QPalette& from, const QPalette& to, double progress);

// The style sheet of a palette: square corners (radius 2), 1 px outlines, no shadows.
[[nodiscard]] QString buildAppStyleSheet(const AppPalette& palette);

// Kinds of push buttons the style sheet knows; a plain QPushButton is outlined.
enum class AppButtonKind { outlined, filled, text };
void setAppButtonKind(QPushButton* button, AppButtonKind kind);

// Marks a text field as invalid, so that it draws its border in the error colour.
void setAppFieldInvalid(QWidget* field, bool invalid);
