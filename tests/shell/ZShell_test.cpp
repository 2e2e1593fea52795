// The shell as the control makes it: its window with the two ladders, the parts it holds, attaching to
// the hub, the settings it pushes to its children, its own choices and the keys and focus of its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "grid/COrderCell.h"
#include "module/router/IZTradingInterfaceRights.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/support/test_window.h"

namespace shelltest {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ShellTest, TheWindowMakesBothLaddersAndThePartsInItsInitDialog)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    ZGrid& market = shell->GetMarketGrid();
    ASSERT_TRUE(main.IsWindow());
    ASSERT_TRUE(market.IsWindow());
    EXPECT_EQ(main.GetParent(), shell->m_hWnd);
    EXPECT_TRUE(main.IsShown());
    EXPECT_FALSE(market.IsShown());
    EXPECT_EQ(main.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), DWORD(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // A new ladder shows the DOM column, and the volume column only with a display-trade-volume mode.
    EXPECT_FALSE(main.IsColumnHidden(eDOM));
    EXPECT_TRUE(main.IsColumnHidden(eVolume));
    EXPECT_TRUE(market.IsColumnHidden(eLastType));

    EXPECT_EQ(shell->GetQuantityButtons(), (std::vector<std::int32_t>{1, 5, 10, 20, 50, 100}));
    EXPECT_EQ(parts.positionRow->GetOTEDisplayMode(), 3);
    EXPECT_EQ(shell->GetFitter().GetWidthTable().empty(), false);
    // The tab row's width never limits the view; panel A measures 150 at every size.
    EXPECT_EQ(shell->GetFitter().GetWidthTable().front() < 5000u, true);
    ASSERT_TRUE(parts.panelA->GetRow(3));
    EXPECT_FALSE(parts.panelB->GetRow(3));
    EXPECT_EQ(shell->GetWnd().m_hWnd, shell->m_hWnd);
    // The background of the shell's own window is the panels' background colour (the window shown by
    // its redraw switch paints when it is next invalidated).
    InvalidateRect(shell->m_hWnd, nullptr, TRUE);
    Pump();
    EXPECT_EQ(vexa::test::ScreenPixel(shell->m_hWnd, 2, 2), ZPanelColors()[ZPanelColors::kBackground]);
}

TEST_F(ShellTest, ALadderThatCannotBeMadeLeavesNoWindow)
{
    platform::UnregisterFlexGrid();
    ZColorScheme colours;
    SetDefaultSchemeColors(colours);
    shell = std::make_unique<ZShell>(nullptr, colours, &router, &parts);
    EXPECT_EQ(shell->Create(parent_), nullptr);
    EXPECT_FALSE(shell->IsWindow());
    EXPECT_FALSE(shell->GetMainGrid().IsWindow());
}

TEST_F(ShellTest, WithoutPartsEveryUseSkipsThem)
{
    ASSERT_TRUE(Open(false));
    shell->SetPanelRowVisible(2, true);
    shell->SetQuantityButtons({2, 4});
    shell->SetPositionInfoVisible(0);
    shell->SetCancelButtonsVisible(true, true, true, true, true);
    shell->SetRadialMenuMode(1);
    EXPECT_TRUE(shell->SetQuantity(12));
    EXPECT_EQ(shell->GetQuantity(), 12);
    EXPECT_FALSE(shell->IsQuantityModified());
    ZTabsSettings tabs;
    shell->GetTabsSettings(tabs);
    SendMessageW(shell->m_hWnd, ZShell::kQuantityToPositionMessage, 0, 0);
    EXPECT_EQ(shell->GetQuantity(), 12);
}

TEST_F(ShellTest, AttachingSubscribesTheMainLadderOnlyAndOnce)
{
    ASSERT_TRUE(Open());
    shell->Attach(&router, &hub);
    DeliverMarket();
    ZGrid& main = shell->GetMainGrid();
    EXPECT_EQ(main.GetBestBid(), market.BestBid());
    EXPECT_EQ(shell->GetMarketGrid().GetBestBid(), OM_NO_PRICE);
    // The hub refuses a listener it holds already: the main ladder and the shell are held (once, as
    // the hub keeps no listener twice), the hidden market-window ladder is not.
    EXPECT_FALSE(hub.Subscribe(&main));
    EXPECT_FALSE(hub.Subscribe(shell.get()));
    EXPECT_TRUE(hub.Subscribe(&shell->GetMarketGrid()));
    hub.Unsubscribe(&shell->GetMarketGrid());
    EXPECT_GE(parts.tabRow->listener.symbols, 1);
    EXPECT_GE(parts.positionRow->listener.symbols, 1);
    // Null arguments keep what the shell has.
    shell->Attach(nullptr, &hub);
    EXPECT_EQ(shell->GetShellMgr(), &hub);
}

TEST_F(ShellTest, TheShellLeavesTheHubItIsAttachedToNoLonger)
{
    ASSERT_TRUE(Open());
    ZShellMgr second;
    shell->Attach(&router, &second);
    EXPECT_EQ(shell->GetShellMgr(), &second);
    // The first hub holds neither the shell nor its rows' messengers; its events reach none of them.
    EXPECT_TRUE(hub.Subscribe(shell.get()));
    hub.Unsubscribe(shell.get());
    const int tabSymbols = parts.tabRow->listener.symbols;
    const int positionSymbols = parts.positionRow->listener.symbols;
    ZSymbolInfo symbol;
    symbol.Symbol = L"ESZ6";
    hub.OnSymbolInfo(symbol);
    EXPECT_EQ(parts.tabRow->listener.symbols, tabSymbols);
    EXPECT_EQ(parts.positionRow->listener.symbols, positionSymbols);
    second.OnSymbolInfo(symbol);
    EXPECT_EQ(parts.tabRow->listener.symbols, tabSymbols + 1);
    EXPECT_EQ(parts.positionRow->listener.symbols, positionSymbols + 1);

    // A hub that outlives the shell broadcasts to nobody it freed (the address sanitizer watches).
    shell->DestroyWindow();
    shell.reset();
    symbol.Symbol = L"NQZ6";
    second.OnSymbolInfo(symbol);
    hub.OnSymbolInfo(symbol);
}

// The cursor moved from the centre of the last cell onto the centre of another. Only the mouse messages
// are handled before the answer, so that what the move invalidated is still in the ladder's update
// region: whether the region stays around the two rows the hover leaves and enters, which it redraws.
class ShellMoveTest : public ShellTest {
protected:
    bool MoveRedrawsOnlyTheHoverRows(EColumnType type, int row)
    {
        ZGrid& ladder = shell->GetMainGrid();
        const RECT start = last_;
        ladder.GetCellScreenRect(last_, ladder.GetColumnIndex(type), row);
        platform::input::MoveTo((last_.left + last_.right) / 2, (last_.top + last_.bottom) / 2);
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            platform::ProcessMessage(msg);
        RECT update{};
        GetUpdateRect(ladder.GetFlexWindow(), &update, FALSE);
        MapWindowPoints(ladder.GetFlexWindow(), nullptr, reinterpret_cast<POINT*>(&update), 2);
        Pump();
        // The ladder redraws from the row above a dirty row, which shares its upper edge.
        const LONG rowHeight = last_.bottom - last_.top;
        return update.top >= std::min(start.top, last_.top) - rowHeight &&
               update.bottom <= std::max(start.bottom, last_.bottom);
    }
    std::wstring BuyText(int row)
    {
        return shell->GetMainGrid().GetRows().As<CCellRow>(row).GetCellAs<COrderCell>(eBuy)->GetWatermark1();
    }

    RECT last_{};
};

TEST_F(ShellMoveTest, AMouseMoveRedrawsOnlyTheOrderTypeTextsItChanges)
{
    ASSERT_TRUE(Open());
    DeliverMarket();
    ZGrid& main = shell->GetMainGrid();
    main.SetWatermarksMode(Z_WM_STOPLIMIT);
    Pump();
    // The lowest row with an order-type text, far from the rows the cursor crosses.
    const int row = 2;
    int far = main.GetRowCount() - 1;
    while (far > row + 3 && BuyText(far).empty())
        --far;
    const std::wstring farText = BuyText(far);
    ASSERT_FALSE(farText.empty());

    // Moves over cells whose order types stay redraw the hover rows only.
    MoveRedrawsOnlyTheHoverRows(eBuy, row);
    EXPECT_TRUE(MoveRedrawsOnlyTheHoverRows(eBuy, row + 1));
    EXPECT_TRUE(MoveRedrawsOnlyTheHoverRows(eSell, row));

    // CTRL went down while another window had the keys: the next move swaps limit and stop, which a row
    // far from the cursor shows; the move after it changes nothing again.
    SetFocus(parent_);
    platform::input::KeyDown(VK_CONTROL);
    Pump();
    EXPECT_FALSE(MoveRedrawsOnlyTheHoverRows(eBuy, row + 1));
    EXPECT_NE(BuyText(far), farText);
    EXPECT_TRUE(MoveRedrawsOnlyTheHoverRows(eBuy, row));
    SetFocus(parent_);
    platform::input::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_FALSE(MoveRedrawsOnlyTheHoverRows(eBuy, row + 1));
    EXPECT_EQ(BuyText(far), farText);
}

// Whether the screen shows the colour, or one of its anti-aliased shades close to it, somewhere in
// the ladder's cell.
bool CellShows(ZGrid& ladder, EColumnType type, int row, COLORREF colour)
{
    RECT cell{};
    ladder.GetCellScreenRect(cell, ladder.GetColumnIndex(type), row);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 0x30; };
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            const COLORREF p = platform::DesktopPixel(x, y);
            if (near(GetRValue(p), GetRValue(colour)) && near(GetGValue(p), GetGValue(colour)) &&
                near(GetBValue(p), GetBValue(colour)))
                return true;
        }
    return false;
}

TEST_F(ShellTest, TheMarketShowsInTheMainLadder)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    const COLORREF bidSize = main.GetColorTable().colors[eTxtBidDom];
    DeliverMarket();
    const int bidRow = main.GetRows().FindRowByPrice(market.BestBid() - market.TickSize());
    ASSERT_GE(bidRow, 0);
    EXPECT_TRUE(CellShows(main, eDOM, bidRow, bidSize));
    // A row far from the book shows no size.
    EXPECT_FALSE(CellShows(main, eDOM, 0, bidSize));
}

TEST_F(ShellTest, ADepthEventRepaintsOnlyTheMainLaddersCellsThatChange)
{
    ASSERT_TRUE(Open());
    DeliverMarket();
    const HWND grid = shell->GetMainGrid().GetFlexWindow();
    RECT dirty{};
    // The same book again: nothing on the ladder changes.
    market.Move(0);
    market.Deliver(control);
    EXPECT_FALSE(GetUpdateRect(grid, &dirty, FALSE));
    Pump();
    // A tick up repaints the book's rows, but not the first cell of the top row, far above it.
    market.Move(1);
    market.Deliver(control);
    ASSERT_TRUE(GetUpdateRect(grid, &dirty, FALSE));
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetUpdateRgn(grid, update, FALSE), ERROR);
    EXPECT_FALSE(PtInRegion(update, 2, 2));
    DeleteObject(update);
}

TEST_F(ShellTest, TheSeparatorLineLiesAtTheMainLaddersEdgeTowardTheMarketWindow)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    ZGrid& market = shell->GetMarketGrid();
    const COLORREF line = ZPanelColors()[26];
    RECT ladder{};
    main.GetWindowRect(&ladder);
    shell->ScreenToClient(&ladder);
    const auto lineAt = [&](int y) {
        InvalidateRect(shell->m_hWnd, nullptr, TRUE);
        Pump();
        return vexa::test::ScreenPixel(shell->m_hWnd, ladder.left + 1, y) == line;
    };
    EXPECT_FALSE(lineAt(ladder.bottom));  // no line while the market window is hidden
    market.Show(true);
    // Laid out again, the market window lies one pixel below the main ladder, the line in between.
    shell->RecalcLayout(false, -1, false, true);
    main.GetWindowRect(&ladder);
    shell->ScreenToClient(&ladder);
    EXPECT_TRUE(lineAt(ladder.bottom));
}

TEST_F(ShellTest, SettersTellTheirChildrenOnlyOfAChange)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    ZGrid& market = shell->GetMarketGrid();
    Take();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> applied;
    };
    const Case cases[] = {
        {"DOM hidden", [&] { shell->SetDOMVisible(false); },
         [&] { return main.IsColumnHidden(eDOM) && market.IsColumnHidden(eDOM); }},
        {"volume shown", [&] { shell->SetDisplayTradeVolumeMode(1); },
         [&] { return !main.IsColumnHidden(eVolume) && !market.IsColumnHidden(eVolume); }},
        {"greeks shown", [&] { shell->SetGreeksVisible(true); },
         [&] { return !main.IsColumnHidden(eLastType) && !market.IsColumnHidden(eLastType); }},
        {"stop action", [&] { shell->OnDefaultStopActionChanged(static_cast<eZStopAction>(1)); },
         [&] { return shell->GetDefaultStopAction() == 1; }},
    };
    for (const Case& c : cases) {
        const int measured = parts.panelA->measured;
        c.set();
        EXPECT_TRUE(c.applied()) << c.name;
        const Lines first = Take();
        // The same value again tells nobody and measures nothing.
        const int measuredAfter = parts.panelA->measured;
        c.set();
        EXPECT_EQ(Take(), Lines{}) << c.name;
        EXPECT_EQ(parts.panelA->measured, measuredAfter) << c.name;
        EXPECT_GE(measuredAfter, measured) << c.name;
    }
    shell->OnDefaultStopActionChanged(static_cast<eZStopAction>(2));
    EXPECT_EQ(Take(), (Lines{"PanelA.row3 SetStopAction 2"}));

    shell->SetSellColumnFirst(true);
    EXPECT_EQ(Take("Panel"), (Lines{"PanelA SetBuySideFirst 0", "PanelB SetBuySideFirst 0"}));
    shell->UpdateFixedRowOffset(99);
    EXPECT_EQ(main.GetFixedRowOffset(), 2);
    EXPECT_EQ(market.GetFixedRowOffset(), 2);
    shell->SetRadialMenuMode(3);
    EXPECT_EQ(parts.menu->mode, 2);
    shell->SetRadialMenuMode(1);
    EXPECT_EQ(parts.menu->mode, 1);
    EXPECT_EQ(shell->SetTradingOption(2, 5), 0);
    EXPECT_TRUE(shell->IsSweepMode());
    EXPECT_EQ(shell->SetTradingOption(5, 1), 1);
    EXPECT_FALSE(shell->Reserved0(1));
    shell->SetGradient(false);
    EXPECT_TRUE(main.IsFlatButtons());
    EXPECT_FALSE(market.IsFlatButtons());
}

TEST_F(ShellTest, PanelRowsComeAndGo)
{
    ASSERT_TRUE(Open());
    Take();
    shell->SetQuantityButtons({3, 6, 9, 12, 15, 18});
    EXPECT_EQ(Take(), Lines{});  // no quantity row yet: kept for it
    shell->SetPanelRowVisible(2, true);
    const Lines shown = Take("PanelB");
    EXPECT_EQ(shown.front(), "PanelB AddRow 2 4 1");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "PanelB SetQuantities 3 6 9 12 15 18"), shown.end());
    shell->SetPanelRowVisible(1, true);
    const Lines cancel = Take();
    EXPECT_NE(std::find(cancel.begin(), cancel.end(), "PanelB OnCancelReport 0"), cancel.end());
    shell->SetPanelRowVisible(0, false);
    EXPECT_EQ(Take("PanelA"), (Lines{"PanelA RemoveRow 0"}));
    for (int row : {-1, 4, 100})
        shell->SetPanelRowVisible(row, true);
    EXPECT_EQ(Take("Panel"), Lines{});
    shell->SetInsideMarketButtonsVisible(true);
    EXPECT_EQ(Take("PanelA"), (Lines{"PanelA AddRow 0 4 1", "PanelA SetBuySideFirst 0", "PanelA SetQuantity 1 1",
                                     "PanelA SetColors", "PanelA ShowInsideMarketButtons 1"}));
}

TEST_F(ShellTest, ABatchMeasuresOnce)
{
    ASSERT_TRUE(Open());
    const int before = parts.panelB->measured;
    const int sizes = static_cast<int>(shell->GetFitter().GetWidthTable().size());
    shell->GetLayoutBatch().SetSettingsBatch(true);
    shell->SetDOMVisible(false);
    shell->SetDisplayTradeVolumeMode(2);
    shell->SetGreeksVisible(true);
    shell->SetManualFillsEnabled(true);
    EXPECT_EQ(parts.panelB->measured, before);
    shell->GetLayoutBatch().SetSettingsBatch(false);
    shell->OnSettingsChanged();
    EXPECT_EQ(parts.panelB->measured, before + sizes);
}

TEST_F(ShellTest, APreferencesUpdateMeasuresOnceAtItsEnd)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    const int sizes = static_cast<int>(shell->GetFitter().GetWidthTable().size());
    const int before = parts.panelB->measured;
    TrelvoPrefStruct p{};
    p.DOMVisible = 0;
    p.MarketFlowVisible = 1;
    p.DisplayTradeVolumeMode = Z_TV_NUMERIC;
    p.ShowQtyEntry = 1;
    p.ShowCancelButtons = 1;
    const int quantities[6] = {2, 4, 6, 8, 10, 12};
    std::copy(std::begin(quantities), std::end(quantities), p.QuantityButtons);
    const int columns[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(std::begin(columns), std::end(columns), p.ColumnsOrder);
    router.SetPreferences(&p);
    EXPECT_EQ(parts.panelB->measured - before, sizes);
    EXPECT_TRUE(main.IsColumnHidden(eDOM));
    EXPECT_FALSE(main.IsColumnHidden(eVolume));
    EXPECT_EQ(shell->GetQuantityButtons(), (std::vector<std::int32_t>{2, 4, 6, 8, 10, 12}));
    EXPECT_TRUE(parts.panelB->GetRow(2));
    EXPECT_FALSE(shell->GetLayoutBatch().IsLayoutSuspended());
}

TEST_F(ShellTest, TheQuantityReachesEveryView)
{
    ASSERT_TRUE(Open());
    Take();
    EXPECT_TRUE(shell->SetQuantity(25000));
    EXPECT_EQ(Take(), (Lines{"Tabs SetQuantity 25000", "Tabs SetQuantityModified 0", "PanelA SetQuantity 25000 25K",
                             "PanelB SetQuantity 25000 25K"}));
    EXPECT_EQ(shell->GetDatamodule().GetQuantity(), 25000);
    EXPECT_EQ(shell->GetQuantity(), 25000);

    // A left click on the position: its absolute size in whole lots, or nothing.
    struct Case {
        int state;
        double quantity;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c : {Case{2, -7.0, 7}, Case{2, 2.6, 2}, Case{2, 0.4, 2}, Case{5, 9.0, 2}, Case{2, nan, 2},
                         Case{2, 1e300, 2147483647}, Case{2, -INFINITY, 2147483647}}) {
        parts.positionRow->position.state = c.state;
        parts.positionRow->position.quantity = c.quantity;
        EXPECT_EQ(SendMessageW(shell->m_hWnd, ZShell::kQuantityToPositionMessage, 0, 0), 0);
        EXPECT_EQ(shell->GetQuantity(), c.expected) << c.quantity;
    }
    EXPECT_TRUE(parts.tabRow->modified);
}

// Rights that refuse one trading-interface code.
class RefusingRights : public IZTradingInterfaceRights {
public:
    explicit RefusingRights(int refused) : refused_(refused) {}
    bool IsTIEnabled(eOEMTradingInterface code, int) override { return code != refused_; }

private:
    int refused_;
};

class RightsRouter : public hubtest::FakeRouter {
public:
    IZTradingInterfaceRights* GetTradingInterfaceRights() override { return rights; }
    OMAccount* GetCurrentAccount() override { return withAccount ? &account : nullptr; }
    IZTradingInterfaceRights* rights = nullptr;
    bool withAccount = true;
    OMAccount account;
};

TEST_F(ShellTest, TheFastClickModeInEffectFailsClosed)
{
    ASSERT_TRUE(Open());
    shell->SetFastClickMode(3);
    EXPECT_EQ(shell->GetFastClickMode(), 3);  // the host allows every code for the account
    host.SetReply("IsTIEnabledForAccount", vexa::host::HostReply::Answer(false));
    shell->SetFastClickMode(3);
    EXPECT_EQ(shell->GetFastClickMode(), 0);

    RightsRouter fake;
    RefusingRights refuse10(10), refuse11(11);
    shell->Attach(&fake, &hub);
    for (const auto& [rights, account, expected] :
         {std::tuple{&refuse10, true, 2}, std::tuple{&refuse11, true, 1}, std::tuple{&refuse10, false, 0},
          std::tuple{static_cast<RefusingRights*>(nullptr), true, 0}}) {
        fake.rights = rights;
        fake.withAccount = account;
        shell->SetFastClickMode(3);
        EXPECT_EQ(shell->GetFastClickMode(), expected);
        EXPECT_EQ(shell->GetFastClickPreference(), 3);
    }
    // The main ladder follows the dynamic mode into the market mode of its family.
    shell->SetDynamicMode(true);
    EXPECT_TRUE(shell->IsDynamicMode());
    EXPECT_EQ(shell->GetMainGrid().GetModeId(), 7);
    shell->SetDynamicMode(false);
    EXPECT_FALSE(shell->IsDynamicMode());
    EXPECT_EQ(shell->GetMainGrid().GetModeId(), 0);
    shell->UpdateBrowseMode();
    EXPECT_EQ(shell->GetMainGrid().GetModeId(), 1);
    shell->ApplyBaseGridMode();
    EXPECT_EQ(shell->GetMainGrid().GetModeId(), 0);
}

TEST_F(ShellTest, CompressionIsKeptPerSymbol)
{
    ASSERT_TRUE(Open());
    DeliverMarket();
    const std::wstring current = market.Symbol();
    Take();
    shell->SetScaleCompressionRatio(L"XYZ", 0);
    shell->SetScaleCompressionRatio(L"XYZ", -3);
    EXPECT_EQ(shell->GetScaleCompressionRatio(L"XYZ"), 1);
    shell->SetScaleCompressionRatio(L"XYZ", 4);
    EXPECT_EQ(shell->GetScaleCompressionRatio(L"XYZ"), 4);
    EXPECT_FALSE(shell->GetScaleCompressionModeState(L"XYZ"));
    EXPECT_EQ(Take(), Lines{});  // not the instrument on screen
    shell->SetScaleCompressionModeState(L"", true);
    EXPECT_FALSE(shell->GetScaleCompressionModeState(L""));

    shell->SetScaleCompressionModeState(current, true);
    EXPECT_EQ(Take(), (Lines{"PanelA.row3 RefreshScaleCompressionButton"}));
    EXPECT_TRUE(parts.panelA->callbacks.getScaleCompressionModeState());
    EXPECT_EQ(parts.panelA->callbacks.getScaleCompressionRatio(), 1);

    EXPECT_EQ(&shell->GetDomCompressionMode(L"A"), &shell->GetDomCompressionMode(L"B"));
    for (const auto& [compress, expected] : {std::pair{true, -1}, std::pair{true, -2}, std::pair{true, -2},
                                             std::pair{false, -1}, std::pair{false, 0}, std::pair{false, 0}}) {
        parts.panelA->callbacks.setDomCompression(compress);
        EXPECT_EQ(shell->GetDomCompressionMode(current).mode, expected);
    }
    EXPECT_EQ(parts.panelA->callbacks.getDomCompressionMode().mode, 0);
    EXPECT_TRUE(parts.panelA->callbacks.isChartWindowClosed());

    EXPECT_TRUE(parts.panelA->callbacks.executeChainCommand(kChainSubmit));
    EXPECT_FALSE(parts.panelA->callbacks.executeChainCommand(static_cast<ZChainCommand>(7)));
}

TEST_F(ShellTest, OrderOptionCallbacksTellTheHostAndGiveTheFocusBack)
{
    Log holderLog;
    RecordingHolder holder(holderLog);
    ASSERT_TRUE(Open(true, &holder));
    ZGrid& main = shell->GetMainGrid();
    const ZTrelvoCtrlPanelCallbacks& callbacks = parts.panelA->callbacks;

    ZOrderDurationFillPolicy dated(ZDurationFillPolicyType(static_cast<ZDuration>(1), static_cast<ZFillPolicy>(0)),
                                   COleDateTime(2026, 1, 2, 0, 0, 0));
    shell->SetOrderDurationFillPolicy(dated);
    callbacks.changeDurationFillPolicy(ZDurationFillPolicyType(static_cast<ZDuration>(2), static_cast<ZFillPolicy>(0)));
    EXPECT_EQ(shell->GetDurationFillPolicy().policy.duration, 2);
    EXPECT_EQ(shell->GetDurationFillPolicy().date.GetStatus(), COleDateTime::invalid);

    const int stop = shell->GetDefaultStopAction();
    SetFocus(parent_);
    callbacks.changeDefaultStopAction(static_cast<eZStopAction>(stop));
    EXPECT_EQ(holderLog, (Log{"Holder ChangeDefaultStopAction " + std::to_string(stop)}));
    EXPECT_TRUE(GetFocus() == main.GetFlexWindow() || IsChild(main.m_hWnd, GetFocus()));

    holder.focusAllowed = false;
    SetFocus(parent_);
    callbacks.changeGreekType(static_cast<EGreekType>(1));
    callbacks.changeOrderSpecPropPanelShowMode(true);
    callbacks.selectOptionModel(parent_);
    EXPECT_EQ(GetFocus(), parent_);
    EXPECT_EQ(holderLog.size(), 4u);

    callbacks.setManualFillMode(true);
    EXPECT_TRUE(shell->IsManualFillMode());
}

TEST_F(ShellTest, KeysAndFocusOfTheShellWindowGoToTheMainLadder)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    SetFocus(shell->m_hWnd);
    EXPECT_EQ(GetFocus(), main.GetFlexWindow());

    // Keys sent to the shell reach the ladder's grid as its key events, once.
    SendMessageW(shell->m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(main.IsKeyPending());
    SendMessageW(shell->m_hWnd, WM_KEYUP, VK_DOWN, 0);
    EXPECT_FALSE(main.IsKeyPending());
    SendMessageW(shell->m_hWnd, WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(main.IsSymbolEditorOpen());
    main.GetSymbolEditor()->Cancel();
    EXPECT_FALSE(shell->ProcessKeyDown(VK_UP));
    EXPECT_TRUE(main.IsKeyPending());
    shell->ProcessKeyUp(VK_UP);
    EXPECT_FALSE(main.IsKeyPending());
    shell->OpenSymbolEditor();
    EXPECT_TRUE(main.IsSymbolEditorOpen());
    main.GetSymbolEditor()->Cancel();

    // Enter and Escape never close the view.
    for (WPARAM command : {IDOK, IDCANCEL})
        SendMessageW(shell->m_hWnd, WM_COMMAND, command, 0);
    Pump();
    EXPECT_TRUE(shell->IsWindow());
    EXPECT_TRUE(shell->IsWindowVisible());
}

// The hub's go-to-price lands the main ladder's current row on the price, in view or beyond either
// edge, and leaves the ladder browsing prices.
TEST_F(ShellTest, GoingToAPriceLandsTheCurrentRowOnIt)
{
    ASSERT_TRUE(Open());
    DeliverMarket();
    ZGrid& main = shell->GetMainGrid();
    for (const int ticks : {3, -2, 40, -400, 0}) {
        const double price = market.BestBid() + ticks * market.TickSize();
        hub.GoToPrice(price);
        EXPECT_DOUBLE_EQ(main.GetCurrentRowPrice(), price) << ticks;
        EXPECT_TRUE(main.GetModeId() == 1 || main.GetModeId() == 8) << ticks;
        EXPECT_GE(main.GetRows().FindRowByPrice(price), 0) << ticks;
    }
}

TEST_F(ShellTest, SelectPriceRowIgnoresAPriceOffTheScaleAndReachesOneFartherThanAnIntCounts)
{
    ASSERT_TRUE(Open());
    DeliverMarket();
    ZGrid& main = shell->GetMainGrid();
    const double current = main.GetCurrentRowPrice();
    for (double off : {1e300, -1e12, std::numeric_limits<double>::max()}) {
        shell->SelectPriceRow(off);
        EXPECT_EQ(main.GetModeId(), 0) << off;
        EXPECT_EQ(main.GetCurrentRowPrice(), current) << off;
    }
    // Scale index -2147480000 at the tick of 0.25, more than 2147483647 positions below the market.
    shell->SelectPriceRow(-536870000.0);
    EXPECT_EQ(main.GetCurrentRowPrice(), -536870000.0);
}

TEST_F(ShellTest, BadInputChangesNothing)
{
    ASSERT_TRUE(Open());
    ZGrid& main = shell->GetMainGrid();
    std::vector<int> before;
    shell->GetColumnsOrder(before);
    shell->SetColumnsOrder({0, 1, 42});
    shell->SetColumnsOrder({0, 0});
    shell->SetColumnsOrder({});
    std::vector<int> after;
    shell->GetColumnsOrder(after);
    EXPECT_EQ(after, before);
    shell->SetMarketWindowRowCount(0);
    EXPECT_EQ(shell->GetMarketWindowRowCount(), 5u);
    shell->SetWindowRect(nullptr, true);
    shell->SelectPriceRow(std::numeric_limits<double>::quiet_NaN());
    shell->SelectPriceRow(orderlog::kNoPrice);
    EXPECT_EQ(main.GetModeId(), 0);
    shell->SetScaleCompressionRatio(L"", 3);
    EXPECT_EQ(shell->GetScaleCompressionRatio(L""), 1);
    shell->ShowChartWindow(0, 0);
    EXPECT_EQ(shell->GetChartMode(), 0);
    shell->ShowChartWindow(2, 1);
    EXPECT_EQ(shell->GetChartMode(), 2);
    EXPECT_FALSE(shell->IsChartWindowShown());

    // The position display's right click asks the host for its liquidate menu; without a host site it
    // does nothing, and is handled.
    EXPECT_EQ(SendMessageW(shell->m_hWnd, ZShell::kLiquidateMenuMessage, 0, 0), 0);
    EXPECT_EQ(host.CallsTo("LiquidateMenuPopup").size(), 1u);
    ZShell::ShowMessageBox(shell.get(), L"t", L"m", btnOK, icnExclamation);
    EXPECT_EQ(host.CallsTo("ShowMessageBox").size(), 1u);
    shell->SetSiteService(nullptr);
    EXPECT_EQ(SendMessageW(shell->m_hWnd, ZShell::kLiquidateMenuMessage, 0, 0), 0);
    EXPECT_EQ(ZShell::ShowMessageBox(shell.get(), L"t", L"m", btnOK, icnExclamation), dlgNone);
}

TEST_F(ShellTest, TheBoldShellFontKeepsAllButFaceAndWeight)
{
    ASSERT_TRUE(Open());
    LOGFONTW in{};
    in.lfHeight = -17;
    in.lfItalic = 1;
    in.lfWeight = 300;
    wcscpy(in.lfFaceName, L"Courier New");
    LOGFONTW out{};
    shell->GetBoldShellFont(out, in);
    EXPECT_EQ(out.lfHeight, -17);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_EQ(out.lfWeight, 700);
    EXPECT_EQ(shell->GetFontFace(), L"Tahoma");  // text 253
    EXPECT_EQ(std::wstring(out.lfFaceName), shell->GetFontFace());

    // The ladders' matcher: one size per width, within the ladder's range.
    const unsigned int small = shell->FindFontSizeForWidth(1);
    EXPECT_EQ(small, static_cast<unsigned int>(shell->GetMainGrid().GetMinFontSize()));
    EXPECT_TRUE(shell->IsValid());
    SIZE minSize{}, maxSize{}, withLadder{};
    shell->GetMinMaxSize(&minSize, &maxSize, false);
    EXPECT_GT(minSize.cx, 0);
    shell->GetMinMaxSize(&withLadder, &maxSize, true);
    EXPECT_NE(withLadder.cy, minSize.cy);
    EXPECT_GT(shell->GetMinimumHeight(), 0);

    // The size-limit notice goes to the parent window.
    Clear();
    shell->NotifyMinMaxSizeChange();
    EXPECT_EQ(Messages(parent_, {}).size(), 1u);
    EXPECT_EQ(Messages(parent_, {}).front(), ZShell::kMinMaxSizeChangedMessage);
}

}  // namespace
}  // namespace shelltest
