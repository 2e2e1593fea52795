// The scroll-to-order strips over a real ladder on the real hub: their pixels, their mouse feedback and
// clicks, and the manager's marks and scrolls.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/input.h"
#include "shell/CScrollToOrderButtonsManager.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/support/test_window.h"

#pragma GCC visibility push(hidden)

namespace {

namespace input = platform::input;
using Action = CScrollToOrderButton::Action;

constexpr COLORREF kWhite = RGB(255, 255, 255);

// What the manager needs of its view: the ladders, the market window's side, the hub and the two
// endings of a scroll.
struct StripOwner {
    ZGrid* main = nullptr;
    ZGrid* market = nullptr;
    IZShellMgr* hub = nullptr;
    bool above = false;
    std::vector<std::string> log;

    ZGrid& GetMainGrid() { return *main; }
    ZGrid& GetMarketGrid() { return *market; }
    bool IsMarketWindowAbove() const { return above; }
    IZShellMgr* GetShellMgr() { return hub; }
    void ShowMarketWindow(bool show, double) { log.push_back(show ? "show market window" : "hide market window"); }
    void OnGridModeChanged(int mode) { log.push_back("mode changed " + std::to_string(mode)); }
};

// The ladder's current mode, which becomes the prices-browsing mode (id 1) when asked.
class MarketMode : public gridtest::RecordingMode {
public:
    explicit MarketMode(std::vector<std::string>& log) : RecordingMode("market", log, 0), log(log) {}
    IZGridMode* ChangeMode(int id) override { return id == 1 ? new gridtest::RecordingMode("browse", log, 1) : this; }

private:
    std::vector<std::string>& log;
};

class ScrollToOrderTest : public gridtest::ZGridTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(11));
        grid->Modes().Install(new MarketMode(modeLog));
        SendSymbol();  // rows 101.25 (top) to 98.75 (bottom)
        owner.main = grid.get();
        owner.market = &market;
        owner.hub = &hub;
    }

    // A strip along the ladder's top edge, 7 pixels high, as wide as the parent (the ladder's columns
    // reach beyond its window).
    void Place(CScrollToOrderButton& strip, int y = 0)
    {
        ASSERT_TRUE(strip.Create(parent_));
        strip.SetWindowPos(HWND_TOP, 0, y, 600, CScrollToOrderButton::kHeight, SWP_SHOWWINDOW);
        Pump();
    }
    // The centre x of the ladder's column in the strip's client coordinates.
    int ColumnCentre(HWND strip, EColumnType type) const
    {
        RECT r{};
        grid->GetCellScreenRect(r, grid->GetColumnIndex(type), 0);
        MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&r), 2);
        return (r.left + r.right) / 2;
    }
    static POINT OnScreen(HWND window, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(window, &p);
        return p;
    }
    void MoveTo(POINT p)
    {
        input::MoveTo(p);
        Pump();
    }
    void Press(bool down)
    {
        down ? input::ButtonDown() : input::ButtonUp();
        Pump();
    }
    OMOrderStatus& Order(const wchar_t* id, eOMOrderType type, eOMOrderSide side, double price)
    {
        OMOrderStatus& status = orders.Make(id, type, side, price);
        SendOrders({&status});
        return status;
    }

    ZGrid market{ZColorScheme{}, 0};
    StripOwner owner;
    std::vector<Action> actions;
};

TEST_F(ScrollToOrderTest, StripPaintsItsBackgroundLinesAndBothMarks)
{
    CScrollToOrderButton strip(grid.get(), nullptr);
    Place(strip);
    strip.SetSellMark(true);
    strip.SetSellMarkType(ZOrderType(OM_ORDER_TYPE_LIMIT, OM_AGG_FLG_UNDEFINED, {}));
    strip.SetBuyMark(true);
    strip.SetBuyMarkType(ZOrderType(OM_ORDER_TYPE_STOP_LIMIT, OM_AGG_FLG_UNDEFINED, {}));
    strip.Invalidate();
    Pump();
    const auto at = [&](int x, int y) { return vexa::test::ScreenPixel(strip, x, y); };
    const int sell = ColumnCentre(strip, eSell), buy = ColumnCentre(strip, eBuy);
    const int plain = (sell + buy) / 2;
    EXPECT_EQ(at(plain, 3), CScrollToOrderButton::kNormalBackground);
    EXPECT_EQ(at(plain, 0), CScrollToOrderButton::kTopLine);
    EXPECT_EQ(at(plain, 6), CScrollToOrderButton::kBottomLine);
    // The square of a limit order: 6 x 5 at (x - 3, 1), outlined, white inside.
    EXPECT_EQ(at(sell - 3, 1), CScrollToOrderButton::kMarkOutline);
    EXPECT_EQ(at(sell + 2, 5), CScrollToOrderButton::kMarkOutline);
    EXPECT_EQ(at(sell, 3), kWhite);
    EXPECT_EQ(at(sell + 3, 3), CScrollToOrderButton::kNormalBackground);
    // The stop mark: 5 x 5 at (x - 2, 1), red inside, its four corners cut.
    EXPECT_EQ(at(buy, 3), CScrollToOrderButton::kStopMarkFill);
    EXPECT_EQ(at(buy, 1), CScrollToOrderButton::kMarkOutline);
    for (const POINT corner : {POINT{buy - 2, 1}, POINT{buy + 2, 1}, POINT{buy - 2, 5}, POINT{buy + 2, 5}})
        EXPECT_EQ(at(corner.x, corner.y), CScrollToOrderButton::kNormalBackground) << corner.x << "," << corner.y;
    EXPECT_EQ(at(buy - 1, 1), CScrollToOrderButton::kMarkOutline);

    // Without a sell column the sell mark is not drawn, whatever its flag.
    grid->ShowColumn(eSell, false);
    strip.Invalidate();
    Pump();
    for (int x = 0; x < 600; ++x)
        ASSERT_NE(at(x, 3), kWhite) << x;
}

TEST_F(ScrollToOrderTest, StripTurnsHotAfterRestingAndFiresWhereItIsReleased)
{
    CScrollToOrderButton strip(grid.get(), [this](Action a) { actions.push_back(a); });
    Place(strip);
    strip.SetSellMark(true);
    const int sell = ColumnCentre(strip, eSell), buy = ColumnCentre(strip, eBuy);
    const auto background = [&] { return vexa::test::ScreenPixel(strip, 1, 3); };

    MoveTo(OnScreen(strip, buy, 3));
    EXPECT_EQ(background(), CScrollToOrderButton::kNormalBackground);
    platform::AdvanceAndPump(CScrollToOrderButton::kHoverTime);
    Pump();
    EXPECT_EQ(background(), CScrollToOrderButton::kHotBackground);
    Press(true);
    EXPECT_EQ(background(), CScrollToOrderButton::kPressedBackground);
    // Only the sell mark is on: a release over the buy column is a click elsewhere.
    Press(false);
    EXPECT_EQ(actions, std::vector<Action>{CScrollToOrderButton::eElsewhere});
    EXPECT_NE(GetCapture(), strip.m_hWnd);

    MoveTo(OnScreen(strip, sell, 3));
    Press(true);
    Press(false);
    EXPECT_EQ(actions.back(), CScrollToOrderButton::eSellMark);

    // Pressed on the strip, released outside it: nothing.
    actions.clear();
    Press(true);
    MoveTo(OnScreen(strip, sell, 60));
    Press(false);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(strip.GetVisualState(), 0);
}

TEST_F(ScrollToOrderTest, ManagerMarksOrdersBeyondTheLadderAndScrollsToThem)
{
    CScrollToOrderButtonsManager<StripOwner> manager(owner);
    ASSERT_TRUE(manager.CreateButtons(parent_));
    manager.Update();
    EXPECT_FALSE(manager.GetUpButton().IsWindowVisible());
    EXPECT_FALSE(manager.GetDownButton().IsWindowVisible());

    // A buy limit above the top; a sell stop and a buy limit below the bottom, the buy one nearer.
    Order(L"up", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 103.0);
    Order(L"down-sell", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 96.0);
    Order(L"down-buy", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 97.5);
    Order(L"inside", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.0);
    manager.Update();
    CScrollToOrderButton& up = manager.GetUpButton();
    CScrollToOrderButton& down = manager.GetDownButton();
    EXPECT_TRUE(up.IsWindowVisible());
    EXPECT_TRUE(up.HasBuyMark());
    EXPECT_FALSE(up.HasSellMark());
    EXPECT_TRUE(down.HasBuyMark());
    EXPECT_TRUE(down.HasSellMark());
    EXPECT_FALSE(manager.GetGapButton().IsWindowVisible()) << "no market window";

    // The up strip clicked away from its mark: the nearest order of either side on the top row, its
    // current cell in eBuy (the browsing mode takes the click of the cell).
    const auto clicked = [this](EColumnType type, int row) {
        const std::string click = "browse OnCellClick " + std::to_string(type) + " " + std::to_string(row);
        return std::find(modeLog.begin(), modeLog.end(), click) != modeLog.end();
    };
    manager.OnButtonAction(CScrollToOrderButton::eElsewhere, true);
    EXPECT_EQ(grid->GetModeId(), 1);
    EXPECT_DOUBLE_EQ(grid->GetTopPrice(), 103.0);
    EXPECT_TRUE(clicked(eBuy, 0));
    EXPECT_EQ(owner.log, std::vector<std::string>{"mode changed 1"});

    // The down strip's sell mark looks for sell orders only: from 100.5 the one at 100, in the last
    // row of eSell; then the stop at 96, past the buy order at 97.5.
    modeLog.clear();
    manager.OnButtonActionBelow(CScrollToOrderButton::eSellMark, true);
    EXPECT_DOUBLE_EQ(grid->GetBottomPrice(), 100.0);
    EXPECT_TRUE(clicked(eSell, grid->GetRowCount() - 1));
    manager.OnButtonActionBelow(CScrollToOrderButton::eSellMark, true);
    EXPECT_DOUBLE_EQ(grid->GetBottomPrice(), 96.0);

    // Nothing below any more: nothing moves, nothing is told.
    owner.log.clear();
    manager.OnButtonActionBelow(CScrollToOrderButton::eElsewhere, true);
    EXPECT_DOUBLE_EQ(grid->GetBottomPrice(), 96.0);
    EXPECT_TRUE(owner.log.empty());
    // The gap strip does nothing without a market window.
    manager.OnMiddleButtonAction(CScrollToOrderButton::eElsewhere);
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "hide market window"), 0);
}

TEST_F(ScrollToOrderTest, ManagerRepaintsAStripOnlyWhenWhatItShowsChanges)
{
    CScrollToOrderButtonsManager<StripOwner> manager(owner);
    ASSERT_TRUE(manager.CreateButtons(parent_));
    CScrollToOrderButton& up = manager.GetUpButton();
    up.SetWindowPos(HWND_TOP, 0, 0, 600, CScrollToOrderButton::kHeight, SWP_NOACTIVATE);
    // As in the trading view, the ladder's paints leave the strips over it alone.
    SetWindowLongW(grid->m_hWnd, GWL_STYLE, GetWindowLongW(grid->m_hWnd, GWL_STYLE) | WS_CLIPSIBLINGS);
    const auto at = [&](EColumnType type) { return vexa::test::ScreenPixel(up, ColumnCentre(up, type), 3); };
    const auto update = [&] {
        const int before = platform::PaintCount(up);
        manager.Update();
        Pump();
        return platform::PaintCount(up) - before;
    };

    Order(L"buy", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 103.0);
    EXPECT_EQ(update(), 1) << "shown with its buy mark";
    EXPECT_EQ(at(eBuy), kWhite);
    EXPECT_EQ(update(), 0) << "the same marks";
    Order(L"sell", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 104.0);
    EXPECT_EQ(update(), 1) << "a sell mark";
    EXPECT_EQ(at(eSell), CScrollToOrderButton::kStopMarkFill);
    Order(L"sell2", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 105.0);
    EXPECT_EQ(update(), 0) << "the nearest sell order is still the stop";
    SendOrders({&orders.Make(L"sell", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 104.0, 1, OM_O_STAT_CANCELLED)});
    EXPECT_EQ(update(), 1) << "the sell mark of a limit order";
    EXPECT_EQ(at(eSell), kWhite);

    // The marks follow their columns, which the strip learns only from the manager's next update.
    const int sellBefore = ColumnCentre(up, eSell);
    grid->MoveColumn(grid->GetColumnIndex(eSell), grid->GetColumnIndex(eBuy));
    ASSERT_NE(ColumnCentre(up, eSell), sellBefore);
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(at(eSell), kWhite);
    EXPECT_EQ(at(eBuy), kWhite);
    grid->ShowColumn(eSell, false);
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(at(eBuy), kWhite);
}

TEST(ScrollButtonSideTest, ActionsBecomeSidesAndTheFilterWantsAPricedOrderOfTheSide)
{
    EXPECT_EQ(ScrollButtonSide(CScrollToOrderButton::eBuyMark), OM_ORDER_SIDE_BUY);
    EXPECT_EQ(ScrollButtonSide(CScrollToOrderButton::eSellMark), OM_ORDER_SIDE_SELL);
    EXPECT_EQ(ScrollButtonSide(CScrollToOrderButton::eElsewhere), OM_ORDER_SIDE_ALL);
    EXPECT_EQ(ScrollButtonSide(7), OM_ORDER_SIDE_ALL);

    hubtest::Orders orders;
    OMOrderStatus& buy = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0);
    OMOrderStatus& unpriced = orders.Make(L"m", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_SELL, OM_NO_PRICE);
    const ZOrderStatus priced{&buy}, none{&unpriced}, empty{};
    EXPECT_TRUE(ScrollToOrderFilter(OM_ORDER_SIDE_BUY)(priced));
    EXPECT_FALSE(ScrollToOrderFilter(OM_ORDER_SIDE_SELL)(priced));
    EXPECT_TRUE(ScrollToOrderFilter(OM_ORDER_SIDE_ALL)(priced));
    EXPECT_FALSE(ScrollToOrderFilter(OM_ORDER_SIDE_ALL)(none));
    EXPECT_FALSE(ScrollToOrderFilter(OM_ORDER_SIDE_ALL)(empty));
}

}  // namespace

#pragma GCC visibility pop
