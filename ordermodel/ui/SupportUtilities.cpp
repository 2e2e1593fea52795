/*
 * Finds the box a text really paints by drawing it white on a black monochrome bitmap and
 * searching the bits for the outermost set pixels. Rows are searched first, then columns within
 * the rows found. When the bits cannot be had, the plain text extent stays the result.
 */
#include "ordermodel/ui/SupportUtilities.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace {

bool PixelSet(const std::vector<BYTE>& bits, int widthBytes, int x, int y)
{
    // The leftmost pixel of a byte is its highest bit: x = 10 is in byte 1 of the row, shifted
    // down by 5.
    return (bits[static_cast<std::size_t>(y * widthBytes + x / 8)] >> (7 - x % 8)) & 1;
}

bool RowHasInk(const std::vector<BYTE>& bits, int widthBytes, int pixelBytes, int y)
{
    // Only bytes that hold pixels are tested; the rest of the stride is padding.
    for (int i = 0; i < pixelBytes; ++i)
        if (bits[static_cast<std::size_t>(y * widthBytes + i)])
            return true;
    return false;
}

bool ColumnHasInk(const std::vector<BYTE>& bits, int widthBytes, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        if (PixelSet(bits, widthBytes, x, y))
            return true;
    return false;
}

// The first and one past the last index in [0, count) with ink, searched from both ends at once; false
// when there is none.
template <typename HasInk>
bool FindEdges(int count, HasInk hasInk, int& first, int& end)
{
    first = -1;
    end = -1;
    int lo = 0, hi = count - 1;
    while (first < 0 || end < 0) {
        // Crossing indices mean no ink, also for a count of 0. Once one side has a hit, the other
        // stops there at the latest and needs no bound: with count 5 and ink only at 3, end
        // becomes 4 and lo walks on to 3.
        if (first < 0 && end < 0 && lo > hi)
            return false;
        if (first < 0) {
            if (hasInk(lo))
                first = lo;
            else
                ++lo;
        }
        if (end < 0) {
            if (hasInk(hi))
                end = hi + 1;
            else
                --hi;
        }
    }
    return true;
}

}  // namespace

RECT MeasureTextInkExtents(HDC dc, const wchar_t* text, int length)
{
    HDC mem = CreateCompatibleDC(dc);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, text, length, &extent);
    RECT r{0, 0, extent.cx, extent.cy};
    // A fresh memory DC holds a monochrome bitmap, so a compatible bitmap is monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(mem, extent.cx, extent.cy);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    // PixelSet reads one bit per pixel, so any other depth, or a failed bitmap, skips the search.
    const LONG size = bm.bmBitsPixel == 1 ? bm.bmWidthBytes * bm.bmHeight : 0;
    RECT ink = r;
    if (size > 0) {
        std::vector<BYTE> bits(static_cast<std::size_t>(size), 0);
        HGDIOBJ oldFont = SelectObject(mem, GetCurrentObject(dc, OBJ_FONT));
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, RGB(255, 255, 255));
        RECT box = r;
        DrawTextW(mem, text, length, &box, DT_SINGLELINE);
        SelectObject(mem, oldFont);
        if (GetBitmapBits(bitmap, size, bits.data()) != 0) {
            const int w = bm.bmWidth, h = bm.bmHeight, stride = bm.bmWidthBytes, pixelBytes = (w + 7) / 8;
            int top = 0, bottom = 0, left = 0, right = 0;
            if (!FindEdges(h, [&](int y) { return RowHasInk(bits, stride, pixelBytes, y); }, top, bottom))
                ink = RECT{0, 0, 0, 0};
            else if (FindEdges(w, [&](int x) { return ColumnHasInk(bits, stride, x, top, bottom); }, left, right))
                ink = RECT{left, top, right, bottom};
        }
    }
    // GDI does not delete a bitmap properly while it is selected into a DC, so the old one goes
    // back first.
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return ink;
}
