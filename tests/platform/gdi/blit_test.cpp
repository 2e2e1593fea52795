/*
 * Checks block transfers, blends, stretches, gradients and bitmap bits by reading pixels back
 * after the call. At gives a COLORREF (0x00BBGGRR), while Word gives the stored word (red above
 * green above blue) with the top byte that At cannot show. Canvas supplies 32-bit surfaces and
 * MonoCanvas one-bit ones; tests that need an alpha byte or shared memory build their bitmap by
 * hand. The tests share no state, and a bitmap built by hand is taken out of its DC before it is
 * deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/platform/gdi/canvas.h"

using vexa::test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A monochrome bitmap in a memory DC, from rows of bits (most significant first, 1 = white).
struct MonoCanvas {
    // CreateBitmap reads rows padded to 16 bits, so one WORD per row serves widths up to 16. The
    // vector needs at least height entries, because the call reads height * 2 bytes.
    MonoCanvas(int width, int height, const std::vector<WORD>& rows)
    {
        std::vector<BYTE> bits;
        for (WORD r : rows) {
            // The high byte goes first because the leftmost pixel is the top bit of the first
            // byte. Passing the WORDs directly on a little-endian machine would swap pixels 0..7
            // with 8..15.
            bits.push_back(static_cast<BYTE>(r >> 8));
            bits.push_back(static_cast<BYTE>(r & 0xFF));
        }
        bitmap = CreateBitmap(width, height, 1, 1, bits.data());
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~MonoCanvas()
    {
        // The bitmap has to leave the DC before DeleteObject, which refuses a bitmap that is still
        // selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

TEST(BitBlt, CopiesCarryTheTopByteAndOtherRopsClearIt)
{
    // 0x0F in the destination and 0xF0 in the source share no bits, so AND must give 0x00 and OR
    // and XOR must give 0xFF in each colour byte.
    Canvas src(4, 4), dst(4, 4, RGB(0x0F, 0x0F, 0x0F));
    // A pixel with an alpha byte, stored through SetDIBits.
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP one = CreateBitmap(1, 1, 1, 32, nullptr);
    const DWORD pixel = 0x80F0F0F0;
    EXPECT_EQ(SetDIBits(src.dc, one, 0, 1, &pixel, &info, DIB_RGB_COLORS), 1);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, one);
    BitBlt(dst.dc, 1, 1, 1, 1, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.Word(1, 1), 0x80F0F0F0u);
    // AND gives a zero top byte anyway (0x80 & 0x00). The OR and XOR below are the ones that prove
    // the clearing, since a plain 32-bit operation would leave 0x80 there.
    BitBlt(dst.dc, 2, 2, 1, 1, mem, 0, 0, SRCAND);
    EXPECT_EQ(dst.Word(2, 2), 0x00000000u);
    BitBlt(dst.dc, 3, 3, 1, 1, mem, 0, 0, SRCPAINT);
    EXPECT_EQ(dst.Word(3, 3), 0x00FFFFFFu);
    BitBlt(dst.dc, 0, 3, 1, 1, mem, 0, 0, SRCINVERT);
    EXPECT_EQ(dst.Word(0, 3), 0x00FFFFFFu);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(one);
}

TEST(BitBlt, MonochromeAndColourConvertThroughTheDcColours)
{
    // Mask with AND, then the image with OR: black where the mask is 0 takes the image.
    MonoCanvas mask(2, 1, {0x4000});  // pixel 0 black (0), pixel 1 white (1)
    Canvas dst(2, 1, RGB(10, 20, 30));
    // With these colours a mask bit of 0 becomes 0x000000 and 1 becomes 0xFFFFFF, so AND blackens
    // pixel 0 and keeps pixel 1. Other text or background colours would tint the result.
    SetTextColor(dst.dc, kBlack);
    SetBkColor(dst.dc, kWhite);
    BitBlt(dst.dc, 0, 0, 2, 1, mask.dc, 0, 0, SRCAND);
    EXPECT_EQ(dst.At(0, 0), kBlack);
    EXPECT_EQ(dst.At(1, 0), RGB(10, 20, 30));
    // Monochrome onto colour takes the destination's text colour for 0 and background colour for 1.
    SetTextColor(dst.dc, RGB(255, 0, 0));
    SetBkColor(dst.dc, RGB(0, 255, 0));
    BitBlt(dst.dc, 0, 0, 2, 1, mask.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dst.At(1, 0), RGB(0, 255, 0));
    // Colour onto monochrome: the source's background colour becomes white, everything else black.
    Canvas colour(2, 1, RGB(200, 200, 200));
    // One step of blue away from the background colour is enough to turn black, so the match has
    // to be exact and not the nearest colour.
    SetPixel(colour.dc, 1, 0, RGB(200, 200, 201));
    SetBkColor(colour.dc, RGB(200, 200, 200));
    // The background colour is read from the source DC here, the opposite of the
    // monochrome-to-colour direction. This overwrites the mask.
    BitBlt(mask.dc, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mask.dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(mask.dc, 1, 0), kBlack);
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceAndTheSourceEdge)
{
    Canvas c(6, 1);
    for (int x = 0; x < 6; ++x)
        SetPixel(c.dc, x, 0, RGB(x * 10, 0, 0));
    // Source 0..4 goes to 1..5. A plain left-to-right copy would read pixels it had just written
    // and spread pixel 0 over the row; the expected reds are 0, 10, 20, 30, 40.
    BitBlt(c.dc, 1, 0, 5, 1, c.dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(c.At(x, 0), RGB((x - 1) * 10, 0, 0));
    // Source pixels beyond the source bitmap leave the destination alone.
    Canvas small(2, 2, RGB(1, 1, 1)), big(4, 4);
    // Asks for 4 x 4 from a 2 x 2 source. The rest of the white canvas must stay white, so the ink
    // box ends at 2, 2.
    BitBlt(big.dc, 0, 0, 4, 4, small.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(big.InkBox(kWhite), (RECT{0, 0, 2, 2}));
}

TEST(MaskBlt, ForegroundWhereTheMaskIsSetAndTheDestinationElsewhere)
{
    // The 5 x 5 stop mark with its corners cut: 01110 / 11111 x 3 / 01110.
    MonoCanvas mask(5, 5, {0x7000, 0xF800, 0xF800, 0xF800, 0x7000});
    Canvas src(5, 5, RGB(255, 0, 0)), dst(5, 5, RGB(0, 0, 255));
    // MAKEROP4 takes the operation for set mask bits first and the one for clear bits second. The
    // second must leave the destination as it is, which the blue corners check.
    EXPECT_TRUE(MaskBlt(dst.dc, 0, 0, 5, 5, src.dc, 0, 0, mask.bitmap, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dst.At(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(dst.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dst.At(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(dst.At(2, 2), RGB(255, 0, 0));
    // Six columns are asked of a five-column mask, and the call fails instead of clipping the way
    // BitBlt does with a short source.
    EXPECT_FALSE(MaskBlt(dst.dc, 0, 0, 6, 5, src.dc, 0, 0, mask.bitmap, 0, 0, SRCCOPY)) << "the mask is too small";
}

TEST(TransparentBlt, SkipsTheKeyColourWhileStretching)
{
    Canvas src(2, 2, RGB(255, 255, 255)), dst(4, 4, RGB(9, 9, 9));
    SetPixel(src.dc, 0, 0, RGB(0, 128, 0));
    // Each source pixel covers a 2 x 2 block: the green one fills 0..1 x 0..1, and the three in
    // the key colour leave their blocks at 9, 9, 9.
    EXPECT_TRUE(TransparentBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, RGB(255, 255, 255)));
    EXPECT_EQ(dst.At(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(dst.At(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(dst.At(2, 2), RGB(9, 9, 9));
    EXPECT_EQ(dst.At(3, 0), RGB(9, 9, 9));
}

TEST(AlphaBlend, ConstantAndPerPixelAlpha)
{
    Canvas src(2, 1, RGB(200, 100, 0)), dst(2, 1, RGB(0, 100, 200));
    // A constant alpha of 127 with no per-pixel alpha. Red is 200 * 127 / 255 = 99.6 and blue is
    // 200 * 128 / 255 = 100.4, and both must round to 100.
    BLENDFUNCTION half{AC_SRC_OVER, 0, 127, 0};
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, half));
    EXPECT_EQ(dst.At(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(dst.Word(0, 0) >> 24, 0u);
    // Per-pixel: premultiplied source (alpha 0x80, colour already scaled) over the destination.
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD pixels[2] = {0x80400000, 0x00000000};  // red 0x40 at alpha 0x80; fully transparent
    HBITMAP layer = CreateBitmap(2, 1, 1, 32, nullptr);
    SetDIBits(src.dc, layer, 0, 1, pixels, &info, DIB_RGB_COLORS);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, layer);
    Canvas under(2, 1, RGB(0, 0, 200));
    // With premultiplied colour the source is added unscaled: red stays 0x40, and blue is 200 *
    // (255 - 128) / 255 = 99.6, rounded to 100. Scaling the source by its alpha again would halve
    // the red.
    BLENDFUNCTION alpha{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(under.dc, 0, 0, 2, 1, mem, 0, 0, 2, 1, alpha));
    EXPECT_EQ(under.At(0, 0), RGB(0x40, 0, 100));
    EXPECT_EQ(under.At(1, 0), RGB(0, 0, 200));
    // Columns 1..2 are asked of a two-column bitmap. AlphaBlend rejects this, where BitBlt would
    // copy the part that exists.
    EXPECT_FALSE(AlphaBlend(under.dc, 0, 0, 2, 1, mem, 1, 0, 2, 1, alpha)) << "source outside its bitmap";
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(layer);
}

TEST(StretchBlt, HalftoneAveragesAndNegativeWidthsMirror)
{
    Canvas src(2, 1), dst(1, 1), mirrored(2, 1);
    SetPixel(src.dc, 0, 0, kBlack);
    SetStretchBltMode(dst.dc, HALFTONE);
    StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
    // The mean of black and white is 127.5, expected to round up to 128.
    EXPECT_EQ(dst.At(0, 0), RGB(128, 128, 128));
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
    // COLORONCOLOR drops pixels instead of mixing them. Which of the two survives is left open,
    // but a grey would fail.
    EXPECT_TRUE(dst.At(0, 0) == kBlack || dst.At(0, 0) == kWhite);
    StretchBlt(mirrored.dc, 2, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY);  // covers x 0 and 1
    EXPECT_EQ(mirrored.At(0, 0), kWhite);
    EXPECT_EQ(mirrored.At(1, 0), kBlack);
}

TEST(GradientFill, VerticalRectanglesAndTriangles)
{
    Canvas c(4, 10);
    // Vertex colours are 16 bits per channel, so 0xFF00 is a full 0xFF.
    TRIVERTEX v[2] = {{0, 0, 0x0000, 0x0000, 0xFF00, 0}, {4, 10, 0xFF00, 0x0000, 0x0000, 0}};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(c.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.At(3, 0), RGB(0, 0, 255));
    // Halfway down, red is 255 * 5 / 10 = 127.5, cut to 127 and not rounded.
    EXPECT_EQ(GetRValue(c.At(0, 5)), 127);
    EXPECT_GT(GetRValue(c.At(0, 9)), GetRValue(c.At(0, 8)));
    EXPECT_LT(GetRValue(c.At(0, 9)), 255) << "the bottom edge itself is excluded";
    EXPECT_EQ(c.Word(0, 5) >> 24, 0u);

    Canvas t(20, 20);
    TRIVERTEX tv[3] = {{0, 0, 0xFF00, 0, 0, 0}, {20, 0, 0xFF00, 0, 0, 0}, {0, 20, 0xFF00, 0, 0, 0}};
    GRADIENT_TRIANGLE tri{0, 1, 2};
    ASSERT_TRUE(GradientFill(t.dc, tv, 3, &tri, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_EQ(t.At(2, 2), RGB(255, 0, 0));
    // The slanted side runs along x + y = 20, so 15, 15 lies outside the triangle.
    EXPECT_EQ(t.At(15, 15), kWhite);
    EXPECT_FALSE(GradientFill(t.dc, tv, 2, &tri, 1, GRADIENT_FILL_TRIANGLE)) << "a vertex index out of range";
}

TEST(GradientFill, HorizontalFromTheRightEdgeThroughAClip)
{
    Canvas c(10, 2);
    // The first vertex at the right: full red there, falling toward the left edge.
    TRIVERTEX v[2] = {{10, 0, 0xFF00, 0, 0, 0}, {0, 2, 0, 0, 0, 0}};
    // The rectangle names its right corner first, so the fill must order the corners itself while
    // each colour stays with its own vertex. The expected red is 255 * (x + 1) / 10 cut to a whole
    // number: 255 at x 9, 204 at 7, 76 at 2 and 25 at 0.
    GRADIENT_RECT r{0, 1};
    ExcludeClipRect(c.dc, 3, 0, 6, 2);
    ASSERT_TRUE(GradientFill(c.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    // The clip has to go before the read-back, since GetPixel returns CLR_INVALID for clipped
    // pixels such as column 4.
    SelectClipRgn(c.dc, nullptr);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(c.At(9, y), RGB(255, 0, 0));
        EXPECT_EQ(c.At(7, y), RGB(204, 0, 0));
        EXPECT_EQ(c.At(2, y), RGB(76, 0, 0));
        EXPECT_EQ(c.At(0, y), RGB(25, 0, 0));
        EXPECT_EQ(c.At(4, y), RGB(255, 255, 255)) << "clipped out";
    }
}

TEST(Bitmaps, DibRoundTripBottomUpAndBitmapBits)
{
    Canvas c(3, 2);
    SetPixel(c.dc, 0, 0, RGB(1, 2, 3));  // top-left
    SetPixel(c.dc, 2, 1, RGB(4, 5, 6));  // bottom-right
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer and a zero biBitCount the call only fills in the header. biSize must be set
    // first, as it tells the call which header it was given.
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    EXPECT_EQ(info.bmiHeader.biHeight, 2);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    // Asks for plain 0x00RRGGBB words, whatever compression the query reported.
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(6);
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    // Bottom-up: the first row in memory is the bottom one.
    EXPECT_EQ(bits[2], 0x00040506u);
    // The top row is the second in memory, so the top-left pixel is word 1 * 3 + 0 = 3 and the
    // bottom-right one is 0 * 3 + 2 = 2.
    EXPECT_EQ(bits[3], 0x00010203u);
    bits[3] = 0x7F0A0B0C;
    ASSERT_EQ(SetDIBits(c.dc, c.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.Word(0, 0), 0x7F0A0B0Cu) << "SetDIBits stores the top byte";

    // Ten pixels need two bytes per row. 0x8040 sets pixels 0 and 9, so the packed bytes also show
    // the order within a row.
    MonoCanvas mono(10, 2, {0x8040, 0xFFC0});
    BITMAP bm{};
    GetObject(mono.bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    // A null buffer asks for the size: 2 rows of 2 bytes.
    EXPECT_EQ(GetBitmapBits(mono.bitmap, 0, nullptr), 4);
    BYTE packed[4] = {};
    EXPECT_EQ(GetBitmapBits(mono.bitmap, 4, packed), 4);
    EXPECT_EQ(packed[0], 0x80);
    EXPECT_EQ(packed[1], 0x40);
    EXPECT_EQ(packed[2], 0xFF);
    EXPECT_EQ(packed[3], 0xC0);
}

TEST(Bitmaps, DibSectionSharesItsMemory)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib);
    ASSERT_TRUE(bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    SetPixel(dc, 0, 0, RGB(0x11, 0x22, 0x33));  // the top row is the last in memory
    // Row 0 starts at word 2 of the four. The drawing must show through the pointer with no call
    // in between.
    EXPECT_EQ(static_cast<DWORD*>(bits)[2], 0x00112233u);
    static_cast<DWORD*>(bits)[1] = 0x00445566;  // bottom-right
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0x44, 0x55, 0x66));
    DIBSECTION ds{};
    // A buffer of DIBSECTION size gets the header as well as the BITMAP part.
    EXPECT_EQ(GetObject(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 2);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Deleting the section also frees the memory behind bits, so this comes after the last use of
    // the pointer.
    DeleteObject(dib);
}

}  // namespace
