// The shell's order road over the real ladders, router, hub and test host: clicks, drags and keys
// injected into the main ladder, requests read where the host receives them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "ordermodel/OrderOptionsEnablements.h"
#include "platform/core/clock.h"
#include "platform/gdi/screen.h"
#include "platform/window/input.h"
#include "tests/shell/ShellFixtures.h"

namespace shelltest {
namespace {

using vexa::host::HostCall;
namespace input = platform::input;

class OrderRoadTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        DeliverMarket();
        host.ClearCalls();
        log.clear();
    }

    ZGrid& Main() { return shell->GetMainGrid(); }
    int Column(EColumnType type) { return Main().GetColumnIndex(type); }
    POINT CellCentre(EColumnType type, int row)
    {
        RECT cell{};
        Main().GetCellScreenRect(cell, Column(type), row);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    int RowOf(double price)
    {
        for (int row = 0; row < Main().GetRowCount(); ++row)
            if (std::fabs(Main().GetRowPrice(row) - price) < 1e-9)
                return row;
        return -1;
    }
    // A single click, never the second of a double click.
    void ClickCell(EColumnType type, int row, input::Button button = input::Button::Left)
    {
        clock.Advance(GetDoubleClickTime() + 1);
        input::MoveTo(CellCentre(type, row));
        Pump();
        input::Click(CellCentre(type, row), button);
        Pump();
    }
    std::vector<HostCall> Calls(const std::string& method) { return host.CallsTo(method); }
    // Presses on one cell, moves over each cell of the path and releases on the last.
    void Drag(EColumnType fromColumn, int fromRow, const std::vector<std::pair<EColumnType, int>>& path)
    {
        clock.Advance(GetDoubleClickTime() + 1);
        input::MoveTo(CellCentre(fromColumn, fromRow));
        Pump();
        input::ButtonDown();
        Pump();
        for (const auto& [column, row] : path) {
            input::MoveTo(CellCentre(column, row));
            Pump();
        }
        input::ButtonUp();
        Pump();
    }
    // A fast-click order on the buy column; its key.
    std::wstring PlaceBuy(int row)
    {
        const size_t before = market.WorkingOrders().size();
        ClickCell(eBuy, row);
        EXPECT_EQ(market.WorkingOrders().size(), before + 1);
        return market.WorkingOrders().back().guid;
    }
    std::vector<std::wstring> LogLines() { return logger->lines; }

    platform::ScopedManualClock clock;
};

TEST_F(OrderRoadTest, AClickPlacesAnOrderADragMovesItAndARightClickCancelsIt)
{
    const int below = RowOf(market.BestBid()) + 2;
    const double price = Main().GetRowPrice(below);
    ClickCell(eBuy, below);

    std::vector<HostCall> placed = Calls("PlaceOrder");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].arguments[0].Integer(), OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY);
    EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), price);
    EXPECT_EQ(placed[0].arguments[9].Integer(), shell->GetQuantity());
    EXPECT_EQ(placed[0].arguments[10].Text(), L"_27_1");
    ASSERT_EQ(market.WorkingOrders().size(), 1u);
    const std::wstring guid = market.WorkingOrders().front().guid;

    // Without fast clicks a press on the order's cell picks it up; dragged two rows further down it is
    // modified once to that row's price.
    shell->SetFastClickMode(0);
    const double target = Main().GetRowPrice(below + 2);
    clock.Advance(GetDoubleClickTime() + 1);
    input::MoveTo(CellCentre(eBuy, below));
    Pump();
    input::ButtonDown();
    Pump();
    input::MoveTo(CellCentre(eBuy, below + 1));
    Pump();
    input::MoveTo(CellCentre(eBuy, below + 2));
    Pump();
    input::ButtonUp();
    Pump();
    std::vector<HostCall> modified = Calls("ModifyOrder");
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].arguments[0].Text(), guid);
    EXPECT_DOUBLE_EQ(modified[0].arguments[1].Real(), target);
    EXPECT_NE(Main().GetModeId(), 5);

    // A right click on the order's cell cancels it.
    ClickCell(eBuy, below + 2, input::Button::Right);
    std::vector<HostCall> cancelled = Calls("CancelOrder");
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].arguments[0].Text(), guid);
    EXPECT_EQ(Calls("PlaceOrder").size(), 1u);
    const std::vector<std::wstring> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(L"being canceled by right click"), std::wstring::npos) << lines.back();
}

TEST_F(OrderRoadTest, FastClicksTradeByColumnAndButton)
{
    const int bid = RowOf(market.BestBid());
    struct Case {
        EColumnType column;
        int row;
        input::Button button;
        int side;  // 0: nothing, not even a log line
        const wchar_t* metrics;
    };
    const Case cases[] = {
        {eSell, bid - 3, input::Button::Left, OM_ORDER_SIDE_SELL, L"_27_1"},
        {eSell, bid - 4, input::Button::Right, 0, nullptr},
        {eBuy, bid + 3, input::Button::Right, 0, nullptr},
    };
    for (const Case& c : cases) {
        host.ClearCalls();
        logger->lines.clear();
        ClickCell(c.column, c.row, c.button);
        const std::vector<HostCall> placed = Calls("PlaceOrder");
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        if (c.side == 0) {
            EXPECT_TRUE(placed.empty());
            EXPECT_TRUE(logger->lines.empty());
            continue;
        }
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].arguments[1].Integer(), c.side);
        EXPECT_EQ(placed[0].arguments[0].Integer(), OM_ORDER_TYPE_LIMIT);
        EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), Main().GetRowPrice(c.row));
        EXPECT_EQ(placed[0].arguments[10].Text(), c.metrics);
        ASSERT_EQ(logger->lines.size(), 1u);
        EXPECT_NE(logger->lines[0].find(L"fastclick (left)"), std::wstring::npos);
    }
}

// With CTRL held a fast click places the enabled stop type of the default stop action; when the
// enablements allow no stop it writes its log line, then shows the refused-order box and sends nothing.
TEST_F(OrderRoadTest, ACtrlFastClickPlacesTheDefaultStopTypeOrShowsTheRefusedBoxAfterItsLine)
{
    const int row = RowOf(market.BestAsk()) - 3;  // a buy above the ask
    struct Case {
        eZStopAction action;
        const wchar_t* enablements;  // sections 1 market, 2 limit, 3 stop, 4 stop limit
        int type;                    // 0: refused
    };
    const Case cases[] = {
        {Z_STOP_ACTION, L"FF;1,1;2,1;3,1;4,1", OM_ORDER_TYPE_STOP},
        {Z_STOP_LIMIT_ACTION, L"FF;1,1;2,1;3,1;4,1", OM_ORDER_TYPE_STOP_LIMIT},
        {Z_STOP_ACTION, L"FF;1,1;2,1", 0},
    };
    std::size_t linesAtBox = 0;
    host.insideCalls["ShowMessageBox"] = [&] { linesAtBox = logger->lines.size(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stop action " << c.action << " enablements " << c.enablements);
        OrderOptionsEnablements enablements;
        ASSERT_TRUE(enablements.Parse(L"SIM", market.Symbol(), c.enablements));
        hub.OnOrderOptionsEnablements(enablements);
        shell->OnDefaultStopActionChanged(c.action);
        host.ClearCalls();
        logger->lines.clear();
        SetFocus(Main().GetFlexWindow());
        input::KeyDown(VK_CONTROL);
        ClickCell(eBuy, row);
        input::KeyUp(VK_CONTROL);
        Pump();
        ASSERT_EQ(logger->lines.size(), 1u);
        EXPECT_NE(logger->lines[0].find(L"fastclick (left)"), std::wstring::npos) << logger->lines[0];
        const std::vector<HostCall> placed = Calls("PlaceOrder");
        if (c.type == 0) {
            EXPECT_TRUE(placed.empty());
            ASSERT_EQ(Calls("ShowMessageBox").size(), 1u);
            EXPECT_EQ(Calls("ShowMessageBox")[0].arguments[0].Text(), L"Order refused");
            EXPECT_EQ(linesAtBox, 1u);
            continue;
        }
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].arguments[0].Integer(), c.type);
        EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY);
        EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), Main().GetRowPrice(row));
        EXPECT_TRUE(Calls("ShowMessageBox").empty());
        // The CTRL served the click: its release browses no orders.
        EXPECT_NE(Main().GetModeId(), 2);
    }
}

TEST_F(OrderRoadTest, AFastClickOnThePriceColumnTradesTowardTheButtonsSide)
{
    shell->SetFastClickMode(Z_FASTCLICK_ON_BUYSELL | Z_FASTCLICK_ON_PRICE);
    const int row = RowOf(market.BestBid()) + 2;
    // The ladder's own fast-click cells decide; the shell's answer for the price column is asked
    // directly, since the ladder offers fast clicks on the order columns only.
    shell->PlaceFastClickOrder(row, Column(ePrice), true);
    shell->PlaceFastClickOrder(row, Column(ePrice), false);
    const std::vector<HostCall> placed = Calls("PlaceOrder");
    ASSERT_EQ(placed.size(), 2u);
    // The left button trades the left order column's side.
    const int left = Main().IsBuyColumnFirst() ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL;
    EXPECT_EQ(placed[1].arguments[1].Integer(), left);
    EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY + OM_ORDER_SIDE_SELL - left);
    EXPECT_EQ(placed[1].arguments[10].Text(), L"_28_1");
    EXPECT_DOUBLE_EQ(placed[1].arguments[7].Real(), Main().GetRowPrice(row));
    int column = -1, current = -1;
    Main().GetCurrentCell(column, current);
    EXPECT_EQ(column, Column(ePrice));
}

TEST_F(OrderRoadTest, ARequestWithoutAPriceOrSideShowsTheRefusedOrderBox)
{
    // A limit at no price (CTRL+arrow before any trade once sent one at -2147483648): refused.
    shell->PlaceOrderAtPrice(OM_ORDER_SIDE_BUY, ZOrderType::Limit(false, false, false), OM_NO_PRICE, 1,
                             enOITTrelvoKeyboard);
    shell->PlaceOrderAtPrice(OM_ORDER_SIDE_BUY, ZOrderType::Limit(false, false, false), std::nan(""), 1,
                             enOITTrelvoKeyboard);
    shell->PlaceColumnOrder(0, ZOrderType::Limit(false, false, false), ZOrderType::Limit(false, false, false),
                            Main().GetRowPrice(3), 1, enOITTrelvoMouseDragDrop);
    shell->PlaceKeyboardOrder(kLeftColumnKey, ZOrderType(), false);
    EXPECT_TRUE(Calls("PlaceOrder").empty());
    const std::vector<HostCall> boxes = Calls("ShowMessageBox");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].arguments[0].Text(), L"Order refused");
    EXPECT_NE(boxes[0].arguments[1].Text().find(shell->GetDatamodule().GetDisplayName()), std::wstring::npos);
    EXPECT_EQ(boxes[0].arguments[2].Integer(), btnOK);
    EXPECT_EQ(boxes[0].arguments[3].Integer(), icnExclamation);
    // A market order needs no price.
    shell->PlaceOrderAtPrice(OM_ORDER_SIDE_SELL, ZOrderType::Market(), OM_NO_PRICE, 1, enOITTrelvoKeyboard);
    EXPECT_EQ(Calls("PlaceOrder").size(), 1u);
}

TEST_F(OrderRoadTest, TheCommandTableReachesTheHost)
{
    struct Case {
        int command;
        std::string method;
        std::vector<long long> integers;  // leading integer arguments
        double price;                     // the primary price of a placement, or none
        const wchar_t* line;              // the log line's start, or none
    };
    const double bid = market.BestBid(), ask = market.BestAsk();
    const Case cases[] = {
        {3, "PlaceOrder", {OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY}, OM_NO_PRICE, L"Order placement : hit on BuyMkt"},
        {4, "PlaceOrder", {OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_SELL}, OM_NO_PRICE, L"Order placement : hit on SellMkt"},
        {5, "PlaceOrder", {OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY}, bid, L"Order placement : hit on BuyBid"},
        {6, "PlaceOrder", {OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL}, ask, L"Order placement : hit on SellOffer"},
        {34, "PlaceOrder", {OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY}, ask, L"Order placement : hit on BuyAggrOffer"},
        {41, "PlaceOrder", {OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL}, ask, L"Order placement : hit on SellPassOffer"},
        {13, "CancelOrders", {OM_ORDER_SIDE_BUY, 0, 0, OM_PARKED_FLG_N}, OM_NO_PRICE, L"Order canceling : Cancel buys"},
        {15, "CancelOrders", {OM_ORDER_SIDE_ALL, 0, 0, OM_PARKED_FLG_N}, OM_NO_PRICE, L"Order canceling : Cancel all"},
        {16,
         "CancelOrders",
         {OM_ORDER_SIDE_ALL, 1, 1, OM_PARKED_FLG_N},
         OM_NO_PRICE,
         L"Order canceling : Cancel all global"},
        {17, "CancelAllLiquidateAll", {}, OM_NO_PRICE, L"Order canceling : Cancel all global and liquidate"},
        {7, "", {}, OM_NO_PRICE, nullptr},
        {12345, "", {}, OM_NO_PRICE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        host.ClearCalls();
        logger->lines.clear();
        EXPECT_TRUE(shell->Execute(c.command, static_cast<int>(0x80000000u)));
        Pump();
        std::vector<HostCall> calls;
        for (const HostCall& call : host.Calls())
            if (call.method == "PlaceOrder" || call.method == "CancelOrders" || call.method == "CancelAllLiquidateAll")
                calls.push_back(call);
        if (c.method.empty()) {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(logger->lines.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        for (size_t i = 0; i < c.integers.size(); ++i)
            EXPECT_EQ(calls[0].arguments[i].Integer(), c.integers[i]) << "argument " << i;
        if (c.method == "PlaceOrder") {
            EXPECT_EQ(calls[0].arguments[10].Text(), L"_26_1");
            if (c.price != OM_NO_PRICE) {
                EXPECT_DOUBLE_EQ(calls[0].arguments[7].Real(), c.price);
            }
        }
        ASSERT_FALSE(logger->lines.empty());
        EXPECT_NE(logger->lines[0].find(c.line), std::wstring::npos) << logger->lines[0];
    }
}

TEST_F(OrderRoadTest, TheQuantityCommandsChangeTheOrderQuantity)
{
    EXPECT_TRUE(shell->Execute(21, 7));
    EXPECT_EQ(shell->GetQuantity(), 7);
    EXPECT_TRUE(shell->Execute(21, static_cast<int>(0x80000000u)));
    EXPECT_EQ(shell->GetQuantity(), 7);
    // The increment/decrement mode off: a negative step does nothing, a positive one is the quantity.
    shell->Execute(18, -5);
    EXPECT_EQ(shell->GetQuantity(), 7);
    shell->Execute(18, 3);
    EXPECT_EQ(shell->GetQuantity(), 3);
    hub.SetQtyIncDecMode(true);
    shell->Execute(18, -5);
    EXPECT_EQ(shell->GetQuantity(), 1);
    shell->Execute(18, 2147483647);
    shell->Execute(18, 2147483647);
    EXPECT_EQ(shell->GetQuantity(), 2147483647);
    // The order-size label asks the host to reset the quantity, which the host sets through the hub
    // inside that call.
    host.SetReply("GetDefaultQty", vexa::host::HostReply::Answer(9));
    host.insideCalls["ResetQuantityToDefault"] = [this] { hub.SetQuantity(9); };
    host.ClearCalls();
    logger->lines.clear();
    shell->Execute(20, 0);
    EXPECT_EQ(Calls("ResetQuantityToDefault").size(), 1u);
    EXPECT_EQ(shell->GetQuantity(), 9);
    ASSERT_EQ(logger->lines.size(), 1u);
    EXPECT_NE(logger->lines[0].find(L"Default order size label clicked: account: Simulation"), std::wstring::npos)
        << logger->lines[0];
    // Equal to the default already: no line, but the host is asked all the same.
    logger->lines.clear();
    shell->Execute(20, 0);
    EXPECT_EQ(Calls("ResetQuantityToDefault").size(), 2u);
    EXPECT_TRUE(logger->lines.empty());
}

TEST_F(OrderRoadTest, ACancelCommandShowsItsOutcomeForOneSecond)
{
    CancelOrdersReport report{};
    report.buyOrders = 3;
    report.buyOrdersGlobal = 10;
    shell->OnCancelOrdersReport(report);
    log.clear();
    ASSERT_TRUE(shell->Execute(13, static_cast<int>(0x80000000u)));
    EXPECT_TRUE(shell->IsCommandHighlighted());
    // The prediction reaches both panels; the host's reports meanwhile reach panel A only.
    EXPECT_EQ(Take("Panel"), (std::vector<std::string>{"PanelA OnCancelReport 0", "PanelB OnCancelReport 0"}));
    report.buyOrders = 2;
    shell->OnCancelOrdersReport(report);
    EXPECT_EQ(Take("Panel"), (std::vector<std::string>{"PanelA OnCancelReport 2"}));
    clock.Advance(999);
    Pump();
    EXPECT_TRUE(shell->IsCommandHighlighted());
    clock.Advance(2);
    Pump();
    EXPECT_FALSE(shell->IsCommandHighlighted());
    EXPECT_EQ(Take("Panel").size(), 2u);
}

TEST_F(OrderRoadTest, ADoubleClickOnAFastClickCellPlacesTwoOrders)
{
    const int row = RowOf(market.BestBid()) + 3;
    clock.Advance(GetDoubleClickTime() + 1);
    input::MoveTo(CellCentre(eBuy, row));
    Pump();
    input::DoubleClick(CellCentre(eBuy, row));
    Pump();
    EXPECT_EQ(Calls("PlaceOrder").size(), 2u);
    EXPECT_EQ(market.WorkingOrders().size(), 2u);
}

// The first press of a double click on the price column browses the prices (mode 1, or 8 in dynamic
// mode); the second centres the row, or in dynamic mode goes back to the market as Home does.
// A new instrument or a change of the routing connection throws the main ladder out of browsing or
// modifying into the market mode of its family.
TEST_F(OrderRoadTest, SymbolAndConnectionBroadcastsPutTheLadderBackInItsBaseMode)
{
    const int row = RowOf(market.BestBid()) + 2;
    const double price = Main().GetRowPrice(row);
    const std::wstring guid = PlaceBuy(row);
    shell->SetFastClickMode(0);
    struct Case {
        const char* name;
        bool dynamic;
        std::function<void()> enter;
        int entered;
    };
    const Case modes[] = {
        {"browse prices", false, [&] { shell->UpdateBrowseMode(); }, 1},
        {"dynamic browse prices", true, [&] { Main().SetMode(8); }, 8},
        {"browse buy orders", false, [&] { Main().SetMode(2); }, 2},
        {"modify", false,
         [&] {
             ClickCell(eBuy, RowOf(price));
             shell->EnterModifyMode({guid});
         },
         5},
    };
    // The hub broadcasts a change of the connection only.
    const auto connect = [&](bool connected) {
        COrderRoutingConnectionState connection;
        connection.connected = connected;
        hub.OnConnectionState(connection);
    };
    const std::pair<const char*, std::function<void()>> broadcasts[] = {
        {"symbol", [&] { hub.OnSymbolInfo(hub.GetSymbolInfo()); }},
        {"connection lost", [&] { connect(false); }},
    };
    for (const Case& c : modes)
        for (const auto& [broadcast, send] : broadcasts) {
            SCOPED_TRACE(testing::Message() << c.name << " " << broadcast);
            connect(true);
            shell->SetDynamicMode(c.dynamic);
            c.enter();
            ASSERT_EQ(Main().GetModeId(), c.entered);
            send();
            EXPECT_EQ(Main().GetModeId(), c.dynamic ? 7 : 0);
        }
}

TEST_F(OrderRoadTest, ADoubleClickOnThePriceColumnCentresTheRowOrGoesBackToTheMarket)
{
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "browse");
        shell->SetDynamicMode(dynamic);
        const int row = 5;
        const double price = Main().GetRowPrice(row);
        clock.Advance(GetDoubleClickTime() + 1);
        input::MoveTo(CellCentre(ePrice, row));
        Pump();
        input::DoubleClick(CellCentre(ePrice, row));
        Pump();
        EXPECT_EQ(Main().GetModeId(), dynamic ? 7 : 1);
        if (!dynamic) {
            EXPECT_DOUBLE_EQ(Main().GetRowPrice(Main().GetRowCount() / 2), price);
        }
        EXPECT_TRUE(Calls("PlaceOrder").empty());
    }

    // Browsing a buy cell of two orders, the double click opens the stacked-orders popup.
    shell->SetDynamicMode(false);
    const int row = RowOf(market.BestBid()) + 2;
    PlaceBuy(row);
    PlaceBuy(row);
    shell->SetFastClickMode(0);
    ClickCell(eBuy, row);
    ASSERT_EQ(Main().GetModeId(), 2);
    clock.Advance(GetDoubleClickTime() + 1);
    input::DoubleClick(CellCentre(eBuy, row));
    Pump();
    ASSERT_NE(parts.stacked, nullptr);
    EXPECT_TRUE(parts.stacked->IsVisible());
}

TEST_F(OrderRoadTest, ANewOrderDraggedFromThePriceColumnIsPlacedOnTheOrderColumn)
{
    const int row = RowOf(market.BestBid()) + 3;
    Drag(ePrice, row, {{ePrice, row + 1}, {eBuy, row + 1}, {eBuy, row}});
    const std::vector<HostCall> placed = Calls("PlaceOrder");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY);
    EXPECT_EQ(placed[0].arguments[0].Integer(), OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(placed[0].arguments[10].Text(), L"_25_1");
    ASSERT_FALSE(logger->lines.empty());
    EXPECT_NE(logger->lines.back().find(L"drag'n'drop from Price column on Buy column"), std::wstring::npos)
        << logger->lines.back();
    EXPECT_EQ(shell->GetDragSourceColumn(), 10);
    EXPECT_NE(Main().GetModeId(), 4);
}

TEST_F(OrderRoadTest, WorkingOrdersDroppedAboveTheLadderAreCancelled)
{
    const int row = RowOf(market.BestBid()) + 2;
    const std::wstring guid = PlaceBuy(row);
    shell->SetFastClickMode(0);
    host.ClearCalls();
    logger->lines.clear();
    clock.Advance(GetDoubleClickTime() + 1);
    input::MoveTo(CellCentre(eBuy, row));
    Pump();
    input::ButtonDown();
    Pump();
    input::MoveTo(CellCentre(eBuy, row - 1));
    Pump();
    RECT ladder{};
    Main().GetWindowRect(&ladder);
    input::MoveTo(POINT{(ladder.left + ladder.right) / 2, ladder.top - 20});
    Pump();
    input::ButtonUp();
    Pump();
    EXPECT_TRUE(Calls("ModifyOrder").empty());
    const std::vector<HostCall> cancelled = Calls("CancelOrder");
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].arguments[0].Text(), guid);
    ASSERT_FALSE(logger->lines.empty());
    EXPECT_NE(logger->lines.back().find(L"droped out"), std::wstring::npos) << logger->lines.back();
}

TEST_F(OrderRoadTest, ACtrlTapBrowsesOrdersUnlessCtrlServedAnotherKey)
{
    const int row = RowOf(market.BestBid()) + 2;
    PlaceBuy(row);
    shell->ApplyBaseGridMode();
    ASSERT_EQ(Main().GetModeId(), 0);
    SetFocus(Main().GetFlexWindow());
    input::KeyDown(VK_CONTROL);
    input::KeyPress(VK_UP);
    input::KeyUp(VK_CONTROL);
    Pump();
    // The arrow moved the cursor into the browse-prices mode; the release browsed no orders.
    EXPECT_EQ(Main().GetModeId(), 1);
    // Only the buy column holds an order: a tap browses it, whichever side stands left.
    input::KeyPress(VK_CONTROL);
    Pump();
    EXPECT_EQ(Main().GetModeId(), 2);
    int column = -1, current = -1;
    Main().GetCurrentCell(column, current);
    EXPECT_EQ(current, row);
}

TEST_F(OrderRoadTest, AQuantityStepOnASelectedOrderModifiesItAndSeveralOrdersOpenThePopup)
{
    const int row = RowOf(market.BestBid()) + 2;
    const std::wstring guid = PlaceBuy(row);
    shell->SetFastClickMode(0);
    ClickCell(eBuy, row);
    ASSERT_EQ(Main().GetModeId(), 2);
    host.ClearCalls();
    logger->lines.clear();
    shell->Execute(18, 4);
    std::vector<HostCall> modified = Calls("ModifyOrder");
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].arguments[0].Text(), guid);
    EXPECT_EQ(modified[0].arguments[2].Integer(), 4);
    ASSERT_FALSE(logger->lines.empty());
    EXPECT_NE(logger->lines[0].find(L"is being modified by quantity button hit (qty: 4)"), std::wstring::npos)
        << logger->lines[0];

    // A second order at the same price: the step opens the popup at the cell and sends nothing.
    shell->SetFastClickMode(Z_FASTCLICK_ON_BUYSELL);
    PlaceBuy(row);
    ASSERT_EQ(market.WorkingOrders().size(), 2u);
    shell->SetFastClickMode(0);
    ClickCell(eBuy, row);
    ASSERT_EQ(Main().GetModeId(), 2);
    host.ClearCalls();
    log.clear();
    shell->Execute(18, 4);
    EXPECT_TRUE(Calls("ModifyOrder").empty());
    ASSERT_NE(parts.stacked, nullptr);
    EXPECT_TRUE(parts.stacked->IsVisible());
    EXPECT_EQ(Take("Stacked ShowAt").size(), 1u);
    // Opening again changes nothing; Escape closes it, and with no popup open goes to keyboard trading.
    shell->ShowStackedOrdersPopup();
    EXPECT_TRUE(Take("Stacked ShowAt").empty());
    shell->ExecuteKey(VK_ESCAPE);
    EXPECT_FALSE(parts.stacked->IsVisible());
    shell->ExecuteKey(VK_ESCAPE);
    EXPECT_EQ(Take("Stacked Hide").size(), 1u);
}

TEST_F(OrderRoadTest, AnEchoOfAModifiedOrderEndsTheModifyActionOnce)
{
    const int row = RowOf(market.BestBid()) + 2;
    const std::wstring guid = PlaceBuy(row);
    shell->SetFastClickMode(0);
    ClickCell(eBuy, row);
    shell->EnterModifyMode({guid});
    ASSERT_EQ(Main().GetModeId(), 5);
    ASSERT_EQ(shell->GetModifyList().size(), 1u);
    std::unique_ptr<ZOrderStatus> order = hub.FindOrder(guid);
    ASSERT_TRUE(order && order->status);
    // The key differs in letter case only; the second entry is walked but not compared again.
    std::wstring upper = guid;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(towupper(c));
    order->status->PlaceOrder->UEGUID = CString(upper.c_str());
    host.ClearCalls();
    shell->OnOrders({*order, *order});
    EXPECT_TRUE(shell->GetModifyList().empty());
    EXPECT_NE(Main().GetModeId(), 5);
    EXPECT_TRUE(Calls("ModifyOrder").empty());
    // Unknown to the hub at a drop: no request at all.
    shell->EnterModifyMode({L"{no-such-order}"});
    EXPECT_TRUE(shell->GetModifyList().empty());
}

// A stacked-orders grid that is busy with one selected order.
class BusyOrderGrid : public IZOrderGrid {
public:
    explicit BusyOrderGrid(std::wstring selected) : selected_(std::move(selected)) {}
    bool IsWindow() const override { return true; }
    bool IsBusy() const override { return true; }
    CString GetSelectedOrderId() const override { return CString(selected_.c_str()); }
    void UpdateOrder(const CString&, int, int, const std::wstring&) override {}
    void CancelMode() override {}
    int LockAutoClose(bool) override { return 0; }

private:
    std::wstring selected_;
};

// A chain starts at the order the trader acts on: the one selected in a busy stacked-orders grid, else
// the first at the ladder's current cell, else at none.
TEST_F(OrderRoadTest, AChainStartsAtTheOrderOfTheAction)
{
    const int row = RowOf(market.BestBid()) + 2;
    const std::wstring atCell = PlaceBuy(row);
    const std::wstring inGrid = PlaceBuy(row + 3);
    shell->SetFastClickMode(0);
    const auto anchors = [&] {
        std::vector<std::wstring> keys;
        for (const std::wstring& key : {atCell, inGrid})
            if (const std::unique_ptr<ZOrderStatus> order = hub.FindOrder(key); order && order->state == 2)
                keys.push_back(key);
        return keys;
    };
    const auto start = [&] {
        parts.panelA->callbacks.executeChainCommand(kChainCancel);
        EXPECT_TRUE(parts.panelA->callbacks.executeChainCommand(kChainStart));
        EXPECT_TRUE(hub.IsOCOMode());
        return anchors();
    };
    ClickCell(ePrice, row + 1);  // a cell without orders
    EXPECT_EQ(start(), std::vector<std::wstring>{});
    ClickCell(eBuy, row);
    ASSERT_EQ(Main().GetModeId(), 2);
    EXPECT_EQ(start(), std::vector<std::wstring>{atCell});
    BusyOrderGrid grid(inGrid);
    shell->SetActiveAction(&grid);
    EXPECT_EQ(start(), std::vector<std::wstring>{inGrid});
    shell->ClearActiveAction(&grid);
}

// A drop off the cells lands on the current cell while the cursor is within the ladder's width (its
// edges included), and only for a drop that may leave the ladder.
TEST_F(OrderRoadTest, ADropTargetOffTheCellsIsTheCurrentCellWithinTheLaddersWidth)
{
    RECT ladder{};
    Main().GetWindowRect(&ladder);
    int currentColumn = -1, currentRow = -1;
    Main().GetCurrentCell(currentColumn, currentRow);
    ASSERT_GE(currentRow, 0);
    const POINT onCell = CellCentre(eBuy, currentRow + 2);
    struct Case {
        const char* name;
        POINT cursor;
        bool found;
    };
    const Case cases[] = {
        {"on a cell", onCell, true},
        {"above, at the left edge", {ladder.left, ladder.top - 30}, true},
        {"below, at the right edge", {ladder.right, ladder.bottom + 30}, true},
        {"left of the ladder", {ladder.left - 1, onCell.y}, false},
        {"right of the ladder", {ladder.right + 1, onCell.y}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input::MoveTo(c.cursor);
        int column = 99, row = 99;
        EXPECT_FALSE(shell->FindDropTarget(column, row, false));
        EXPECT_EQ(column, 99);
        EXPECT_EQ(row, 99);
        EXPECT_EQ(shell->FindDropTarget(column, row, true), c.found);
        if (c.found) {
            EXPECT_EQ(column, currentColumn);
            EXPECT_EQ(row, currentRow);
        }
    }
}

TEST_F(OrderRoadTest, BadInputDoesNothing)
{
    host.ClearCalls();
    logger->lines.clear();
    shell->OnMainGridMouseDown(-1, Column(eBuy), 1, true, false, true);
    shell->OnMainGridMouseDown(Main().GetRowCount(), Column(eBuy), 1, true, false, true);
    shell->PlaceFastClickOrder(2, 99, false);
    shell->PlaceFastClickOrder(-5, -5, false);
    shell->OnMarketWindowMouseDown(0, 0);  // the market window is hidden
    shell->OnDragDropOrder(eBuy);          // no drag
    shell->CancelActionOrders(5, 7);       // no modify list
    EXPECT_FALSE(shell->IsActionCell(-1, 99));
    EXPECT_TRUE(shell->Execute(18, static_cast<int>(0x80000000u)));
    EXPECT_TRUE(shell->Execute(-1, 0));
    int column = 3, row = 4;
    input::MoveTo(POINT{0, 0});
    EXPECT_FALSE(shell->FindDropTarget(column, row, false));
    EXPECT_FALSE(shell->FindDropTarget(column, row, true));
    EXPECT_TRUE(Calls("PlaceOrder").empty());
    EXPECT_TRUE(Calls("CancelOrder").empty());
    EXPECT_TRUE(logger->lines.empty());
}

TEST_F(OrderRoadTest, ASweepDragFromTheDepthCarriesTheRestingAsks)
{
    shell->SetTradingOption(2, 1);
    ASSERT_TRUE(shell->IsSweepMode());
    const int ask = RowOf(market.BestAsk());
    ASSERT_GE(ask, 2);
    // From the depth column to the buy column two rows above the ask: the asks from there down to the
    // ask, as the hub's depth holds them.
    std::int64_t expected = 0;
    const std::unique_ptr<ZDOMDataEx> depth = hub.GetDomData();
    ASSERT_TRUE(depth);
    for (const auto& [price, entry] : depth->levels)
        if (entry.level && price >= market.BestAsk() - 1e-9 && price <= Main().GetRowPrice(ask - 2) + 1e-9 &&
            entry.level->askQuantity > 0)
            expected += entry.level->askQuantity;
    ASSERT_GT(expected, 0);
    Drag(eDOM, ask - 2, {{eDOM, ask - 1}, {eBuy, ask - 1}, {eBuy, ask - 2}});
    const std::vector<HostCall> placed = Calls("PlaceOrder");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY);
    EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), Main().GetRowPrice(ask - 2));
    EXPECT_EQ(placed[0].arguments[9].Integer(), expected);
}

TEST_F(OrderRoadTest, TheStackedOrdersGridKeepsQuantityKeysAndPassesTradingKeysToTheLadder)
{
    const HWND flex = Main().GetFlexWindow();
    // The focus on another window (the shell's own passes it on to the ladder).
    SetFocus(parent_);
    EXPECT_FALSE(shell->PreTranslateKeyMessage(nullptr, WM_KEYDOWN, '5', 1, 0));
    EXPECT_FALSE(shell->PreTranslateKeyMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 1, 0));
    EXPECT_FALSE(shell->PreTranslateKeyMessage(nullptr, WM_KEYUP, VK_PRIOR, 1, 0));  // the focus is elsewhere
    EXPECT_TRUE(shell->PreTranslateKeyMessage(nullptr, WM_KEYDOWN, VK_PRIOR, 1, 0));
    EXPECT_EQ(GetFocus(), flex);
    EXPECT_TRUE(shell->PreTranslateKeyMessage(nullptr, WM_KEYUP, VK_PRIOR, 1, 0xC000));
    EXPECT_FALSE(shell->PreTranslateKeyMessage(nullptr, WM_MOUSEMOVE, 0, 0, 0));
}

TEST_F(OrderRoadTest, ATrailingOrderDroppedBackOnItsRowStaysAndDroppedElsewhereIsCancelled)
{
    const int row = RowOf(market.BestAsk()) - 3;
    shell->PlaceOrderAtPrice(OM_ORDER_SIDE_BUY, ZOrderType::Stop(false, false), Main().GetRowPrice(row), 1,
                             enOITTrelvoKeyboard);
    ASSERT_EQ(market.WorkingOrders().size(), 1u);
    const std::wstring guid = market.WorkingOrders().front().guid;
    // The hub's order trails from now on (records share the hub's status).
    std::unique_ptr<ZOrderStatus> order = hub.FindOrder(guid);
    ASSERT_TRUE(order && order->status && order->status->PlaceOrder);
    order->status->PlaceOrder->SetExecuteInstruction(OMExecuteInstructions::kTrailing, true);
    const int shown = RowOf(Main().GetRowMapping().GetDisplayPriceOfOrder(order->price, *order->status));
    ASSERT_GE(shown, 0);
    shell->SetFastClickMode(0);
    ClickCell(eBuy, shown);
    ASSERT_EQ(Main().GetModeId(), 2);
    host.ClearCalls();
    Drag(eBuy, shown, {{eBuy, shown + 1}, {eBuy, shown}});
    EXPECT_TRUE(Calls("ModifyOrder").empty());
    EXPECT_TRUE(Calls("CancelOrder").empty());
    EXPECT_NE(Main().GetModeId(), 5);

    ClickCell(eBuy, shown);
    ASSERT_EQ(Main().GetModeId(), 2);
    Drag(eBuy, shown, {{eBuy, shown + 1}, {eBuy, shown + 2}});
    EXPECT_TRUE(Calls("ModifyOrder").empty());
    ASSERT_EQ(Calls("CancelOrder").size(), 1u);
    EXPECT_EQ(Calls("CancelOrder")[0].arguments[0].Text(), guid);
}

// A host rectangle the view cannot lay out (wider than the ladder's widest column, or at the ends of the
// int range) is taken without an exception, and a good one after it lays the ladder out as after a tall
// rectangle it could lay out; a click below the market then trades at the row's price.
TEST_F(OrderRoadTest, AHostRectangleBeyondTheLayoutLeavesTheLadderUsable)
{
    const RECT good{0, 0, 400, 700}, tall{0, 0, 400, 3000};
    const auto layout = [&] {
        std::vector<int> sizes{Main().GetRowCount()};
        for (int column = 0; column < Main().ColumnCount(); ++column)
            sizes.push_back(Main().GetColumnWidth(column));
        return sizes;
    };
    const auto moveThenGood = [&](const RECT& first) {
        router.Move(&first);
        Pump();
        router.Move(&good);
        Pump();
    };
    moveThenGood(tall);
    const std::vector<int> expected = layout();
    for (const RECT& huge :
         {RECT{0, 0, 1000000, 1000000}, RECT{0, 0, 70000, 500}, RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
          RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, RECT{INT_MAX - 10, 0, INT_MAX, 700}}) {
        SCOPED_TRACE(testing::Message() << huge.left << " " << huge.top << " " << huge.right << " " << huge.bottom);
        moveThenGood(tall);
        EXPECT_NO_THROW(moveThenGood(huge));
        EXPECT_EQ(layout(), expected);
        int row = 0;
        while (row < Main().GetRowCount() && !(Main().GetRowPrice(row) < market.BestBid()))
            ++row;
        ASSERT_LT(row, Main().GetRowCount());
        host.ClearCalls();
        ClickCell(eBuy, row);
        const std::vector<HostCall> placed = Calls("PlaceOrder");
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), Main().GetRowPrice(row));
    }
}

// At a low resolution a pixel is many twips: the widest window the layout lays out is still a width the
// ladder's grid takes.
class LowResolutionOrderRoadTest : public OrderRoadTest {
protected:
    platform::gdi::ScopedScreenSettings screen_{platform::gdi::ScreenSettings{.dpiX = 24, .dpiY = 24}};
};

TEST_F(LowResolutionOrderRoadTest, TheWidestLayoutFitsTheLadderGrid)
{
    const RECT wide{0, 0, 40000, 700};
    EXPECT_NO_THROW(router.Move(&wide));
    Pump();
    RECT client{};
    Main().GetClientRect(&client);
    EXPECT_GT(client.right, 400);
}

}  // namespace
}  // namespace shelltest
