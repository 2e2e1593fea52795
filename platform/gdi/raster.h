// The pixel engine under the primitives and blits: ROP codes on 32-bit words, brushes resolved for a DC,
// and drawing on a DC's target through its clip. All coordinates here are surface coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/device_context.h"

namespace platform::gdi {

// Sets count 32-bit words to value. Where wide characters are 32 bits, the C library's wide fill stores
// whole vector registers, as memset does; a plain loop stores narrower ones.
void FillWords(std::uint32_t* words, int count, std::uint32_t value);

// A ternary raster operation (the code is the middle byte of a ROP3 value) applied bitwise to pattern p,
// source s and destination d.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// The ROP3 code that does what a ROP2 mode does with the pen (or brush) as pattern.
std::uint8_t Rop3FromRop2(int rop2);
constexpr std::uint8_t RopCode(DWORD rop) { return static_cast<std::uint8_t>((rop >> 16) & 0xFF); }
constexpr bool RopUsesSource(std::uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
constexpr bool RopUsesPattern(std::uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }
constexpr std::uint8_t kRopPatCopy = 0xF0;
constexpr std::uint8_t kRopSrcCopy = 0xCC;

// The source rectangle (surface coordinates, sizes non-zero) resampled to width x height, row-major:
// the nearest pixel, or with average the mean of the source area each pixel covers (HALFTONE).
std::vector<std::uint32_t> Resample(const Surface& s, int sx, int sy, int sw, int sh, int width, int height,
                                    bool mirrorX, bool mirrorY, bool average);
// Only the part of that image inside part (its coordinates from 0 at the image's top-left), row-major:
// a stretch to a huge size resamples what shows of it, not the whole.
std::vector<std::uint32_t> Resample(const Surface& s, long long sx, long long sy, long long sw, long long sh,
                                    long long width, long long height, bool mirrorX, bool mirrorY, bool average,
                                    const RECT& part);

// What a brush paints on a DC's target: a solid pixel, or a pattern anchored at the brush origin.
class BrushPaint {
public:
    BrushPaint() = default;  // paints nothing
    BrushPaint(DeviceContext& dc, const BrushObject* brush);
    static BrushPaint Solid(std::uint32_t pixel);

    bool IsNull() const { return null_; }
    bool IsSolid() const { return !null_ && pattern_.empty(); }
    std::uint32_t SolidPixel() const { return solid_; }
    // The pixel at surface (x, y); false where the brush leaves the destination alone.
    bool At(int x, int y, std::uint32_t& pixel) const;

private:
    bool null_ = true;
    std::uint32_t solid_ = 0;
    std::vector<std::uint32_t> pattern_;
    std::vector<std::uint8_t> opaque_;
    int width_ = 0;
    int height_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

class Raster {
public:
    explicit Raster(DeviceContext& dc);

    bool Ready() const { return surface_ != nullptr; }
    Surface& Target() { return *surface_; }
    DeviceContext& Context() { return dc_; }
    bool Monochrome() const { return surface_ && surface_->IsMonochrome(); }
    // A colour as the target stores it (black or white on a monochrome target).
    std::uint32_t Map(std::uint32_t pixel) const { return Monochrome() ? MonoPixel(pixel) : (pixel & kRgbMask); }
    std::uint32_t MapColor(COLORREF color) const { return Map(PixelFromColor(color)); }
    const Region& Clip() const { return *clip_; }
    bool Visible(int x, int y) const;

    // Visits every visible piece of a surface rectangle as row spans: f(y, x0, x1).
    template <typename F>
    void ForEachSpan(const RECT& area, F&& f) const
    {
        for (const RECT& c : clip_->Rects()) {
            if (c.top >= area.bottom)
                break;
            RECT r;
            if (!IntersectRect(&r, &c, &area))
                continue;
            for (int y = r.top; y < r.bottom; ++y)
                f(y, static_cast<int>(r.left), static_cast<int>(r.right));
        }
    }

    // Brush through a ROP3 code (pattern and destination only).
    void FillRect(const RECT& area, const BrushPaint& brush, std::uint8_t rop3);
    void FillRegion(const Region& area, const BrushPaint& brush, std::uint8_t rop3);
    // One pen pixel through a ROP3 code, clipped.
    void Plot(int x, int y, std::uint32_t pixel, std::uint8_t rop3);

private:
    void FillRow(int y, int x0, int x1, const BrushPaint& brush, std::uint8_t rop3);

    DeviceContext& dc_;
    Surface* surface_ = nullptr;
    const Region* clip_ = nullptr;
    bool simpleClip_ = false;
    RECT clipBox_{0, 0, 0, 0};
};

}  // namespace platform::gdi
