// The average-price cell: two texts centred by the wider one, the upper in the ask colour at the top,
// the lower in the bid colour on the bottom.
#include <gtest/gtest.h>

#include "grid/CAvgPriceCell.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;
using gridtest::IndexOf;

class CAvgPriceCellTest : public gridtest::CellTest {};

TEST_F(CAvgPriceCellTest, TheTwoPricesShareTheLeftEdgeOfTheWiderOne)
{
    gridtest::TestCellGrid grid;
    CAvgPriceCell cell(grid.Layout(), true);
    vexa::test::Canvas canvas(100, 40);
    cell.Draw(grid, canvas.dc, RECT{0, 0, 100, 40}, true, true);
    EXPECT_EQ(CountIndex(canvas, eTxtAskDom) + CountIndex(canvas, eTxtBidDom), 0);

    cell.SetTexts(L"4125.25", L"12.5");
    cell.SetIndicatorFlags(CCell::kBestBidRow);
    cell.Draw(grid, canvas.dc, RECT{0, 0, 100, 40}, true, true);
    const RECT upper = BoxOfIndex(canvas, eTxtAskDom);
    const RECT lower = BoxOfIndex(canvas, eTxtBidDom);
    EXPECT_EQ(upper.left, lower.left);
    // Centred by the wider text in the inner rectangle (2 to 96).
    EXPECT_LE(std::abs((upper.left + upper.right) - 98), 3);
    EXPECT_LT(upper.bottom, lower.top);
    EXPECT_EQ(lower.bottom, 36 - 1);
    EXPECT_EQ(IndexOf(canvas.At(1, 20)), eBkgBestBidDom);
    cell.Reset();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(cell.GetUpperText(), L"");
}

}  // namespace
