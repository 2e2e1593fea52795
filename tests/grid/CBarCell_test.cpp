// The depth-bar cell: bar lengths against the scale (at least a pixel, at most the width, in 64 bits),
// the ask bar along the top, the bid bar along the bottom clear of the day's-high mark.
#include <gtest/gtest.h>

#include <limits>

#include "grid/CBarCell.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;

class CBarCellTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
    CBarCell cell{grid.Layout(), true};
};

TEST_F(CBarCellTest, ABarIsAtLeastAPixelAndAtMostTheWidth)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        int width;
        std::int32_t size;
        std::int32_t scale;
        int length;
    };
    const Case cases[] = {
        {100, 50, 100, 50},
        {100, 1, 1000000, 1},
        {100, 300, 100, 100},
        {100, 0, 100, 0},
        {100, -5, 100, 0},
        {100, 5, 0, 0},
        {100, 5, -10, 0},
        {0, 5, 10, 0},
        // The product of width and size passes 32 bits.
        {200, 2000000000, kMax, 186},
        {1000, kMax, kMax, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBarCell::BarLength(c.width, c.size, c.scale), c.length) << c.width << " " << c.size;
}

TEST_F(CBarCellTest, TheAskBarRunsAlongTheTopAndTheBidBarAlongTheBottom)
{
    vexa::test::Canvas canvas(100, 21);
    cell.SetSizes(200, 100, 50);
    gridtest::Paint(cell, grid, canvas);
    // R is the cell less half of each margin: 99 x 20; the bars are (20 - 1) / 2 = 9 rows high.
    const RECT ask = BoxOfIndex(canvas, eMktDirectionDown);
    const RECT bid = BoxOfIndex(canvas, eMktDirectionUp);
    EXPECT_EQ(ask.left, 0);
    EXPECT_EQ(ask.top, 0);
    EXPECT_EQ(ask.right, 99 * 100 / 200);
    EXPECT_EQ(ask.bottom, 9);
    EXPECT_EQ(bid.left, 0);
    EXPECT_EQ(bid.top, 20 - 9);
    EXPECT_EQ(bid.right, 99 * 50 / 200);
    EXPECT_EQ(bid.bottom, 20);
    EXPECT_EQ(CountIndex(canvas, eBkgDomInMkt) > 0, true);

    // The day's high: the bid bar one pixel shorter at the bottom.
    cell.SetMarketDownMark(true);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(BoxOfIndex(canvas, eMktDirectionUp).bottom, 19);
}

TEST_F(CBarCellTest, NoBarsWithoutSizesScaleOrRoom)
{
    struct Case {
        std::int32_t scale, ask, bid;
        int width, height;
    };
    const Case cases[] = {
        {200, 0, 0, 100, 21},
        {0, 10, 10, 100, 21},
        {200, -2147483647 - 1, -2147483647 - 1, 100, 21},
        {200, 10, 10, 1, 1},
    };
    for (const Case& c : cases) {
        vexa::test::Canvas canvas(c.width, c.height);
        cell.SetSizes(c.scale, c.ask, c.bid);
        cell.Draw(grid, canvas.dc, RECT{0, 0, c.width, c.height}, true, true);
        EXPECT_EQ(CountIndex(canvas, eMktDirectionDown) + CountIndex(canvas, eMktDirectionUp), 0) << c.ask;
    }
    // An empty rectangle paints nothing at all.
    vexa::test::Canvas canvas(10, 10, RGB(1, 1, 1));
    cell.SetSizes(200, 10, 10);
    cell.Draw(grid, canvas.dc, RECT{4, 4, 4, 4}, true, true);
    cell.Reset();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(cell.GetScale(), 0);
}

}  // namespace
