/*
 * Scales a font's height by converting it to whole points, applying the percentage and the bounds,
 * and converting back at the same resolution.
 */
#include "controls/FontScale.h"

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

int FontScale::ScalePointSize(int points) const
{
    int scaled = MulDiv(points, percent, 100);
    if (static_cast<std::uint32_t>(scaled) < static_cast<std::uint32_t>(minSize))
        scaled = minSize;
    if (static_cast<std::uint32_t>(scaled) > static_cast<std::uint32_t>(maxSize))
        scaled = maxSize;
    return scaled;
}

LOGFONTW FontScale::Apply(const LOGFONTW& font, int logPixelsY) const
{
    LOGFONTW scaled = font;
    if (IsIdentity())
        return scaled;
    // A negative lfHeight is a character height, hence the signs: -12 at 96 dpi is 9 points, 150
    // percent makes it 14 (13.5 rounded), and the new height is -19.
    const int points = -MulDiv(font.lfHeight, 72, logPixelsY);
    scaled.lfHeight = -MulDiv(ScalePointSize(points), logPixelsY, 72);
    return scaled;
}

LOGFONTW FontScale::Apply(const LOGFONTW& font, HWND window) const
{
    if (IsIdentity())
        return font;
    // A null or destroyed window becomes null here, for which GetDC gives the screen's DC.
    const HWND target = IsWindow(window) ? window : nullptr;
    const HDC dc = GetDC(target);
    const int logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(target, dc);
    return Apply(font, logPixelsY);
}
