// The volume cell: its text by kind, the centred and the shared layout, and the bar in a shade of the
// background, its length in 64 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid/CVolumeCell.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;
using gridtest::IndexOf;

// Sets a volume, a bar value and a bar scale on one cell, then checks the text it derives or
// paints it on a small canvas and reads pixels back. Colours are found either by their index in
// the test grid or by exact value at a point. The three settings stay in the cell until they are
// set again, so later steps of a test build on earlier ones. The grid is declared before the cell
// because the cell is constructed from the grid's layout.
class CVolumeCellTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
    CVolumeCell cell{grid.Layout(), true};
};

TEST_F(CVolumeCellTest, VolumesBecomeTextsByKind)
{
    struct Case {
        double value;
        int kind;
        const wchar_t* text;
    };
    // Kind 0 hides a volume that rounds to zero, so 0.4 gives no text while 0.5 rounds up to 1.
    // Kinds 1 and 2 show the zero. Five digits are written out, 99999.4 as 99999, and 123456 is
    // shortened to 123K. Negative and non-finite values give no text.
    const Case cases[] = {
        {0, 0, L""},    {0, 1, L"0"},           {0, 2, L"0"},           {0.4, 0, L""},
        {0.5, 0, L"1"}, {99999.4, 0, L"99999"}, {123456, 0, L"123K"},   {1e12, 0, L"1T"},
        {-5, 0, L""},   {-5, 1, L""},           {std::nan(""), 1, L""}, {INFINITY, 0, L""},
    };
    for (const Case& c : cases) {
        cell.SetVolume(c.value, c.kind);
        EXPECT_EQ(cell.GetText(), c.text) << c.value << " kind " << c.kind;
        EXPECT_EQ(cell.GetValueKind(), c.kind);
    }
    cell.SetBarValue(5);
    cell.SetBarScale(10);
    // The reset leaves the bar alone: the 5 and 10 set just before must still read back.
    cell.Reset();
    EXPECT_EQ(cell.GetText(), L"");
    EXPECT_EQ(cell.GetValueKind(), CVolumeCell::kPlainVolume);
    EXPECT_EQ(cell.GetBarValue(), 5);
    EXPECT_EQ(cell.GetBarScale(), 10);
}

TEST_F(CVolumeCellTest, ATradeVolumeOfZeroShowsInItsSidesColourCentredWithoutABar)
{
    vexa::test::Canvas canvas(80, 30);
    cell.SetVolume(0, CVolumeCell::kBidTradeVolume);
    cell.SetBarScale(100);
    gridtest::Paint(cell, grid, canvas);
    const RECT text = BoxOfIndex(canvas, eTxtAskDom);
    ASSERT_FALSE(IsRectEmpty(&text));
    // Centred in the inner rectangle (2..76 x 2..26).
    EXPECT_LE(std::abs((text.left + text.right) - 78), 2);
    // The sums are twice the centre, which avoids halving odd widths: 2 + 76 = 78 across and 2 +
    // 26 = 28 down. The tolerances are doubled too, so 2 means one pixel and 4 means two.
    EXPECT_LE(std::abs((text.top + text.bottom) - 28), 4);
    // This point lies under the inner rectangle, near the bottom edge where a bar sharing the cell
    // with a text is drawn. Background here means that the scale alone draws no bar.
    EXPECT_EQ(IndexOf(canvas.At(40, 27)), eBkgSnakeInMkt);

    cell.SetVolume(12, CVolumeCell::kAskTradeVolume);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_GT(CountIndex(canvas, eTxtBidDom), 0);
    cell.SetVolume(12, CVolumeCell::kPlainVolume);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_GT(CountIndex(canvas, eTxtSnakeInMkt), 0);
}

TEST_F(CVolumeCellTest, TheBarIsTheBackgroundShiftedTowardTheTextsBrightness)
{
    struct Case {
        COLORREF background;
        COLORREF text;
        COLORREF bar;
    };
    // Every channel moves by 60, down for black text and up for white, and stops at 0 or 255. In
    // the third case 250 + 60 is held at 255, while 10 and 128 become 70 and 188.
    const Case cases[] = {
        {RGB(200, 200, 200), RGB(0, 0, 0), RGB(140, 140, 140)},
        {RGB(20, 30, 40), RGB(255, 255, 255), RGB(80, 90, 100)},
        {RGB(250, 10, 128), RGB(255, 255, 255), RGB(255, 70, 188)},
        {RGB(30, 250, 10), RGB(0, 0, 0), RGB(0, 190, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CVolumeCell::BarColor(c.background, c.text), c.bar);
        grid.SetColor(eBkgSnakeInMkt, c.background);
        grid.SetColor(eTxtSnakeInMkt, c.text);
        vexa::test::Canvas canvas(80, 30);
        // A plain volume of zero has no text, which selects the layout where the bar stands alone.
        cell.SetVolume(0, CVolumeCell::kPlainVolume);
        cell.SetBarValue(50);
        cell.SetBarScale(100);
        gridtest::Paint(cell, grid, canvas);
        // Without a text the bar is centred: half the edge rectangle (79 x 29) long, 39 pixels, 14 rows high.
        EXPECT_EQ(canvas.At(10, 15), c.bar);
        // The bar starts at x 0, so 79 * 50 / 100 = 39 pixels end at x 38 and x 39 is background
        // again.
        EXPECT_EQ(canvas.At(38, 15), c.bar);
        EXPECT_EQ(canvas.At(39, 15), c.background);
        EXPECT_EQ(canvas.At(10, 2), c.background);
    }
}

TEST_F(CVolumeCellTest, TextAndBarShareTheCellAndLongBarsDoNotOverflow)
{
    vexa::test::Canvas canvas(80, 30);
    cell.SetVolume(77, CVolumeCell::kPlainVolume);
    // The product 79 * 2000000000 is far beyond 32 bits, so the length comes out right only if it
    // is multiplied in 64 bits before the division.
    cell.SetBarValue(2000000000);
    cell.SetBarScale(std::numeric_limits<std::int32_t>::max());
    gridtest::Paint(cell, grid, canvas);
    const COLORREF bar = CVolumeCell::BarColor(grid.colors.colors[eBkgSnakeInMkt], grid.colors.colors[eTxtSnakeInMkt]);
    // The bar takes the bottom of the edge rectangle, 79 * 2e9 / (2^31 - 1) = 73 pixels long.
    EXPECT_EQ(canvas.At(72, 28), bar);
    EXPECT_NE(canvas.At(73, 28), bar);
    const RECT text = BoxOfIndex(canvas, eTxtSnakeInMkt);
    ASSERT_FALSE(IsRectEmpty(&text));
    // Walks up column 10 from the bottom row while the bar's colour lasts; the row it stops on is
    // the bar's top, which must not reach into the text.
    int barTop = 28;
    while (barTop > 0 && canvas.At(10, barTop - 1) == bar)
        --barTop;
    EXPECT_GE(barTop, text.bottom);
    // A value above the scale fills the width; none without a scale.
    cell.SetBarValue(500);
    // Unclamped, 79 * 500 / 100 would be 395 pixels; held to the width, the last bar pixel is x
    // 78.
    cell.SetBarScale(100);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(canvas.At(78, 28), bar);
    cell.SetBarScale(0);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_NE(canvas.At(10, 28), bar);
}

TEST_F(CVolumeCellTest, ThePreferredSizeHoldsFiveDigits)
{
    vexa::test::Canvas canvas(10, 10);
    // The extent is measured in whatever font the DC holds, so the font has to be selected before
    // the call. Nothing is painted, so a tiny canvas is enough.
    SelectObject(canvas.dc, grid.fonts.GetFont(12));
    SIZE text{};
    GetTextExtentPoint32W(canvas.dc, L"#####", 5, &text);
    const SIZE size = CVolumeCell::GetPreferredSize(*grid.Layout(), grid.fonts, canvas.dc);
    EXPECT_EQ(size.cx, text.cx + 6);
    EXPECT_EQ(size.cy, text.cy + 6);
}

}  // namespace
