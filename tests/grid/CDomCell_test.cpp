// The depth cell: its size texts and tip, where the two sizes stand, the best rows' colours with the
// sides vanishing in opposite phases of a work-up, and its preferred size.
#include <gtest/gtest.h>

#include <limits>

#include "grid/CDomCell.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;
using gridtest::IndexOf;

class CDomCellTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
    CDomCell cell{grid.Layout(), true};
};

TEST_F(CDomCellTest, SizesBecomeTextsAndAnAbbreviatedSizeGivesATip)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t bid;
        std::int32_t ask;
        const wchar_t* bidText;
        const wchar_t* askText;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {0, 0, L"", L"", L""},
        {12, 0, L"12", L"", L""},
        {0, 99999, L"", L"99999", L""},
        {0, 123456, L"", L"123K", L"123456"},
        {250000, 123456, L"250K", L"123K", L"A: 123456\nB: 250000"},
        {kUnset, 7, L"", L"7", L""},
        {kMax, 0, L"2.15B", L"", L"2147483647"},
        {kMax, kMax, L"2.15B", L"2.15B", L"A: 2147483647\nB: 2147483647"},
        {-5, kMax, L"", L"2.15B", L"2147483647"},
    };
    for (const Case& c : cases) {
        cell.SetSizes(c.bid, c.ask);
        EXPECT_EQ(cell.GetBidText(), c.bidText) << c.bid << " " << c.ask;
        EXPECT_EQ(cell.GetAskText(), c.askText) << c.bid << " " << c.ask;
        EXPECT_EQ(cell.GetTipText(), c.tip) << c.bid << " " << c.ask;
        EXPECT_FALSE(cell.IsEmpty());
    }
    cell.Reset();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(cell.GetAskText(), L"");
    EXPECT_EQ(cell.GetTipText(), L"");
}

TEST_F(CDomCellTest, TheAskStandsTopRightAndTheBidBottomLeftOnTheirOwnBrush)
{
    vexa::test::Canvas canvas(80, 40);
    cell.SetSizes(34, 12);
    gridtest::Paint(cell, grid, canvas);
    const RECT ask = BoxOfIndex(canvas, eTxtAskDom);
    const RECT bid = BoxOfIndex(canvas, eTxtBidDom);
    ASSERT_FALSE(IsRectEmpty(&ask));
    ASSERT_FALSE(IsRectEmpty(&bid));
    const RECT inner{2, 2, 76, 36};
    EXPECT_GE(ask.right, inner.right - 2);
    EXPECT_LE(ask.right, inner.right);
    EXPECT_LE(bid.left, inner.left + 1);
    EXPECT_EQ(bid.bottom, inner.bottom);
    EXPECT_LT(ask.bottom, bid.top);
    EXPECT_EQ(IndexOf(canvas.At(30, 20)), eBkgDomInMkt);
    // The depth cells paint with a brush of their own, not the cache's.
    EXPECT_EQ(grid.brushes.ColourCount(), 0u);

    // Nothing but the background for a level without sizes.
    cell.SetSizes(0, 0);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(CountIndex(canvas, eTxtAskDom) + CountIndex(canvas, eTxtBidDom), 0);
}

TEST_F(CDomCellTest, TheBestRowsTextsVanishInOppositePhasesOfAWorkUp)
{
    struct Case {
        std::uint32_t flags;
        int background;
        int ask;  // the colour of the ask text, -1 when it cannot be seen
        int bid;
    };
    const Case cases[] = {
        {CCell::kBestAskRow, eBkgBestAskDom, eTxtBestAskDom, eTxtBidDom},
        {CCell::kBestBidRow, eBkgBestBidDom, eTxtAskDom, eTxtBestBidDom},
        {CCell::kBestAskRow | CCell::kPrivateWorkUp, eBkgBestAskDom, eTxtBestAskDom, eTxtBidDom},
        {CCell::kBestAskRow | CCell::kPublicWorkUp | CCell::kWorkUpPhase, eBkgBestAskDom, -1, eTxtBidDom},
        {CCell::kBestBidRow | CCell::kPrivateWorkUp, eBkgBestBidDom, eTxtAskDom, -1},
        {CCell::kBestBidRow | CCell::kPrivateWorkUp | CCell::kWorkUpPhase, eBkgBestBidDom, eTxtAskDom, eTxtBestBidDom},
        // Off its best row a side never vanishes.
        {CCell::kPrivateWorkUp | CCell::kWorkUpPhase, eBkgDomInMkt, eTxtAskDom, eTxtBidDom},
    };
    for (const Case& c : cases) {
        vexa::test::Canvas canvas(80, 40);
        cell.SetSizes(34, 12);
        cell.SetIndicatorFlags(c.flags);
        gridtest::Paint(cell, grid, canvas);
        EXPECT_EQ(IndexOf(canvas.At(30, 20)), c.background) << c.flags;
        // The upper half holds the ask, the lower half the bid.
        auto shows = [&](int colour, int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < 80; ++x)
                    if (IndexOf(canvas.At(x, y)) == colour)
                        return true;
            return false;
        };
        if (c.ask >= 0)
            EXPECT_TRUE(shows(c.ask, 0, 20)) << c.flags;
        else
            EXPECT_FALSE(shows(eTxtBestAskDom, 0, 20) || shows(eTxtAskDom, 0, 20)) << c.flags;
        if (c.bid >= 0)
            EXPECT_TRUE(shows(c.bid, 20, 40)) << c.flags;
        else
            EXPECT_FALSE(shows(eTxtBestBidDom, 20, 40) || shows(eTxtBidDom, 20, 40)) << c.flags;
    }
    // An empty cell takes the plain background even on a best row.
    cell.Reset();
    cell.SetIndicatorFlags(CCell::kBestAskRow);
    vexa::test::Canvas canvas(80, 40);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(IndexOf(canvas.At(30, 20)), eBkgDomInMkt);
}

TEST_F(CDomCellTest, ThePreferredSizeHoldsTwoLinesOfFiveDigits)
{
    vexa::test::Canvas canvas(10, 10);
    SelectObject(canvas.dc, grid.fonts.GetFont(11));
    const SIZE text = CCell::MeasureText(canvas.dc, L"#####");
    const SIZE size = CDomCell::GetPreferredSize(canvas.dc, *grid.Layout(), grid.fonts);
    EXPECT_EQ(size.cx, text.cx + 6);
    EXPECT_EQ(size.cy, 2 * text.cy + 1 + 6);
    // The depth tip shows anywhere over the cell.
    RECT box{3, 4, 50, 60};
    cell.GetIconRect(box);
    EXPECT_EQ(box.right, 50);
    EXPECT_EQ(box.bottom, 60);
}

}  // namespace
