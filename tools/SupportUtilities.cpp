#include "tools/SupportUtilities.h"

#include <cstddef>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/registry/registry.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"

namespace {

bool PixelSet(const std::vector<BYTE>& bits, int widthBytes, int x, int y)
{
    return (bits[static_cast<std::size_t>(y * widthBytes + x / 8)] >> (7 - x % 8)) & 1;
}

bool RowHasInk(const std::vector<BYTE>& bits, int widthBytes, int pixelBytes, int y)
{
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

// The process-wide screen-size cache: filled by the first computation and never cleared.
struct ScreenSizeCache {
    int width = 0;
    int height = 0;
    int lastW = 0;
    int lastH = 0;
};

ScreenSizeCache& Cache()
{
    static ScreenSizeCache cache;
    return cache;
}

// The cell coordinate of one axis: the multiple of size that holds the centre of [low, high), kept
// inside [0, limit).
int CellStart(int low, int high, int size, int limit)
{
    int start = ((low + high) / (2 * size)) * size;
    if (start + size > limit)
        start = limit - size;
    if (start < 0)
        start = 0;
    return start;
}

}  // namespace

bool GetSystemMenuFont(LOGFONTW& font)
{
    NONCLIENTMETRICSW metrics{};
    // The layout without iPaddedBorderWidth, as the control has always asked for it.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        font = metrics.lfMenuFont;
        return true;
    }
    HKEY key = nullptr;
    if (RegOpenKeyW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", &key) != ERROR_SUCCESS)
        return false;
    // A value the user can write: only a binary record of exactly a LOGFONTW's size is taken.
    LOGFONTW value{};
    DWORD type = 0;
    DWORD size = sizeof value;
    const LSTATUS status = RegQueryValueExW(key, L"MenuFont", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_BINARY || size != sizeof value)
        return false;
    value.lfFaceName[LF_FACESIZE - 1] = L'\0';
    font = value;
    return true;
}

void GetSingleScreenSize(int& width, int& height)
{
    ScreenSizeCache& c = Cache();
    if (c.width != 0 && c.height != 0) {
        width = c.width;
        height = c.height;
        return;
    }
    const int W = GetSystemMetrics(SM_CXFULLSCREEN);
    const int H = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
    if (W != c.lastW || H != c.lastH) {
        c.lastW = W;
        c.lastH = H;
        c.width = W;
        c.height = H;
        // No shape to judge for an empty dimension (and no division by zero).
        if (W > 0 && H > 0) {
            const double r = double(3 * W) / double(4 * H);
            struct Factor {
                double factor;
                bool fits;
                int width;
                int height;
            };
            const Factor factors[] = {
                {0.5, W >= 1280, W / 2, H},  {0.3333333333333333, W >= 1920, W / 3, H},
                {0.25, W >= 2560, W / 4, H}, {2, H >= 960, W, H / 2},
                {3, H >= 1440, W, H / 3},    {4, H >= 1920, W, H / 4},
                {1, W > 2048, W / 2, H / 2},
            };
            // The first factor in band decides; when its size condition fails nothing changes.
            for (const Factor& f : factors) {
                const double scaled = f.factor * r;
                if (scaled < 0.85 || scaled > 1.15)
                    continue;
                if (f.fits) {
                    c.width = f.width;
                    c.height = f.height;
                }
                break;
            }
        }
    }
    width = c.width;
    height = c.height;
}

void GetWindowScreenRect(HWND window, RECT& rect)
{
    GetWindowRect(GetDesktopWindow(), &rect);
    // Without a window the reference is the class library's main window, which this platform has none
    // of. Windows are never minimised here, so the reference is the window's own rectangle.
    RECT reference{};
    if (!window || !GetWindowRect(window, &reference))
        return;
    int w = 0, h = 0;
    GetSingleScreenSize(w, h);
    if (w <= 0 || h <= 0)
        return;
    const int y = CellStart(reference.top, reference.bottom, h, rect.bottom);
    const int x = CellStart(reference.left, reference.right, w, rect.right);
    rect = RECT{x, y, x + w, y + h};
}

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
            if (!FindEdges(
                    h, [&](int y) { return RowHasInk(bits, stride, pixelBytes, y); }, top, bottom))
                ink = RECT{0, 0, 0, 0};
            else if (FindEdges(
                         w, [&](int x) { return ColumnHasInk(bits, stride, x, top, bottom); }, left, right))
                ink = RECT{left, top, right, bottom};
        }
    }
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return ink;
}
