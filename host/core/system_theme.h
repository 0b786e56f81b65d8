#pragma once

// The window frame follows the user's "AppsUseLightTheme" choice; the application's own
// colours do not.

#include <cstdint>
#include <optional>

// Whether the frame is dark; no value read means the frame is left as the system draws it.
[[nodiscard]] std::optional<bool> DarkFrameFor(std::optional<std::uint32_t> appsUseLightTheme);
