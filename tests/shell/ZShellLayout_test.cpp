// The view's layout, its market window on the real hub and the splitter between the ladders, with the
// recording parts (which note their rectangles) in a shell that the control's wiring made.
#include <gtest/gtest.h>

#include <functional>

#include "controls/ZPanelColors.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/paint.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/support/test_window.h"

#pragma GCC visibility push(hidden)

namespace {

using shelltest::ShellTest;
namespace input = platform::input;

RECT ClientRectOf(HWND parent, HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class ShellLayoutTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        DeliverMarket();
    }
    // The heights the pass takes for the shell's width.
    struct Heights {
        int tab, pos, a, b, s1, s2, row;
    };
    Heights Measure()
    {
        RECT client{};
        shell->GetClientRect(&client);
        LOGFONTW font{};
        shell->MakeFontForWidth(font, client.right);
        LOGFONTW bold{};
        shell->GetBoldShellFont(bold, font);
        const auto h = [&](EZCtrlType kind) {
            return static_cast<int>(shell->GetFitter().GetControlHeight(font, kind, false));
        };
        return Heights{h(eTabRowCtrl),
                       parts.positionRow->GetPreferredSize(&bold).cy,
                       h(eEntryPanelCtrl),
                       h(eCancelPanelCtrl),
                       h(eSplitter1Ctrl),
                       h(eSplitter2Ctrl),
                       shell->GetMarketGrid().GetRowHeightForFont(font, false)};
    }
    void Resize(int height)
    {
        const RECT rect{0, 0, 400, height};
        shell->SetWindowRect(&rect, true);
        Pump();
    }
    RECT Of(HWND window) const { return ClientRectOf(shell->m_hWnd, window); }
    // The market moved by whole ticks while the main ladder browses prices (mode 1) and stays put.
    void MoveMarket(int ticks)
    {
        if (shell->GetMainGrid().GetModeId() != 1) {
            ASSERT_TRUE(shell->GetMainGrid().SetMode(1));
        }
        market.Move(ticks);
        market.Deliver(control);
        Pump();
    }
    // The market moved far enough off the main ladder for the market window, and the view laid out.
    void MoveMarketWindowIntoView()
    {
        MoveMarket(200);
        shell->UpdateMarketWindow();
        Pump();
    }
};

TEST_F(ShellLayoutTest, WithoutMarketWindowTheChildrenStackFromTheTop)
{
    Resize(400);
    const Heights h = Measure();
    EXPECT_EQ(parts.tabRow->rect, (RECT{0, 0, 400, h.tab}));
    EXPECT_EQ(parts.positionRow->rect, (RECT{0, h.tab + h.s1, 400, h.tab + h.s1 + h.pos}));
    const int aTop = h.tab + h.s1 + h.pos + h.s2;
    EXPECT_EQ(parts.panelA->rect, (RECT{0, aTop, 400, aTop + h.a}));
    EXPECT_EQ(parts.panelB->rect, (RECT{0, 400 - h.b, 400, 400}));
    // The main ladder below panel A, in whole rows of the height the pass gives it.
    const RECT main = Of(shell->GetMainGrid().m_hWnd);
    const int given = 400 - h.b - h.a - h.pos - h.tab - 3;
    EXPECT_EQ(main.top, aTop + h.a);
    EXPECT_LE(main.bottom - main.top, given);
    EXPECT_GT(main.bottom - main.top, given - shell->GetMainGrid().GetRowHeight(0));
    EXPECT_FALSE(shell->GetMarketGrid().IsShown());

    // The position row hidden: its band stays empty, splitter 2 goes.
    shell->SetPositionInfoVisible(0);
    Pump();
    EXPECT_EQ(Of(shell->GetMainGrid().m_hWnd).top, aTop + h.a - h.s2);
}

TEST_F(ShellLayoutTest, TheModifierButtonReadsShownAndNarrowsTheTabRowWhileVisible)
{
    DornOrderModifierShowBtn& button = shell->GetModifierButton();
    ASSERT_TRUE(button.IsWindow());
    wchar_t caption[8] = {};
    GetWindowTextW(button.m_hWnd, caption, 8);
    EXPECT_EQ(std::wstring(caption), L"<<");
    EXPECT_FALSE(button.IsVisible());
    EXPECT_EQ(parts.tabRow->rect.right, 400) << "the tab row takes the full width while the button is hidden";
    button.Show(true);
    shell->RequestLayout();
    Pump();
    const RECT b = Of(button.m_hWnd);
    EXPECT_EQ(b.right, 400);
    EXPECT_EQ(parts.tabRow->rect.right, b.left);
    EXPECT_EQ(b.bottom, parts.tabRow->rect.bottom - 1);
}

TEST_F(ShellLayoutTest, AFrozenPassPaintsEachWindowOnce)
{
    const HWND main = shell->GetMainGrid().m_hWnd;
    const int shellPaints = platform::PaintCount(shell->m_hWnd), mainPaints = platform::PaintCount(main);
    shell->RecalcLayout(false, -1, false, true);
    Pump();
    EXPECT_EQ(platform::PaintCount(shell->m_hWnd), shellPaints + 1);
    EXPECT_EQ(platform::PaintCount(main), mainPaints + 1);
}

TEST_F(ShellLayoutTest, TheMarketWindowShowsAboveOrBelowAsTheMarketLeavesTheLadder)
{
    ZGrid& main = shell->GetMainGrid();
    ZGrid& marketWindow = shell->GetMarketGrid();
    const int rows = main.GetRowCount();
    shell->UpdateMarketWindow();
    EXPECT_FALSE(marketWindow.IsShown()) << "the market is in the main ladder";

    // Far above: the market window opens above with 5 rows, the main ladder gives them up.
    MoveMarketWindowIntoView();
    ASSERT_TRUE(marketWindow.IsShown());
    EXPECT_TRUE(shell->IsMarketWindowAbove());
    EXPECT_EQ(marketWindow.GetRowCount(), 5);
    EXPECT_EQ(main.GetRowCount(), rows - 5);
    const RECT upper = Of(marketWindow.m_hWnd), lower = Of(main.m_hWnd);
    EXPECT_LT(upper.top, lower.top);
    EXPECT_EQ(lower.top, upper.bottom + 1);
    EXPECT_GE(marketWindow.GetTopPrice(), market.BestAsk());
    EXPECT_LE(marketWindow.GetBottomPrice(), market.BestBid());
    // The gap strip lies over the main ladder's top, the up strip over the market window's.
    EXPECT_EQ(Of(shell->GetScrollButtons().GetUpButton().m_hWnd).top, upper.top);

    // Far below: the sides swap.
    MoveMarket(-400);
    shell->UpdateMarketWindow();
    Pump();
    ASSERT_TRUE(marketWindow.IsShown());
    EXPECT_FALSE(shell->IsMarketWindowAbove());
    EXPECT_GT(Of(marketWindow.m_hWnd).top, Of(main.m_hWnd).top);
    EXPECT_EQ(Of(marketWindow.m_hWnd).top, Of(main.m_hWnd).bottom + 1);

    // Turned off by the setting, the main ladder gets its rows back.
    shell->SetMarketWindowEnabled(false);
    Pump();
    EXPECT_FALSE(marketWindow.IsShown());
    EXPECT_EQ(main.GetRowCount(), rows);
}

TEST_F(ShellLayoutTest, APressOnTheMarketWindowHidesItAndSelectsItsPriceInTheMainLadder)
{
    ZGrid& main = shell->GetMainGrid();
    ZGrid& marketWindow = shell->GetMarketGrid();
    MoveMarketWindowIntoView();
    ASSERT_TRUE(marketWindow.IsShown());
    SetFocus(parent_);
    const int row = 2;
    const double price = marketWindow.GetRowPrice(row);
    RECT cell{};
    marketWindow.GetCellScreenRect(cell, marketWindow.GetColumnIndex(eDOM), row);
    clock_.Advance(GetDoubleClickTime() + 1);
    input::Click(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    Pump();
    EXPECT_FALSE(marketWindow.IsShown());
    EXPECT_DOUBLE_EQ(main.GetCurrentRowPrice(), price);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == main.m_hWnd || IsChild(main.m_hWnd, focus));
    EXPECT_TRUE(host.CallsTo("PlaceOrder").empty());
}

// Moving the market window to the other side moves the main ladder's rows under the resting mouse by
// the window's rows: the hover follows them without starting again. The frame lines keep their colours,
// and the screen shows them at the ladders' new places.
TEST_F(ShellLayoutTest, TheMarketWindowChangingSidesShiftsTheHoverAndKeepsTheFrameLines)
{
    ZGrid& main = shell->GetMainGrid();
    ZGrid& marketWindow = shell->GetMarketGrid();
    MoveMarketWindowIntoView();
    ASSERT_TRUE(marketWindow.IsShown());
    ASSERT_TRUE(shell->IsMarketWindowAbove());
    const int n = marketWindow.GetRowCount();
    const int row = 3;
    ASSERT_LT(row + n, main.GetRowCount());
    // Orders under the mouse on either side.
    for (const int r : {row, row + n})
        market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, main.GetRowPrice(r), OM_NO_PRICE, 1);
    market.Deliver(control);
    Pump();
    RECT cell{};
    main.GetCellScreenRect(cell, main.GetColumnIndex(eBuy), row);
    input::MoveTo(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    Pump();
    const ZGridHoverTracker& hover = main.GetHoverTracker();
    ASSERT_EQ(hover.GetRow(), row);
    const COrderCell* copy = hover.GetCopy();
    ASSERT_NE(copy, nullptr);
    // The main ladder's top and bottom frame lines and the market window's top line, as the screen
    // shows them (the scroll strips may cover the market window's bottom line).
    const auto frames = [&] {
        std::vector<COLORREF> lines;
        const auto line = [&](ZGrid& ladder, bool top) {
            RECT r{};
            GetWindowRect(ladder.GetGridHostWindow(), &r);
            const POINT at{(r.left + r.right) / 2, top ? r.top : r.bottom - 1};
            EXPECT_EQ(WindowFromPoint(at), ladder.GetGridHostWindow());
            lines.push_back(platform::DesktopPixel(at.x, at.y));
        };
        line(main, true);
        line(main, false);
        line(marketWindow, true);
        return lines;
    };
    const std::vector<COLORREF> before = frames();
    EXPECT_EQ(before[0], ZPanelColors()[27]);  // the main ladder's top line faces the market window
    for (const auto& [above, hovered] : {std::pair{false, row + n}, std::pair{true, row}}) {
        SCOPED_TRACE(above ? "above" : "below");
        shell->SwapMarketWindowSide();
        Pump();
        EXPECT_EQ(shell->IsMarketWindowAbove(), above);
        EXPECT_EQ(hover.GetRow(), hovered);
        EXPECT_EQ(hover.GetCopy(), copy);
        EXPECT_EQ(frames(), before);
    }
}

// With the market window shown above, the gap strip scrolls the main ladder to an order between the two
// ladders and leaves the market window; the up strip looks above the market window, which it hides.
TEST_F(ShellLayoutTest, TheScrollStripsWorkAroundAShownMarketWindow)
{
    ZGrid& main = shell->GetMainGrid();
    ZGrid& marketWindow = shell->GetMarketGrid();
    MoveMarketWindowIntoView();
    ASSERT_TRUE(marketWindow.IsShown());
    ASSERT_TRUE(shell->IsMarketWindowAbove());
    const double gap = main.GetTopPrice() + 20 * market.TickSize();
    const double above = marketWindow.GetTopPrice() + 3 * market.TickSize();
    ASSERT_LT(gap, marketWindow.GetBottomPrice());
    market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, gap, OM_NO_PRICE, 1);
    market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, above, OM_NO_PRICE, 1);
    market.Deliver(control);
    Pump();
    auto& strips = shell->GetScrollButtons();
    strips.Update();
    EXPECT_TRUE(strips.GetGapButton().HasBuyMark());
    EXPECT_TRUE(strips.GetUpButton().HasSellMark());
    struct Case {
        const char* name;
        std::function<void()> click;
        double top;
        EColumnType column;
        bool marketWindowShown;
    };
    const Case cases[] = {
        {"gap", [&] { strips.OnMiddleButtonAction(CScrollToOrderButton::eElsewhere); }, gap, eBuy, true},
        {"up", [&] { strips.OnButtonAction(CScrollToOrderButton::eElsewhere, true); }, above, eSell, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(parent_);
        c.click();
        Pump();
        EXPECT_EQ(marketWindow.IsShown(), c.marketWindowShown);
        EXPECT_DOUBLE_EQ(main.GetTopPrice(), c.top);
        int column = -1, row = -1;
        main.GetCurrentCell(column, row);
        EXPECT_EQ(row, 0);
        EXPECT_EQ(column, main.GetColumnIndex(c.column));
    }
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == main.m_hWnd || IsChild(main.m_hWnd, focus));
}

TEST_F(ShellLayoutTest, WithoutPricesOrRowsTheMarketWindowStaysAsItIs)
{
    // A market window of as many rows as the main ladder never shows.
    shell->SetMarketWindowRowCount(static_cast<unsigned int>(shell->GetMainGrid().GetRowCount()));
    MoveMarket(200);
    shell->UpdateMarketWindow();
    EXPECT_FALSE(shell->GetMarketGrid().IsShown());
    // A row count of 0 is refused.
    shell->SetMarketWindowRowCount(0);
    EXPECT_EQ(shell->GetMarketWindowRowCount(), static_cast<unsigned int>(shell->GetMainGrid().GetRowCount()));
}

TEST_F(ShellLayoutTest, TheSplitterDragSetsTheMarketWindowsRowsInWholeRows)
{
    MoveMarketWindowIntoView();
    ZGrid& main = shell->GetMainGrid();
    ZGrid& marketWindow = shell->GetMarketGrid();
    ASSERT_TRUE(marketWindow.IsShown());
    ASSERT_TRUE(shell->IsMarketWindowAbove());
    RECT upper{}, lower{};
    marketWindow.GetWindowRect(&upper);
    main.GetWindowRect(&lower);
    const int row = main.GetRowHeight(0);
    const POINT band{(upper.left + upper.right) / 2, upper.bottom};
    EXPECT_TRUE(shell->HitTestGridSplitter(band));
    EXPECT_FALSE(shell->HitTestGridSplitter(POINT{band.x, upper.bottom - 3}));

    // A drag of one pixel keeps the rows.
    shell->BeginGridSplitterDrag(band);
    EXPECT_TRUE(shell->IsGridSplitterDragging());
    shell->TrackGridSplitterDrag(POINT{band.x, band.y + 1});
    shell->EndGridSplitterDrag();
    Pump();
    EXPECT_EQ(marketWindow.GetRowCount(), 5);
    EXPECT_FALSE(shell->IsGridSplitterDragging());

    // 7.5 rows down from the market window's top by the mouse: 7 rows.
    marketWindow.GetWindowRect(&upper);
    input::MoveTo(POINT{band.x, upper.bottom});
    Pump();
    input::ButtonDown();
    Pump();
    ASSERT_TRUE(shell->IsGridSplitterDragging());
    input::MoveTo(POINT{band.x, upper.top + row * 15 / 2});
    Pump();
    input::ButtonUp();
    Pump();
    EXPECT_FALSE(shell->IsGridSplitterDragging());
    EXPECT_EQ(marketWindow.GetRowCount(), 7);
    EXPECT_EQ(shell->GetMarketWindowRowCount(), 7u);

    // A point beyond the main ladder is held so that it keeps a row.
    shell->BeginGridSplitterDrag(POINT{band.x, Of(main.m_hWnd).top});
    main.GetWindowRect(&lower);
    shell->TrackGridSplitterDrag(POINT{band.x, lower.bottom + 500});
    EXPECT_EQ(shell->GetGridSplitterBand().top, lower.bottom - row - 1 - 2);
    // The capture taken away ends the drag as a focus loss does: the band goes, nothing is laid out.
    ReleaseCapture();
    Pump();
    EXPECT_FALSE(shell->IsGridSplitterDragging());
    EXPECT_EQ(marketWindow.GetRowCount(), 7);
}

TEST_F(ShellLayoutTest, AStripMarksAnOrderBeyondTheView)
{
    ZGrid& main = shell->GetMainGrid();
    const double above = main.GetTopPrice() + 10 * market.TickSize();
    market.Place(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_BUY, above, OM_NO_PRICE, 1);
    market.Deliver(control);
    Pump();
    shell->GetScrollButtons().Update();
    Pump();
    CScrollToOrderButton& up = shell->GetScrollButtons().GetUpButton();
    ASSERT_TRUE(up.IsWindowVisible());
    EXPECT_TRUE(up.HasBuyMark());
    RECT cell{};
    main.GetCellScreenRect(cell, main.GetColumnIndex(eBuy), 0);
    POINT centre{(cell.left + cell.right) / 2, 0};
    ScreenToClient(up.m_hWnd, &centre);
    EXPECT_EQ(vexa::test::ScreenPixel(up.m_hWnd, centre.x, 3), CScrollToOrderButton::kStopMarkFill);
}

}  // namespace

#pragma GCC visibility pop
