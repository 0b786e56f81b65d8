#include "core/window_geometry.h"

WindowRect ScaleToDpi(WindowPoint origin, WindowSize size, unsigned dpi)
{
    const double scale = dpi / static_cast<double>(unscaledDpi);
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return {scaled(origin.x), scaled(origin.y), scaled(size.width), scaled(size.height)};
}
