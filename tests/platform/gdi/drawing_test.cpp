/*
 * Checks lines, shapes, fills, regions and device context state by drawing on small canvases and
 * reading the pixels back. Most tests start from a white Canvas and the default black pen, so
 * black marks what the pen drew and InkBox gives the extent of everything that is not white.
 * Colours are compared through At, and Word is used where the stored top byte or the raw position
 * matters. Pens and brushes that a test selects are swapped out again before they are deleted. The
 * object count test compares with a count taken at its start, so it does not depend on what else
 * is alive.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using vexa::test::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST(Lines, EndPointIsExcluded)
{
    Canvas c(20, 20);
    MoveToEx(c.dc, 2, 5, nullptr);
    // The end point is not drawn but becomes the current position. A following LineTo would then
    // draw it as its own first pixel, so joined lines touch each shared point once.
    LineTo(c.dc, 10, 5);
    EXPECT_EQ(c.At(2, 5), kBlack);
    EXPECT_EQ(c.At(9, 5), kBlack);
    EXPECT_EQ(c.At(10, 5), kWhite);
    POINT p;
    GetCurrentPositionEx(c.dc, &p);
    EXPECT_EQ(p, (POINT{10, 5}));
    // A vertical line with the same rule, and a one-pixel line.
    MoveToEx(c.dc, 3, 0, nullptr);
    LineTo(c.dc, 3, 4);
    EXPECT_EQ(c.At(3, 3), kBlack);
    EXPECT_EQ(c.At(3, 4), kWhite);
    MoveToEx(c.dc, 15, 15, nullptr);
    // The shortest visible line: from 15 to 16 draws 15 alone.
    LineTo(c.dc, 16, 15);
    EXPECT_EQ(c.At(15, 15), kBlack);
    EXPECT_EQ(c.At(16, 15), kWhite);
}

// Horizontal and vertical lines in either direction start at their first point and leave out their
// last, and show only inside a clip region with a hole in it.
TEST(Lines, AxisLinesInBothDirectionsKeepTheEndRuleInsideAClip)
{
    struct Case {
        POINT from, to;
    } const cases[] = {{{2, 5}, {12, 5}}, {{12, 6}, {2, 6}}, {{4, 1}, {4, 12}}, {{5, 12}, {5, 1}}};
    for (const Case& k : cases) {
        Canvas c(16, 16);
        // The clip is the canvas less the square 7..9 x 0..16, so each line is cut there.
        HRGN all = CreateRectRgn(0, 0, 16, 16), hole = CreateRectRgn(7, 0, 9, 16);
        // The clip becomes two separate pieces, so a horizontal line from 2 to 12 must show 2..6
        // and 9..11 and skip 7 and 8.
        CombineRgn(all, all, hole, RGN_DIFF);
        SelectClipRgn(c.dc, all);
        // An inverting pen shows a pixel drawn twice as untouched.
        SetROP2(c.dc, R2_NOT);
        MoveToEx(c.dc, k.from.x, k.from.y, nullptr);
        LineTo(c.dc, k.to.x, k.to.y);
        SelectClipRgn(c.dc, nullptr);  // GetPixel reads only inside the clip
        // The direction as -1, 0 or 1 per axis. From 12, 6 to 2, 6 it is -1, 0.
        const int dx = (k.to.x > k.from.x) - (k.to.x < k.from.x), dy = (k.to.y > k.from.y) - (k.to.y < k.from.y);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool onLine = false;
                // Walks from the first point and stops before the last, so the expected pixels
                // follow the end rule in both directions: 12 down to 3 for the line that runs
                // left. The walk ends only because each case moves along one axis.
                for (POINT p = k.from; p.x != k.to.x || p.y != k.to.y; p.x += dx, p.y += dy)
                    onLine = onLine || (p.x == x && p.y == y);
                // Inverting white gives black, so a pixel drawn once is black; one drawn twice, or
                // hidden by the hole at 7..8, stays white.
                const bool drawn = onLine && (x < 7 || x >= 9);
                EXPECT_EQ(c.At(x, y), drawn ? kBlack : kWhite)
                    << x << "," << y << " from " << k.from.x << "," << k.from.y;
            }
        DeleteObject(all);
        DeleteObject(hole);
    }
}

TEST(Fills, RightAndBottomAreExcludedAndTopByteStaysZero)
{
    Canvas c(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Covers columns 2..4 and rows 2..5.
    const RECT r{2, 2, 5, 6};
    FillRect(c.dc, &r, red);
    EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(4, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.At(5, 5), kWhite);
    EXPECT_EQ(c.At(4, 6), kWhite);
    // A COLORREF keeps red in its low byte, while the stored word keeps it in the third, so
    // RGB(255, 0, 0) reads back as 0x00FF0000.
    EXPECT_EQ(c.Word(3, 3), 0x00FF0000u);
    DeleteObject(red);
}

TEST(Lines, Rop2ModesCombinePenAndDestination)
{
    // The expected colours are worked out byte by byte. XOR turns 200, 100, 50 with pen 255, 0,
    // 255 into 55, 100, 205, and NOT ignores the pen and gives 255 minus each channel. MASKPEN is
    // AND and MERGEPEN is OR, with operands chosen so that neither input equals the result.
    struct Case {
        int rop2;
        COLORREF pen, dst, expected;
    } cases[] = {
        {R2_COPYPEN, RGB(1, 2, 3), RGB(200, 100, 50), RGB(1, 2, 3)},
        {R2_XORPEN, RGB(255, 0, 255), RGB(200, 100, 50), RGB(55, 100, 205)},
        {R2_NOT, RGB(1, 2, 3), RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_MASKPEN, RGB(0x0F, 0xF0, 0xFF), RGB(0xFF, 0xFF, 0x0F), RGB(0x0F, 0xF0, 0x0F)},
        {R2_MERGEPEN, RGB(0x0F, 0x00, 0x00), RGB(0xF0, 0x01, 0x00), RGB(0xFF, 0x01, 0x00)},
        {R2_NOP, RGB(1, 2, 3), RGB(200, 100, 50), RGB(200, 100, 50)},
        {R2_BLACK, RGB(9, 9, 9), RGB(200, 100, 50), RGB(0, 0, 0)},
        {R2_WHITE, RGB(9, 9, 9), RGB(200, 100, 50), RGB(255, 255, 255)},
        {R2_NOTCOPYPEN, RGB(0, 255, 15), RGB(200, 100, 50), RGB(255, 0, 240)},
    };
    for (const auto& k : cases) {
        Canvas c(8, 4, k.dst);
        HPEN pen = CreatePen(PS_SOLID, 1, k.pen);
        HGDIOBJ old = SelectObject(c.dc, pen);
        SetROP2(c.dc, k.rop2);
        MoveToEx(c.dc, 0, 1, nullptr);
        // Ending at 8, one past the last column, makes the line cover the full row.
        LineTo(c.dc, 8, 1);
        EXPECT_EQ(c.At(3, 1), k.expected) << k.rop2;
        // Modes that invert are the risk: the complement of the whole word 0x00C86432 is
        // 0xFF379BCD, with the top byte set.
        EXPECT_EQ(c.Word(3, 1) >> 24, 0u) << "ordinary drawing keeps the top byte 0, rop2 " << k.rop2;
        EXPECT_EQ(c.At(3, 0), k.dst);
        // The pen goes out of the DC before it is deleted, and the next case gets a new canvas and
        // pen.
        SelectObject(c.dc, old);
        DeleteObject(pen);
    }
}

TEST(Lines, PensWideNullAndDotted)
{
    Canvas c(40, 40);
    HPEN wide = CreatePen(PS_SOLID, 4, kBlack);
    HGDIOBJ old = SelectObject(c.dc, wide);
    MoveToEx(c.dc, 10, 10, nullptr);
    LineTo(c.dc, 30, 10);
    int rows = 0;
    // Counts at column 20, well away from the line's ends, so the shape of the caps plays no part.
    // The count fixes the thickness at 4 without saying on which side of y 10 the odd row falls.
    for (int y = 0; y < 20; ++y)
        rows += c.At(20, y) == kBlack ? 1 : 0;
    EXPECT_EQ(rows, 4);

    // A line with the null pen draws nothing.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    MoveToEx(c.dc, 0, 30, nullptr);
    LineTo(c.dc, 40, 30);
    EXPECT_EQ(c.At(5, 30), kWhite);

    LOGBRUSH lb{BS_SOLID, RGB(0x85, 0x85, 0x85), 0};
    // One-pixel geometric dots must alternate pixel by pixel: 5 of 10 are on, and the first two
    // differ. Either phase passes.
    HPEN dotted = ExtCreatePen(PS_GEOMETRIC | PS_DOT, 1, &lb, 0, nullptr);
    SelectObject(c.dc, dotted);
    MoveToEx(c.dc, 0, 35, nullptr);
    LineTo(c.dc, 10, 35);
    int on = 0;
    for (int x = 0; x < 10; ++x)
        on += c.At(x, 35) == RGB(0x85, 0x85, 0x85) ? 1 : 0;
    EXPECT_EQ(on, 5);
    EXPECT_NE(c.At(0, 35), c.At(1, 35));
    SelectObject(c.dc, old);
    DeleteObject(wide);
    DeleteObject(dotted);
}

// An arc of a box drawn before on a surface that cut it draws the whole of its ring again on a larger
// one, and the same arc twice draws the same pixels.
TEST(Shapes, AnArcDrawsItsWholeRingWhateverTheSurfaceBefore)
{
    // Each canvas gets the same box and end points, so a difference between them can come only
    // from the surface or from earlier drawing.
    const auto arc = [](HDC dc) { Arc(dc, 2, 3, 31, 28, 16, 3, 2, 15); };
    Canvas other(20, 20);
    Arc(other.dc, 1, 1, 15, 15, 1, 8, 8, 15);  // another ellipse first
    Canvas big(40, 40);
    arc(big.dc);
    const std::vector<DWORD> reference = big.Words();
    // Makes sure that the arc left some black, because two blank canvases would also compare
    // equal.
    EXPECT_NE(std::count(reference.begin(), reference.end(), 0u), 0);
    // This surface ends well inside the 31 x 28 extent of the arc. What fits must match the
    // top-left part of the large canvas.
    Canvas small(12, 12);
    arc(small.dc);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(small.At(x, y), big.At(x, y)) << x << "," << y;
    // Drawn after the cut version, so a ring kept from the small surface would show here as
    // missing pixels.
    Canvas again(40, 40);
    arc(again.dc);
    EXPECT_EQ(again.Words(), reference);
    // Drawing over the same pixels must add nothing, so the arc's pixel positions cannot depend on
    // the call before.
    arc(again.dc);
    EXPECT_EQ(again.Words(), reference);
}

TEST(Shapes, RectangleOutlineInteriorAndNullPen)
{
    Canvas c(30, 30);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(c.dc, red);
    // The outline takes columns 2..9 and rows 2..7, and the brush fills 3..8 x 3..6.
    Rectangle(c.dc, 2, 2, 10, 8);
    EXPECT_EQ(c.At(2, 2), kBlack);
    EXPECT_EQ(c.At(9, 7), kBlack);
    EXPECT_EQ(c.At(10, 7), kWhite);
    EXPECT_EQ(c.At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.At(8, 6), RGB(255, 0, 0));
    // Without a pen the figure is one pixel smaller on the right and at the bottom.
    HGDIOBJ oldPen = SelectObject(c.dc, GetStockObject(NULL_PEN));
    // The fill covers 12..18 x 12..16, one column and one row less than the same box would cover
    // with a pen.
    Rectangle(c.dc, 12, 12, 20, 18);
    EXPECT_EQ(c.At(12, 12), RGB(255, 0, 0));
    EXPECT_EQ(c.At(18, 16), RGB(255, 0, 0));
    EXPECT_EQ(c.At(19, 16), kWhite);
    EXPECT_EQ(c.At(18, 17), kWhite);
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(red);
}

TEST(Shapes, EllipsePolygonAndRoundRectStayInsideTheirBoxes)
{
    Canvas c(60, 60);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(c.dc, blue);
    // The box is 21 pixels wide and high, so there is a true centre at 20 and the outline touches
    // all four sides, as the ink box requires.
    Ellipse(c.dc, 10, 10, 31, 31);
    EXPECT_EQ(c.InkBox(kWhite), (RECT{10, 10, 31, 31}));
    EXPECT_EQ(c.At(20, 20), RGB(0, 0, 255));
    EXPECT_EQ(c.At(10, 10), kWhite);
    EXPECT_EQ(c.At(10, 20), kBlack);

    c.Fill(kWhite);
    const POINT triangle[3] = {{10, 10}, {30, 10}, {20, 30}};
    // Polygon joins the last vertex to the first by itself. The left side passes x 15 at row 20,
    // so 11, 20 is inside the box but outside the figure.
    Polygon(c.dc, triangle, 3);
    // The outline passes through the vertices; the interior is the brush.
    EXPECT_EQ(c.At(10, 10), kBlack);
    EXPECT_EQ(c.At(30, 10), kBlack);
    EXPECT_EQ(c.At(20, 30), kBlack);
    EXPECT_EQ(c.At(20, 15), RGB(0, 0, 255));
    EXPECT_EQ(c.At(11, 20), kWhite);

    c.Fill(kWhite);
    // A corner ellipse of 20 x 20 rounds 10 pixels each way. The corner pixel stays white, while
    // 25, 5 lies on the straight part of the top.
    RoundRect(c.dc, 5, 5, 45, 25, 20, 20);
    EXPECT_EQ(c.InkBox(kWhite), (RECT{5, 5, 45, 25}));
    EXPECT_EQ(c.At(5, 5), kWhite);
    EXPECT_EQ(c.At(25, 5), kBlack);
    SelectObject(c.dc, old);
    DeleteObject(blue);
}

TEST(Fills, PatBltRopsFrameRectAndFocusRect)
{
    Canvas c(20, 20, RGB(0x10, 0x20, 0x30));
    HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0x00, 0xF0));
    HGDIOBJ old = SelectObject(c.dc, brush);
    // Brush XOR destination: 0x10 ^ 0xFF = 0xEF, 0x20 ^ 0x00 = 0x20 and 0x30 ^ 0xF0 = 0xC0. A
    // second pass brings the first colour back.
    PatBlt(c.dc, 0, 0, 4, 4, PATINVERT);
    EXPECT_EQ(c.At(1, 1), RGB(0xEF, 0x20, 0xC0));
    PatBlt(c.dc, 0, 0, 4, 4, PATINVERT);
    EXPECT_EQ(c.At(1, 1), RGB(0x10, 0x20, 0x30)) << "PATINVERT undoes itself";
    // Inverts the destination without using the brush: 0x10, 0x20, 0x30 become 0xEF, 0xDF, 0xCF,
    // and the top byte has to stay 0.
    PatBlt(c.dc, 4, 0, 2, 2, DSTINVERT);
    EXPECT_EQ(c.At(4, 0), RGB(0xEF, 0xDF, 0xCF));
    EXPECT_EQ(c.Word(4, 0) >> 24, 0u);
    PatBlt(c.dc, 6, 0, 2, 2, BLACKNESS);
    PatBlt(c.dc, 8, 0, 2, 2, WHITENESS);
    EXPECT_EQ(c.At(6, 1), kBlack);
    EXPECT_EQ(c.At(9, 1), kWhite);
    EXPECT_EQ(c.Word(9, 1), 0x00FFFFFFu);

    c.Fill(kWhite);
    const RECT r{2, 2, 8, 6};
    // The frame lies inside the rectangle, one pixel thick: columns 2 and 7, rows 2 and 5.
    FrameRect(c.dc, &r, brush);
    EXPECT_EQ(c.InkBox(kWhite), r);
    EXPECT_EQ(c.At(4, 4), kWhite);
    EXPECT_EQ(c.At(7, 5), RGB(0xFF, 0x00, 0xF0));

    c.Fill(kWhite);
    // The dots are combined by XOR, which is why white turns black at every other pixel and a
    // second call removes them. The rectangle has to be the same both times.
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.At(2, 2), kBlack);
    EXPECT_EQ(c.At(3, 2), kWhite);
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(c.InkBox(kWhite), (RECT{0, 0, 0, 0})) << "drawing it twice restores the pixels";
    // A system colour index + 1 stands for its brush.
    FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(c.At(3, 3), GetSysColor(COLOR_BTNFACE));
    SelectObject(c.dc, old);
    DeleteObject(brush);
}

TEST(Fills, HatchAndMonochromePatternBrushes)
{
    Canvas c(16, 16);
    // Rows alternating 0x5555 / 0xAAAA: a checkerboard in the text (0 bits) and background (1 bits) colours.
    const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    // Rows are padded to 16 bits, so the second byte of each WORD is not part of the 8-pixel
    // pattern. Both bytes are equal, so byte order does not matter here.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH halftone = CreatePatternBrush(pattern);
    // The pattern brush holds bits and no colours; it takes them from the DC it fills. Bit 0 of
    // the pattern at 0, 0 gives red and its neighbour gives blue.
    SetTextColor(c.dc, RGB(255, 0, 0));
    SetBkColor(c.dc, RGB(0, 0, 255));
    const RECT r{0, 0, 16, 16};
    FillRect(c.dc, &r, halftone);
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.At(0, 1), RGB(0, 0, 255));
    // The 8 x 8 pattern repeats, so 8, 8 matches 0, 0.
    EXPECT_EQ(c.At(8, 8), RGB(255, 0, 0));

    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 128, 0));
    c.Fill(kWhite);
    // In opaque mode the gaps between the hatch lines would be painted in the background colour,
    // so the mode is set before the fill.
    SetBkMode(c.dc, TRANSPARENT);
    FillRect(c.dc, &r, hatch);
    int lines = 0, untouched = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            (c.At(x, y) == RGB(0, 128, 0) ? lines : untouched) += 1;
    EXPECT_GT(lines, 0);
    EXPECT_GT(untouched, lines) << "a transparent hatch leaves its background";
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(pattern), static_cast<HGDIOBJ>(halftone), static_cast<HGDIOBJ>(hatch)})
        DeleteObject(o);
}

TEST(DeviceContexts, OriginsClipAndSaveRestore)
{
    Canvas c(20, 20);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // A device position is the logical one minus the window origin plus the viewport origin, so 5,
    // 5 lands on pixel 0, 0.
    SetWindowOrgEx(c.dc, 5, 5, nullptr);
    const RECT r{5, 5, 6, 6};
    FillRect(c.dc, &r, black);
    // Word reads the bitmap itself and is not moved by the origin, as At would be while it is set.
    EXPECT_EQ(c.Word(0, 0), 0u);
    SetWindowOrgEx(c.dc, 0, 0, nullptr);
    // Moves the other way: logical 0, 1 lands on pixel 3, 1. The origin is reset before At reads
    // the result.
    SetViewportOrgEx(c.dc, 3, 0, nullptr);
    const RECT s{0, 1, 1, 2};
    FillRect(c.dc, &s, black);
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    EXPECT_EQ(c.At(3, 1), kBlack);

    c.Fill(kWhite);
    const int saved = SaveDC(c.dc);
    IntersectClipRect(c.dc, 2, 2, 8, 8);
    // Cutting the middle out of the clip leaves a ring, so the region is complex while its box
    // stays 2, 2, 8, 8.
    ExcludeClipRect(c.dc, 4, 4, 6, 6);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{2, 2, 8, 8}));
    SetTextColor(c.dc, RGB(1, 2, 3));
    const RECT all{0, 0, 20, 20};
    // The fill asks for the whole canvas, but the clip lets through only the ring. The ink box and
    // the white pixel at 4, 4 are checked after RestoreDC, because GetPixel cannot read outside
    // the clip.
    FillRect(c.dc, &all, black);
    EXPECT_FALSE(PtVisible(c.dc, 5, 5));
    EXPECT_TRUE(PtVisible(c.dc, 2, 7));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), CLR_INVALID) << "pixels outside the clip are not read";
    // One call brings back both the clip and the text colour, and takes the single saved level off
    // the stack.
    EXPECT_TRUE(RestoreDC(c.dc, saved));
    EXPECT_EQ(c.InkBox(kWhite), (RECT{2, 2, 8, 8}));
    EXPECT_EQ(c.At(4, 4), kWhite);
    EXPECT_EQ(GetTextColor(c.dc), kBlack);
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, all);
    EXPECT_FALSE(RestoreDC(c.dc, -1)) << "nothing is saved any more";

    HRGN clip = CreateEllipticRgn(0, 0, 10, 10);
    SelectClipRgn(c.dc, clip);
    // GetClipRgn copies into an existing region, so an empty one is made first. It returns 1 when
    // a clip is set and 0 when there is none.
    HRGN read = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(c.dc, read), 1);
    EXPECT_TRUE(EqualRgn(read, clip));
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(GetClipRgn(c.dc, read), 0);
    DeleteObject(clip);
    DeleteObject(read);
}

TEST(DeviceContexts, CapsDefaultsAndSelection)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT);
    // A fresh memory DC holds a 1 x 1 monochrome bitmap, so a compatible bitmap is monochrome.
    BITMAP bm{};
    GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HBITMAP mono = CreateCompatibleBitmap(dc, 10, 10);
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Ten one-bit pixels take two bytes, as rows are padded to 16 bits.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    // A bitmap lives in one DC at a time and is not deleted while selected.
    HGDIOBJ old = SelectObject(dc, mono);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, mono), nullptr);
    EXPECT_FALSE(DeleteObject(mono));
    // Putting the first bitmap back releases mono, and the same DeleteObject call that failed now
    // succeeds.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    DeleteDC(other);
    DeleteDC(dc);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(Objects, LiveCountFollowsCreateAndDelete)
{
    using platform::gdi::LiveObjectCount;
    using platform::gdi::ObjectKind;
    // Both counts are taken before anything is created, so the checks measure the change and not a
    // fixed total.
    const std::size_t before = LiveObjectCount(), pensBefore = LiveObjectCount(ObjectKind::Pen);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONTW lf{};
    lf.lfHeight = -12;
    HFONT font = CreateFontIndirectW(&lf);
    EXPECT_EQ(LiveObjectCount(), before + 3);
    EXPECT_EQ(LiveObjectCount(ObjectKind::Pen), pensBefore + 1);
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    LOGFONTW back{};
    EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -12);
    // Stock objects are never counted nor deleted.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_NE(GetObjectType(GetStockObject(BLACK_BRUSH)), 0u);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(LiveObjectCount(), before);
    EXPECT_FALSE(DeleteObject(pen)) << "a deleted handle is unknown";
}

TEST(Regions, PathsFillAndFrame)
{
    Canvas c(30, 30);
    // An octagon traced as a path becomes a polygon region: right and bottom edges excluded.
    BeginPath(c.dc);
    const POINT octagon[8] = {{5, 0}, {15, 0}, {20, 5}, {20, 15}, {15, 20}, {5, 20}, {0, 15}, {0, 5}};
    MoveToEx(c.dc, octagon[0].x, octagon[0].y, nullptr);
    // Seven calls give seven sides; CloseFigure adds the eighth, back to the first vertex. While
    // the path is open these calls record and do not draw.
    for (int i = 1; i < 8; ++i)
        LineTo(c.dc, octagon[i].x, octagon[i].y);
    CloseFigure(c.dc);
    EndPath(c.dc);
    EXPECT_EQ(c.InkBox(kWhite), (RECT{0, 0, 0, 0})) << "a path draws nothing";
    // The path must be ended before it can be turned into a region. The region belongs to the
    // caller, who deletes it.
    HRGN region = PathToRegion(c.dc);
    ASSERT_TRUE(region);
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    // The left edge belongs to the region but x 20 does not, and 0, 0 lies in the corner that the
    // octagon cuts off.
    EXPECT_TRUE(PtInRegion(region, 0, 10));
    EXPECT_FALSE(PtInRegion(region, 20, 10));
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The frame is drawn inside the region, one pixel thick, so the middle stays white until
    // FillRgn.
    FrameRgn(c.dc, region, red, 1, 1);
    EXPECT_EQ(c.At(10, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(10, 10), kWhite) << "only the frame";
    FillRgn(c.dc, region, red);
    EXPECT_EQ(c.At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(c.InkBox(kWhite), (RECT{0, 0, 20, 20}));
    DeleteObject(red);
    DeleteObject(region);
}

TEST(Fills, DrawEdgeRaisedAndSunkenWithAdjust)
{
    Canvas c(20, 20);
    RECT r{2, 2, 12, 12};
    // A raised edge is two one-pixel rings, so BF_ADJUST moves each side of the rectangle in by 2
    // and BF_MIDDLE fills what is left.
    ASSERT_TRUE(DrawEdge(c.dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(r, (RECT{4, 4, 10, 10}));
    EXPECT_EQ(c.At(2, 5), GetSysColor(COLOR_3DLIGHT)) << "outer top-left";
    EXPECT_EQ(c.At(11, 5), GetSysColor(COLOR_3DDKSHADOW)) << "outer bottom-right";
    EXPECT_EQ(c.At(3, 5), GetSysColor(COLOR_3DHILIGHT)) << "inner top-left";
    EXPECT_EQ(c.At(10, 5), GetSysColor(COLOR_3DSHADOW)) << "inner bottom-right";
    EXPECT_EQ(c.At(11, 2), GetSysColor(COLOR_3DDKSHADOW)) << "the bottom-right colour takes the far corners";
    EXPECT_EQ(c.At(6, 6), GetSysColor(COLOR_3DFACE));
    RECT s{2, 14, 12, 18};
    // Sunken swaps light and shadow: the top row 14 is dark and the bottom row 17 is bright.
    DrawEdge(c.dc, &s, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(c.At(5, 14), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(c.At(5, 17), GetSysColor(COLOR_3DHILIGHT));
}

}  // namespace
