// The pixel runs the tab strip draws with: boxes and one-pixel-wide runs filled through ExtTextOut with
// ETO_OPAQUE in the background colour (which is put back afterwards), single pixels with SetPixelV.
// Coordinates are logical; a run of length 0 or less draws nothing.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace tab_pixels {

inline void Box(HDC dc, int x, int y, int width, int height, COLORREF colour)
{
    if (width <= 0 || height <= 0)
        return;
    const RECT r{x, y, x + width, y + height};
    const COLORREF previous = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
    ::SetBkColor(dc, previous);
}
inline void Row(HDC dc, int x, int y, int length, COLORREF colour) { Box(dc, x, y, length, 1, colour); }
inline void Column(HDC dc, int x, int y, int length, COLORREF colour) { Box(dc, x, y, 1, length, colour); }
// The row from x1 to x2, both included.
inline void RowFromTo(HDC dc, int x1, int x2, int y, COLORREF colour) { Row(dc, x1, y, x2 - x1 + 1, colour); }
inline void Pixel(HDC dc, int x, int y, COLORREF colour) { ::SetPixelV(dc, x, y, colour); }

}  // namespace tab_pixels
