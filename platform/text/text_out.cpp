// The TextOut family and the measuring calls.
#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <numeric>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/text/fonts.h"
#include "platform/text/text_run.h"

using namespace platform;
using namespace platform::gdi;

namespace platform::text {
namespace {

// Visits the parts of box (surface coordinates) inside clip: f(rect).
template <typename F>
void ForEachClipped(const Region& clip, const RECT& box, F&& f)
{
    // The scan stops at the first rectangle that starts at or below the bottom of the box, which
    // is right only while Rects() yields its rectangles in order of their tops. An unordered
    // region would lose parts of the drawing.
    for (const RECT& c : clip.Rects()) {
        if (c.top >= box.bottom)
            break;
        RECT r;
        if (IntersectRect(&r, &c, &box))
            f(r);
    }
}

// d + (t - d) * coverage / 255 per channel, rounded; red and blue travel together in one word.
inline std::uint32_t Blend(std::uint32_t d, std::uint32_t t, unsigned coverage)
{
    // The two weights add up to 255, so each channel's sum stays below 65536 and red cannot carry
    // out of its half of the word nor blue into red. Adding the high byte back before the shift
    // divides by 255 without a division: white over black at coverage 128 gives 32640 + 128 =
    // 32768, then 32768 + 128 = 32896, and 32896 >> 8 = 128. The top byte of the result is zero.
    const unsigned keep = 255 - coverage;
    std::uint32_t rb = (t & 0xFF00FF) * coverage + (d & 0xFF00FF) * keep + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t g = ((t >> 8) & 0xFF) * coverage + ((d >> 8) & 0xFF) * keep + 0x80;
    g = ((g + (g >> 8)) >> 8) & 0xFF;
    return rb | (g << 8);
}

// Fills the clipped parts of the box with one pixel value. The right and bottom edges are
// exclusive, so a box from 10 to 14 fills four columns.
void FillSolid(Surface& s, const Region& clip, const RECT& box, std::uint32_t pixel)
{
    ForEachClipped(clip, box, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            FillWords(s.Row(y) + r.left, r.right - r.left, pixel);
        }
    });
}

}  // namespace

// Gives the font selected in the device context, or the stock system font when none is selected.
// The caller gets a share of the ownership, so its font stays alive even if the slot here is
// overwritten later.
std::shared_ptr<RealizedFont> FontOf(DeviceContext& dc)
{
    const FontObject* f = dc.Attributes().fontObject.get();
    if (!f)
        f = static_cast<const FontObject*>(StockObject(SYSTEM_FONT).get());
    // The fonts asked for last answer without a lookup (their LOGFONTWs are compared, as the object may be
    // new): a paint switches among a few fonts, and the lookup builds a key for every call.
    struct Recent {
        LOGFONTW logfont;
        std::shared_ptr<RealizedFont> font;
    };
    static std::array<Recent, 8> recent{};
    static std::size_t next = 0;
    // The comparison covers every byte of the LOGFONTW, including what follows the end of the face
    // name. Two descriptions that differ only there miss here and go on to RealizeFont, which
    // costs time but still gives a font.
    for (const Recent& r : recent)
        if (r.font && std::memcmp(&r.logfont, &f->logfont, sizeof r.logfont) == 0)
            return r.font;
    // Slots are replaced in turn, and a hit does not alter that order: with eight slots filled,
    // the ninth different description takes the first one.
    Recent& slot = recent[next];
    next = (next + 1) % recent.size();
    slot = Recent{f->logfont, RealizeFont(f->logfont)};
    return slot.font;
}

// Fills out with one advance per character, each with the device context's extra spacing added,
// the last one too. The vector is resized rather than rebuilt, so a caller that keeps it saves the
// allocation; a negative length leaves it empty.
void Advances(DeviceContext& dc, RealizedFont& font, const wchar_t* text, int length, std::vector<int>& out)
{
    out.resize(static_cast<std::size_t>(std::max(length, 0)));
    const int extra = dc.Attributes().charExtra;
    for (int i = 0; i < length; ++i)
        out[static_cast<std::size_t>(i)] = font.Advance(static_cast<char32_t>(text[i])) + extra;
}

std::vector<int> Advances(DeviceContext& dc, RealizedFont& font, const wchar_t* text, int length)
{
    std::vector<int> out;
    Advances(dc, font, text, length, out);
    return out;
}

// Draws in a fixed order, each step over the one before: the opaque rectangle, the cell
// background, the glyphs, then underline and strike-out. x and baseline are in the device
// context's coordinates and become surface coordinates below. Nothing is drawn when the raster is
// not ready.
void DrawRun(DeviceContext& dc, RealizedFont& font, long long x, long long baseline, const wchar_t* text, int length,
             const RunOptions& options)
{
    Raster raster(dc);
    if (!raster.Ready())
        return;
    Surface& s = raster.Target();
    Region narrowed;
    // The caller's clip can only narrow the device context's own clip. The result lives in
    // narrowed because the reference below must outlast this statement.
    if (options.clip)
        narrowed = raster.Clip().Intersect(Region(NormalisedRect(dc.ToSurface(*options.clip))));
    const Region& clip = options.clip ? narrowed : raster.Clip();
    const RECT clipBox = clip.Bounds();
    const std::uint32_t textPixel = raster.MapColor(dc.Attributes().textColor);
    const std::uint32_t backPixel = raster.MapColor(dc.Attributes().bkColor);
    // This fill uses the device context's clip, not the narrowed one, so options.clip does not cut
    // the opaque rectangle.
    if (options.opaque)
        FillSolid(s, raster.Clip(), NormalisedRect(dc.ToSurface(*options.opaque)), backPixel);

    const FontMetrics& m = font.Metrics();
    std::vector<int> own;
    // Advances supplied by the caller are used as they are, without the extra spacing; otherwise
    // the pointer refers to own, which must then live until the end of the run.
    const int* advances = options.dx;
    if (!advances) {
        Advances(dc, font, text, length, own);
        advances = own.data();
    }
    // The sum can be zero or negative when the caller supplies such advances; the background and
    // the lines along the whole run are then left out. The max keeps a negative length from
    // forming a range that runs backwards.
    const long long width = std::accumulate(advances, advances + std::max(length, 0), 0LL);
    // The run's place on the surface, in 64 bits; every box drawn is held to the int range, which keeps
    // the pixels it covers on the surface.
    const WidePoint offset = dc.ToSurfaceWide(POINT{0, 0});
    const long long left = x + offset.x, base = baseline + offset.y;
    const auto box = [](long long l, long long t, long long r, long long b) {
        return SaturatedRect(WideRect{l, t, r, b});
    };
    // The background spans the full cell height: with the baseline at row 20, an ascent of 13 and
    // a descent of 3, it covers rows 7 to 22.
    if (options.cellBackground && width > 0)
        FillSolid(s, clip, box(left, base - m.text.tmAscent, left + width, base + m.text.tmDescent), backPixel);

    const bool antialiased = !raster.Monochrome();
    long long pen = left;
    for (int i = 0; i < length; ++i) {
        const Glyph& g = font.GlyphFor(static_cast<char32_t>(text[i]), antialiased);
        // The glyph's top counts upward from the baseline while surface rows count downward, hence
        // the subtraction: baseline 20 and top 9 put the first row at 11.
        const long long gx = pen + g.left, gy = base - g.top;
        // A glyph wholly outside the clip's bounds draws nothing.
        if (g.width > 0 && g.height > 0 && gx < clipBox.right && gx + g.width > clipBox.left && gy < clipBox.bottom &&
            gy + g.height > clipBox.top) {
            ForEachClipped(clip, box(gx, gy, gx + g.width, gy + g.height), [&](const RECT& r) {
                for (int y = r.top; y < r.bottom; ++y) {
                    std::uint32_t* row = s.Row(y);
                    // Coverage is indexed from the glyph's unclipped corner, so a glyph cut on the
                    // left or top still shows its right part. If gy is -2 and y is 0, the row read
                    // is the third. The clipped rectangle lies inside the glyph's box, which keeps
                    // both indexes in range.
                    const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y - gy) * g.width;
                    for (int xx = r.left; xx < r.right; ++xx) {
                        const unsigned c = cov[xx - gx];
                        if (c == 0)
                            continue;
                        // On a monochrome target a pixel is either text or left as it was, with
                        // 128 as the threshold. Otherwise full coverage writes the text colour
                        // directly and partial coverage mixes it with what is already there, so
                        // the background must be filled first.
                        if (!antialiased)
                            row[xx] = c >= 128 ? textPixel : row[xx];
                        else
                            row[xx] = c == 255 ? textPixel : Blend(row[xx], textPixel, c);
                    }
                }
            });
        }
        // The pen moves by the array's value, not by the glyph's own advance, so the drawn run
        // matches the width summed above. It moves past skipped glyphs as well.
        pen += advances[i];
    }

    auto bar = [&](long long from, long long to, long long top, int thickness) {
        FillSolid(s, clip, box(from, top, to, top + thickness), textPixel);
    };
    if (font.Logfont().lfUnderline && width > 0)
        bar(left, left + width, base + m.underlinePosition, m.underlineThickness);
    if (font.Logfont().lfStrikeOut && width > 0)
        bar(left, left + width, base - m.strikeoutPosition, m.strikeoutThickness);
    // Underlines the single character at this index. With left at 10 and advances 7, 8 and 6,
    // index 1 gives a bar from 17 to 25. An index outside the text draws no bar.
    if (options.underlineFrom >= 0 && options.underlineFrom < length) {
        const long long from = left + std::accumulate(advances, advances + options.underlineFrom, 0LL);
        bar(from, from + advances[options.underlineFrom], base + m.underlinePosition, m.underlineThickness);
    }
}

}  // namespace platform::text

using namespace platform::text;

// An empty text is valid, even with a null pointer: the width is 0 and the height is still the
// font's.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    auto font = FontOf(*dc);
    const std::vector<int> advances = Advances(*dc, *font, text, length);
    *size = SIZE{SaturatedInt(std::accumulate(advances.begin(), advances.end(), 0LL)), font->Metrics().text.tmHeight};
    return TRUE;
}

BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int length, SIZE* size)
{
    return GetTextExtentPoint32W(dc, text, length, size);
}

// Measures the whole text whatever maxExtent is; the limit affects only the count returned through
// fit. dx receives running totals, not single advances, and both fit and dx may be null.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, INT* fit, INT* dx, SIZE* size)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    auto font = FontOf(*dc);
    const std::vector<int> advances = Advances(*dc, *font, text, length);
    long long total = 0;
    int fitted = 0;
    for (int i = 0; i < length; ++i) {
        total += advances[static_cast<std::size_t>(i)];
        if (dx)
            dx[i] = SaturatedInt(total);
        // A character counts only if all before it fitted, so a total that falls again through
        // negative spacing cannot resume the count. Advances of 6, 6 and 6 with a limit of 13 give
        // totals 6, 12 and 18, and a fit of 2.
        if (total <= maxExtent && fitted == i)
            fitted = i + 1;
    }
    if (fit)
        *fit = fitted;
    *size = SIZE{SaturatedInt(total), font->Metrics().text.tmHeight};
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = FontOf(*dc)->Metrics().text;
    return TRUE;
}

// Lays out the record followed by four terminated strings, each reached by its byte offset from
// the start of the record. A null buffer asks for the size needed.
UINT GetOutlineTextMetricsW(HDC hdc, UINT size, OUTLINETEXTMETRICW* buffer)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return 0;
    auto font = FontOf(*dc);
    const FontMetrics& m = font->Metrics();
    const LOGFONTW& lf = font->Logfont();
    const std::wstring face = lf.lfFaceName[0] ? std::wstring(lf.lfFaceName) : m.familyName;
    // The order here must match the offsets stored in the record below. The pointers refer into
    // the font's metrics, so font has to stay held until the strings are copied.
    const std::wstring* names[4] = {&m.familyName, &face, &m.styleName, &m.fullName};
    UINT needed = sizeof(OUTLINETEXTMETRICW);
    UINT_PTR offsets[4];
    for (int i = 0; i < 4; ++i) {
        offsets[i] = needed;
        needed += static_cast<UINT>((names[i]->size() + 1) * sizeof(WCHAR));
    }
    if (!buffer)
        return needed;
    OUTLINETEXTMETRICW record = m.outline;
    record.otmSize = needed;
    record.otmpFamilyName = offsets[0];
    record.otmpFaceName = offsets[1];
    record.otmpStyleName = offsets[2];
    record.otmpFullName = offsets[3];
    // A buffer too small for everything gets as much of the record as fits and no strings, and the
    // return value is the bytes written. otmSize still holds the full size.
    const UINT head = std::min<UINT>(size, sizeof record);
    std::memcpy(buffer, &record, head);
    if (size < needed)
        return head;
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
    for (int i = 0; i < 4; ++i)
        std::memcpy(bytes + offsets[i], names[i]->c_str(), (names[i]->size() + 1) * sizeof(WCHAR));
    return needed;
}

// Reports the name the font was asked for, or the family name actually realized when the request
// named none.
int GetTextFaceW(HDC hdc, int count, LPWSTR face)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return 0;
    auto font = FontOf(*dc);
    const LOGFONTW& lf = font->Logfont();
    const std::wstring name = lf.lfFaceName[0] ? std::wstring(lf.lfFaceName) : font->Metrics().familyName;
    if (!face)
        return static_cast<int>(name.size()) + 1;
    if (count <= 0)
        return 0;
    // One place is kept for the terminator, and the result counts it: a six-letter name with a
    // count of 4 stores three letters and returns 4, while a null buffer returns 7.
    const std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(count - 1));
    std::wmemcpy(face, name.c_str(), n);
    face[n] = L'\0';
    return static_cast<int>(n) + 1;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, INT* widths)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !widths || last < first)
        return FALSE;
    // These widths come straight from the font, without the extra spacing that Advances adds. The
    // caller's array needs last - first + 1 entries.
    auto font = FontOf(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = font->Advance(static_cast<char32_t>(c));
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || (length > 0 && !text) || length > 0x7FFFFFFF)
        return FALSE;
    // No text: only the opaque rectangle, if any, is drawn, and the current position stays; the font
    // plays no part (a box filled this way is a common way to paint a solid colour).
    if (length == 0) {
        if (rect && (options & ETO_OPAQUE)) {
            Raster raster(*dc);
            if (raster.Ready())
                FillSolid(raster.Target(), raster.Clip(), NormalisedRect(dc->ToSurface(*rect)),
                          raster.MapColor(dc->Attributes().bkColor));
        }
        return TRUE;
    }
    auto font = FontOf(*dc);
    const int n = static_cast<int>(length);
    DcAttributes& a = dc->Attributes();
    const UINT align = a.textAlign;
    // With this flag the x and y passed in are ignored and the text starts from the current
    // position, before alignment is applied.
    if (align & TA_UPDATECP) {
        x = a.position.x;
        y = a.position.y;
    }
    // Reused between calls: a text run allocates nothing once its size was seen.
    static std::vector<int> advances;
    if (!dx) {
        Advances(*dc, *font, text, n, advances);
        dx = advances.data();
    }
    // Positions in 64 bits: a text at the ends of the int range draws what falls inside the surface.
    const long long width = std::accumulate(dx, dx + n, 0LL);
    const TEXTMETRICW& tm = font->Metrics().text;
    long long left = x;
    // TA_CENTER contains the bit of TA_RIGHT, so it is compared as a whole and tested first;
    // otherwise centred text would be taken for right-aligned. With x at 100 and a width of 40,
    // left is 80 when centred and 60 when right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    long long baseline = static_cast<long long>(y) + tm.tmAscent;
    // TA_BASELINE likewise contains the bit of TA_BOTTOM and must come first. For y = 50, ascent
    // 13 and descent 3, the baseline is 63 with top alignment, 50 with baseline alignment and 47
    // with bottom alignment.
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = y;
    else if (align & TA_BOTTOM)
        baseline = static_cast<long long>(y) - tm.tmDescent;
    RunOptions run;
    run.dx = dx;
    if (rect && (options & ETO_OPAQUE))
        run.opaque = *rect;
    if (rect && (options & ETO_CLIPPED))
        run.clip = *rect;
    // The background mode paints behind the characters' cells independently of ETO_OPAQUE, which
    // fills the given rectangle; both can apply to one call.
    run.cellBackground = a.bkMode == OPAQUE;
    DrawRun(*dc, *font, left, baseline, text, n, run);
    // Right-aligned text ends at the current position, so the position moves back to the text's
    // left end: from 100 to 60 for a width of 40. The y position is unchanged.
    if (align & TA_UPDATECP)
        a.position.x = SaturatedInt((align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? x - width : x + width);
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length)
{
    if (length < 0)
        return FALSE;
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

namespace {

// The advances of a line with its tabs reaching the stops; the drawn text shows spaces for them.
std::vector<int> TabbedAdvances(DeviceContext& dc, RealizedFont& font, const wchar_t* text, int length, int tabCount,
                                const INT* tabStops, int tabOrigin, int startX)
{
    std::vector<int> adv = Advances(dc, font, text, length);
    // A single positive stop is repeated at equal distances; with no usable stop the distance is
    // eight average character widths. The lower bound of 1 keeps the division below from dividing
    // by zero.
    const int every = tabCount == 1 && tabStops && tabStops[0] > 0
                          ? tabStops[0]
                          : 8 * std::max(1, static_cast<int>(font.Metrics().text.tmAveCharWidth));
    // Positions in 64 bits; a tab's advance is held to the int range.
    long long x = startX;
    for (int i = 0; i < length; ++i) {
        if (text[i] == L'\t') {
            const long long rel = x - tabOrigin;
            // A tab goes to the next multiple strictly beyond the current place: with stops every
            // 40, an offset of 45 goes to 80, an advance of 35, and an offset of exactly 40 also
            // goes to 80.
            long long next = (rel / every + 1) * every;
            if (tabCount > 1 && tabStops) {
                // With a list of stops, the first one beyond the current place is taken, so the
                // list must ascend. Stops 30 and 90 at offset 45 give an advance of 45; past the
                // last stop a tab is as wide as a space.
                next = rel + font.Advance(U' ');
                for (int k = 0; k < tabCount; ++k)
                    if (tabStops[k] > rel) {
                        next = tabStops[k];
                        break;
                    }
            }
            adv[static_cast<std::size_t>(i)] = SaturatedInt(next - rel);
        }
        x += adv[static_cast<std::size_t>(i)];
    }
    return adv;
}

}  // namespace

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int length, int tabCount, const INT* tabStops, int tabOrigin)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || length < 0 || (length > 0 && !text))
        return 0;
    auto font = FontOf(*dc);
    // The advances are worked out from the original text, before its tabs are replaced. Each tab
    // becomes exactly one space, so the advances still match the characters by index.
    const std::vector<int> adv = TabbedAdvances(*dc, *font, text, length, tabCount, tabStops, tabOrigin, x);
    std::wstring shown(text, static_cast<std::size_t>(length));
    std::replace(shown.begin(), shown.end(), L'\t', L' ');
    ExtTextOutW(hdc, x, y, 0, nullptr, shown.c_str(), static_cast<UINT>(length), adv.data());
    // The width goes in the low word and the height in the high word, so an empty text still
    // returns a nonzero value if the font has a height.
    return MAKELONG(SaturatedInt(std::accumulate(adv.begin(), adv.end(), 0LL)), font->Metrics().text.tmHeight);
}

DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR text, int length, int tabCount, const INT* tabStops)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || length < 0 || (length > 0 && !text))
        return 0;
    auto font = FontOf(*dc);
    // Measured with the text starting at the tab origin. TabbedTextOutW gives the same width when
    // its x equals its tabOrigin; elsewhere the tabs can differ: with stops every 40, a leading
    // tab is 40 wide here but 30 when drawn 10 past the origin.
    const std::vector<int> adv = TabbedAdvances(*dc, *font, text, length, tabCount, tabStops, 0, 0);
    return static_cast<DWORD>(
        MAKELONG(SaturatedInt(std::accumulate(adv.begin(), adv.end(), 0LL)), font->Metrics().text.tmHeight));
}

BOOL GrayStringW(HDC hdc, HBRUSH, GRAYSTRINGPROC proc, LPARAM data, int length, int x, int y, int, int)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    // The text colour is changed only for this call and put back at the end, whether or not the
    // drawing succeeded.
    const COLORREF previous = SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    BOOL ok = TRUE;
    if (proc) {
        POINT origin;
        // The callback receives no position, so the viewport origin is shifted by x and y and the
        // callback draws at 0, 0. The earlier origin is saved here and restored afterwards.
        OffsetViewportOrgEx(hdc, x, y, &origin);
        ok = proc(hdc, data, length);
        SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
    } else {
        // Without a callback, data is itself the pointer to the text, and a length of 0 means that
        // it runs to its terminator.
        const auto* text = reinterpret_cast<const wchar_t*>(data);
        if (!text)
            ok = FALSE;
        else
            ok = TextOutW(hdc, x, y, text, length ? length : static_cast<int>(std::wcslen(text)));
    }
    SetTextColor(hdc, previous);
    return ok;
}
