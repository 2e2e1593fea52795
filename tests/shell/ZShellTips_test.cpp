#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/shell/TradingShell.h"

namespace shelltest {
namespace {

class LadderTipsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        DeliverMarket();
        trading = std::make_unique<TradingShell>(*shell);
        Place(OM_ORDER_SIDE_BUY, 4324.0);
        Place(OM_ORDER_SIDE_SELL, 4327.0);
        Place(OM_ORDER_SIDE_SELL, 4327.0);
        Pump();
        host.ClearCalls();
    }
    void Place(eOMOrderSide side, double price)
    {
        ZOrderRequest request;
        request.price = price;
        request.quantity = 1;
        ASSERT_TRUE(router.PlaceOrder(OM_ORDER_TYPE_LIMIT, side, request, 0, 0));
    }
    ZGrid& Main() { return shell->GetMainGrid(); }
    int RowOf(ZGrid& ladder, double price)
    {
        for (int row = 0; row < ladder.GetRowCount(); ++row)
            if (ladder.GetRowPrice(row) == price)
                return row;
        return -1;
    }
    // The cursor on the centre of the ladder's cell (of an order cell's icon), moved by (dx, dy), and
    // the move pumped.
    void Hover(ZGrid& ladder, EColumnType type, double price, int dx = 0, int dy = 0)
    {
        RECT cell{};
        if (type == eBuy || type == eSell)
            ladder.GetCellIconScreenRect(cell, ladder.GetColumnIndex(type), RowOf(ladder, price));
        else
            ladder.GetCellScreenRect(cell, ladder.GetColumnIndex(type), RowOf(ladder, price));
        platform::input::MoveTo((cell.left + cell.right) / 2 + dx, (cell.top + cell.bottom) / 2 + dy);
        Pump();
    }
    size_t Popups() { return host.CallsTo("Balloon.Popup").size(); }

    platform::ScopedManualClock clock_;
    std::unique_ptr<TradingShell> trading;
};

TEST_F(LadderTipsTest, OneOrderGetsItsTipAfterTheHoverDelayUntilTheCursorLeavesItsSquare)
{
    Hover(Main(), eBuy, 4324.0);
    trading->UpdateTipsOnMouseMove(Main());
    ASSERT_TRUE(trading->IsOrderTipUp());
    EXPECT_EQ(::GetCapture(), Main().GetFlexWindow());
    EXPECT_EQ(::GetFocus(), Main().GetFlexWindow());
    EXPECT_EQ(Popups(), 0u);  // with the hover, not at once
    platform::AdvanceAndPump(1000);
    EXPECT_EQ(Popups(), 1u);

    // Within 10 pixels the tip stays, beyond them it goes and the capture with it.
    Hover(Main(), eBuy, 4324.0, 9, -9);
    trading->UpdateTipsOnMouseMove(Main());
    EXPECT_TRUE(trading->IsOrderTipUp());
    Hover(Main(), eBuy, 4322.0);
    trading->UpdateTipsOnMouseMove(Main());
    EXPECT_FALSE(trading->IsOrderTipUp());
    EXPECT_FALSE(Main().IsOrderTipShown());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host.CallsTo("Balloon.Hide").size(), 1u);
}

TEST_F(LadderTipsTest, SeveralOrdersOpenNothingOnHoverAndThePopupOnSpace)
{
    Hover(Main(), eSell, 4327.0);
    trading->UpdateTipsOnMouseMove(Main());
    EXPECT_FALSE(trading->IsOrderTipUp());
    EXPECT_TRUE(trading->Take().empty());

    ASSERT_TRUE(Main().SetMode(3));
    Main().SelectCell(RowOf(Main(), 4327.0), Main().GetColumnIndex(eSell));
    trading->OnTradingKey(VK_SPACE, 3);
    EXPECT_EQ(trading->Take(), std::vector<std::string>{"ShowStackedOrdersPopup"});
    // Space on a single order shows its tip at once.
    ASSERT_TRUE(Main().SetMode(2));
    Main().SelectCell(RowOf(Main(), 4324.0), Main().GetColumnIndex(eBuy));
    trading->OnTradingKey(VK_SPACE, 2);
    EXPECT_EQ(Popups(), 1u);
    // Escape in a browse-orders mode ends the tips.
    trading->OnTradingKey(VK_ESCAPE, 2);
    EXPECT_FALSE(trading->IsOrderTipUp());
    EXPECT_FALSE(Main().IsOrderTipShown());
}

TEST_F(LadderTipsTest, MovesThatAskForNoTip)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a price cell without study marks", [this] { Hover(Main(), ePrice, 4324.0); }},
        {"a depth cell whose sizes fit", [this] { Hover(Main(), eDOM, 4325.0); }},
        {"a cell without orders", [this] { Hover(Main(), eBuy, 4322.0); }},
        {"outside the ladder",
         [this] {
             platform::input::MoveTo(5, 5);
             Pump();
         }},
        {"the stacked popup open",
         [this] {
             trading->popupVisible = true;
             Hover(Main(), eBuy, 4324.0);
         }},
        {"a new order dragged",
         [this] {
             Hover(Main(), eBuy, 4324.0);
             Main().SetCurrentColumn(Main().GetColumnIndex(eBuy));
             Main().SetMode(4);
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        trading->UpdateTipsOnMouseMove(Main());
        EXPECT_FALSE(trading->IsOrderTipUp()) << c.what;
        EXPECT_FALSE(trading->IsDomTipArmed()) << c.what;
        EXPECT_FALSE(trading->IsStudyBoxUp()) << c.what;
        EXPECT_TRUE(trading->Take().empty()) << c.what;
        trading->popupVisible = false;
        Main().SetMode(0);
    }
}

TEST_F(LadderTipsTest, OverTheMarketWindowOnlyItsDomTipIsAsked)
{
    shell->ShowMarketWindow(true, OM_NO_PRICE);
    Pump();
    ZGrid& market = shell->GetMarketGrid();
    ASSERT_TRUE(market.IsShown());
    const int row = market.GetRowCount() - 1;
    const double price = market.GetRowPrice(row);
    ASSERT_LE(price, 4325.0);
    Place(OM_ORDER_SIDE_BUY, price);
    Pump();
    ASSERT_TRUE(market.GetCellKindFlag(market.GetColumnIndex(eBuy), row));
    Hover(market, eBuy, price);
    trading->UpdateTipsOnMouseMove(market);
    EXPECT_FALSE(trading->IsOrderTipUp());
    EXPECT_NE(::GetCapture(), Main().GetFlexWindow());

    // The DOM tip is armed on the ladder it was asked of, and ended with the other tips.
    trading->ArmDomTip(market, market.GetColumnIndex(eDOM), row);
    EXPECT_TRUE(trading->IsDomTipArmed());
    trading->EndTips();
    EXPECT_FALSE(trading->IsDomTipArmed());
}

TEST_F(LadderTipsTest, TheStudyBoxTogglesAndTheShellsMoveEndsTips)
{
    const int column = Main().GetColumnIndex(ePrice), row = RowOf(Main(), 4324.0);
    Hover(Main(), ePrice, 4324.0);
    trading->ToggleStudyBox(column, row, true);
    EXPECT_TRUE(trading->IsStudyBoxUp());
    EXPECT_EQ(::GetCapture(), Main().GetFlexWindow());
    // While the box is up a move over the ladder only checks the box's square.
    Hover(Main(), eBuy, 4324.0);
    trading->UpdateTipsOnMouseMove(Main());
    EXPECT_FALSE(trading->IsStudyBoxUp());
    EXPECT_FALSE(trading->IsOrderTipUp());

    // The shell's own mouse move takes down a tip the cursor has left.
    Hover(Main(), eBuy, 4324.0);
    trading->ShowOrderTip(Main().GetColumnIndex(eBuy), row, true);
    trading->HideTipsOutsideCursor();
    EXPECT_TRUE(trading->IsOrderTipUp());
    platform::input::MoveTo(1, 1);
    trading->HideTipsOutsideCursor();
    EXPECT_FALSE(trading->IsOrderTipUp());
    EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
}  // namespace shelltest
