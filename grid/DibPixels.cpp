/*
 * Moves a bitmap's pixels to and from a vector with GetDIBits and SetDIBits. Read calls Describe
 * to fill the header, and Write needs that same header, as it gives the layout of the buffer.
 */
#include "grid/DibPixels.h"

#include <cstdlib>

#include "platform/gdi/gdi.h"

namespace DibPixels {

bool Describe(HDC dc, HBITMAP bitmap, BITMAPINFO& info)
{
    info = BITMAPINFO{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biPlanes = 1;
    // With no buffer and a bit count of 0, the call only fills in the header.
    if (!GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS))
        return false;
    // At 32 bits a row is exactly width values, with no padding.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info.bmiHeader.biWidth != 0 && info.bmiHeader.biHeight != 0;
}

bool Read(HDC dc, HBITMAP bitmap, BITMAPINFO& info, std::vector<std::uint32_t>& pixels)
{
    if (!Describe(dc, bitmap, info))
        return false;
    const auto width = static_cast<std::size_t>(std::abs(info.bmiHeader.biWidth));
    const auto height = static_cast<UINT>(std::abs(info.bmiHeader.biHeight));
    // The buffer only grows, so a reused one may be longer than the image; its size is not the
    // pixel count.
    if (pixels.size() < width * height)
        pixels.resize(width * height);
    return GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != 0;
}

bool Write(HDC dc, HBITMAP bitmap, const BITMAPINFO& info, const std::vector<std::uint32_t>& pixels)
{
    const auto height = static_cast<UINT>(std::abs(info.bmiHeader.biHeight));
    if (pixels.size() < static_cast<std::size_t>(std::abs(info.bmiHeader.biWidth)) * height)
        return false;
    return SetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != 0;
}

}  // namespace DibPixels
