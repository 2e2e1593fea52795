// The common cell: its paint (background, grid lines, the best-price frame's corner pixel, the marks and
// the marker on the bottom line), read back from the pixels with both layout settings, and its geometry.
#include <gtest/gtest.h>

#include <vector>

#include "grid/CCell.h"
#include "platform/text/fonts.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::IndexOf;

// Draws single cells onto small canvases and reads the pixels back as colour indices, then checks
// the rectangles, text sizes and state that the painting rests on. The paint test is a table: each
// case sets frame flags, marks and a marker on a new cell, draws it and samples the pixels where
// these compete for the last rows and columns. The geometry tests use margins that differ from
// each other, so a margin taken on the wrong side shows in the numbers. The last test tells apart
// the state that Reset clears, the state it keeps and the state that CopyAttributes hands on.
class CCellTest : public gridtest::CellTest {};

// One sample: the position in the cell and the colour index that the pixel must map back to.
struct Pixel {
    int x;
    int y;
    int index;
};

// One row of the paint table. Here right stands before bottom, while Draw takes them the other way
// round.
struct PaintCase {
    const char* name;
    bool right;
    bool bottom;
    std::uint32_t frame;
    bool up, down, line;
    int marker;
    std::vector<Pixel> expected;  // in a 20 x 12 cell
};

TEST_F(CCellTest, TheBasePaintPutsLinesMarksAndTheCornerPixelOnTheLastPixels)
{
    // No case sets a market position, so this also shows that a new cell counts as in the market.
    constexpr int bkg = eBkgActiveInMkt;
    constexpr int grid = eGridLine;
    constexpr int best = eBestBidAskGridLine;
    // The last column is x = 19 and the last row y = 11. Frame value 4 recolours the right line, 2
    // the bottom line and 8 the corner pixel alone. Marks and markers fill rows 10 and 11, so row
    // 9 shows what is left above them. A marker wins over a mark: with marker 7, neither long nor
    // short, both rows take the grid colour although the up mark is set.
    const PaintCase cases[] = {
        {"plain", true, true, 0, false, false, false, 0, {{5, 5, bkg}, {19, 5, grid}, {5, 11, grid}, {5, 10, bkg}}},
        {"no edges", false, false, 0, false, false, false, 0, {{19, 5, bkg}, {5, 11, bkg}, {19, 11, bkg}}},
        {"frame right", true, true, 4, false, false, false, 0, {{19, 5, best}, {5, 11, grid}, {19, 11, best}}},
        {"frame bottom", true, true, 2, false, false, false, 0, {{19, 5, grid}, {5, 11, best}, {19, 11, best}}},
        {"corner only", false, false, 8, false, false, false, 0, {{19, 11, best}, {18, 11, bkg}, {19, 10, bkg}}},
        {"corner under a mark", false, false, 8, true, false, false, 0, {{19, 11, bkg}, {19, 10, bkg}}},
        {"up mark",
         true,
         true,
         0,
         true,
         false,
         false,
         0,
         {{5, 11, eMktDirectionUp}, {5, 10, eMktDirectionUp}, {5, 9, bkg}, {19, 9, grid}}},
        {"down mark", true, true, 0, false, true, false, 0, {{5, 11, eMktDirectionDown}, {5, 10, eMktDirectionDown}}},
        {"line mark", true, true, 0, false, false, true, 0, {{5, 11, eMarketLine}, {5, 10, eMarketLine}}},
        {"long marker over a mark",
         true,
         true,
         0,
         false,
         true,
         false,
         1,
         {{5, 11, eGridAvgPriceLong}, {5, 10, eGridAvgPriceLong}}},
        {"short marker",
         true,
         true,
         0,
         false,
         false,
         false,
         2,
         {{5, 11, eGridAvgPriceShort}, {5, 10, eGridAvgPriceShort}}},
        {"another marker", true, true, 0, true, false, false, 7, {{5, 11, grid}, {5, 10, grid}}},
        // The marker alone lets the corner pixel show, on its raised edge.
        {"marker and corner",
         false,
         true,
         8,
         false,
         false,
         false,
         1,
         {{19, 10, best}, {19, 11, eGridAvgPriceLong}, {5, 10, eGridAvgPriceLong}}},
    };
    // One table serves both margin settings, because lines, marks and markers sit on the cell's
    // last pixels whatever the margins are.
    for (bool small : {false, true}) {
        gridtest::TestCellGrid grid(small);
        for (const PaintCase& c : cases) {
            vexa::test::Canvas canvas(20, 12, RGB(1, 2, 3));
            // A new cell for each case, since marks and marker are kept until they are set again
            // and would leak into the next case.
            CCell cell(grid.Layout(), true);
            cell.SetFrameFlags(c.frame);
            cell.SetMarketUpMark(c.up);
            cell.SetMarketDownMark(c.down);
            cell.SetMarketLineMark(c.line);
            cell.SetMarker(c.marker);
            cell.Draw(grid, canvas.dc, RECT{0, 0, 20, 12}, c.bottom, c.right);
            for (const Pixel& p : c.expected)
                EXPECT_EQ(IndexOf(canvas.At(p.x, p.y)), p.index)
                    << c.name << (small ? " (margins 1)" : " (margins 2)") << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(CCellTest, TheBackgroundFollowsTheMarketPositionAndSetsTheDCsBackgroundColour)
{
    gridtest::TestCellGrid grid;
    vexa::test::Canvas canvas(20, 12);
    CCell cell(grid.Layout(), true);
    // Indexed by market position: 0 above, 1 in and 2 below the market.
    const int expected[] = {eBkgActiveAboveMkt, eBkgActiveInMkt, eBkgActiveBelowMkt};
    for (int position = 0; position < 3; ++position) {
        cell.SetMarketPosition(position);
        cell.Draw(grid, canvas.dc, RECT{0, 0, 20, 12}, true, true);
        EXPECT_EQ(IndexOf(canvas.At(3, 3)), expected[position]);
        // Draw leaves the background colour set in the DC, and GDI uses it to fill behind text
        // drawn in opaque mode.
        EXPECT_EQ(IndexOf(GetBkColor(canvas.dc)), expected[position]);
    }
    // The text colours: the price text, the active text when active.
    EXPECT_EQ(cell.GetTextColorIndex(grid, 0), eTxtPriceBelowMkt);
    // The loop ended with position 2, so both text colours are those for below the market.
    cell.SetActive();
    EXPECT_EQ(cell.GetTextColorIndex(grid, 0), eTxtActiveBelowMkt);
}

TEST_F(CCellTest, TheGeometryTakesEachMarginOnItsSide)
{
    // Margin 1 counts on the right only and margin 2 at the bottom only, while margin 3 applies to
    // left and right and margin 4 to top and bottom.
    struct Margins : IZCellLayoutSettingsItf {
        int GetMargin1() const override { return 3; }
        int GetMargin2() const override { return 5; }
        int GetMargin3() const override { return 1; }
        int GetMargin4() const override { return 2; }
        bool IsSmallFont() const override { return false; }
    } margins;
    CCell cell(&margins, true);
    RECT inner{10, 20, 50, 60};
    cell.GetInnerRect(inner);
    EXPECT_EQ(inner.left, 11);
    EXPECT_EQ(inner.right, 46);  // 50 - 1 - 3
    EXPECT_EQ(inner.top, 22);
    EXPECT_EQ(inner.bottom, 53);  // 60 - 2 - 5
    RECT edge{10, 20, 50, 60};
    cell.GetEdgeRect(edge);
    EXPECT_EQ(edge.right, 48);   // half of 3 rounded up
    EXPECT_EQ(edge.bottom, 57);  // half of 5 rounded up
    // A marker raises the bottom edge by one more pixel, from 57 to 56.
    cell.SetMarker(CCell::kShortMarker);
    // GetEdgeRect changes the rectangle it is given, so the next call needs the full cell again or
    // it would shrink the edge twice.
    edge = RECT{10, 20, 50, 60};
    cell.GetEdgeRect(edge);
    EXPECT_EQ(edge.bottom, 56);
    EXPECT_EQ(edge.left, 10);
    EXPECT_EQ(edge.top, 20);

    // The reverse of GetInnerRect: a 35 x 19 cell, less these margins, leaves just the 30 x 10 of
    // the content.
    const SIZE size = cell.GetCellSize(SIZE{30, 10});
    EXPECT_EQ(size.cx, 30 + 2 + 3);
    EXPECT_EQ(size.cy, 10 + 4 + 5);

    // The base icon box: 12 pixels from the inner rectangle's corner, left and top as given.
    RECT icon{10, 20, 50, 60};
    // The inner corner is 11,22, and 12 more on each axis gives 23,34. As left and top stay on the
    // cell's own edge, the box is 13 x 14.
    cell.GetIconRect(icon);
    EXPECT_EQ(icon.left, 10);
    EXPECT_EQ(icon.top, 20);
    EXPECT_EQ(icon.right, 23);
    EXPECT_EQ(icon.bottom, 34);
}

TEST_F(CCellTest, MeasureTextGivesTheWidthAndTheOutlineAscent)
{
    gridtest::TestCellGrid grid(false, 20);
    vexa::test::Canvas canvas(10, 10);
    // Selected before any measuring, since MeasureText and the GDI calls it is compared with all
    // work with the DC's current font.
    SelectObject(canvas.dc, grid.fonts.GetFont(0));
    const SIZE size = CCell::MeasureText(canvas.dc, L"123");
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas.dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(canvas.dc, L"123", 3, &extent);
    EXPECT_EQ(size.cx, extent.cx);
    // The height is the ascent alone, not extent.cy, which also includes the descent.
    EXPECT_EQ(size.cy, metrics.tmAscent);
    EXPECT_GT(size.cy, 0);
}

TEST_F(CCellTest, ResetKeepsTheMarksAndTheMarkerAndCopyAttributesTakesThem)
{
    gridtest::TestCellGrid grid;
    CCell cell(grid.Layout(), true);
    cell.SetMarketPosition(CCell::kAboveMarket);
    cell.SetActive();
    cell.SetHover(grid, true);
    cell.SetIndicatorFlags(3);
    cell.SetFrameFlags(4);
    cell.SetMarketUpMark(true);
    cell.SetMarker(CCell::kLongMarker);
    // Built disabled from an enabled and active source, so the two last checks on the copy show
    // that neither state is carried over.
    CCell copy(grid.Layout(), false);
    copy.CopyAttributes(cell);
    EXPECT_TRUE(copy.IsHovered());
    EXPECT_EQ(copy.GetMarketPosition(), CCell::kAboveMarket);
    EXPECT_TRUE(copy.HasMarketUpMark());
    EXPECT_EQ(copy.GetMarker(), CCell::kLongMarker);
    EXPECT_FALSE(copy.IsActive());
    EXPECT_FALSE(copy.IsEnabled());

    cell.Reset();
    // The neutral position is the middle one of the three and not 0, so clearing this field to
    // zero would be wrong.
    EXPECT_EQ(cell.GetMarketPosition(), CCell::kInMarket);
    EXPECT_FALSE(cell.IsActive());
    EXPECT_FALSE(cell.IsHovered());
    EXPECT_EQ(cell.GetIndicatorFlags(), 0u);
    EXPECT_EQ(cell.GetFrameFlags(), 0u);
    EXPECT_TRUE(cell.HasMarketUpMark());
    EXPECT_EQ(cell.GetMarker(), CCell::kLongMarker);
    cell.SetActive();
    // The first call reports the flag and clears it, so the second finds it unset.
    EXPECT_TRUE(cell.TestAndClearActive());
    EXPECT_FALSE(cell.TestAndClearActive());
}

}  // namespace
