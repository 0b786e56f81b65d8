/*
 * Holds the colour table of each theme and decides which one a caller sees. appPaletteFor maps a
 * theme to its table, AppPalette::of passes the theme in effect through that map, and
 * blendAppPalettes picks one of two tables during a theme change. The tables are constants shared
 * by reference, so a theme switch changes which table is returned and not the colours in it.
 */
#include "app/theme/app_palette.h"

#include "app/theme/app_theme.h"

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference. A kept reference stays with its theme, though: after a switch it still gives the old
// colours, and AppPalette::of has to be asked again.
const AppPalette& appPaletteFor(AppThemeName theme)
{
    // Each number reads as alpha, red, green, blue, one byte each: 0xFFF0A020 is opaque with red
    // 240, green 160 and blue 32. Designated initialisers have to follow the field order of
    // AppPalette, so a new colour goes in the same place in the struct and in all three tables;
    // one left out would be an invalid QColor.
    static const AppPalette graphite{
        .theme = AppThemeName::graphite,
        .brightness = AppBrightness::light,
        .pageBackground = QColor::fromRgba(0xFFD8DBD7u),
        .surface = QColor::fromRgba(0xFFF8F9F6u),
        .border = QColor::fromRgba(0xFFAEB4AFu),
        .divider = QColor::fromRgba(0xFFD3D6D1u),
        .inputFill = QColor::fromRgba(0xFFFFFFFFu),
        .text = QColor::fromRgba(0xFF17191Au),
        .mutedText = QColor::fromRgba(0xFF464C4Fu),
        .accent = QColor::fromRgba(0xFFF0A020u),
        .onAccent = QColor::fromRgba(0xFF1D1606u),
        .accentText = QColor::fromRgba(0xFF6F4300u),
        .tint = QColor::fromRgba(0xFFE9EBE7u),
        .onTint = QColor::fromRgba(0xFF363B3Fu),
        .navigationBackground = QColor::fromRgba(0xFF26292Cu),
        .navigationForeground = QColor::fromRgba(0xFFD3D7D3u),
        .navigationSelected = QColor::fromRgba(0xFF3A3F43u),
        .navigationAccent = QColor::fromRgba(0xFFF0A020u),
        .navigationFooter = QColor::fromRgba(0xFF1E2123u),
        .barTrack = QColor::fromRgba(0xFFE9EBE7u),
        .neutralChip = QColor::fromRgba(0xFFF8F9F6u),
        .onNeutralChip = QColor::fromRgba(0xFF17191Au),
        .progressChip = QColor::fromRgba(0xFFF0A020u),
        .onProgressChip = QColor::fromRgba(0xFF1D1606u),
        .success = QColor::fromRgba(0xFF0B6B45u),
        .onSuccess = QColor::fromRgba(0xFFFFFFFFu),
        .error = QColor::fromRgba(0xFFA3231Cu),
        .onError = QColor::fromRgba(0xFFFFFFFFu),
        .errorContainer = QColor::fromRgba(0xFFF8E3E0u),
        .onErrorContainer = QColor::fromRgba(0xFF7E1711u),
    };
    // accentText is darker than accent here, to be read on light surfaces, while navigationAccent
    // is lighter, to stand out on the dark navigation background.
    static const AppPalette navy{
        .theme = AppThemeName::navy,
        .brightness = AppBrightness::light,
        .pageBackground = QColor::fromRgba(0xFFD5DCE5u),
        .surface = QColor::fromRgba(0xFFF6F8FBu),
        .border = QColor::fromRgba(0xFFA9B6C6u),
        .divider = QColor::fromRgba(0xFFD2DAE4u),
        .inputFill = QColor::fromRgba(0xFFFFFFFFu),
        .text = QColor::fromRgba(0xFF101C2Eu),
        .mutedText = QColor::fromRgba(0xFF43526Au),
        .accent = QColor::fromRgba(0xFF1F62D0u),
        .onAccent = QColor::fromRgba(0xFFFFFFFFu),
        .accentText = QColor::fromRgba(0xFF174FA8u),
        .tint = QColor::fromRgba(0xFFE4EAF2u),
        .onTint = QColor::fromRgba(0xFF1D3A66u),
        .navigationBackground = QColor::fromRgba(0xFF0F2C56u),
        .navigationForeground = QColor::fromRgba(0xFFC9D6E8u),
        .navigationSelected = QColor::fromRgba(0xFF1C3F73u),
        .navigationAccent = QColor::fromRgba(0xFF8FBAFFu),
        .navigationFooter = QColor::fromRgba(0xFF0B2346u),
        .barTrack = QColor::fromRgba(0xFFE4EAF2u),
        .neutralChip = QColor::fromRgba(0xFFF6F8FBu),
        .onNeutralChip = QColor::fromRgba(0xFF101C2Eu),
        .progressChip = QColor::fromRgba(0xFF1F62D0u),
        .onProgressChip = QColor::fromRgba(0xFFFFFFFFu),
        .success = QColor::fromRgba(0xFF0B6B49u),
        .onSuccess = QColor::fromRgba(0xFFFFFFFFu),
        .error = QColor::fromRgba(0xFFA3231Cu),
        .onError = QColor::fromRgba(0xFFFFFFFFu),
        .errorContainer = QColor::fromRgba(0xFFF8E3E0u),
        .onErrorContainer = QColor::fromRgba(0xFF7E1711u),
    };
    // In this dark table the error pair turns round: error is light and onError dark, so code that
    // assumes white on error would be hard to read here.
    static const AppPalette night{
        .theme = AppThemeName::night,
        .brightness = AppBrightness::dark,
        .pageBackground = QColor::fromRgba(0xFF0E1013u),
        .surface = QColor::fromRgba(0xFF171A1Fu),
        .border = QColor::fromRgba(0xFF454C56u),
        .divider = QColor::fromRgba(0xFF2B3038u),
        .inputFill = QColor::fromRgba(0xFF101317u),
        .text = QColor::fromRgba(0xFFECEEF1u),
        .mutedText = QColor::fromRgba(0xFFAEB5BFu),
        .accent = QColor::fromRgba(0xFFB9F24Du),
        .onAccent = QColor::fromRgba(0xFF12170Au),
        .accentText = QColor::fromRgba(0xFFB9F24Du),
        .tint = QColor::fromRgba(0xFF23272Eu),
        .onTint = QColor::fromRgba(0xFFD8DCE2u),
        .navigationBackground = QColor::fromRgba(0xFF08090Bu),
        .navigationForeground = QColor::fromRgba(0xFFB4BAC4u),
        .navigationSelected = QColor::fromRgba(0xFF23272Eu),
        .navigationAccent = QColor::fromRgba(0xFFB9F24Du),
        .navigationFooter = QColor::fromRgba(0xFF14171Bu),
        .barTrack = QColor::fromRgba(0xFF2B3038u),
        .neutralChip = QColor::fromRgba(0xFF171A1Fu),
        .onNeutralChip = QColor::fromRgba(0xFFECEEF1u),
        .progressChip = QColor::fromRgba(0xFFB9F24Du),
        .onProgressChip = QColor::fromRgba(0xFF12170Au),
        .success = QColor::fromRgba(0xFF3CCB91u),
        .onSuccess = QColor::fromRgba(0xFF06170Fu),
        .error = QColor::fromRgba(0xFFF2B8B5u),
        .onError = QColor::fromRgba(0xFF601410u),
        .errorContainer = QColor::fromRgba(0xFF3B1716u),
        .onErrorContainer = QColor::fromRgba(0xFFF9DEDCu),
    };
    // graphite, and a value outside the enum, leaves the switch and gets the graphite table.
    switch (theme) {
    case AppThemeName::navy:
        return navy;
    case AppThemeName::night:
        return night;
    case AppThemeName::graphite:
        break;
    }
    return graphite;
}

// The widget is not looked at: one theme holds for the whole program, so null gives the same
// palette as a widget does.
const AppPalette& AppPalette::of(const QWidget* /*place*/)
{
    return appPaletteFor(appThemeInEffect());
}

const AppPalette& blendAppPalettes(const AppPalette& from, const AppPalette* to, double progress)
{
    // Exactly half way already counts as the new palette: 0.49 gives from, 0.5 gives to. The
    // result refers to one of the arguments, so both have to outlive it.
    if (to == nullptr || progress < 0.5) {
        return from;
    }
    return *to;
}
