#pragma once

class QWidget;

// Where the focus ring of a widget lies and in which colour of the palette in effect.
enum class FocusRingStyle {
    // At the widget's edge in the theme's focus colour (accentText): plain surfaces.
    edge,
    // 2 px inside the edge in onAccent: widgets filled with the accent.
    onAccent,
    // 2 px inside the edge in surface: widgets filled with the text colour (a selected segment).
    onText,
    // At the edge in navigationAccent: everything on the navigation background. Also taken
    // from the nearest parent that has it.
    navigation,
};
void setFocusRingStyle(QWidget* widget, FocusRingStyle style);

// Keeps a 2 px ring on the button (any QAbstractButton) that has the focus, unless the focus
// came from a mouse click: moving with Tab, a shortcut, or a dialog's first focus shows it.
// Installed once for the application; applyAppTheme does it.
void installFocusRing();

// Whether the ring is shown on the widget now.
[[nodiscard]] bool showsFocusRing(const QWidget* widget);
