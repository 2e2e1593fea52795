/*
 * Keeps a surface's pixel buffer, its row addressing and two process-wide tallies (live surfaces,
 * bytes held) in step. Resize lays out the buffer, and whatever allocates, replaces or frees
 * pixels reports the byte counts before and after to Held.
 */
#include "platform/gdi/surface.h"

#include <algorithm>
#include <atomic>

namespace platform::gdi {
namespace {

std::atomic<std::size_t> liveSurfaces{0};
std::atomic<std::size_t> liveBytes{0};

// Follows the pixel memory a surface holds from before a change to after it.
void Held(std::size_t before, std::size_t after)
{
    if (after >= before)
        liveBytes += after - before;
    else
        liveBytes -= before - after;
}

}  // namespace

std::size_t LiveSurfaceCount() { return liveSurfaces; }
std::size_t LiveSurfaceBytes() { return liveBytes; }

Surface::Surface() { ++liveSurfaces; }

Surface::Surface(int width, int height, int bitsPerPixel, bool bottomUp)
    : bitsPerPixel_(bitsPerPixel), bottomUp_(bottomUp)
{
    ++liveSurfaces;
    Resize(width, height);
}

Surface::~Surface()
{
    Held(HeldBytes(), 0);
    --liveSurfaces;
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    if (this == &other)
        return *this;
    Held(HeldBytes(), 0);  // this surface's own pixels go; other's move over with their count
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    bitsPerPixel_ = other.bitsPerPixel_;
    bottomUp_ = other.bottomUp_;
    storage_ = std::exchange(other.storage_, {});  // the buffer moves, so rowZero_ stays valid
    rowZero_ = std::exchange(other.rowZero_, nullptr);
    stride_ = std::exchange(other.stride_, 0);
    return *this;
}

void Surface::Resize(int width, int height)
{
    const std::size_t before = HeldBytes();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The vector keeps its capacity when it shrinks, and Held counts capacity, so a smaller size
    // need not lower the tally.
    storage_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
    Held(before, HeldBytes());
    rowZero_ = reinterpret_cast<std::uint8_t*>(storage_.data());
    stride_ = static_cast<std::ptrdiff_t>(width_) * 4;
    // Row 0 becomes the last row in memory: at 2 x 3 pixels rowZero_ moves on 16 bytes and the
    // stride turns to -8, so Row(2) is the buffer's start.
    if (bottomUp_ && height_ > 0) {
        rowZero_ += (height_ - 1) * stride_;
        stride_ = -stride_;
    }
}

std::uint32_t MonoPixel(std::uint32_t pixel)
{
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // The weights add up to 100, hence the scaled threshold: grey 128 gives 12800 and turns white,
    // grey 127 gives 12700 and turns black.
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kRgbMask : 0u;
}

}  // namespace platform::gdi
