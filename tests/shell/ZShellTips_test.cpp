#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/shell/ShellFixtures.h"
#include "tools/TextBalloon.h"

namespace shelltest {
namespace {

// The shell's tips as injected mouse moves over its ladders ask for them.
class LadderTipsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        DeliverMarket();
        Place(OM_ORDER_SIDE_BUY, 4324.0);
        Place(OM_ORDER_SIDE_SELL, 4327.0);
        Place(OM_ORDER_SIDE_SELL, 4327.0);
        Pump();
        host.ClearCalls();
        log.clear();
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
};

TEST_F(LadderTipsTest, OneOrderGetsItsTipAfterTheHoverDelayUntilTheCursorLeavesItsSquare)
{
    Hover(Main(), eBuy, 4324.0);
    ASSERT_TRUE(shell->GetTips().IsOrderTipUp());
    EXPECT_EQ(::GetCapture(), Main().GetFlexWindow());
    EXPECT_EQ(::GetFocus(), Main().GetFlexWindow());
    EXPECT_EQ(Popups(), 0u);  // with the hover, not at once
    platform::AdvanceAndPump(1000);
    EXPECT_EQ(Popups(), 1u);

    // Within 10 pixels the tip stays, beyond them it goes and the capture with it.
    Hover(Main(), eBuy, 4324.0, 9, -9);
    EXPECT_TRUE(shell->GetTips().IsOrderTipUp());
    Hover(Main(), eBuy, 4322.0);
    EXPECT_FALSE(shell->GetTips().IsOrderTipUp());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host.CallsTo("Balloon.Hide").size(), 1u);
}

TEST_F(LadderTipsTest, SeveralOrdersOpenNothingOnHoverAndThePopupOnSpace)
{
    Hover(Main(), eSell, 4327.0);
    EXPECT_FALSE(shell->GetTips().IsOrderTipUp());
    EXPECT_TRUE(Take("Stacked").empty());

    ASSERT_TRUE(Main().SetMode(3));
    Main().SelectCell(RowOf(Main(), 4327.0), Main().GetColumnIndex(eSell));
    shell->OnTradingKey(VK_SPACE, 3);
    const auto shown = Take("Stacked ShowAt");
    EXPECT_EQ(shown.size(), 1u);
    // Escape hides the popup; on a single order Space shows its tip at once.
    shell->OnTradingKey(VK_ESCAPE, 3);
    ASSERT_TRUE(Main().SetMode(2));
    Main().SelectCell(RowOf(Main(), 4324.0), Main().GetColumnIndex(eBuy));
    shell->OnTradingKey(VK_SPACE, 2);
    EXPECT_EQ(Popups(), 1u);
    // Escape in a browse-orders mode ends the tips.
    shell->OnTradingKey(VK_ESCAPE, 2);
    EXPECT_FALSE(shell->GetTips().IsOrderTipUp());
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
             ASSERT_TRUE(Main().SetMode(3));
             Main().SelectCell(RowOf(Main(), 4327.0), Main().GetColumnIndex(eSell));
             shell->ShowStackedOrdersPopup();
             ASSERT_TRUE(shell->IsStackedPopupVisible());
             Hover(Main(), eBuy, 4324.0);
         }},
        {"a new order dragged",
         [this] {
             Main().SetCurrentColumn(Main().GetColumnIndex(eBuy));
             Main().SetMode(4);
             Hover(Main(), eBuy, 4324.0);
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_FALSE(shell->GetTips().IsOrderTipUp()) << c.what;
        EXPECT_FALSE(shell->GetTips().IsDomTipArmed()) << c.what;
        EXPECT_FALSE(shell->GetTips().IsStudyBoxUp()) << c.what;
        shell->HideStackedPopup();
        Main().SetMode(0);
        platform::input::MoveTo(5, 5);
        Pump();
    }
}

// The presses a window got, noted by a procedure in front of its own.
struct PressNotes {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_LBUTTONDOWN)
            ++presses;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    static inline WNDPROC previous = nullptr;
    static inline int presses = 0;
};

TEST_F(LadderTipsTest, TheDepthTipShowsInTheViewAndPassesItsPressesToTheGrid)
{
    for (ZGrid* ladder : {&Main(), &shell->GetMarketGrid()})
        ASSERT_NE(ladder->GetTooltipBalloon(), nullptr);
    // A size too long for its cell shows in full where the cursor rests on it.
    hubtest::DepthUpdate depth;
    depth.Level(4325.0, 123456789, 0).Level(4325.25, 0, 10);
    hub.OnDomData(depth.update);
    Pump();
    Hover(Main(), eDOM, 4325.0);
    EXPECT_TRUE(shell->GetTips().IsDomTipArmed());
    platform::AdvanceAndPump(1000);
    ASSERT_TRUE(Main().IsDomTipShown());
    EXPECT_EQ(Main().GetTooltipBalloon()->text, L"123456789");
    const HWND balloon = Main().GetTooltipBalloon()->m_hWnd;
    EXPECT_TRUE(IsWindowVisible(balloon));

    // A press on the tip is a press on the grid control's window, and the tip goes.
    const HWND flex = Main().GetFlexWindow();
    PressNotes::presses = 0;
    PressNotes::previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(flex, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PressNotes::Procedure)));
    RECT tip{};
    GetWindowRect(balloon, &tip);
    platform::input::Click(POINT{(tip.left + tip.right) / 2, (tip.top + tip.bottom) / 2});
    Pump();
    SetWindowLongPtrW(flex, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PressNotes::previous));
    EXPECT_EQ(PressNotes::presses, 1);
    EXPECT_FALSE(Main().IsDomTipShown());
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
    EXPECT_FALSE(shell->GetTips().IsOrderTipUp());
    EXPECT_NE(::GetCapture(), Main().GetFlexWindow());

    // The DOM tip is armed on the ladder it was asked of, and ended with the other tips.
    shell->ArmDomTip(market, market.GetColumnIndex(eDOM), row);
    EXPECT_TRUE(shell->GetTips().IsDomTipArmed());
    shell->EndTips();
    EXPECT_FALSE(shell->GetTips().IsDomTipArmed());
}

TEST_F(LadderTipsTest, TheStudyBoxTogglesAndTheShellsMoveEndsTips)
{
    const int column = Main().GetColumnIndex(ePrice), row = RowOf(Main(), 4324.0);
    Hover(Main(), ePrice, 4324.0);
    shell->ToggleStudyBox(column, row, true);
    EXPECT_TRUE(shell->GetTips().IsStudyBoxUp());
    EXPECT_EQ(::GetCapture(), Main().GetFlexWindow());
    shell->ToggleStudyBox(column, row, true);  // not shown by the ladder yet: armed again
    EXPECT_TRUE(shell->GetTips().IsStudyBoxUp());
    // While the box is up a move over the ladder only checks the box's square.
    Hover(Main(), eBuy, 4324.0);
    EXPECT_FALSE(shell->GetTips().IsStudyBoxUp());
    EXPECT_FALSE(shell->GetTips().IsOrderTipUp());

    // The shell's own mouse move takes down a tip the cursor has left.
    Hover(Main(), eBuy, 4324.0);
    ASSERT_TRUE(shell->GetTips().IsOrderTipUp());
    RECT client{};
    ::GetClientRect(shell->m_hWnd, &client);
    POINT outside{client.right - 2, client.bottom - 2};
    ::ClientToScreen(shell->m_hWnd, &outside);
    platform::input::MoveTo(outside);
    ::SendMessageW(shell->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 2, client.bottom - 2));
    EXPECT_FALSE(shell->GetTips().IsOrderTipUp());
    EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
}  // namespace shelltest
