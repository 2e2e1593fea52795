// The price cell: its colours by best price, work-up and limit price, the best-price letters, the
// indicator area (triangles, flow circle, symbol mark, movement letters), the study mark square and its
// frame, the hover frame, the fast-click underline and the preferred size.
#include <gtest/gtest.h>

#include "grid/CPriceCell.h"
#include "grid/GridTexts.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/desktop.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;
using gridtest::IndexOf;

// Each test sets state on one cell, paints it through gridtest::Paint onto an in-memory canvas and
// reads the pixels back as colour indexes of the test grid. Counts and boxes of an index stand in
// for the drawn part, so a test must keep other parts of that colour off the canvas. A few tests
// ask the cell directly for its colours, marks or sizes instead.
class CPriceCellTest : public gridtest::CellTest {
protected:
    // A price is set from the start so that tests can locate its digits by text colour; a test
    // that needs that colour for something else empties the text first.
    CPriceCellTest() { cell.SetPriceText(L"4125.25"); }
    StudyValue Mark(COLORREF colour)
    {
        StudyValue value;
        value.colour = colour;
        return value;
    }

    // The grid is declared before the cell because the cell is built from its layout, and it is
    // destroyed after the cell.
    gridtest::TestCellGrid grid;
    CPriceCell cell{grid.Layout(), true};
};

TEST_F(CPriceCellTest, TheColoursFollowTheBestPricesTheWorkUpsAndTheLimitPrice)
{
    struct Case {
        std::uint32_t flags;
        int position;
        bool limit;
        bool active;
        int background;
        int text;
    };
    // The rows fix the precedence. With both best-price flags (3) the ask colours win, a work-up
    // bit (8 or 16) beats the best price, and a limit price beats the best ask. Being active
    // changes only the text: the last row keeps the limit background but takes the edit colour.
    const Case cases[] = {
        {0, 1, false, false, eBkgPriceInMkt, eTxtPriceInMkt},
        {0, 0, false, false, eBkgPriceAboveMkt, eTxtPriceAboveMkt},
        {1, 1, false, false, eBkgBestAskPrice, eTxtBestAskPrice},
        {2, 1, false, false, eBkgBestBidPrice, eTxtBestBidPrice},
        {3, 1, false, false, eBkgBestAskPrice, eTxtBestAskPrice},
        {1 | 8, 1, false, false, eBkgPriceCellInPrvWorkUp, eTxtPriceInWorkUp},
        {2 | 16, 1, false, false, eBkgPriceCellInPblWorkUp, eTxtPriceInWorkUp},
        {1, 2, true, false, eBkgLmtPriceBelowMkt, eTxtLmtPriceBelowMkt},
        {1, 1, true, true, eBkgLmtPriceInMkt, eTxtEditInMkt},
    };
    // One cell serves all rows, so every row sets all four inputs; otherwise the state of the row
    // before would leak into the next.
    for (const Case& c : cases) {
        cell.SetIndicatorFlags(c.flags);
        cell.SetMarketPosition(c.position);
        cell.SetLimitPrice(c.limit);
        cell.SetActive(c.active);
        EXPECT_EQ(cell.GetBackgroundColorIndex(grid, 0), c.background) << c.flags;
        EXPECT_EQ(cell.GetTextColorIndex(grid, 0), c.text) << c.flags;
    }
    // A scheme whose private work-up colour is the best-ask colour keeps the market rows plain.
    grid.SetColor(eBkgPriceCellInPrvWorkUp, grid.colors.colors[eBkgBestAskPrice]);
    // The last row left the limit price on, which would select a limit background and hide the
    // work-up rule tested here.
    cell.SetLimitPrice(false);
    cell.SetIndicatorFlags(8);
    cell.SetMarketPosition(CCell::kInMarket);
    EXPECT_EQ(cell.GetBackgroundColorIndex(grid, 0), eBkgPriceInMkt);
    // The equal colours matter only in the market: above it the same flag still gives the work-up
    // background.
    cell.SetMarketPosition(CCell::kAboveMarket);
    EXPECT_EQ(cell.GetBackgroundColorIndex(grid, 0), eBkgPriceCellInPrvWorkUp);
}

TEST_F(CPriceCellTest, TheBestPriceLettersTakeTheAskLettersColourUnlessTheBestPriceMoved)
{
    vexa::test::Canvas canvas(120, 24);
    cell.SetIndicatorFlags(CCell::kBestAskRow | CCell::kBestBidRow);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_GT(CountIndex(canvas, eTxtNormalBestAskIndicator), 0);
    // With both flags set the bid letter is drawn too, but in the ask letter's colour, so its own
    // index must not appear.
    EXPECT_EQ(CountIndex(canvas, eTxtNormalBestBidIndicator), 0);
    // The bid letter sits one ascent below the ask letter.
    const RECT letters = BoxOfIndex(canvas, eTxtNormalBestAskIndicator);
    EXPECT_GT(letters.bottom - letters.top, 10);

    cell.SetIndicatorFlags(CCell::kBestBidRow);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_GT(CountIndex(canvas, eTxtNormalBestBidIndicator), 0);
    cell.SetIndicatorFlags(CCell::kBestBidRow | CCell::kMovedBestPrice);
    gridtest::Paint(cell, grid, canvas);
    // This zero count is what shows that the letter left its normal colour. The index counted next
    // is also the price text's colour on a best-bid row, as row {2, 1} of the colour table shows.
    EXPECT_EQ(CountIndex(canvas, eTxtNormalBestBidIndicator), 0);
    EXPECT_GT(CountIndex(canvas, eTxtBestBidPrice), 0);
}

TEST_F(CPriceCellTest, TheFlowCircleGrowsWithTheRatioUpToOne)
{
    auto circle = [&](double ratio) {
        // A new canvas for each ratio keeps the pixels of one circle out of the next count.
        vexa::test::Canvas canvas(120, 24);
        cell.SetVolumeRatio(ratio);
        gridtest::Paint(cell, grid, canvas);
        // Fill and outline are added so that the count measures the whole circle. The ratio is
        // read after painting, so the result also shows what the cell has stored by then.
        return std::make_pair(CountIndex(canvas, eSnakeOutMkt) + CountIndex(canvas, eSnakeOutMktOutline),
                              cell.GetVolumeRatio());
    };
    EXPECT_EQ(circle(0.0), std::make_pair(0, 0.0));
    // Only the upper end is limited: a negative ratio draws nothing and stays -0.5.
    EXPECT_EQ(circle(-0.5), std::make_pair(0, -0.5));
    const auto full = circle(1.0);
    const auto half = circle(0.5);
    EXPECT_GT(full.first, half.first);
    EXPECT_GT(half.first, 0);
    // Above 1 it is drawn full and stored back as 1.
    EXPECT_EQ(circle(1.7), std::make_pair(full.first, 1.0));
    // Only the flow circle kind draws it.
    cell.SetTradeMarkKind(CPriceCell::kUpTriangle);
    EXPECT_EQ(circle(1.0).first, 0);
}

TEST_F(CPriceCellTest, TheTrianglesPointTheFlowsWayOverTheirShadow)
{
    for (int kind : {CPriceCell::kUpTriangle, CPriceCell::kDownTriangle}) {
        vexa::test::Canvas canvas(120, 24);
        cell.SetTradeMarkKind(kind);
        gridtest::Paint(cell, grid, canvas);
        const int colour = kind == CPriceCell::kUpTriangle ? eMktDirectionUp : eMktDirectionDown;
        const RECT triangle = BoxOfIndex(canvas, colour);
        // The pixel reads below rely on a real box, so the test stops here if nothing was drawn.
        ASSERT_FALSE(IsRectEmpty(&triangle)) << kind;
        // Up: wider at the bottom; down: wider at the top.
        int top = 0, bottom = 0;
        // The first and last rows of the box are compared by their pixels in the triangle's
        // colour. The right and bottom edges of the box are exclusive, hence bottom - 1.
        for (int x = triangle.left; x < triangle.right; ++x) {
            top += IndexOf(canvas.At(x, triangle.top)) == colour ? 1 : 0;
            bottom += IndexOf(canvas.At(x, triangle.bottom - 1)) == colour ? 1 : 0;
        }
        // One comparison serves both kinds: it must be true for the up triangle and false for the
        // down one.
        EXPECT_EQ(kind == CPriceCell::kUpTriangle, bottom > top) << kind;
        // The shadow shows right of the triangle.
        bool shadow = false;
        // The column at triangle.right is the first one past the box, and the loop runs one row
        // below the box as well, so a shadow shifted down is still found.
        for (int y = triangle.top; y <= triangle.bottom; ++y)
            shadow = shadow || canvas.At(triangle.right, y) == RGB(0x73, 0x73, 0x73);
        EXPECT_TRUE(shadow) << kind;
    }
}

TEST_F(CPriceCellTest, TheSymbolMarkAndTheMovementLettersDrawInTheIndicatorArea)
{
    vexa::test::Canvas canvas(120, 24);
    cell.SetTradeMarkKind(CPriceCell::kSymbolMark);
    // The symbol mark and the movement letters share the price's text colour, so the price must be
    // empty for the counts to mean them alone.
    cell.SetPriceText(L"");
    gridtest::Paint(cell, grid, canvas);
    const RECT symbol = BoxOfIndex(canvas, eTxtPriceInMkt);
    ASSERT_FALSE(IsRectEmpty(&symbol));
    const int areaRight = 2 + CPriceCell::GetIndicatorWidth(15);
    EXPECT_LE(symbol.right, areaRight);

    // Back to the circle kind, which draws nothing at the ratio of 0, so the pixels counted next
    // are the movement letters.
    cell.SetTradeMarkKind(CPriceCell::kVolumeCircle);
    cell.SetMovementMarks(CPriceCell::kUpperLetter | CPriceCell::kLowerLetter | CPriceCell::kBoldT);
    EXPECT_EQ(cell.GetMovementMarks(), 7);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_GT(CountIndex(canvas, eTxtPriceInMkt), 0);
    cell.SetMovementMarks(0);
    gridtest::Paint(cell, grid, canvas);
    // The canvas is reused, so a count of zero also shows that painting covers the letters drawn
    // before.
    EXPECT_EQ(CountIndex(canvas, eTxtPriceInMkt), 0);
}

TEST_F(CPriceCellTest, TheStudyMarkSitsRightOfThePriceOnItsBaselineAndIsCutAtTheEdge)
{
    cell.SetStudyMarks({Mark(RGB(1, 2, 3))});
    EXPECT_TRUE(cell.HasStudyMarks());
    vexa::test::Canvas canvas(160, 24);
    gridtest::Paint(cell, grid, canvas);
    // The square is read only after painting, since its place depends on the price text and the
    // width of the canvas.
    const RECT mark = cell.GetStudyMarkRect();
    EXPECT_EQ(mark.right - mark.left, cell.GetStudyMarkSize());
    EXPECT_EQ(mark.bottom - mark.top, cell.GetStudyMarkSize());
    EXPECT_GT(cell.GetStudyMarkSize(), 0);
    const RECT price = BoxOfIndex(canvas, eTxtPriceInMkt);
    EXPECT_GE(mark.left, price.right);
    // The price has no descenders, so the bottom of its ink is the baseline the square must stand
    // on.
    EXPECT_EQ(mark.bottom, price.bottom);
    // One mark: the square is filled, without a frame.
    for (int y = mark.top; y < mark.bottom; ++y)
        for (int x = mark.left; x < mark.right; ++x)
            ASSERT_EQ(canvas.At(x, y), RGB(1, 2, 3));

    // A price wider than its area leaves the square no width.
    cell.SetPriceText(L"1234567890.125");
    vexa::test::Canvas narrow(90, 24);
    gridtest::Paint(cell, grid, narrow);
    EXPECT_EQ(cell.GetStudyMarkSize(), 0);
    EXPECT_TRUE(IsRectEmpty(&cell.GetStudyMarkRect()));

    cell.ClearStudyMarks();
    EXPECT_FALSE(cell.HasStudyMarks());
    gridtest::Paint(cell, grid, canvas);
    EXPECT_TRUE(IsRectEmpty(&cell.GetStudyMarkRect()));
}

TEST_F(CPriceCellTest, SeveralStudyMarksCycleAndAreFramed)
{
    cell.SetStudyMarks({Mark(RGB(1, 2, 3)), Mark(RGB(4, 5, 6))});
    vexa::test::Canvas canvas(160, 24);
    gridtest::Paint(cell, grid, canvas);
    const RECT m = cell.GetStudyMarkRect();
    // Inside a frame one pixel wide, a square needs at least 3 pixels to have an interior pixel to
    // sample.
    ASSERT_GT(m.right - m.left, 2);
    // Each side is sampled one pixel away from a corner, because two sides of different colours
    // meet there. Left and top take the text colour, right and bottom the grid line colour.
    EXPECT_EQ(IndexOf(canvas.At(m.left, m.bottom - 2)), eTxtPriceInMkt);
    EXPECT_EQ(IndexOf(canvas.At(m.left + 1, m.top)), eTxtPriceInMkt);
    EXPECT_EQ(IndexOf(canvas.At(m.right - 1, m.top + 1)), eGridLine);
    EXPECT_EQ(IndexOf(canvas.At(m.left + 1, m.bottom - 1)), eGridLine);
    EXPECT_EQ(canvas.At(m.left + 1, m.top + 1), RGB(1, 2, 3));
    // Schemes of kind 1 swap the frame's sides.
    grid.colors.kind = 1;
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(IndexOf(canvas.At(m.left, m.bottom - 2)), eGridLine);
    EXPECT_EQ(IndexOf(canvas.At(m.right - 1, m.top + 1)), eTxtPriceInMkt);

    // With two marks the shown index goes 0, 1, 0.
    cell.NextStudyMark();
    EXPECT_EQ(cell.GetShownStudyMark(), 1);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(canvas.At(m.left + 1, m.top + 1), RGB(4, 5, 6));
    cell.NextStudyMark();
    EXPECT_EQ(cell.GetShownStudyMark(), 0);
    cell.SetStudyMarks({});
    EXPECT_FALSE(cell.HasStudyMarks());
    // Stepping through an empty list must leave the index at 0; wrapping by a count of zero would
    // divide by zero.
    cell.NextStudyMark();
    EXPECT_EQ(cell.GetShownStudyMark(), 0);
}

TEST_F(CPriceCellTest, TheHoverAndSelectionFramesAndTheFastClickUnderline)
{
    vexa::test::Canvas canvas(120, 24);
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(CountIndex(canvas, eHoverBound) + CountIndex(canvas, eSelBound), 0);
    for (bool flat : {false, true}) {
        grid.flat = flat;
        cell.SetHover(grid, true);
        gridtest::Paint(cell, grid, canvas);
        EXPECT_GT(CountIndex(canvas, eHoverBound), 0) << flat;
        // Hover goes off before the cell becomes active, so the selection frame is tested on its
        // own.
        cell.SetHover(grid, false);
        cell.SetActive(true);
        gridtest::Paint(cell, grid, canvas);
        EXPECT_GT(CountIndex(canvas, eSelBound), 0) << flat;
        EXPECT_GT(CountIndex(canvas, eTxtEditInMkt), 0) << flat;
        // This keeps the next pass's hover check free of the active state, and leaves a plain cell
        // for the underline part after the loop.
        cell.SetActive(false);
    }

    // The underlined price in the side's fast-click colour reaches below the plain price's baseline.
    gridtest::Paint(cell, grid, canvas);
    const RECT plain = BoxOfIndex(canvas, eTxtPriceInMkt);
    cell.SetFastClickUnderline(CPriceCell::kSellUnderline);
    gridtest::Paint(cell, grid, canvas);
    // The underlined price replaces the plain one, so nothing may remain in the normal text
    // colour.
    EXPECT_EQ(CountIndex(canvas, eTxtPriceInMkt), 0);
    const RECT underlined = BoxOfIndex(canvas, eTxtHighlightFastClickSell);
    EXPECT_GT(underlined.bottom, plain.bottom);
    cell.Reset();
    EXPECT_EQ(cell.GetFastClickUnderline(), CPriceCell::kNoUnderline);
}

TEST_F(CPriceCellTest, ResetKeepsTheBlinkAndTheMovementMarks)
{
    // Every value set here differs from its default, so a field that Reset wrongly keeps or clears
    // shows up below.
    cell.SetBlink(true);
    cell.SetMovementMarks(CPriceCell::kUpperLetter);
    cell.SetTradeMarkKind(CPriceCell::kDownTriangle);
    cell.SetVolumeRatio(0.5);
    cell.SetLimitPrice(true);
    cell.SetBold(true);
    cell.Reset();
    EXPECT_TRUE(cell.IsBlinking());
    EXPECT_EQ(cell.GetMovementMarks(), CPriceCell::kUpperLetter);
    EXPECT_EQ(cell.GetTradeMarkKind(), CPriceCell::kVolumeCircle);
    EXPECT_EQ(cell.GetVolumeRatio(), 0.0);
    EXPECT_FALSE(cell.IsLimitPrice());
    EXPECT_FALSE(cell.IsBold());
}

TEST_F(CPriceCellTest, TheIndicatorUnitsAndThePreferredSize)
{
    vexa::test::Canvas canvas(10, 10);
    SelectObject(canvas.dc, grid.fonts.GetFont(0));  // ascent 16
    // The units fit the height capped at the ascent of 16, then lowered to an odd number: 30
    // becomes 16 and then 15, 10 becomes 9, 11 stays. Zero and negative heights come back
    // unchanged.
    const std::pair<int, int> units[] = {{30, 15}, {16, 15}, {11, 11}, {10, 9}, {1, 1}, {0, 0}, {-3, -3}};
    for (const auto& [height, unit] : units)
        EXPECT_EQ(CPriceCell::GetUnitSize(canvas.dc, height), unit) << height;
    const int edge = GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(CPriceCell::GetIndicatorWidth(15), 23 + edge);  // 22.5 made odd upward
    // One and a half units is 13.5, cut to 13, which is already odd.
    EXPECT_EQ(CPriceCell::GetIndicatorWidth(9), 13 + edge);
    EXPECT_EQ(CPriceCell::GetIndicatorWidth(1), 1 + edge);

    // The sample price in font 0, the wider letter in font 5 and the indicator, with the margins.
    auto width = [&](int slot, const std::wstring& text) {
        SelectObject(canvas.dc, grid.fonts.GetFont(slot));
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.dc, &metrics);
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, text.c_str(), static_cast<int>(text.size()), &size);
        return std::make_pair(static_cast<int>(size.cx + metrics.tmOverhang), static_cast<int>(metrics.tmAscent));
    };
    const auto [price, priceAscent] = width(0, GridTexts::SamplePrice());
    const auto [letter, letterAscent] = width(5, GridTexts::AskLetter());
    // The two best-price letters are stacked, so twice the letter's ascent competes with the
    // height of the price.
    const int height = std::max(priceAscent, 2 * letterAscent);
    // The measuring lambda left font 5 selected, and GetUnitSize caps the unit by the ascent of
    // the selected font.
    SelectObject(canvas.dc, grid.fonts.GetFont(0));
    const int indicator = CPriceCell::GetIndicatorWidth(CPriceCell::GetUnitSize(canvas.dc, height));
    const SIZE size = cell.GetPreferredSize(canvas.dc, grid.fonts);
    EXPECT_EQ(size.cx, price + letter + indicator + 6);
    EXPECT_EQ(size.cy, height + 6);
    // An empty sample would add no text width, and the size checks above would then say little
    // about the price.
    EXPECT_FALSE(GridTexts::SamplePrice().empty());
}

}  // namespace
