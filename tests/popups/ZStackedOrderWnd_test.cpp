// The stacked-orders window over the real hub: it lists the orders at its owner's price and side,
// closes when one is left (also inside its own showing and inside one broadcast), stays open shrunk
// after a reload that finds none, waits for its close button's click, and leaves the hub and the shell
// when its object goes while it is open.
#include <gtest/gtest.h>

#include "popups/ZStackedOrderWnd.h"
#include "tests/popups/OrderGridFixture.h"

namespace vexa::test {
namespace {

constexpr POINT kCorner{600, 500};

class StackedOrderWndTest : public OrderGridTest {
protected:
    void ShowAt(ZStackedOrderWnd& w)
    {
        w.ShowAt(ZStackedOrderWnd::MakeTitle(popupOwner.side, L"100.00"), kCorner.x, kCorner.y, nullptr);
        platform::PumpMessages();
    }
    // Two buy orders at 100 and two that the window does not list.
    void FourOrders()
    {
        a = &Limit(L"o1");
        b = &Limit(L"o2");
        a->TimeFirst = COleDateTime(2026, 1, 1, 9, 0, 0);
        b->TimeFirst = COleDateTime(2026, 1, 1, 9, 1, 0);
        Send({a, b, &Limit(L"above", OM_ORDER_SIDE_BUY, 100.25), &Limit(L"sell", OM_ORDER_SIDE_SELL)});
    }

    OMOrderStatus* a = nullptr;
    OMOrderStatus* b = nullptr;
    ZStackedOrderWnd wnd{&popupOwner, &actions, &hub, nullptr};
};

TEST_F(StackedOrderWndTest, ShowAtListsTheOrdersOfThePriceAndSideWithItsCornerAtThePoint)
{
    FourOrders();
    ShowAt(wnd);
    ASSERT_TRUE(wnd.IsVisible());
    EXPECT_EQ(RowKeys(wnd.GetOrderGrid()), (std::vector<std::wstring>{L"o1", L"o2"}));
    EXPECT_EQ(wnd.GetTitle(), L"Buy orders at 100.00");
    const RECT r = ScreenRect(wnd.GetPopupWindow());
    EXPECT_EQ(r.right, kCorner.x);
    EXPECT_EQ(r.bottom, kCorner.y);
    EXPECT_EQ(actions.active, &wnd.GetOrderGrid());
    // The grid has the focus; a second ShowAt moves the same window.
    EXPECT_EQ(GetFocus(), wnd.GetOrderGrid().GetGridWindow());
    const HWND first = wnd.GetPopupWindow();
    wnd.ShowAt(L"", 700, 600, nullptr);
    platform::PumpMessages();
    EXPECT_EQ(wnd.GetPopupWindow(), first);
    EXPECT_EQ(ScreenRect(first).right, 700);
}

TEST_F(StackedOrderWndTest, CancellingOneOfTwoOrdersClosesTheWindowAndTellsTheOwner)
{
    FourOrders();
    wnd.SetPrice(100.0);
    ShowAt(wnd);
    Finish(*a, OM_O_STAT_CANCELLED);
    Send({a});
    EXPECT_FALSE(wnd.IsVisible());
    EXPECT_EQ(popupOwner.closed, 1);
    EXPECT_EQ(wnd.GetPrice(), OM_NO_PRICE);
    EXPECT_EQ(actions.active, nullptr);
    // The next showing reloads: with one order left it closes at once.
    ShowAt(wnd);
    EXPECT_FALSE(wnd.IsVisible());
    EXPECT_EQ(popupOwner.closed, 2);
}

TEST_F(StackedOrderWndTest, BothOrdersLeavingInOneBroadcastCloseTheWindowAfterTheFirst)
{
    FourOrders();
    ShowAt(wnd);
    Finish(*a, OM_O_STAT_FILLED);
    Finish(*b, OM_O_STAT_CANCELLED);
    Send({a, b});
    EXPECT_FALSE(wnd.IsVisible());
    EXPECT_EQ(popupOwner.closed, 1);
    // Shown again with new orders, the same objects work.
    OMOrderStatus& c = Limit(L"o3");
    OMOrderStatus& d = Limit(L"o4");
    Send({&c, &d});
    ShowAt(wnd);
    EXPECT_EQ(wnd.GetOrderGrid().GetRowCount(), 2u);
}

TEST_F(StackedOrderWndTest, AReloadThatFindsNothingLeavesTheWindowOpenShrunkToItsCaption)
{
    FourOrders();
    ShowAt(wnd);
    popupOwner.price = 105.0;
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    hub.OnSymbolInfo(symbol);
    platform::PumpMessages();
    ASSERT_TRUE(wnd.IsVisible());
    EXPECT_EQ(wnd.GetOrderGrid().GetRowCount(), 0u);
    EXPECT_EQ(Height(ScreenRect(wnd.GetPopupWindow())), wnd.GetCaptionHeight() + wnd.GetMargin());
}

TEST_F(StackedOrderWndTest, FocusOnTheCloseButtonWaitsForItsClick)
{
    FourOrders();
    ShowAt(wnd);
    const HWND button = CloseButtonOf(wnd.GetPopupWindow());
    SetFocus(button);
    platform::PumpMessages();
    ASSERT_TRUE(wnd.IsVisible());
    ClickAt(CentreOf(button));
    EXPECT_FALSE(wnd.IsVisible());
    EXPECT_EQ(popupOwner.closed, 1);
}

TEST_F(StackedOrderWndTest, TheFocusGoingElsewhereClosesTheWindowButNotDuringADrag)
{
    FourOrders();
    ShowAt(wnd);
    ZOrderGrid& grid = wnd.GetOrderGrid();
    const POINT start = CellPoint(grid, 1, ZOrderGrid::eTypeColumn);
    platform::input::MoveTo(start);
    platform::input::ButtonDown();
    platform::input::MoveTo(start.x + 30, start.y);
    platform::PumpMessages();
    ASSERT_TRUE(grid.IsDragging());
    SetFocus(owner);
    platform::PumpMessages();
    EXPECT_TRUE(wnd.IsVisible());
    platform::input::MoveTo(start.x + 30, start.y + 400);
    platform::input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(actions.Take().back(), "Drop");

    SetFocus(grid.GetGridWindow());
    SetFocus(owner);
    platform::PumpMessages();
    EXPECT_FALSE(wnd.IsVisible());
}

TEST_F(StackedOrderWndTest, TheObjectGoingWhileOpenLeavesNoListenerOrGridBehind)
{
    FourOrders();
    auto open = std::make_unique<ZStackedOrderWnd>(&popupOwner, &actions, &hub, nullptr);
    open->ShowAt(L"x", kCorner.x, kCorner.y, nullptr);
    platform::PumpMessages();
    ASSERT_TRUE(open->IsVisible());
    open.reset();
    EXPECT_EQ(actions.active, nullptr);
    Send({&Limit(L"o9")});  // no grid hears it (ASan)
}

TEST_F(StackedOrderWndTest, TheTitleTakesTheSidesPrefix)
{
    EXPECT_EQ(ZStackedOrderWnd::MakeTitle(1, L"99.75"), L"Buy orders at 99.75");
    EXPECT_EQ(ZStackedOrderWnd::MakeTitle(2, L"99.75"), L"Sell orders at 99.75");
    EXPECT_EQ(ZStackedOrderWnd::MakeTitle(0, L"99.75"), L"Orders at 99.75");
    EXPECT_EQ(ZStackedOrderWnd::MakeTitle(7, L""), L"Orders at ");
    const IZStackedOrderWnd& face = wnd;
    EXPECT_EQ(face.MakeTitle(L"1.00", 2), L"Sell orders at 1.00");
    EXPECT_FALSE(face.IsVisible());
    EXPECT_EQ(face.GetPopupWindow(), nullptr);
}

}  // namespace
}  // namespace vexa::test
