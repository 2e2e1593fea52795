// Blits between DCs (with ROP3 codes, masks, colour keys, stretching and alpha) and gradient fills.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// A rectangle of source pixels addressed from (0, 0): rows of the source surface itself, or a buffer
// (a copy for blits within one surface, or a resampled image for stretching).
class SourceRows {
public:
    // Borrows the surface, so it must outlive this object, and left and top must already be
    // clipped to it: Row does no bounds check of its own.
    SourceRows(const Surface& surface, int left, int top) : surface_(&surface), left_(left), top_(top) {}
    explicit SourceRows(std::vector<std::uint32_t> buffer, int width) : buffer_(std::move(buffer)), width_(width) {}

    // A set surface_ selects the borrowed form. Otherwise rows lie packed in the buffer, width_
    // pixels apart, so with a width of 5 row 2 starts at index 10. The pointer is worked out on
    // each call, so moving the object does no harm.
    const std::uint32_t* Row(int y) const
    {
        if (surface_)
            return surface_->Row(top_ + y) + left_;
        return buffer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

private:
    const Surface* surface_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    std::vector<std::uint32_t> buffer_;
    int width_ = 0;
};

// How a source pixel becomes a destination pixel when their formats differ: a monochrome source draws
// its black in the destination's text colour and its white in its background colour; a colour source on
// a monochrome destination gives white where it matches the source's background colour.
struct Conversion {
    // None also covers two monochrome or two colour surfaces, whose pixels pass through unchanged.
    enum class Kind { None, MonoToColor, ColorToMono } kind = Kind::None;
    // zero and one are set only for MonoToColor and sourceBack only for ColorToMono; otherwise
    // they stay 0 and are not read.
    std::uint32_t zero = 0, one = 0, sourceBack = 0;

    // Both targets are dereferenced unchecked, so build this only once both DCs are known to have
    // a surface. The colours are read here once, not per pixel.
    Conversion(DeviceContext& dst, DeviceContext& src)
    {
        const bool monoSrc = src.Target()->IsMonochrome(), monoDst = dst.Target()->IsMonochrome();
        if (monoSrc && !monoDst) {
            kind = Kind::MonoToColor;
            zero = PixelFromColor(dst.Attributes().textColor);
            one = PixelFromColor(dst.Attributes().bkColor);
        } else if (!monoSrc && monoDst) {
            kind = Kind::ColorToMono;
            sourceBack = PixelFromColor(src.Attributes().bkColor);
        }
    }
    std::uint32_t operator()(std::uint32_t p) const
    {
        switch (kind) {
        case Kind::MonoToColor:
            return (p & kRgbMask) ? one : zero;
        case Kind::ColorToMono:
            // Only an exact match of the colour bits becomes white; a shade one step away becomes
            // black.
            return (p & kRgbMask) == sourceBack ? kRgbMask : 0u;
        default:
            return p;
        }
    }
};

// The part of a blit whose source lies on the source surface and whose destination lies inside the
// clip's bounds: the destination rectangle (surface coordinates, in 64 bits) shrunk accordingly, and the
// source's top-left for it. On success both fit the int range.
bool ClipToSource(WideRect& dest, WidePoint& source, const Surface& s, const RECT& clipBox)
{
    // The largest of three cuts: none, the part left of the source surface, and the part left of
    // the clip. With source.x -3, dest.left 10 and a clip from 0 the cut is max(0, 3, -10) = 3,
    // giving source.x 0 and dest.left 13. Moving both by the same amount keeps each source pixel
    // on its destination pixel.
    const long long dx0 = std::max({0LL, -source.x, clipBox.left - dest.left});
    const long long dy0 = std::max({0LL, -source.y, clipBox.top - dest.top});
    dest.left += dx0;
    dest.top += dy0;
    source.x += dx0;
    source.y += dy0;
    // Must follow the shift above, because the width left on the surface is counted from the moved
    // source.x: on a surface 100 wide with source.x 90 and dest.left 13, the right edge is at most
    // 23. A source starting past the surface gives right < left, which the final test reports as
    // nothing to draw.
    dest.right = std::min({dest.right, dest.left + (s.Width() - source.x), static_cast<long long>(clipBox.right)});
    dest.bottom = std::min({dest.bottom, dest.top + (s.Height() - source.y), static_cast<long long>(clipBox.bottom)});
    return dest.right > dest.left && dest.bottom > dest.top;
}

// Needed when source and destination share a surface: writing one span could otherwise overwrite
// pixels that a later span still has to read. The rectangle must already lie inside the surface.
SourceRows CopyRows(const Surface& s, POINT origin, int width, int height)
{
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer.data() + static_cast<std::size_t>(y) * width, s.Row(origin.y + y) + origin.x,
                    static_cast<std::size_t>(width) * 4);
    return SourceRows(std::move(buffer), width);
}

// Applies source rows to the destination rectangle through a ROP3 code, or through two codes chosen per
// pixel by a monochrome mask (1 = fore, 0 = back). SRCCOPY carries the source's top byte; every other
// code leaves the top byte 0.
void Compose(Raster& raster, const RECT& dest, const SourceRows& src, const Conversion& convert, std::uint8_t fore,
             const BrushPaint& pattern, const Surface* mask = nullptr, POINT maskOrigin = {0, 0},
             std::uint8_t back = 0xAA)
{
    Surface& target = raster.Target();
    // Only an unmasked SRCCOPY without conversion may copy whole spans. memcpy needs memory that
    // does not overlap, which holds because PrepareSource hands out a buffer whenever both DCs
    // draw on the same surface.
    const bool plainCopy = fore == kRopSrcCopy && !mask && convert.kind == Conversion::Kind::None;
    raster.ForEachSpan(dest, [&](int y, int x0, int x1) {
        std::uint32_t* row = target.Row(y);
        // Source rows count from dest's top-left corner, not from the span: with dest.left 10, a
        // span starting at x 14 reads from the fifth pixel of its row. dest must therefore be the
        // rectangle that PrepareSource returned.
        const std::uint32_t* s = src.Row(y - dest.top) + (x0 - dest.left);
        if (plainCopy) {
            std::memcpy(row + x0, s, static_cast<std::size_t>(x1 - x0) * 4);
            return;
        }
        // The mask follows the same offsets as the source, starting at maskOrigin. There is no
        // bounds check here, so the mask must cover all of dest.
        const std::uint32_t* m = mask ? mask->Row(maskOrigin.y + (y - dest.top)) + maskOrigin.x + (x0 - dest.left)
                                      : nullptr;
        std::uint32_t p = 0;
        for (int x = x0; x < x1; ++x) {
            // Any nonzero mask pixel picks fore. Without a mask back is never used.
            const std::uint8_t code = m ? (m[x - x0] ? fore : back) : fore;
            const std::uint32_t sp = convert(s[x - x0]);
            if (code == kRopSrcCopy) {
                row[x] = sp;
                continue;
            }
            // The brush is asked only when the code depends on it. Where it has no colour for a
            // pixel, that destination pixel stays as it was.
            if (RopUsesPattern(code) && !pattern.At(x, y, p))
                continue;
            // The old destination pixel is an operand too, so it has to be read before the result
            // is stored.
            row[x] = Rop3(code, p, sp, row[x]) & kRgbMask;
        }
    });
}

// The source of a blit from (x, y) over a destination of |width| x |height| (logical), stretched when the
// sizes differ. On success dest is the visible destination rectangle in surface coordinates (the part
// inside the clip's bounds).
std::optional<SourceRows> PrepareSource(DeviceContext& dst, const Raster& raster, RECT& dest, int x, int y,
                                        DeviceContext& src, int srcX, int srcY, int srcWidth, int srcHeight, int width,
                                        int height, bool stretch, bool average)
{
    src.Prepare();
    const Surface& s = *src.Target();
    // Both origins are kept in 64 bits so that adding a width or height near the int limits cannot
    // overflow.
    const WidePoint d0 = dst.ToSurfaceWide(POINT{x, y});
    const WidePoint s0 = src.ToSurfaceWide(POINT{srcX, srcY});
    const RECT clipBox = raster.Clip().Bounds();
    // Negative sizes extend left or up from the origin: x 10 with width -4 covers 6 to 10.
    WideRect wanted = NormalisedRect(WideRect{d0.x, d0.y, d0.x + width, d0.y + height});
    if (!stretch || (width == srcWidth && height == srcHeight)) {
        // Here source and destination have the same size and sign, so a negative width moves both
        // rectangles and mirrors nothing: srcX 20 with width -4 reads from 16.
        WidePoint from{std::min(s0.x, s0.x + width), std::min(s0.y, s0.y + height)};
        if (!ClipToSource(wanted, from, s, clipBox))
            return std::nullopt;
        // dest is written only once something is known to be visible; when nullopt is returned the
        // caller's rectangle is untouched.
        dest = SaturatedRect(wanted);
        const POINT at{static_cast<LONG>(from.x), static_cast<LONG>(from.y)};
        const int w = dest.right - dest.left, h = dest.bottom - dest.top;
        // Surfaces are compared by address, since two different DCs can share one. Only the
        // clipped part is copied.
        if (&s == dst.Target())
            return CopyRows(s, at, w, h);
        return SourceRows(s, at.x, at.y);
    }
    // Stretching: the source rectangle resampled to the destination size, only where it can show.
    const bool mirrorX = (width < 0) != (srcWidth < 0), mirrorY = (height < 0) != (srcHeight < 0);
    // The source rectangle is put in order, which loses its direction; the mirror flags carry it
    // instead. An axis is mirrored only when exactly one of its two sizes is negative.
    const long long sx = std::min(s0.x, s0.x + srcWidth), sy = std::min(s0.y, s0.y + srcHeight);
    const long long w = std::llabs(width), h = std::llabs(height);
    // Only the clip trims the destination here. The source rectangle is passed on whole, so that
    // the scale stays that of the full blit and does not change with the clip.
    const WideRect visible{std::max(wanted.left, static_cast<long long>(clipBox.left)),
                           std::max(wanted.top, static_cast<long long>(clipBox.top)),
                           std::min(wanted.right, static_cast<long long>(clipBox.right)),
                           std::min(wanted.bottom, static_cast<long long>(clipBox.bottom))};
    if (visible.right <= visible.left || visible.bottom <= visible.top)
        return std::nullopt;
    dest = SaturatedRect(visible);
    // The visible part measured from the corner of the full stretched image: if that starts at 100
    // and the clip at 150, part.left is 50.
    const RECT part{static_cast<LONG>(visible.left - wanted.left), static_cast<LONG>(visible.top - wanted.top),
                    static_cast<LONG>(visible.right - wanted.left), static_cast<LONG>(visible.bottom - wanted.top)};
    // The buffer's row width has to equal the width of part, or Row would step to the wrong place.
    return SourceRows(
        Resample(s, sx, sy, std::llabs(srcWidth), std::llabs(srcHeight), w, h, mirrorX, mirrorY, average, part),
        dest.right - dest.left);
}

BOOL Blit(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth, int srcHeight,
          DWORD rop, bool stretch)
{
    DeviceContext* dst = FindDC(hdst);
    if (!dst)
        return FALSE;
    const std::uint8_t code = RopCode(rop);
    // Codes that ignore the source are handed over before hsrc is looked up, so for those the
    // source DC may be null or invalid.
    if (!RopUsesSource(code))
        return PatBlt(hdst, x, y, width, height, rop);
    DeviceContext* src = FindDC(hsrc);
    if (!src || !src->Target())
        return FALSE;
    // An empty blit succeeds and draws nothing, but only after the handles have been checked. It
    // also keeps zero sizes away from the resampling.
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return TRUE;
    Raster raster(*dst);
    if (!raster.Ready())
        return TRUE;
    RECT dest{};
    // Averaging would produce in-between colours, which a monochrome destination cannot hold, so
    // it needs both HALFTONE and a colour target. The target is read only after Ready has answered
    // true.
    const bool average = dst->Attributes().stretchMode == HALFTONE && !dst->Target()->IsMonochrome();
    auto rows = PrepareSource(*dst, raster, dest, x, y, *src, srcX, srcY, srcWidth, srcHeight, width, height, stretch,
                              average);
    // No visible source pixel is a success, not an error.
    if (!rows)
        return TRUE;
    // BrushPaint gets a raw pointer; the DC's own shared reference keeps the brush alive during
    // the call.
    Compose(raster, dest, *rows, Conversion(*dst, *src), code, BrushPaint(*dst, dst->Attributes().brushObject.get()));
    return TRUE;
}

}  // namespace

// The destination size doubles as the source size, so the resampling branch is never taken.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    return Blit(dst, x, y, width, height, src, srcX, srcY, width, height, rop, false);
}

// Equal sizes still take the unstretched path in PrepareSource, which reads the surface directly
// or copies it without resampling.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop)
{
    return Blit(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop, true);
}

BOOL MaskBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, HBITMAP mask, int maskX,
             int maskY, DWORD rop)
{
    // Without a mask there is no choice between two codes, so the top byte holding the background
    // code is removed.
    if (!mask)
        return BitBlt(hdst, x, y, width, height, hsrc, srcX, srcY, rop & 0x00FFFFFF);
    // Unlike in Blit, a valid source DC is required even if neither of the two codes reads the
    // source.
    DeviceContext* dst = FindDC(hdst);
    DeviceContext* src = FindDC(hsrc);
    BitmapObject* m = FindBitmap(mask);
    if (!dst || !src || !src->Target() || !m || !m->surface->IsMonochrome() || width <= 0 || height <= 0)
        return FALSE;
    const Surface& ms = *m->surface;
    // The mask must cover the whole unclipped destination, because Compose reads it unchecked. The
    // sums are made in 64 bits so that a large offset cannot wrap round and pass.
    if (maskX < 0 || maskY < 0 || static_cast<long long>(maskX) + width > ms.Width() ||
        static_cast<long long>(maskY) + height > ms.Height())
        return FALSE;
    Raster raster(*dst);
    if (!raster.Ready())
        return TRUE;
    RECT dest{};
    // The unclipped origin is kept to measure how much was cut off. With wanted.x 100, dest.left
    // 107 and maskX 2, mask reading starts at column 9.
    const WidePoint wanted = dst->ToSurfaceWide(POINT{x, y});
    auto rows = PrepareSource(*dst, raster, dest, x, y, *src, srcX, srcY, width, height, width, height, false, false);
    if (!rows)
        return TRUE;
    // The mask moves with any part of the destination cut off by the source's or the clip's edges.
    const POINT maskOrigin{static_cast<LONG>(maskX + (dest.left - wanted.x)),
                           static_cast<LONG>(maskY + (dest.top - wanted.y))};
    // One rop value carries two codes: RopCode takes the one for mask pixels that are set, and
    // bits 24 to 31 hold the one for the rest.
    Compose(raster, dest, *rows, Conversion(*dst, *src), RopCode(rop),
            BrushPaint(*dst, dst->Attributes().brushObject.get()), &ms, maskOrigin,
            static_cast<std::uint8_t>((rop >> 24) & 0xFF));
    return TRUE;
}

BOOL TransparentBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent)
{
    DeviceContext* dst = FindDC(hdst);
    DeviceContext* src = FindDC(hsrc);
    // Sizes must be positive, so this call never mirrors, and a zero size is a failure here where
    // Blit accepts it.
    if (!dst || !src || !src->Target() || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    Raster raster(*dst);
    if (!raster.Ready())
        return TRUE;
    RECT dest{};
    // The key is compared on source pixels, so stretching takes whole pixels, never averages.
    auto rows = PrepareSource(*dst, raster, dest, x, y, *src, srcX, srcY, srcWidth, srcHeight, width, height, true,
                              false);
    if (!rows)
        return TRUE;
    // The top byte is dropped from the key as it is from each source pixel below, so it plays no
    // part in the comparison.
    const std::uint32_t key = PixelFromColor(transparent & kRgbMask);
    const Conversion convert(*dst, *src);
    Surface& target = raster.Target();
    raster.ForEachSpan(dest, [&](int yy, int x0, int x1) {
        std::uint32_t* row = target.Row(yy);
        const std::uint32_t* s = rows->Row(yy - dest.top) + (x0 - dest.left);
        for (int xx = x0; xx < x1; ++xx) {
            const std::uint32_t p = s[xx - x0] & kRgbMask;
            // The key is tested before conversion, so with a monochrome source it is matched
            // against the stored pixel and not the destination's text or background colour.
            // Matching pixels leave the destination wholly untouched.
            if (p != key)
                row[xx] = convert(p) & kRgbMask;
        }
    });
    return TRUE;
}

BOOL AlphaBlend(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend)
{
    DeviceContext* dst = FindDC(hdst);
    DeviceContext* src = FindDC(hsrc);
    if (!dst || !src || !src->Target() || blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || srcWidth < 0 ||
        srcHeight < 0)
        return FALSE;
    // The source rectangle must lie on the source surface.
    const WidePoint s0 = src->ToSurfaceWide(POINT{srcX, srcY});
    const Surface& ss = *src->Target();
    // Tested before the zero sizes, so an empty blend with its origin outside the surface still
    // fails.
    if (s0.x < 0 || s0.y < 0 || s0.x + srcWidth > ss.Width() || s0.y + srcHeight > ss.Height())
        return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return TRUE;
    Raster raster(*dst);
    if (!raster.Ready())
        return TRUE;
    RECT dest{};
    auto rows = PrepareSource(*dst, raster, dest, x, y, *src, srcX, srcY, srcWidth, srcHeight, width, height, true,
                              false);
    if (!rows)
        return TRUE;
    const unsigned sca = blend.SourceConstantAlpha;
    const bool perPixel = blend.AlphaFormat & AC_SRC_ALPHA;
    // Multiplies two values of 0 to 255 as fractions of 255, rounding to nearest. mul(255, a) is
    // exactly a and mul(v, 255) exactly v, so full and zero alpha change nothing by rounding.
    auto mul = [](unsigned v, unsigned a) { return (v * a + 127) / 255; };
    Surface& target = raster.Target();
    raster.ForEachSpan(dest, [&](int yy, int x0, int x1) {
        std::uint32_t* row = target.Row(yy);
        const std::uint32_t* s = rows->Row(yy - dest.top) + (x0 - dest.left);
        for (int xx = x0; xx < x1; ++xx) {
            const std::uint32_t sp = s[xx - x0], dp = row[xx];
            std::uint32_t out = 0;
            if (perPixel) {
                // Premultiplied source scaled by the constant alpha, over the destination.
                const unsigned sa = mul(sp >> 24, sca);
                // The fourth round handles the top byte, so the destination's alpha is blended by
                // the same formula as its colours.
                for (int c = 0; c < 32; c += 8) {
                    const unsigned sc = mul((sp >> c) & 0xFF, sca), dc = (dp >> c) & 0xFF;
                    // The clamp matters when a source colour exceeds its own alpha. With alpha
                    // 128, constant alpha 255 and both colours 200, the sum is 200 + 100 = 300,
                    // which would carry into the next channel.
                    out |= std::min(255u, sc + mul(dc, 255 - sa)) << c;
                }
            } else {
                for (int c = 0; c < 32; c += 8) {
                    const unsigned sc = (sp >> c) & 0xFF, dc = (dp >> c) & 0xFF;
                    // No clamp is needed, as the two weights add up to 255. With constant alpha
                    // 128, source 200 and destination 100 give 100 + 50 = 150.
                    out |= (mul(sc, sca) + mul(dc, 255 - sca)) << c;
                }
            }
            row[xx] = out;
        }
    });
    return TRUE;
}

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE)
        return FALSE;
    Raster raster(*dc);
    if (!raster.Ready())
        return TRUE;
    Surface& target = raster.Target();
    // Channel 0 is blue because pixel() puts channel 0 in the lowest byte.
    auto channel = [](const TRIVERTEX& v, int c) { return c == 0 ? v.Blue : c == 1 ? v.Green : v.Red; };
    // Vertex colours have 16 bits per channel and the high 8 are kept, so 32768 becomes 128.
    // Clamping comes first because converting a double outside the integer's range is undefined.
    auto pixel = [&](const double* rgb) {
        std::uint32_t p = 0;
        for (int c = 0; c < 3; ++c)
            p |= (static_cast<std::uint32_t>(std::clamp(rgb[c], 0.0, 65535.0)) >> 8) << (8 * c);
        return raster.Map(p);
    };
    if (mode != GRADIENT_FILL_TRIANGLE) {
        const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
        for (ULONG i = 0; i < meshCount; ++i) {
            // A bad index ends the call with FALSE, but entries handled before it have already
            // been drawn.
            if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
                return FALSE;
            const TRIVERTEX& a = vertices[rects[i].UpperLeft];
            const TRIVERTEX& b = vertices[rects[i].LowerRight];
            const WideRect box = NormalisedRect(dc->ToSurfaceWide(RECT{a.x, a.y, b.x, b.y}));
            // The first vertex's colour at its edge, moving toward the second's at the far (excluded) edge.
            const WidePoint pa = dc->ToSurfaceWide(POINT{a.x, a.y});
            const bool horizontal = mode == GRADIENT_FILL_RECT_H;
            const long long span = horizontal ? box.right - box.left : box.bottom - box.top;
            const long long from = horizontal ? pa.x : pa.y;
            const long long origin = horizontal ? box.left : box.top;
            // True when the first vertex lies on the right or bottom edge, so that its colour has
            // to start from there.
            const bool reversed = from != origin;
            // The colour changes along one axis only: each step's pixel is worked out once, for the steps
            // that the clip leaves visible, and the spans are filled from them.
            RECT visible;
            const RECT clipBox = raster.Clip().Bounds(), saturated = SaturatedRect(box);
            // An empty rectangle is skipped here too, which keeps span from being zero in the
            // division below.
            if (!IntersectRect(&visible, &saturated, &clipBox))
                continue;
            const int first = horizontal ? visible.left : visible.top;
            const int last = horizontal ? visible.right : visible.bottom;
            std::vector<std::uint32_t> steps(static_cast<std::size_t>(last - first));
            for (int at = first; at < last; ++at) {
                // Steps count from the unclipped edge, so clipping does not shift the gradient.
                // For a box from 10 to 20, at 12 gives k = 2, or 10 - 1 - 2 = 7 when reversed.
                // With k = 2, a channel going from 0 to 65280 yields 13056, stored as 51.
                long long k = at - origin;
                if (reversed)
                    k = span - 1 - k;
                double rgb[3];
                for (int c = 0; c < 3; ++c)
                    rgb[c] = channel(a, c) + (double(channel(b, c)) - channel(a, c)) * double(k) / double(span);
                steps[static_cast<std::size_t>(at - first)] = pixel(rgb);
            }
            // A horizontal gradient copies the same run of steps into each row; a vertical one
            // fills each row with its single step.
            raster.ForEachSpan(visible, [&](int y, int x0, int x1) {
                std::uint32_t* row = target.Row(y);
                if (horizontal)
                    std::copy(steps.begin() + (x0 - first), steps.begin() + (x1 - first), row + x0);
                else
                    std::fill(row + x0, row + x1, steps[static_cast<std::size_t>(y - first)]);
            });
        }
        return TRUE;
    }
    const auto* tris = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    for (ULONG i = 0; i < meshCount; ++i) {
        if (tris[i].Vertex1 >= vertexCount || tris[i].Vertex2 >= vertexCount || tris[i].Vertex3 >= vertexCount)
            return FALSE;
        const TRIVERTEX* v[3] = {&vertices[tris[i].Vertex1], &vertices[tris[i].Vertex2], &vertices[tris[i].Vertex3]};
        WidePoint p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = dc->ToSurfaceWide(POINT{v[k]->x, v[k]->y});
        // Twice the signed area of the triangle. Its sign cancels in the weights below, so the
        // vertices may go round either way; zero means they lie on one line, and skipping that
        // avoids a division by zero.
        const double det = double(p[1].y - p[2].y) * double(p[0].x - p[2].x) +
                           double(p[2].x - p[1].x) * double(p[0].y - p[2].y);
        if (det == 0)
            continue;
        // The right and bottom edges are excluded without loss, since the centre of a pixel in
        // that column or row lies outside the triangle.
        const RECT box = SaturatedRect(WideRect{std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y}),
                                                std::max({p[0].x, p[1].x, p[2].x}),
                                                std::max({p[0].y, p[1].y, p[2].y})});
        raster.ForEachSpan(box, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double ex = px - double(p[2].x), ey = py - double(p[2].y);
                // Weights of the three vertices at the pixel's centre, adding up to 1. For (0,0),
                // (10,0), (0,10) and pixel (2,3), det is 100, ex 2.5 and ey -6.5, so w0 is 0.4, w1
                // 0.25 and w2 0.35.
                const double w0 = (double(p[1].y - p[2].y) * ex + double(p[2].x - p[1].x) * ey) / det;
                const double w1 = (double(p[2].y - p[0].y) * ex + double(p[0].x - p[2].x) * ey) / det;
                const double w2 = 1 - w0 - w1;
                // A negative weight means the centre lies outside. Zero counts as inside, so a
                // centre exactly on an edge shared by two triangles is drawn by both and the later
                // one stays.
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                double rgb[3];
                for (int c = 0; c < 3; ++c)
                    rgb[c] = w0 * channel(*v[0], c) + w1 * channel(*v[1], c) + w2 * channel(*v[2], c);
                target.Row(y)[x] = pixel(rgb);
            }
        });
    }
    return TRUE;
}
