// Bitmaps and their bits: device-dependent rows (padded to 16 bits, top row first) and DIB rows (padded
// to 32 bits, bottom-up unless the height is negative).
#include <algorithm>
#include <cstring>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// 67,108,864 pixels, for example 8192 by 8192, which is 256 MB at 4 bytes each. Callers multiply
// in 64 bits so the comparison itself cannot wrap.
constexpr long long kMaxPixels = 1LL << 26;

// Rounds the bits of a row up to whole units of align bytes. Ten pixels of 24 bits are 240 bits:
// 30 bytes for align 2, but 32 for align 4.
int RowBytes(int width, int bits, int align)
{
    const int alignBits = align * 8;
    return ((width * bits + alignBits - 1) / alignBits) * align;
}

// The depths CreateBitmap accepts. Depths 4 and 8 occur only as the source of SetDIBits.
bool SupportedDepth(int bits) { return bits == 1 || bits == 16 || bits == 24 || bits == 32; }

// A row of pixels packed in a depth: 1 (most significant bit first, 1 = white), 16 (5-5-5), 24 (B, G, R)
// or 32 (B, G, R, top byte).
void PackRow(const std::uint32_t* pixels, int width, int bits, std::uint8_t* out)
{
    switch (bits) {
    case 1:
        // Bits are only ever set here, never cleared, so the caller must hand in a zeroed row.
        // Pixel 10 is mask 0x20 of byte 1.
        for (int x = 0; x < width; ++x)
            if (MonoPixel(pixels[x]))
                out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80 >> (x % 8)));
        break;
    case 16:
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            // Each channel loses its low three bits: 0xFF8040 gives 31, 16 and 8, packed as 0x7E08
            // and stored low byte first.
            const unsigned v = (((p >> 19) & 0x1F) << 10) | (((p >> 11) & 0x1F) << 5) | ((p >> 3) & 0x1F);
            out[2 * x] = static_cast<std::uint8_t>(v & 0xFF);
            out[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
        }
        break;
    case 24:
        for (int x = 0; x < width; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(pixels[x] & 0xFF);
            out[3 * x + 1] = static_cast<std::uint8_t>((pixels[x] >> 8) & 0xFF);
            out[3 * x + 2] = static_cast<std::uint8_t>((pixels[x] >> 16) & 0xFF);
        }
        break;
    default:
        // A 32-bit pixel already has the wanted layout in little-endian memory, so the top byte
        // goes along unchanged.
        std::memcpy(out, pixels, static_cast<std::size_t>(width) * 4);
        break;
    }
}

// The inverse; palette indexes (1, 4 and 8 bits) go through the colour table. A monochrome surface
// stores black or white.
void UnpackRow(const std::uint8_t* in, int width, int bits, const RGBQUAD* table, int tableSize, bool mono,
               std::uint32_t* pixels)
{
    auto fromTable = [&](int index) -> std::uint32_t {
        // Without a table, index 0 is black and any other is white; SetBitmapBits relies on this
        // for monochrome rows.
        if (!table || tableSize <= 0)
            return index ? kRgbMask : 0u;
        // An index beyond the table takes its last entry instead of reading past the end.
        const RGBQUAD& q = table[std::clamp(index, 0, tableSize - 1)];
        return (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
    };
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = 0;
        switch (bits) {
        case 1:
            p = fromTable((in[x / 8] >> (7 - x % 8)) & 1);
            break;
        case 4:
            // The left pixel of a pair is in the high half: byte 0xA3 holds index 10, then 3.
            p = fromTable((in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
            break;
        case 8:
            p = fromTable(in[x]);
            break;
        case 16: {
            const unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
            // Repeats the top bits at the bottom so that the full range is reached: 31 becomes
            // 255, 16 becomes 132 and 0 stays 0. A plain shift would make white 248.
            auto expand = [](unsigned c) { return (c << 3) | (c >> 2); };
            p = (expand((v >> 10) & 0x1F) << 16) | (expand((v >> 5) & 0x1F) << 8) | expand(v & 0x1F);
            break;
        }
        case 24:
            p = in[3 * x] | (in[3 * x + 1] << 8) | (std::uint32_t(in[3 * x + 2]) << 16);
            break;
        default:
            std::memcpy(&p, in + 4 * x, 4);
            break;
        }
        // Applied after decoding, so a colour source is reduced to black or white before it
        // reaches a monochrome surface.
        pixels[x] = mono ? MonoPixel(p) : p;
    }
}

// Depth 1 gets a monochrome surface and every other depth a 32-bit one; the requested depth is
// passed along separately, and the bit-copying functions use it for the row format. Negative or
// oversized dimensions give null.
HBITMAP MakeBitmap(int width, int height, int bits)
{
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    // An empty size still yields a valid handle, to a 1 by 1 monochrome bitmap.
    if (width == 0 || height == 0)
        return CreateBitmapHandle(std::make_shared<Surface>(1, 1, 1), 1);
    return CreateBitmapHandle(std::make_shared<Surface>(width, height, bits == 1 ? 1 : 32), bits);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || !SupportedDepth(static_cast<int>(bitsPerPixel)))
        return nullptr;
    HBITMAP h = MakeBitmap(width, height, static_cast<int>(bitsPerPixel));
    // Rows here are padded to 16 bits, hence the 2. For a zero width or height the size comes to
    // 0, so nothing is copied into the 1 by 1 bitmap.
    if (h && bits)
        SetBitmapBits(h, static_cast<DWORD>(RowBytes(width, static_cast<int>(bitsPerPixel), 2) * height), bits);
    return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return nullptr;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return nullptr;
    int bits = Screen().bitsPerPixel;
    // A memory context takes the depth of its selected bitmap, not the screen's. One that holds a
    // monochrome bitmap therefore yields another monochrome bitmap, a known trait of GDI.
    if (c->GetKind() == DeviceContext::Kind::Memory) {
        const BitmapObject* selected = c->Attributes().bitmapObject.get();
        bits = selected ? selected->reportedBitsPerPixel : 1;
    }
    return MakeBitmap(width, height, bits);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    // Cleared before any check, so a caller sees null after each failure.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // A negative height marks a top-down DIB; the size is its absolute value, and the sign is used
    // again when the surface is made.
    const int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biBitCount != 32 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) || width <= 0 ||
        height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    auto b = std::make_shared<BitmapObject>();
    b->surface = std::make_shared<Surface>(width, height, 32, h.biHeight > 0);
    b->reportedBitsPerPixel = 32;
    b->dibSection = true;
    // Kept as the caller gave it, sign of the height included, except for the two sizes set below.
    b->dibHeader = h;
    b->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    b->dibHeader.biSizeImage = static_cast<DWORD>(width * height * 4);
    // This is the surface's own memory, not a copy: what the caller writes there is the bitmap's
    // content, and the pointer must not outlive the surface.
    if (bits)
        *bits = b->surface->Memory();
    return static_cast<HBITMAP>(AddObject(std::move(b)));
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    BitmapObject* b = FindBitmap(bitmap);
    if (!FindDC(dc) || !b || !info || usage != DIB_RGB_COLORS)
        return 0;
    const Surface& s = *b->surface;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // A null buffer asks for the header only. Nothing is copied, and the return value is the
    // bitmap's height.
    if (!bits) {
        if (h.biSize < sizeof(BITMAPINFOHEADER))
            return 0;
        // A zero bit count asks for the bitmap's own depth; otherwise the image size is worked out
        // for the caller's.
        const int depth = h.biBitCount ? h.biBitCount : b->reportedBitsPerPixel;
        h.biWidth = s.Width();
        h.biHeight = s.Height();
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(depth);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(RowBytes(s.Width(), depth, 4) * s.Height());
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        return s.Height();
    }
    const int depth = h.biBitCount;
    if (h.biCompression != BI_RGB || (depth != 1 && depth != 24 && depth != 32) || h.biWidth <= 0)
        return 0;
    const bool topDown = h.biHeight < 0;
    const int stride = RowBytes(h.biWidth, depth, 4);
    // The stride follows the caller's width, but no more pixels are read than the bitmap has; the
    // rest of a wider row stays zero.
    const int width = std::min<int>(h.biWidth, s.Width());
    if (depth == 1) {
        info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        // The table holds two entries; the caller's BITMAPINFO must have room for them.
        (&info->bmiColors[0])[1] = RGBQUAD{255, 255, 255, 0};
    }
    int copied = 0;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    for (UINT i = 0; i < lines; ++i) {
        // Scan line n counts from the bottom of a bottom-up DIB, from the top of a top-down one.
        const int scan = static_cast<int>(start + i);
        // With a height of 10, scan 0 of a bottom-up DIB is row 9 and scan 9 is row 0.
        const int y = topDown ? scan : s.Height() - 1 - scan;
        // Scans beyond the bitmap end the copy, so the result can be smaller than lines.
        if (y < 0 || y >= s.Height())
            break;
        // Needed for each row: PackRow only sets bits at depth 1, and the padding should not carry
        // old data.
        std::fill(row.begin(), row.end(), 0);
        PackRow(s.Row(y), width, depth, row.data());
        // The offset uses i, not scan, so the first requested scan lands at the start of the
        // buffer whatever start is.
        std::memcpy(static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(i) * stride, row.data(), row.size());
        ++copied;
    }
    return copied;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    BitmapObject* b = FindBitmap(bitmap);
    if (!b || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int depth = h.biBitCount;
    if (h.biCompression != BI_RGB || h.biWidth <= 0 ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
        return 0;
    Surface& s = *b->surface;
    const bool topDown = h.biHeight < 0;
    const int stride = RowBytes(h.biWidth, depth, 4);
    const int width = std::min<int>(h.biWidth, s.Width());
    // A zero biClrUsed means a full table: 2, 16 or 256 entries for depths 1, 4 and 8. Deeper
    // formats do not look at the table.
    const int tableSize = depth <= 8 ? (h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << depth) : 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(width, 0)));
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        const int scan = static_cast<int>(start + i);
        const int y = topDown ? scan : s.Height() - 1 - scan;
        if (y < 0 || y >= s.Height())
            break;
        // The source is also indexed by i: bits points at scan number start, not at scan 0.
        UnpackRow(static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(i) * stride, width, depth,
                  info->bmiColors, tableSize, s.IsMonochrome(), pixels.data());
        // Only the common width is written; bitmap columns to its right keep their pixels.
        std::copy(pixels.begin(), pixels.end(), s.Row(y));
        ++copied;
    }
    return copied;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!FindDC(dc) || !info)
        return 0;
    const int w = std::abs(info->bmiHeader.biWidth), h = std::abs(info->bmiHeader.biHeight);
    // The DIB goes through a temporary 32-bit bitmap of its full size, so that SetDIBits does the
    // format and scan handling and BitBlt does the clipping and drawing.
    HBITMAP temp = CreateBitmap(w, h, 1, 32, nullptr);
    const int copied = SetDIBits(dc, temp, startScan, lines, bits, info, usage);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, temp);
    // srcY counts from the bottom of a bottom-up DIB.
    const int top = info->bmiHeader.biHeight > 0 ? h - srcY - static_cast<int>(height) : srcY;
    // For a bottom-up DIB of 100 rows, srcY 10 and height 20 give top 70, so rows 70 to 89 are
    // drawn.
    BitBlt(dc, x, y, static_cast<int>(width), static_cast<int>(height), mem, srcX, top, SRCCOPY);
    // The order matters: GDI does not delete a bitmap that is still selected into a context.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(temp);
    // The number of scans read from the DIB, not of rows drawn.
    return copied;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits)
{
    BitmapObject* b = FindBitmap(bitmap);
    if (!b || size < 0)
        return 0;
    const Surface& s = *b->surface;
    const int depth = b->reportedBitsPerPixel;
    const int stride = RowBytes(s.Width(), depth, 2);
    const LONG total = static_cast<LONG>(stride) * s.Height();
    // A null buffer asks for the number of bytes needed, whatever size says.
    if (!bits)
        return total;
    // Whole rows only: with a stride of 30, a size of 100 copies 3 rows and returns 90.
    const int rows = std::min<LONG>(size, total) / stride;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    for (int y = 0; y < rows; ++y) {
        std::fill(row.begin(), row.end(), 0);
        PackRow(s.Row(y), s.Width(), depth, row.data());
        std::memcpy(static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(y) * stride, row.data(), row.size());
    }
    return static_cast<LONG>(rows) * stride;
}

// The bits must be in the bitmap's own depth with rows padded to 16 bits, top row first, since no
// header describes them. A partial row at the end is ignored, and rows not supplied keep their
// pixels.
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits)
{
    BitmapObject* b = FindBitmap(bitmap);
    if (!b || !bits)
        return 0;
    Surface& s = *b->surface;
    const int depth = b->reportedBitsPerPixel;
    const int stride = RowBytes(s.Width(), depth, 2);
    const int rows = std::min<long long>(size / static_cast<DWORD>(stride), s.Height());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s.Width()));
    for (int y = 0; y < rows; ++y) {
        UnpackRow(static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * stride, s.Width(), depth,
                  nullptr, 0, s.IsMonochrome(), pixels.data());
        std::copy(pixels.begin(), pixels.end(), s.Row(y));
    }
    return static_cast<LONG>(rows) * stride;
}

// Reports 0 by 0 for any valid bitmap, which is what GDI answers when no dimensions were assigned.
// These are not the pixel sizes.
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size)
{
    if (!FindBitmap(bitmap) || !size)
        return FALSE;
    *size = SIZE{0, 0};
    return TRUE;
}
