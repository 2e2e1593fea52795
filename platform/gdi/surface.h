// Surface: the pixels behind a bitmap, a window or the screen. Pixels are 32-bit BGRX words (0x00RRGGBB
// read as an integer); ordinary drawing keeps the top byte 0. A monochrome surface stores its pixels as
// 0x000000 and 0xFFFFFF and reports 1 bit per pixel. Rows may run bottom-up in memory (negative stride),
// as a DIB section's do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"

namespace platform::gdi {

class Surface {
public:
    Surface();
    // Owned, zero-filled pixels; a bottom-up surface keeps its last row first in memory, as a DIB does.
    Surface(int width, int height, int bitsPerPixel = 32, bool bottomUp = false);
    ~Surface();

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&& other) noexcept : Surface() { *this = std::move(other); }
    Surface& operator=(Surface&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    bool IsMonochrome() const { return bitsPerPixel_ == 1; }
    RECT Bounds() const { return RECT{0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(rowZero_ + y * stride_); }
    const std::uint32_t* Row(int y) const { return reinterpret_cast<const std::uint32_t*>(rowZero_ + y * stride_); }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t v) { Row(y)[x] = v; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Changes the size, dropping the content (owned pixels only).
    void Resize(int width, int height);
    // The first byte of the pixel memory (the bottom row of a bottom-up surface).
    std::uint8_t* Memory() { return reinterpret_cast<std::uint8_t*>(storage_.data()); }
    bool BottomUp() const { return bottomUp_; }

private:
    std::size_t HeldBytes() const { return storage_.capacity() * sizeof(std::uint32_t); }

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 32;
    bool bottomUp_ = false;
    std::vector<std::uint32_t> storage_;
    std::uint8_t* rowZero_ = nullptr;
    std::ptrdiff_t stride_ = 0;
};

// The surfaces alive in the process (bitmaps', windows', the screen's, the layer's own scratch ones) and
// the bytes of pixel memory they hold.
std::size_t LiveSurfaceCount();
std::size_t LiveSurfaceBytes();

// Pixel words and COLORREF (0x00BBGGRR) values.
constexpr std::uint32_t PixelFromColor(std::uint32_t colorref)
{
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
constexpr std::uint32_t ColorFromPixel(std::uint32_t pixel)
{
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

// The monochrome value of a colour: white when its luminance is at least half, else black.
std::uint32_t MonoPixel(std::uint32_t pixel);

}  // namespace platform::gdi
