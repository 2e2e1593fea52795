// The order cells: their colours by state, side and mouse, the hover price, the layout of quantity and
// icon that the hit tests read, what an empty cell shows (the hover price over the watermark, the
// watermark on one or two lines), the order band under the mouse, fading, reset and copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "grid/COrderCell.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "tests/grid/CellFixtures.h"

namespace {

using gridtest::BoxOfIndex;
using gridtest::CountIndex;
using gridtest::IndexOf;

// These tests set up buy and sell order cells, paint them and read the result in two ways: by the
// colour index of canvas pixels and by the anchors and rectangles the cell keeps for hit tests.
// Those places are worked out while painting and are relative to the cell's inner rectangle, so a
// test paints first and adds the margin to reach canvas pixels. The grid fixture supplies layout,
// fonts and the price tip from which SetHover takes its text. Hold fills a cell with one working
// order; without it the cell shows its hover price or its watermark.
class COrderCellTest : public gridtest::CellTest {
protected:
    // A buy cell holding one working order.
    void Hold(COrderCell& cell, const std::wstring& quantity)
    {
        cell.GetOrderIds().push_back(L"order");
        cell.SetQuantityText(quantity);
        cell.SetOrderState(COrderCell::kWorking);
        cell.SetPrimaryIcon(OrderIcon(2, false, false));
        cell.SetSecondaryIcon(OrderIcon(COrderCell::kWorkingMark, false, false));
    }
    int TextWidth(gridtest::TestCellGrid& on, int slot, const std::wstring& text)
    {
        // One pixel is enough, since only the device context and its font matter for measuring.
        vexa::test::Canvas measure(1, 1);
        SelectObject(measure.dc, on.fonts.GetFont(slot));
        SIZE size{};
        GetTextExtentPoint32W(measure.dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    gridtest::TestCellGrid grid;
};

TEST_F(COrderCellTest, TheHoverPriceKeepsTheLastThreeDigitsOfTheHoveredRowsPrice)
{
    // Up to three digits stay whole with their sign, so L"-123" keeps all four characters. A
    // longer price is cut to its last three characters and loses the sign: L"-1234" becomes
    // L"234".
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"12345", L"345"}, {L"123", L"123"},    {L"-12", L"-12"}, {L"-123", L"-123"},
        {L"-1234", L"234"}, {L"1.2500", L"500"}, {L"", L""},
    };
    CBuyOrderCell cell(grid.Layout(), true);
    for (const auto& [tip, shown] : cases) {
        grid.priceTip = tip;
        cell.SetHover(grid, true);
        EXPECT_EQ(cell.GetHoverText(), shown) << tip;
        EXPECT_TRUE(cell.IsHovered());
    }
    cell.SetHover(grid, false);
    EXPECT_EQ(cell.GetHoverText(), L"");
    EXPECT_FALSE(cell.IsHovered());
}

TEST_F(COrderCellTest, TheTextColourFollowsTheStateWithItsShade)
{
    struct Case {
        int state;
        int countdown;
        int position;
        bool active;
        bool inEdit;
        int expected;
    };
    // Position 0 is above the market, 1 in it and 2 below it. A rejected order with countdown 4 at
    // position 0 takes shade 4 of the above-market colour. Being edited overrides the state's
    // colour, and states 5 and 7 have no colour of their own: they take the price colour, or the
    // active one when the row is active.
    const Case cases[] = {
        {COrderCell::kInTransit, 0, 1, false, false, eTxtInTransitOrderInMkt},
        {COrderCell::kWorking, 0, 1, false, false, eTxtWorkingOrderInMkt},
        {COrderCell::kWorking, 0, 0, true, false, eTxtActiveAboveMkt},
        {COrderCell::kFilled, 2, 1, false, false, eTxtFilledOrderInMkt2},
        {COrderCell::kRejected, 4, 0, false, false, eTxtRejectedOrderAboveMkt4},
        {COrderCell::kCancelled, 1, 2, false, false, eTxtCancelledOrderBelowMkt1},
        {COrderCell::kWorking, 3, 1, false, true, eTxtDisabledInMkt},
        {5, 2, 1, false, false, eTxtPriceInMkt},
        {7, 0, 2, true, false, eTxtActiveBelowMkt},
        // A shade never leaves its role: states without shades and countdowns beyond the last shade.
        {COrderCell::kWorking, 2, 1, false, false, eTxtWorkingOrderInMkt},
        {COrderCell::kInTransit, 1, 1, false, false, eTxtInTransitOrderInMkt},
        {COrderCell::kFilled, 9, 1, false, false, eTxtFilledOrderInMkt2},
        {COrderCell::kRejected, -2, 1, false, false, eTxtRejectedOrderInMkt0},
    };
    for (const Case& c : cases) {
        // A new cell for each case, so no state carries over from the one before.
        CSellOrderCell cell(grid.Layout(), true);
        cell.SetOrderState(c.state);
        cell.SetCountdown(c.countdown);
        cell.SetMarketPosition(c.position);
        cell.SetActive(c.active);
        cell.SetInEdit(c.inEdit);
        EXPECT_EQ(cell.GetTextColorIndex(grid, 0), c.expected) << "state " << c.state << " countdown " << c.countdown;
    }
}

TEST_F(COrderCellTest, TheBackgroundFollowsTheSideTheModesAndTheMouse)
{
    CSellOrderCell sell(grid.Layout(), true);
    CBuyOrderCell buy(grid.Layout(), true);
    EXPECT_EQ(sell.GetBackgroundColorIndex(grid, 0), eBkgSellInMkt);
    EXPECT_EQ(buy.GetBackgroundColorIndex(grid, 0), eBkgBuyInMkt);
    // The settings pile up on one cell, which shows their rank: active wins over the mouse, and
    // editing wins over active. With the pointer over the order band the rest of the cell returns
    // to its side's colour.
    buy.SetHover(grid, true);
    EXPECT_EQ(buy.GetBackgroundColorIndex(grid, 0), eBkgOrderHover);
    buy.SetPointerOverBand(true);
    EXPECT_EQ(buy.GetBackgroundColorIndex(grid, 0), eBkgBuyInMkt);
    buy.SetActive();
    EXPECT_EQ(buy.GetBackgroundColorIndex(grid, 0), eBkgActiveInMkt);
    buy.SetInEdit(true);
    EXPECT_EQ(buy.GetBackgroundColorIndex(grid, 0), eBkgEditInMkt);

    EXPECT_EQ(sell.GetAlternateBackgroundIndex(grid), eBkgSellInMkt);
    // The buy cell is still active and in edit here, yet its alternate background is the plain
    // colour of its side.
    EXPECT_EQ(buy.GetAlternateBackgroundIndex(grid), eBkgBuyInMkt);
    EXPECT_EQ(IndexOf(sell.GetFastClickColor(grid)), eTxtHighlightFastClickSell);
    EXPECT_EQ(IndexOf(buy.GetFastClickColor(grid)), eTxtHighlightFastClickBuy);
}

TEST_F(COrderCellTest, TheQuantityLeavesRoomForTheIconUnlessItIsTooWide)
{
    for (bool small : {false, true}) {
        gridtest::TestCellGrid on(small);
        const int s = small ? 12 : 16;
        const int margin = small ? 1 : 2;
        for (const std::wstring quantity : {L"12", L"123456"}) {
            vexa::test::Canvas canvas(80, 24);
            CBuyOrderCell cell(on.Layout(), true);
            Hold(cell, quantity);
            gridtest::Paint(cell, on, canvas);
            // The inner rectangle is smaller than the cell by three margins: 80 - 6 = 74 wide in
            // the normal layout and 80 - 3 = 77 in the small one.
            const int w = 80 - 3 * margin;
            const int h = 24 - 3 * margin;
            const int cx = TextWidth(on, 16, quantity);
            // In the normal layout a quantity of up to 74 - 16 - 11 = 47 pixels fits and ends at
            // 74 - 28 = 46. A wider one ends at its own width less 1 and pushes the icon to the
            // right. At exactly 47 both formulas give 46, so there is no jump between them.
            const bool fits = cx <= w - s - 11;
            const POINT anchor = cell.GetQuantityAnchor();
            EXPECT_EQ(anchor.x, fits ? w - (s + 12) : cx - 1) << small << " " << cx;
            const RECT icon = cell.GetPrimaryIconRect();
            EXPECT_EQ(icon.left, anchor.x + 1);
            EXPECT_EQ(icon.right - icon.left, s);
            EXPECT_EQ(icon.bottom - icon.top, s);
            // The hot area holds the icon and the secondary icon box at the right edge.
            const RECT hot = cell.GetHotArea();
            EXPECT_EQ(hot.left, icon.left);
            // 74 - 4 + 1 = 71 in the normal layout and 77 - 2 + 1 = 76 in the small one, whatever
            // the width of the quantity.
            EXPECT_EQ(hot.right, w - 2 * margin + 1);

            // The quantity ends at its anchor on its baseline, in the working colour.
            const RECT ink = BoxOfIndex(canvas, eTxtWorkingOrderInMkt);
            // The last digit may leave up to two blank pixels before the anchor, so the right edge
            // has a tolerance while the baseline is exact.
            EXPECT_GE(ink.right, margin + anchor.x - 2);
            EXPECT_LE(ink.right, margin + anchor.x);
            EXPECT_EQ(ink.bottom, margin + anchor.y);
            EXPECT_LT(anchor.y, h);
            // The icon lands on its rectangle: a pixel of the buy limit icon's fill.
            EXPECT_EQ(canvas.At(margin + icon.left + 2, margin + icon.top + 2), RGB(0x1E, 0x4F, 0xBF)) << small;
        }
    }
}

TEST_F(COrderCellTest, TheFilledQuantityShowsWithItsLetterAtTheRightOfTheLowerHalf)
{
    vexa::test::Canvas canvas(80, 32);
    CBuyOrderCell cell(grid.Layout(), true);
    Hold(cell, L"5");
    cell.SetFilledText(L"3");
    gridtest::Paint(cell, grid, canvas);
    const POINT filled = cell.GetFilledAnchor();
    // 80 - 6 = 74 is the inner width, so the filled text is aligned to the right edge, unlike the
    // quantity, which leaves room for the icon.
    EXPECT_EQ(filled.x, 80 - 6);
    EXPECT_GT(filled.y, cell.GetQuantityAnchor().y);
    // Both texts in the working colour: the filled one with its "F" ends at the inner rectangle's right.
    const RECT ink = BoxOfIndex(canvas, eTxtWorkingOrderInMkt);
    EXPECT_GE(ink.right, 2 + filled.x - 2);
    EXPECT_EQ(ink.bottom, 2 + filled.y);
    // An empty filled text keeps no anchor.
    cell.SetFilledText(L"");
    // Anchors change only with a paint, so the cell must be painted again before the cleared one
    // can be read.
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(cell.GetFilledAnchor().x, 0);
    EXPECT_EQ(cell.GetFilledAnchor().y, 0);
}

TEST_F(COrderCellTest, AnEmptyCellShowsTheHoverPriceOverTheWatermarkOrTheWatermark)
{
    // The inner rectangle of an 80 by 32 cell with margin 2: 74 by 26, starting at (2, 2).
    const RECT inner{2, 2, 76, 28};
    auto centred = [&](const RECT& box) {
        // Sums of opposite edges are twice the centre, so the limits 2 and 3 allow 1 and 1.5
        // pixels.
        EXPECT_LE(std::abs((box.left + box.right) - (inner.left + inner.right)), 2);
        EXPECT_LE(std::abs((box.top + box.bottom) - (inner.top + inner.bottom)), 3);
    };
    {
        vexa::test::Canvas canvas(80, 32);
        CSellOrderCell cell(grid.Layout(), true);
        cell.SetWatermark(L"SELL", L"");
        grid.priceTip = L"4125";
        cell.SetHover(grid, true);
        gridtest::Paint(cell, grid, canvas);
        EXPECT_GT(CountIndex(canvas, eTxtHighlightFastClickSell), 0);
        // The hover price replaces the watermark; the two are never drawn together.
        EXPECT_EQ(CountIndex(canvas, eWatermarkInMkt), 0);
        centred(BoxOfIndex(canvas, eTxtHighlightFastClickSell));
        // A cell without an order has no icon to hit, so its hot area stays empty even after
        // painting.
        EXPECT_TRUE(IsRectEmpty(&cell.GetHotArea()));
    }
    {
        vexa::test::Canvas canvas(80, 32);
        CSellOrderCell cell(grid.Layout(), true);
        cell.SetWatermark(L"SELL", L"");
        gridtest::Paint(cell, grid, canvas);
        EXPECT_GT(CountIndex(canvas, eWatermarkInMkt), 0);
        centred(BoxOfIndex(canvas, eWatermarkInMkt));
    }
    {
        // Two lines, each centred by its ink, one above the other with a gap.
        vexa::test::Canvas canvas(80, 32);
        CSellOrderCell cell(grid.Layout(), true);
        cell.SetWatermark(L"SELL", L"OCO");
        gridtest::Paint(cell, grid, canvas);
        std::vector<int> rows;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 80; ++x)
                if (IndexOf(canvas.At(x, y)) == eWatermarkInMkt) {
                    // Each row with watermark ink is noted once, in rising order, so the rows can
                    // be split into runs below.
                    rows.push_back(y);
                    break;
                }
        ASSERT_FALSE(rows.empty());
        // A new run starts wherever a row does not directly follow the last: rows 5, 6, 9 would
        // make two runs. Two runs mean two lines with a blank gap between them.
        int runs = 1;
        for (std::size_t i = 1; i < rows.size(); ++i)
            runs += rows[i] != rows[i - 1] + 1 ? 1 : 0;
        EXPECT_EQ(runs, 2);
        centred(BoxOfIndex(canvas, eWatermarkInMkt));
    }
    {
        // Without either only the base paint shows.
        vexa::test::Canvas canvas(80, 32);
        CSellOrderCell cell(grid.Layout(), true);
        // A secondary icon alone does not make the cell hold an order, so it is not drawn.
        cell.SetSecondaryIcon(OrderIcon(COrderCell::kWorkingMark, false, false));
        gridtest::Paint(cell, grid, canvas);
        // The background leaves out the right column and the bottom row, which carry the grid
        // lines: 2560 - 2449 = 111 = 80 + 32 - 1 pixels.
        EXPECT_EQ(CountIndex(canvas, eBkgSellInMkt), 79 * 31);
        EXPECT_EQ(CountIndex(canvas, eGridLine), 80 * 32 - 79 * 31);
    }
}

TEST_F(COrderCellTest, TheOrderBandUnderTheMouseAndThePriceBelowIt)
{
    grid.priceTip = L"4125";
    {
        // The pointer below the band: the band in the side's colour, the cell around it hovered, the
        // price a click there would use below it.
        vexa::test::Canvas canvas(80, 40);
        CBuyOrderCell cell(grid.Layout(), true);
        Hold(cell, L"5");
        cell.SetHover(grid, true);
        gridtest::Paint(cell, grid, canvas);
        EXPECT_EQ(IndexOf(canvas.At(1, 1)), eBkgBuyInMkt);
        EXPECT_EQ(IndexOf(canvas.At(1, 36)), eBkgOrderHover);
        const RECT price = BoxOfIndex(canvas, eTxtHighlightFastClickBuy);
        EXPECT_FALSE(IsRectEmpty(&price));
        // The inner rectangle of the 80 by 40 cell, in canvas coordinates. GetIconRect changes it
        // in place, and its bottom then counts towards the band.
        RECT box{2, 2, 76, 36};
        cell.GetIconRect(box);
        // The band reaches down to the lowest of the quantity's baseline, the primary icon and the
        // icon box. The first two are relative to the inner rectangle and need the margin of 2;
        // the box already has it.
        const int bandBottom = std::max<LONG>(
            {2 + cell.GetQuantityAnchor().y, 2 + cell.GetPrimaryIconRect().bottom, box.bottom});
        EXPECT_GT(price.top, bandBottom);
        // The bottom is exclusive: the row above it still belongs to the band, and the row at it
        // is the hovered cell.
        EXPECT_EQ(IndexOf(canvas.At(1, bandBottom - 1)), eBkgBuyInMkt);
        EXPECT_EQ(IndexOf(canvas.At(1, bandBottom)), eBkgOrderHover);
        EXPECT_EQ(IndexOf(canvas.At(79, 1)), eGridLine);  // the band keeps the right grid line
    }
    {
        // The pointer over the band: the band hovered, no price below it.
        vexa::test::Canvas canvas(80, 40);
        CBuyOrderCell cell(grid.Layout(), true);
        Hold(cell, L"5");
        cell.SetHover(grid, true);
        // This swaps the two colours: the band takes the hover colour and the cell around it
        // returns to the side's. The price goes too, as a click would now meet the order.
        cell.SetPointerOverBand(true);
        gridtest::Paint(cell, grid, canvas);
        EXPECT_EQ(IndexOf(canvas.At(1, 1)), eBkgOrderHover);
        EXPECT_EQ(IndexOf(canvas.At(1, 36)), eBkgBuyInMkt);
        EXPECT_EQ(CountIndex(canvas, eTxtHighlightFastClickBuy), 0);
    }
}

TEST_F(COrderCellTest, AFadedCellIsBlendedHalfWithItsBackground)
{
    vexa::test::Canvas plain(80, 24);
    vexa::test::Canvas faded(80, 24);
    CBuyOrderCell cell(grid.Layout(), true);
    Hold(cell, L"88");
    // The unfaded paint shows where the text lies; in the faded one its colour is mixed and could
    // not be found by index.
    gridtest::Paint(cell, grid, plain);
    cell.SetFaded(true);
    gridtest::Paint(cell, grid, faded);
    const RECT ink = BoxOfIndex(plain, eTxtWorkingOrderInMkt);
    ASSERT_FALSE(IsRectEmpty(&ink));
    // A text pixel lies half way between the text's and the background's colours; the background stays.
    const int mixed = GetRValue(faded.At(ink.right - 1, ink.bottom - 1));
    // The mean of two indexes can be compared with a red value because the test colours carry
    // their index in the red channel. The tolerance of 1 covers rounding.
    EXPECT_NEAR(mixed, (eTxtWorkingOrderInMkt + eBkgBuyInMkt) / 2.0, 1.0);
    // Blending the background with itself changes nothing, so a pixel away from the text keeps its
    // index.
    EXPECT_EQ(IndexOf(faded.At(4, 20)), eBkgBuyInMkt);
}

TEST_F(COrderCellTest, ResetClearsTheOrdersAndKeepsTheWatermarkAndACopyTakesTheState)
{
    CBuyOrderCell cell(grid.Layout(), true);
    Hold(cell, L"5");
    EXPECT_TRUE(cell.IsEnabled());
    cell.SetFilledText(L"2");
    cell.SetStrikeOut(true);
    cell.SetInEdit(true);
    cell.SetSavedTexts(L"5", L"2");
    cell.SetWatermark(L"BUY", L"OCO");
    cell.SetCountdown(2);
    cell.SetFaded(true);
    cell.SetKindFlag(false);
    grid.priceTip = L"4125";
    cell.SetHover(grid, true);

    vexa::test::Canvas canvas(80, 24);
    // Painting gives the cell a hot area, so the empty one in the copy shows that painted places
    // are not copied.
    gridtest::Paint(cell, grid, canvas);
    // The clone keeps the side's class, texts, order ids, hover price and fading. It does not take
    // the watermarks, and its kind flag is back at true although the source has false.
    std::unique_ptr<COrderCell> copy = cell.Clone();
    EXPECT_NE(dynamic_cast<CBuyOrderCell*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetQuantityText(), L"5");
    EXPECT_EQ(copy->GetOrderIds().size(), 1u);
    EXPECT_EQ(copy->GetHoverText(), L"125");
    EXPECT_TRUE(copy->IsFaded());
    EXPECT_EQ(copy->GetWatermark1(), L"");
    EXPECT_EQ(copy->GetWatermark2(), L"");
    EXPECT_TRUE(IsRectEmpty(&copy->GetHotArea()));
    EXPECT_TRUE(copy->GetKindFlag());

    // Reset clears what belongs to the order: ids, texts, primary icon, strike-out, edit mode and
    // state, which returns to kInTransit. Watermark, countdown, secondary icon, fading and hover
    // text survive, so a caller that wants those gone must clear them itself.
    cell.Reset();
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_FALSE(cell.IsEnabled());
    EXPECT_EQ(cell.GetPrimaryIcon().index, OrderIcon::kNone);
    EXPECT_EQ(cell.GetFilledText(), L"");
    EXPECT_EQ(cell.GetSavedQuantityText(), L"");
    EXPECT_FALSE(cell.IsStrikeOut());
    EXPECT_FALSE(cell.IsInEdit());
    EXPECT_EQ(cell.GetOrderState(), COrderCell::kInTransit);
    EXPECT_TRUE(cell.GetKindFlag());
    EXPECT_EQ(cell.GetWatermark1(), L"BUY");
    EXPECT_EQ(cell.GetCountdown(), 2);
    EXPECT_EQ(cell.GetSecondaryIcon().index, COrderCell::kWorkingMark);
    EXPECT_TRUE(cell.IsFaded());
    EXPECT_EQ(cell.GetHoverText(), L"125");
}

TEST_F(COrderCellTest, IconIndexesWithoutAnIconDrawNothing)
{
    vexa::test::Canvas canvas(80, 24);
    CBuyOrderCell cell(grid.Layout(), true);
    // A primary icon of kNone does not count as content, so the cell still reports itself empty.
    cell.SetPrimaryIcon(OrderIcon(OrderIcon::kNone, false, false));
    EXPECT_TRUE(cell.IsEmpty());
    cell.SetQuantityText(L"1");
    cell.SetSecondaryIcon(OrderIcon(OrderIcon::kNone, false, false));
    gridtest::Paint(cell, grid, canvas);
    // Nothing but the background, the grid lines and the quantity.
    const int painted = CountIndex(canvas, eBkgBuyInMkt) + CountIndex(canvas, eGridLine) +
                        CountIndex(canvas, eTxtInTransitOrderInMkt);
    // The state was never set, so the quantity takes the in-transit colour. The three counts must
    // cover all 1920 pixels; an icon would bring other colours and lower the sum.
    EXPECT_EQ(painted, 80 * 24);
    // Unknown indexes are no icons either.
    cell.SetPrimaryIcon(OrderIcon(57, false, false));
    cell.SetSecondaryIcon(OrderIcon(-4, false, false));
    gridtest::Paint(cell, grid, canvas);
    EXPECT_EQ(CountIndex(canvas, eBkgBuyInMkt) + CountIndex(canvas, eGridLine) +
                  CountIndex(canvas, eTxtInTransitOrderInMkt),
              80 * 24);
}

}  // namespace
