// Drawing with coordinates near the ends of the int range: every call draws on a small surface exactly
// what an equivalent call with small coordinates draws there, and nothing else.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/platform/gdi/far_origins.h"

namespace {

using vexa::test::Canvas;
using vexa::test::Far;
using vexa::test::FarOrigins;

constexpr int kSize = 16;
constexpr COLORREF kInk = RGB(200, 40, 40);

// A source of 8 x 8 pixels, each of its own colour.
struct Source {
    Source() : canvas(8, 8)
    {
        // Red and green grow by 30 a step up to 210 and tell the 64 pixels apart. Blue is 99
        // throughout, so the transparent colour RGB(1, 2, 3) used below matches none of them.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                SetPixel(canvas.dc, x, y, RGB(x * 30, y * 30, 99));
    }
    Canvas canvas;
};

// One drawing done twice: far and plain must leave the same pixels on two equal surfaces. An empty
// plain states that far draws nothing there.
struct Case {
    std::string name;
    std::function<void(HDC, HDC)> far;    // the call at the ends of the int range (dc, source)
    std::function<void(HDC, HDC)> plain;  // what it must draw, with small coordinates
};

void Fill(HDC dc, RECT r)
{
    HBRUSH brush = CreateSolidBrush(kInk);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Starts at a and leaves the current position at b, so a path can go on with LineTo. The pixel at
// b itself is not drawn.
void Line(HDC dc, POINT a, POINT b)
{
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
}

// Draws with a pen of its own, selected for the call.
void WithPen(HDC dc, int style, int width, const std::function<void()>& draw)
{
    HPEN pen = CreatePen(style, width, kInk);
    HGDIOBJ old = SelectObject(dc, pen);
    draw();
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Takes over the region and deletes it, so callers can pass a newly created one directly and must
// not use it afterwards.
void FillRegion(HDC dc, HRGN region)
{
    HBRUSH brush = CreateSolidBrush(kInk);
    FillRgn(dc, region, brush);
    DeleteObject(brush);
    DeleteObject(region);
}

void Gradient(HDC dc, RECT r, ULONG mode)
{
    // Red falls and blue rises from the first corner to the second. The channels have 16 bits, so
    // 0xFF00 is a full 255.
    TRIVERTEX v[2] = {{r.left, r.top, 0xFF00, 0, 0, 0}, {r.right, r.bottom, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT mesh{0, 1};
    GradientFill(dc, v, 2, &mesh, 1, mode);
}

// An 8 x 8 icon of the source's colours, opaque but for its top-left pixel, made once for the tests.
HICON TestIcon()
{
    // The static initialiser runs once, on the first call; the handle is kept for later calls and
    // is not destroyed here. The icon has its own copies of the bitmaps, so the mask and the
    // source can go when the lambda ends.
    static HICON icon = [] {
        const Source source;
        std::vector<BYTE> rows(8 * 2, 0);
        rows[0] = 0x80;  // the top-left pixel shows the destination
        HBITMAP mask = CreateBitmap(8, 8, 1, 1, rows.data());
        ICONINFO ii{TRUE, 0, 0, mask, source.canvas.bitmap};
        HICON made = CreateIconIndirect(&ii);
        DeleteObject(mask);
        return made;
    }();
    return icon;
}

// Builds the table of call pairs. The plain call need only match what shows on the 16 x 16
// surface, so edges outside it may sit elsewhere: a PatBlt from INT_MIN + 8 with width INT_MAX
// ends at 7, as does one from -10 with width 17. Where the far call lies wholly outside, plain is
// empty. A bitmap stretched to INT_MAX is matched by a stretch to 64, because there too the
// surface shows a single source pixel: 2 pixels over 64 give each 32, more than 16.
std::vector<Case> Cases()
{
    // The outer lambdas capture by value because they run after this function has returned; the
    // inner ones given to WithPen run at once and may capture by reference.
    const int lo = INT_MIN, hi = INT_MAX;
    std::vector<Case> cases = {
        {"FillRect over the whole range",
         [=](HDC dc, HDC) {
             Fill(dc, RECT{lo, lo, hi, hi});
         },
         [](HDC dc, HDC) {
             Fill(dc, RECT{-5, -5, 30, 30});
         }},
        {"FillRect at the right end",
         [=](HDC dc, HDC) {
             Fill(dc, RECT{hi - 5, 0, hi, 8});
         },
         [](HDC, HDC) {}},
        {"FillRect moved by the origins",
         [](HDC dc, HDC) {
             // The origins must be set before the drawing call. For Far(2) = INT_MAX - 38, taking
             // off the window origin -40 gives INT_MAX + 2, beyond int, and adding the viewport
             // origin -INT_MAX gives 2.
             FarOrigins(dc);
             Fill(dc, RECT{Far(2), Far(3), Far(9), Far(7)});
         },
         [](HDC dc, HDC) {
             Fill(dc, RECT{2, 3, 9, 7});
         }},
        {"FrameRect across the range",
         [=](HDC dc, HDC) {
             RECT r{lo, 2, hi, 10};
             FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         },
         [](HDC dc, HDC) {
             // The sides at -5 and 30 fall outside as those at the range ends do; only the top and
             // bottom edges, rows 2 and 9, show.
             RECT r{-5, 2, 30, 10};
             FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         }},
        {"PatBlt whose right end passes the range", [=](HDC dc, HDC) { PatBlt(dc, hi - 3, 0, hi, kSize, BLACKNESS); },
         [](HDC, HDC) {}},
        {"PatBlt from the left end", [=](HDC dc, HDC) { PatBlt(dc, lo + 8, 2, hi, 4, BLACKNESS); },
         [](HDC dc, HDC) { PatBlt(dc, -10, 2, 17, 4, BLACKNESS); }},
        {"PatBlt moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             // Only the position is shifted. The size 8 x 4 is unaffected by origins, and since x
             // lands on -2 the surface shows columns 0 to 5.
             PatBlt(dc, Far(-2), Far(3), 8, 4, BLACKNESS);
         },
         [](HDC dc, HDC) { PatBlt(dc, -2, 3, 8, 4, BLACKNESS); }},
        {"Rectangle across the range", [=](HDC dc, HDC) { Rectangle(dc, lo, 3, hi, 12); },
         [](HDC dc, HDC) { Rectangle(dc, -20, 3, 40, 12); }},
        {"Rectangle with a wide pen",
         [=](HDC dc, HDC) { WithPen(dc, PS_SOLID, 3, [&] { Rectangle(dc, lo, lo, hi, 12); }); },
         [](HDC dc, HDC) { WithPen(dc, PS_SOLID, 3, [&] { Rectangle(dc, -100, -100, 100, 12); }); }},
        {"Ellipse over the whole range", [=](HDC dc, HDC) { Ellipse(dc, lo, lo, hi, hi); },
         [](HDC dc, HDC) { PatBlt(dc, 0, 0, kSize, kSize, PATCOPY); }},
        {"Ellipse at the far corner", [=](HDC dc, HDC) { Ellipse(dc, hi - 10, hi - 10, hi, hi); }, [](HDC, HDC) {}},
        {"Ellipse moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             Ellipse(dc, Far(2), Far(2), Far(13), Far(10));
         },
         [](HDC dc, HDC) { Ellipse(dc, 2, 2, 13, 10); }},
        {"RoundRect moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             RoundRect(dc, Far(1), Far(1), Far(14), Far(12), 6, 5);
         },
         [](HDC dc, HDC) { RoundRect(dc, 1, 1, 14, 12, 6, 5); }},
        {"Pie moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             // The box corners and the two points that set the radial edges are positions, so all
             // go through Far; a size, like the 6 x 5 corners of the RoundRect above, does not.
             Pie(dc, Far(1), Far(1), Far(15), Far(15), Far(15), Far(8), Far(8), Far(1));
         },
         [](HDC dc, HDC) { Pie(dc, 1, 1, 15, 15, 15, 8, 8, 1); }},
        {"Arc moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             Arc(dc, Far(1), Far(1), Far(15), Far(15), Far(1), Far(8), Far(8), Far(15));
         },
         [](HDC dc, HDC) { Arc(dc, 1, 1, 15, 15, 1, 8, 8, 15); }},
        {"a line across the range",
         [=](HDC dc, HDC) {
             Line(dc, {lo, 5}, {hi, 5});
         },
         [](HDC dc, HDC) {
             Line(dc, {-50, 5}, {50, 5});
         }},
        {"a diagonal across the range",
         [=](HDC dc, HDC) {
             Line(dc, {lo, lo}, {hi, hi});
         },
         [](HDC dc, HDC) {
             Line(dc, {-50, -50}, {50, 50});
         }},
        {"a slanted line moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             // Which pixels a slanted line takes depends on the differences of its ends, 14 and
             // -11, and those are the same at both places.
             Line(dc, {Far(1), Far(14)}, {Far(15), Far(3)});
         },
         [](HDC dc, HDC) {
             Line(dc, {1, 14}, {15, 3});
         }},
        {"a wide line across the range",
         [=](HDC dc, HDC) { WithPen(dc, PS_SOLID, 3, [&] {
                                Line(dc, {lo, 8}, {hi, 8});
                            }); },
         [](HDC dc, HDC) { WithPen(dc, PS_SOLID, 3, [&] {
                               Line(dc, {-50, 8}, {50, 8});
                           }); }},
        // The dots keep their phase: 2^31 pixels from the start is 2 into the period of 6.
        {"a dotted line across the range",
         [=](HDC dc, HDC) { WithPen(dc, PS_DOT, 0, [&] {
                                Line(dc, {lo, 4}, {hi, 4});
                            }); },
         [](HDC dc, HDC) { WithPen(dc, PS_DOT, 0, [&] {
                               // Pixel 0 is 2 steps from this start, the same place in the
                               // pattern; a start at -5 would put it 5 steps in and shift the
                               // dots.
                               Line(dc, {-2, 4}, {50, 4});
                           }); }},
        {"a polygon with corners at the ends",
         [=](HDC dc, HDC) {
             // The long side is the diagonal y = x, which crosses the surface at both scales; the
             // other two sides stay outside.
             const POINT p[3] = {{lo, lo}, {hi, lo}, {hi, hi}};
             Polygon(dc, p, 3);
         },
         [](HDC dc, HDC) {
             const POINT p[3] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}};
             Polygon(dc, p, 3);
         }},
        {"a filled path with corners at the ends",
         [=](HDC dc, HDC) {
             BeginPath(dc);
             Line(dc, {lo, lo}, {hi, lo});
             // Line has opened the figure with MoveToEx, so this adds the third corner and
             // CloseFigure the last side. FillPath needs the path ended first, and uses the brush
             // selected by the test.
             LineTo(dc, hi, hi);
             CloseFigure(dc);
             EndPath(dc);
             FillPath(dc);
         },
         [](HDC dc, HDC) {
             BeginPath(dc);
             Line(dc, {-1000, -1000}, {1000, -1000});
             LineTo(dc, 1000, 1000);
             CloseFigure(dc);
             EndPath(dc);
             FillPath(dc);
         }},
        {"SetPixel moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             SetPixel(dc, Far(3), Far(4), kInk);
         },
         [](HDC dc, HDC) { SetPixel(dc, 3, 4, kInk); }},
        {"DrawFocusRect across the range",
         [=](HDC dc, HDC) {
             const RECT r{lo, 2, hi, 10};
             DrawFocusRect(dc, &r);
         },
         [](HDC dc, HDC) {
             // INT_MIN and -6 are both even, so a dot pattern counted from the left edge falls on
             // the same pixels; an odd edge could move it by one.
             const RECT r{-6, 2, 30, 10};
             DrawFocusRect(dc, &r);
         }},
        {"DrawEdge over the whole range",
         [=](HDC dc, HDC) {
             RECT r{lo, lo, hi, hi};
             DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
         },
         [](HDC dc, HDC) {
             RECT r{-10, -10, 30, 30};
             DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
         }},
        {"a region over the whole range", [=](HDC dc, HDC) { FillRegion(dc, CreateRectRgn(lo, lo, hi, hi)); },
         [](HDC dc, HDC) { FillRegion(dc, CreateRectRgn(-5, -5, 30, 30)); }},
        {"a region moved past the right end",
         [=](HDC dc, HDC) {
             HRGN r = CreateRectRgn(0, 0, 8, 8);
             // The right edge 8 + INT_MAX leaves the int range. A region left at its old place
             // would fill 0 to 7 and fail the comparison.
             OffsetRgn(r, hi, 0);
             FillRegion(dc, r);
         },
         [](HDC, HDC) {}},
        {"a region framed across the range",
         [=](HDC dc, HDC) {
             HRGN r = CreateRectRgn(lo, 3, hi, 12);
             FrameRgn(dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 2);
             DeleteObject(r);
         },
         [](HDC dc, HDC) {
             HRGN r = CreateRectRgn(-30, 3, 50, 12);
             FrameRgn(dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 2);
             DeleteObject(r);
         }},
        {"a clip rectangle over the range",
         [=](HDC dc, HDC) {
             IntersectClipRect(dc, lo, lo, hi, 8);
             Fill(dc, RECT{lo, lo, hi, hi});
         },
         [](HDC dc, HDC) {
             IntersectClipRect(dc, -5, -5, 30, 8);
             Fill(dc, RECT{-5, -5, 30, 30});
         }},
        {"a clip region moved down",
         [=](HDC dc, HDC) {
             HRGN r = CreateRectRgn(lo, 4, hi, hi);
             SelectClipRgn(dc, r);
             // SelectClipRgn uses a copy, so the region can be deleted at once. Moving the clip
             // down by 4 takes its top from 4 to 8 and its bottom past INT_MAX.
             DeleteObject(r);
             OffsetClipRgn(dc, 0, 4);
             Fill(dc, RECT{lo, lo, hi, hi});
         },
         [](HDC dc, HDC) {
             IntersectClipRect(dc, -5, 8, 30, 30);
             Fill(dc, RECT{-5, -5, 30, 30});
         }},
        {"BitBlt of a size up to the range", [=](HDC dc, HDC src) { BitBlt(dc, 4, 4, hi, hi, src, 0, 0, SRCCOPY); },
         [](HDC dc, HDC src) { BitBlt(dc, 4, 4, 8, 8, src, 0, 0, SRCCOPY); }},
        {"BitBlt at the right end", [=](HDC dc, HDC src) { BitBlt(dc, hi - 4, 0, 8, 8, src, 0, 0, SRCCOPY); },
         [](HDC, HDC) {}},
        {"BitBlt from a source point at the left end",
         [=](HDC dc, HDC src) { BitBlt(dc, 0, 0, 8, 8, src, lo, lo, SRCCOPY); }, [](HDC, HDC) {}},
        {"BitBlt moved by the origins",
         [](HDC dc, HDC src) {
             FarOrigins(dc);
             BitBlt(dc, Far(3), Far(5), 8, 8, src, 0, 0, SRCCOPY);
         },
         [](HDC dc, HDC src) { BitBlt(dc, 3, 5, 8, 8, src, 0, 0, SRCCOPY); }},
        {"StretchBlt to a size up to the range",
         [=](HDC dc, HDC src) { StretchBlt(dc, 0, 0, hi, hi, src, 0, 0, 2, 2, SRCCOPY); },
         [](HDC dc, HDC src) { StretchBlt(dc, 0, 0, 64, 64, src, 0, 0, 2, 2, SRCCOPY); }},
        {"StretchBlt over the left half of the range",
         [=](HDC dc, HDC src) { StretchBlt(dc, lo, lo, hi, hi, src, 0, 0, 8, 8, SRCCOPY); }, [](HDC, HDC) {}},
        {"TransparentBlt to a size up to the range",
         [=](HDC dc, HDC src) { TransparentBlt(dc, 0, 0, hi, hi, src, 0, 0, 2, 2, RGB(1, 2, 3)); },
         [](HDC dc, HDC src) { TransparentBlt(dc, 0, 0, 64, 64, src, 0, 0, 2, 2, RGB(1, 2, 3)); }},
        {"AlphaBlend to a size up to the range",
         [=](HDC dc, HDC src) {
             AlphaBlend(dc, 0, 0, hi, hi, src, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
         },
         [](HDC dc, HDC src) {
             AlphaBlend(dc, 0, 0, 64, 64, src, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
         }},
        {"an icon at the right end",
         [=](HDC dc, HDC) { DrawIconEx(dc, hi - 4, 0, TestIcon(), 8, 8, 0, nullptr, DI_NORMAL); }, [](HDC, HDC) {}},
        {"an icon moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             DrawIconEx(dc, Far(3), Far(5), TestIcon(), 8, 8, 0, nullptr, DI_NORMAL);
         },
         [](HDC dc, HDC) { DrawIconEx(dc, 3, 5, TestIcon(), 8, 8, 0, nullptr, DI_NORMAL); }},
        // Every pixel that shows of an icon stretched this far reads the icon's top-left pixel, as it does
        // at 1024 pixels.
        {"an icon stretched to a size up to the range",
         [=](HDC dc, HDC) { DrawIconEx(dc, 0, 0, TestIcon(), hi, hi, 0, nullptr, DI_NORMAL); },
         [](HDC dc, HDC) { DrawIconEx(dc, 0, 0, TestIcon(), 1024, 1024, 0, nullptr, DI_NORMAL); }},
        {"an icon over the left half of the range",
         [=](HDC dc, HDC) { DrawIconEx(dc, lo, lo, TestIcon(), hi, hi, 0, nullptr, DI_NORMAL); }, [](HDC, HDC) {}},
        {"a gradient moved by the origins",
         [](HDC dc, HDC) {
             FarOrigins(dc);
             Gradient(dc, RECT{Far(-20), Far(0), Far(30), Far(kSize)}, GRADIENT_FILL_RECT_H);
         },
         [](HDC dc, HDC) {
             // Colour depends on the whole width: column 0 is 20 of 50 from the left, so cutting
             // the rectangle to the surface first would change the colours.
             Gradient(dc, RECT{-20, 0, 30, kSize}, GRADIENT_FILL_RECT_H);
         }},
        {"a gradient in a rectangle over the range",
         [=](HDC dc, HDC) {
             Gradient(dc, RECT{lo, lo, hi, hi}, GRADIENT_FILL_RECT_V);
         },
         // The surface lies in the middle of the range, where red and blue both stand at half.
         [](HDC dc, HDC) {
             // Half of 0xFF00 is 0x7F80, whose high byte is 127. Over nearly 2^32 rows, the 16
             // that show make no visible difference.
             HBRUSH half = CreateSolidBrush(RGB(127, 0, 127));
             const RECT all{0, 0, kSize, kSize};
             FillRect(dc, &all, half);
             DeleteObject(half);
         }},
    };
    return cases;
}

TEST(IntRange, CallsAtTheEndsOfTheIntRangeDrawWhatFallsInsideTheSurface)
{
    const Source source;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Fresh surfaces for each case keep origins and clips from reaching the next one; the
        // source is shared because the cases only read it.
        Canvas far(kSize, kSize), plain(kSize, kSize);
        // Shapes fill with the selected brush, so both contexts get the same one. The ellipse over
        // the whole range shows only its inside and is compared with a PATCOPY of this brush.
        for (Canvas* canvas : {&far, &plain})
            SelectObject(canvas->dc, GetStockObject(GRAY_BRUSH));
        c.far(far.dc, source.canvas.dc);
        c.plain(plain.dc, source.canvas.dc);
        EXPECT_EQ(far.Words(), plain.Words());
    }
}

// A curved region is made row by row: one of more rows than any window has is refused, not made.
TEST(IntRange, ACurvedRegionOverTheWholeRangeIsRefused)
{
    // All three shapes are 2^32 - 1 rows high; the last two are only 10 wide, so it is the height
    // that is refused.
    EXPECT_EQ(CreateEllipticRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(CreateRoundRectRgn(0, INT_MIN, 10, INT_MAX, 4, 4), nullptr);
    const POINT triangle[3] = {{0, INT_MIN}, {10, INT_MAX}, {0, INT_MAX}};
    EXPECT_EQ(CreatePolygonRgn(triangle, 3, WINDING), nullptr);
    // Full width but only 100 rows, so this one is made, and its middle row holds x = 0.
    HRGN wide = CreateEllipticRgn(INT_MIN, 0, INT_MAX, 100);
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(PtInRegion(wide, 0, 50));
    DeleteObject(wide);
}

}  // namespace
