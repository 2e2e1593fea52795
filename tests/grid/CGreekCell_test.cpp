// The greek cell: an empty text leaves the background and edges, the text is centred, and the hot spot
// underlines it in the side's fast-click colour until the row is reset.
#include <gtest/gtest.h>

#include "grid/CGreekCell.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;

// Paints a greek cell on a small canvas and finds its parts by counting pixels of each colour
// index. The same cell passes through empty, plain text, both hot-spot sides and reset, so each
// stage builds on the one before; the plain text's box is the measure for the underlined one.
class CGreekCellTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
    CGreekCell cell{grid.Layout(), true};
};

TEST_F(CGreekCellTest, TheGreekIsCentredAndTheHotSpotUnderlinesItInTheSidesColour)
{
    vexa::test::Canvas canvas(80, 24);
    gridtest::Paint(cell, grid, canvas);
    // The two counts add up to the whole canvas, so an empty text puts no other colour on it.
    EXPECT_EQ(CountIndex(canvas, eBkgSnakeInMkt) + CountIndex(canvas, eGridLine), 80 * 24);

    cell.SetText(L"0.25");
    gridtest::Paint(cell, grid, canvas);
    const RECT plain = BoxOfIndex(canvas, eTxtSnakeInMkt);
    ASSERT_FALSE(IsRectEmpty(&plain));
    // The sum of the edges is twice the centre: 78 means a centre at 39, and a difference of 2
    // allows one pixel either way.
    EXPECT_LE(std::abs((plain.left + plain.right) - 78), 2);

    for (int side : {CGreekCell::kBuyHotSpot, CGreekCell::kSellHotSpot}) {
        cell.SetHotSpotSide(side);
        gridtest::Paint(cell, grid, canvas);
        // The whole text changes colour with the hot spot, so nothing of the plain colour may
        // remain.
        EXPECT_EQ(CountIndex(canvas, eTxtSnakeInMkt), 0);
        const RECT hot = BoxOfIndex(canvas, side == CGreekCell::kBuyHotSpot ? eTxtHighlightFastClickBuy
                                                                            : eTxtHighlightFastClickSell);
        EXPECT_EQ(hot.left <= plain.left, true);
        EXPECT_GT(hot.bottom, plain.bottom);  // the underline
    }
    cell.Reset();
    EXPECT_EQ(cell.GetHotSpotSide(), CGreekCell::kNoHotSpot);
    EXPECT_EQ(cell.GetText(), L"");
    cell.SetActive();
    EXPECT_EQ(cell.GetBackgroundColorIndex(grid, 0), eBkgActiveInMkt);
}

TEST_F(CGreekCellTest, ItMeasuresTenDigitsInFontTwelve)
{
    vexa::test::Canvas canvas(10, 10);
    // The font must be selected before measuring, since the expected size is the extent of ten
    // characters in it plus 6 pixels each way.
    SelectObject(canvas.dc, grid.fonts.GetFont(12));
    SIZE text{};
    GetTextExtentPoint32W(canvas.dc, L"##########", 10, &text);
    const SIZE size = cell.Measure(grid, canvas.dc);
    EXPECT_EQ(size.cx, text.cx + 6);
    EXPECT_EQ(size.cy, text.cy + 6);
}

}  // namespace
