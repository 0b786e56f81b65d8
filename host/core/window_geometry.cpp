/*
 * Scales a window rectangle from 96-dpi units to a monitor's dpi, and fits a wanted rectangle into
 * a screen area by applying one rule to each axis separately.
 */
#include "core/window_geometry.h"

#include <algorithm>

WindowRect ScaleToDpi(WindowPoint origin, WindowSize size, unsigned dpi)
{
    // Divided as double to keep the fraction: 144 dpi gives 1.5, so 1280 becomes 1920.
    const double scale = dpi / static_cast<double>(unscaledDpi);
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return {scaled(origin.x), scaled(origin.y), scaled(size.width), scaled(size.height)};
}

namespace {

struct Span {
    int start;
    int length;
};

// One axis of FitToArea.
Span fitSpan(int areaStart, int areaLength, int wantedStart, int wantedLength)
{
    // Without a usable area, as when no screen was found, the wish is kept as it is.
    if (areaLength <= 0) {
        return {wantedStart, wantedLength};
    }
    if (wantedStart >= areaStart && wantedStart + wantedLength <= areaStart + areaLength) {
        return {wantedStart, wantedLength};
    }
    // At most a quarter of the area, so that half remains for the window. In an area of 1024 from
    // 0, a wish of 1280 at 10 gives margin 10, length 1004 and start 10.
    const int margin = std::clamp(wantedStart - areaStart, 0, areaLength / 4);
    const int length = std::min(wantedLength, areaLength - 2 * margin);
    // The length is never above the area's, so the upper bound cannot fall below the lower one,
    // which std::clamp requires.
    const int start = std::clamp(wantedStart, areaStart, areaStart + areaLength - length);
    return {start, length};
}

}  // namespace

WindowRect FitToArea(WindowRect area, WindowSize size, WindowPoint origin)
{
    const Span x = fitSpan(area.x, area.width, origin.x, size.width);
    const Span y = fitSpan(area.y, area.height, origin.y, size.height);
    return {x.start, y.start, x.length, y.length};
}
