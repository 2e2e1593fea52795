/*
 * Turns brushes into pixels, combines them with a surface through ROP3 codes inside a DC's clip,
 * and resamples source rectangles. A Raster fetches the target and clip once at construction.
 * FillRect and FillRegion then cut their area to the clip and hand row spans to FillRow, while
 * Plot tests its single pixel with Visible. FillRow gets its colours from a BrushPaint, which has
 * mapped the DC's colours to the target's format beforehand. Resample stands apart: it reads a
 * surface without a DC or clip and returns a new buffer.
 */
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace platform::gdi {
namespace {

// 8 x 8 hatch patterns: a set bit is a line pixel; bit 7 is the leftmost pixel of a row.
constexpr std::uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// In C++ the remainder takes the sign of v, so -3 % 8 is -3; adding m gives 5, and a pattern
// continues unbroken left of and above its origin. m must be positive.
int PositiveMod(int v, int m)
{
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// The source pixels one output pixel covers along an axis, [a0, a1) from the source rectangle's start at
// origin, each with the length it covers: a pixel beyond the surface's size stands for its nearest edge
// pixel, and the parts beyond either edge are each taken as one stretch, so a source rectangle far larger
// than the surface costs what the surface holds.
void AxisWeights(double a0, double a1, long long origin, int size, std::vector<std::pair<int, double>>& out)
{
    out.clear();
    // Length of a cell that lies inside [a0, a1): for 1.25 to 2.5, cell 1 gives 0.75 and cell 2
    // gives 0.5.
    const auto cover = [&](double from, double to) { return std::min(to, a1) - std::max(from, a0); };
    const long long first = static_cast<long long>(std::floor(a0));
    const long long end = static_cast<long long>(std::ceil(a1));
    // Cells before the surface (origin + v < 0) and after it (origin + v >= size).
    const long long inFirst = std::max(first, -origin), inEnd = std::min(end, size - origin);
    // With origin -2, size 4 and [0, 5), this adds pixel 0 with weight 2, then the loop adds
    // pixels 0, 1 and 2 with weight 1 each. An interval wholly before the surface stops at end
    // instead of inFirst.
    if (first < inFirst)
        out.emplace_back(0, cover(double(first), double(std::min(inFirst, end))));
    for (long long v = inFirst; v < inEnd; ++v)
        out.emplace_back(static_cast<int>(origin + v), cover(double(v), double(v + 1)));
    // The max matters when the interval starts past the surface: inEnd is then below first, and
    // the stretch must begin at first.
    if (std::max(inEnd, first) < end)
        out.emplace_back(size - 1, cover(double(std::max(inEnd, first)), double(end)));
}

}  // namespace

void FillWords(std::uint32_t* words, int count, std::uint32_t value)
{
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t))
        std::wmemset(reinterpret_cast<wchar_t*>(words), static_cast<wchar_t>(value), static_cast<std::size_t>(count));
    else
        std::fill(words, words + count, value);
}

// The code is a truth table: bit p*4 + s*2 + d holds the result for those three input bits. 0xCC
// has bits 2, 3, 6 and 7 set, exactly where s is 1, so it returns s. Complementing codes flip all
// 32 bits, which is why FillRow and Plot mask the result with kRgbMask.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    switch (code) {
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFFFu;
    case 0xCC:
        return s;
    case 0xF0:
        return p;
    case 0xAA:
        return d;
    case 0x55:
        return ~d;
    case 0x33:
        return ~s;
    case 0x0F:
        return ~p;
    case 0x5A:
        return p ^ d;
    case 0x66:
        return s ^ d;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0xA0:
        return p & d;
    case 0xFA:
        return p | d;
    case 0xC0:
        return p & s;
    case 0x22:
        return ~s & d;
    case 0xBB:
        return ~s | d;
    // Any other code is built by OR-ing one term for each set bit; 0xB8 takes the terms of bits 3,
    // 4, 5 and 7.
    default: {
        std::uint32_t r = 0;
        if (code & 0x01)
            r |= ~p & ~s & ~d;
        if (code & 0x02)
            r |= ~p & ~s & d;
        if (code & 0x04)
            r |= ~p & s & ~d;
        if (code & 0x08)
            r |= ~p & s & d;
        if (code & 0x10)
            r |= p & ~s & ~d;
        if (code & 0x20)
            r |= p & ~s & d;
        if (code & 0x40)
            r |= p & s & ~d;
        if (code & 0x80)
            r |= p & s & d;
        return r;
    }
    }
}

// A ROP2 mode less one is a truth table over p*2 + d. Each entry is copied for s = 0 and s = 1, so
// the resulting code ignores the source. R2_COPYPEN is 13, giving 12 (bits 2 and 3), which becomes
// bits 4 to 7, or 0xF0. Modes out of range are clamped to the nearest end.
std::uint8_t Rop3FromRop2(int rop2)
{
    const int c = std::clamp(rop2, R2_BLACK, R2_WHITE) - 1;
    std::uint8_t code = 0;
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 2; ++s)
            for (int d = 0; d < 2; ++d)
                if ((c >> (p * 2 + d)) & 1)
                    code = static_cast<std::uint8_t>(code | (1 << (p * 4 + s * 2 + d)));
    return code;
}

// Stores the pixel as given, without the mapping the other constructor applies, so the caller
// passes one already in the target's format.
BrushPaint BrushPaint::Solid(std::uint32_t pixel)
{
    BrushPaint b;
    b.null_ = false;
    b.solid_ = pixel;
    return b;
}

BrushPaint::BrushPaint(DeviceContext& dc, const BrushObject* brush)
{
    // Returning here leaves null_ true, so At reports no pixel anywhere.
    if (!brush || brush->style == BS_NULL)
        return;
    const DcAttributes& a = dc.Attributes();
    Surface* target = dc.Target();
    const bool mono = target && target->IsMonochrome();
    auto map = [mono](COLORREF c) {
        const std::uint32_t p = PixelFromColor(c);
        return mono ? MonoPixel(p) : (p & kRgbMask);
    };
    null_ = false;
    // Tested before the style, so such a brush takes the DC's colour as it is now; a later change
    // of that colour does not reach this object.
    if (brush->followsDcColor) {
        solid_ = map(a.dcBrushColor);
        return;
    }
    if (brush->style == BS_SOLID) {
        solid_ = map(brush->color);
        return;
    }
    const POINT origin = dc.DeviceOrigin();
    originX_ = origin.x + a.brushOrg.x;
    originY_ = origin.y + a.brushOrg.y;
    if (brush->style == BS_HATCHED) {
        width_ = height_ = 8;
        pattern_.assign(64, 0);
        opaque_.assign(64, 0);
        const std::uint32_t fore = map(brush->color), back = map(a.bkColor);
        const bool opaqueBack = a.bkMode == OPAQUE;
        const auto& rows = kHatch[std::clamp(brush->hatch, 0, 5)];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool line = (rows[y] >> (7 - x)) & 1;
                pattern_[static_cast<std::size_t>(y * 8 + x)] = line ? fore : back;
                // With a background mode other than OPAQUE the gaps get 0 here, and At then
                // returns false for them so the destination shows through.
                opaque_[static_cast<std::size_t>(y * 8 + x)] = line || opaqueBack;
            }
        return;
    }
    // BS_PATTERN
    width_ = std::max(brush->patternWidth, 1);
    // A size of at least 1 keeps the divisor in At non-zero and pattern_ non-empty; an empty
    // pattern_ is how IsSolid and At recognise a solid brush.
    height_ = std::max(brush->patternHeight, 1);
    pattern_.resize(static_cast<std::size_t>(width_ * height_));
    opaque_.assign(pattern_.size(), 1);
    // In a monochrome pattern, zero bits take the text colour and set bits the background colour,
    // as GDI defines it.
    const std::uint32_t zero = map(a.textColor), one = map(a.bkColor);
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
        const std::uint32_t v = i < brush->pattern.size() ? brush->pattern[i] : 0;
        pattern_[i] = brush->monochromePattern ? (v ? one : zero) : (mono ? MonoPixel(v) : v);
    }
}

bool BrushPaint::At(int x, int y, std::uint32_t& pixel) const
{
    if (null_)
        return false;
    if (pattern_.empty()) {
        pixel = solid_;
        return true;
    }
    // With originX_ 5 and width_ 8, x = 3 gives -2, which wraps to column 6.
    const std::size_t i = static_cast<std::size_t>(PositiveMod(y - originY_, height_) * width_ +
                                                   PositiveMod(x - originX_, width_));
    // The pixel is written even where the result is false, so callers must go by the return value.
    pixel = pattern_[i];
    return opaque_[i] != 0;
}

Raster::Raster(DeviceContext& dc) : dc_(dc)
{
    dc.Prepare();
    surface_ = dc.Target();
    if (!surface_)
        return;
    // A pointer to the DC's region, not a copy, so the DC must outlive this object. Without a
    // target it stays null, hence the surface_ checks before any use of the clip.
    clip_ = &dc.EffectiveClip();
    simpleClip_ = clip_->Rects().size() == 1;
    clipBox_ = clip_->Bounds();
    // An empty region has the bounds 0, 0, 0, 0, so the plain box test already rejects every
    // point.
    if (clip_->IsEmpty())
        simpleClip_ = true;
}

bool Raster::Visible(int x, int y) const
{
    if (!surface_)
        return false;
    if (simpleClip_)
        return x >= clipBox_.left && x < clipBox_.right && y >= clipBox_.top && y < clipBox_.bottom;
    return clip_->Contains(x, y);
}

// Does no clipping: y and [x0, x1) must already lie within the clip, and surface_ must be set.
void Raster::FillRow(int y, int x0, int x1, const BrushPaint& brush, std::uint8_t rop3)
{
    std::uint32_t* row = surface_->Row(y);
    if (brush.IsSolid()) {
        const std::uint32_t p = brush.SolidPixel();
        if (rop3 == kRopPatCopy) {
            FillWords(row + x0, x1 - x0, p);
            return;
        }
        for (int x = x0; x < x1; ++x)
            row[x] = Rop3(rop3, p, 0, row[x]) & kRgbMask;
        return;
    }
    std::uint32_t p = 0;
    for (int x = x0; x < x1; ++x)
        if (brush.At(x, y, p))
            row[x] = Rop3(rop3, p, 0, row[x]) & kRgbMask;
}

void Raster::FillRect(const RECT& area, const BrushPaint& brush, std::uint8_t rop3)
{
    if (!surface_ || (brush.IsNull() && RopUsesPattern(rop3)))
        return;
    const BrushPaint black = BrushPaint::Solid(0);
    const BrushPaint& use = brush.IsNull() ? black : brush;
    ForEachSpan(area, [&](int y, int x0, int x1) { FillRow(y, x0, x1, use, rop3); });
}

void Raster::FillRegion(const Region& area, const BrushPaint& brush, std::uint8_t rop3)
{
    if (!surface_ || (brush.IsNull() && RopUsesPattern(rop3)))
        return;
    const BrushPaint black = BrushPaint::Solid(0);
    const BrushPaint& use = brush.IsNull() ? black : brush;
    // The rectangles of a region do not overlap, so each pixel is combined once; with 0x5A a
    // second pass would undo the first.
    const Region visible = area.Intersect(*clip_);
    for (const RECT& r : visible.Rects())
        for (int y = r.top; y < r.bottom; ++y)
            FillRow(y, r.left, r.right, use, rop3);
}

void Raster::Plot(int x, int y, std::uint32_t pixel, std::uint8_t rop3)
{
    if (!Visible(x, y))
        return;
    std::uint32_t& d = surface_->Row(y)[x];
    // A copy stores the pixel unmasked, so it should already have gone through Map.
    d = rop3 == kRopPatCopy ? pixel : (Rop3(rop3, pixel, 0, d) & kRgbMask);
}

std::vector<std::uint32_t> Resample(const Surface& s, int sx, int sy, int sw, int sh, int width, int height,
                                    bool mirrorX, bool mirrorY, bool average)
{
    return Resample(s, sx, sy, sw, sh, width, height, mirrorX, mirrorY, average, RECT{0, 0, width, height});
}

std::vector<std::uint32_t> Resample(const Surface& s, long long sx, long long sy, long long sw, long long sh,
                                    long long width, long long height, bool mirrorX, bool mirrorY, bool average,
                                    const RECT& part)
{
    const int partWidth = std::max<int>(part.right - part.left, 0),
              partHeight = std::max<int>(part.bottom - part.top, 0);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(partWidth) * static_cast<std::size_t>(partHeight));
    // Source pixels per output pixel: 4 pixels stretched to 8 give 0.5. Both come from the full
    // image size, not from part, so a part matches the same area of the whole.
    const double fx = double(sw) / double(width), fy = double(sh) / double(height);
    auto clampX = [&](long long x) { return static_cast<int>(std::clamp<long long>(x, 0, s.Width() - 1)); };
    auto clampY = [&](long long y) { return static_cast<int>(std::clamp<long long>(y, 0, s.Height() - 1)); };
    std::vector<std::pair<int, double>> rowsOf, columnsOf;
    for (int row = 0; row < partHeight; ++row) {
        const long long j = part.top + row;
        const long long fj = mirrorY ? height - 1 - j : j;
        for (int column = 0; column < partWidth; ++column) {
            const long long i = part.left + column;
            // Mirroring also counts from the full width: with width 10, column 2 reads from 7.
            const long long fi = mirrorX ? width - 1 - i : i;
            std::uint32_t& o = out[static_cast<std::size_t>(row) * static_cast<std::size_t>(partWidth) +
                                   static_cast<std::size_t>(column)];
            if (!average) {
                // Samples at the output pixel's centre: shrinking 4 pixels to 2 gives offsets 1
                // and 3. Positions outside the surface repeat its edge pixel.
                o = s.Pixel(clampX(sx + static_cast<long long>((double(fi) + 0.5) * fx)),
                            clampY(sy + static_cast<long long>((double(fj) + 0.5) * fy)));
                continue;
            }
            // Shrinking 3 pixels to 2 makes output pixel 0 cover 0 to 1.5: all of source pixel 0
            // and half of pixel 1.
            AxisWeights(double(fj) * fy, double(fj + 1) * fy, sy, s.Height(), rowsOf);
            AxisWeights(double(fi) * fx, double(fi + 1) * fx, sx, s.Width(), columnsOf);
            double acc[4] = {0, 0, 0, 0}, total = 0;
            for (const auto& [y, wy] : rowsOf) {
                for (const auto& [x, wx] : columnsOf) {
                    const double w = wy * wx;
                    if (w <= 0)
                        continue;
                    const std::uint32_t p = s.Pixel(x, y);
                    for (int c = 0; c < 4; ++c)
                        acc[c] += w * ((p >> (8 * c)) & 0xFF);
                    total += w;
                }
            }
            std::uint32_t p = 0;
            // Dividing by the summed weights keeps each mean within 0 to 255, so a rounded byte
            // cannot spill into the next. Equal parts of 0 and 255 give 127.5, rounded to 128.
            for (int c = 0; c < 4; ++c)
                p |= static_cast<std::uint32_t>(std::lround(acc[c] / total)) << (8 * c);
            o = p;
        }
    }
    return out;
}

}  // namespace platform::gdi
