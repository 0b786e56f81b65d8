/*
 * Maps the setting to a frame choice: 0 gives dark, any other number gives light.
 */
#include "core/system_theme.h"

std::optional<bool> DarkFrameFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme) {
        return std::nullopt;
    }
    return *appsUseLightTheme == 0;
}
