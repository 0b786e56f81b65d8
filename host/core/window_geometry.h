#pragma once

// The main window's place in 96-dpi units and its scaling to a monitor.

struct WindowPoint {
    int x = 0;
    int y = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

inline constexpr const char* mainWindowTitle = "Zelbrin One";
inline constexpr WindowPoint mainWindowOrigin{10, 10};
inline constexpr WindowSize mainWindowSize{1280, 720};
inline constexpr unsigned unscaledDpi = 96;

// Each coordinate times dpi / 96, cut toward zero.
[[nodiscard]] WindowRect ScaleToDpi(WindowPoint origin, WindowSize size, unsigned dpi);

// The first place of a window in a screen's free area (without panels and docks): the wanted
// size at the wanted origin when it fits; otherwise no larger than the area less the origin's
// distance from the area's edge on both sides, and moved in so that it lies wholly inside.
[[nodiscard]] WindowRect FitToArea(WindowRect area, WindowSize size, WindowPoint origin);
