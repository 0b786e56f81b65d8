#pragma once

#include "features/settings/domain/appearance.h"

#include <QColor>

class QWidget;

enum class AppBrightness { light, dark };

// The program's named colours of one theme. Exactly three instances exist, one per theme.
struct AppPalette final {
    AppThemeName theme;
    AppBrightness brightness;
    QColor pageBackground;
    QColor surface;
    QColor border;
    QColor divider;
    QColor inputFill;
    QColor text;
    QColor mutedText;
    QColor accent;
    QColor onAccent;
    QColor accentText;
    QColor tint;
    QColor onTint;
    QColor navigationBackground;
    QColor navigationForeground;
    QColor navigationSelected;
    QColor navigationAccent;
    QColor navigationFooter;
    QColor barTrack;
    QColor neutralChip;
    QColor onNeutralChip;
    QColor progressChip;
    QColor onProgressChip;
    QColor success;
    QColor onSuccess;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;

    [[nodiscard]] bool isDark() const { return brightness == AppBrightness::dark; }

    // The palette of the theme in effect (graphite until the root applies another).
    [[nodiscard]] static const AppPalette& of(const QWidget* place = nullptr);
};

[[nodiscard]] const AppPalette& appPaletteFor(AppThemeName theme);

// What a theme change animation shows: the palette being left until half way, then the new one.
[[nodiscard]] const AppPalette& blendAppPalettes(const AppPalette& from, const AppPalette* to, double progress);
