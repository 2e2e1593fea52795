// The pixels of a bitmap as 32-bit DIB values (0xAARRGGBB, bottom row first), read and written back
// through a device context; the bitmap may be the one selected into it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace DibPixels {

// The bitmap's description as a 32-bit BI_RGB DIB of all its scan lines; false when it has none.
bool Describe(HDC dc, HBITMAP bitmap, BITMAPINFO& info);
// Reads every pixel into the buffer, which is sized width x height (never from the header's image size,
// which may be 0); false when the bitmap cannot be read.
bool Read(HDC dc, HBITMAP bitmap, BITMAPINFO& info, std::vector<std::uint32_t>& pixels);
// Writes the buffer read by Read back into the bitmap.
bool Write(HDC dc, HBITMAP bitmap, const BITMAPINFO& info, const std::vector<std::uint32_t>& pixels);

// A COLORREF (0x00BBGGRR) as a DIB pixel's colour (0x00RRGGBB).
constexpr std::uint32_t FromColorRef(COLORREF colour)
{
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

}  // namespace DibPixels
