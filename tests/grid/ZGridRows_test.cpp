// The ladder's rows filled from the hub: the order cells through every order state, shared cells and
// their sums, the watermarks, the volume column, the flow marks, and which cells a change repaints.
#include <gtest/gtest.h>

#include <climits>

#include "grid/CDomCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/GridTexts.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/QuantityFormatting.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

// Drives a 20-row ladder and reads its cells back. Orders and depth go in through SendOrders and
// SendDepth, while volumes, flow weights and watermarks are applied by direct calls on the grid.
// SetUp opens the rows before it sends the symbol, and each test starts from that ladder. Cells
// are looked up by price, so a test names prices and sides rather than row numbers. Settings are
// changed through GetRowSettings and followed by the call that fills the cells again.
class ZGridRowsTest : public ZGridTest {
protected:
    // 20 rows from 102.25 down to 97.5 around the last price 100.
    void SetUp() override
    {
        // A fatal assertion, because the cell lookups in the tests rely on the rows being there.
        ASSERT_TRUE(OpenRows(20));
        SendSymbol();
    }
    // Returns the ladder's own cell by reference, looked up afresh at each call, so tests can both
    // check it and plant keys in it.
    COrderCell& Buy(double price) { return CellAt<COrderCell>(RowOf(price), eBuy); }
    COrderCell& Sell(double price) { return CellAt<COrderCell>(RowOf(price), eSell); }
    // Only builds the order in the fixture's store; the ladder learns of it when the test passes
    // it to SendOrders. The returned reference stays usable after further calls, so a test can
    // alter the status and send it again.
    OMOrderStatus& Limit(const std::wstring& key, double price, int size, eOMOrderStat stat = OM_O_STAT_IN_ORDER_BOOK,
                         eOMOrderSide side = OM_ORDER_SIDE_BUY)
    {
        return orders.Make(key, OM_ORDER_TYPE_LIMIT, side, price, size, stat);
    }
};

// The arguments are the image, then the disabled flag, then the highlighted flag. A buy limit uses
// image 2 and a sell limit image 3.
const OrderIcon kBuyLimit(2, false, false);
const OrderIcon kNone;
const OrderIcon kWorking(COrderCell::kWorkingMark, false, false);

}  // namespace

TEST_F(ZGridRowsTest, AnOrderCellShowsEachOrderStateWithItsIconsTextsAndShade)
{
    struct Case {
        eOMOrderStat stat;
        int state;
        OrderIcon primary;
        OrderIcon secondary;
        std::wstring quantity;
        std::wstring filled;
        bool strikeOut;
        // Compared with GetCountdown straight after the send.
        int shade;
        bool fades;        // in the order-cell blink list
        bool iconReturns;  // in the order-icon expiry list
    };
    // The same image as kBuyLimit with the disabled flag set, which is how an order in cancel
    // differs from the other live ones.
    const OrderIcon greyed(2, true, false);
    // Every order has size 5 and fill 2. Live and rejected ones show 5 - 2 = 3 as quantity, but
    // only live ones show the fill of 2 beside it. A filled order shows the fill itself as its
    // quantity, and a cancelled or parked one shows no text.
    const Case cases[] = {
        {OM_O_STAT_IN_CLIENT, COrderCell::kInTransit, kBuyLimit, kWorking, L"3", L"2", false, 0, false, true},
        {OM_O_STAT_IN_TRANSIT, COrderCell::kInTransit, kBuyLimit, kWorking, L"3", L"2", false, 0, false, true},
        {OM_O_STAT_IN_MODIFY, COrderCell::kInTransit, kBuyLimit, kWorking, L"3", L"2", false, 0, false, true},
        {OM_O_STAT_IN_CANCEL, COrderCell::kInTransit, greyed, kWorking, L"3", L"2", false, 0, false, false},
        {OM_O_STAT_IN_ORDER_BOOK, COrderCell::kWorking, kBuyLimit, kWorking, L"3", L"2", false, 0, false, false},
        // Ended orders alone in their cell show their own quantities.
        {OM_O_STAT_REJECT_GW, COrderCell::kRejected, kNone, kNone, L"3", L"", true, 4, true, false},
        {OM_O_STAT_REJECT_FCM, COrderCell::kRejected, kNone, kNone, L"3", L"", true, 4, true, false},
        {OM_O_STAT_EXPIRED, COrderCell::kRejected, kNone, kNone, L"3", L"", true, 4, true, false},
        {OM_O_STAT_CANCELLED, COrderCell::kInTransit, kNone, kNone, L"", L"", false, 0, true, false},
        {OM_O_STAT_FILLED, COrderCell::kFilled, OrderIcon(28, false, false), kNone, L"2", L"", false, 2, true, false},
        {OM_O_STAT_PARKED, COrderCell::kParked, kNone, kNone, L"", L"", false, 0, true, false},
        {OM_O_STAT_BUSTED, COrderCell::kCancelled, OrderIcon(25, false, false), kNone, L"3", L"", true, 2, true, false},
    };
    // Each case takes the next row down, from 102.0 to 99.25 for the twelfth, so no two orders
    // share a cell. Steps of 0.25 are exact in binary, which lets the price serve as an exact
    // lookup key below.
    double price = 102.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        const std::wstring key = L"o" + std::to_wstring(c.stat);
        OMOrderStatus& status = Limit(key, price, 5, c.stat);
        status.FillSize = 2;
        SendOrders({&status});
        const COrderCell& cell = Buy(price);
        EXPECT_EQ(cell.GetOrderState(), c.state);
        EXPECT_EQ(cell.GetPrimaryIcon(), c.primary);
        EXPECT_EQ(cell.GetSecondaryIcon(), c.secondary);
        EXPECT_EQ(cell.GetQuantityText(), c.quantity);
        EXPECT_EQ(cell.GetFilledText(), c.filled);
        EXPECT_EQ(cell.IsStrikeOut(), c.strikeOut);
        EXPECT_EQ(cell.GetCountdown(), c.shade);
        // Blink entries are keyed by price alone, while icon expiries are keyed by price and
        // column.
        EXPECT_EQ(grid->GetOrderCellBlinks().contains(price), c.fades);
        EXPECT_EQ(grid->GetOrderIconExpiries().contains({price, eBuy}), c.iconReturns);
        // An ended order leaves its look in the cell but not its key, so the cell has no order to
        // act on.
        EXPECT_EQ(cell.GetOrderIds().size(), IsOrderInactive(status) ? 0u : 1u);
        EXPECT_TRUE(Sell(price).IsEmpty());
        price -= 0.25;
    }
    // Seven of the cases entered the blink list and three the expiry list, so both timers must be
    // running by now.
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kOrderBlinkTimer));
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kIconExpiryTimer));
}

TEST_F(ZGridRowsTest, OrdersAtOnePriceAndSideShareACellWithTheirSums)
{
    OMOrderStatus& first = Limit(L"a", 99.5, 5);
    OMOrderStatus& second = Limit(L"b", 99.5, 3);
    SendOrders({&first});
    // The highlight stands for more than one order in the cell, so a single order has none.
    EXPECT_FALSE(Buy(99.5).GetPrimaryIcon().highlighted);
    SendOrders({&second});
    EXPECT_EQ(Buy(99.5).GetOrderIds(), (std::list<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(Buy(99.5).GetQuantityText(), L"8");
    EXPECT_TRUE(Buy(99.5).GetPrimaryIcon().highlighted);

    // One fills completely: the other's quantity and state remain.
    first.OStat = OM_O_STAT_FILLED;
    // With the whole size of 5 filled, the sum of 8 drops to the 3 of order b.
    first.FillSize = 5;
    SendOrders({&first});
    EXPECT_EQ(Buy(99.5).GetOrderIds(), (std::list<std::wstring>{L"b"}));
    EXPECT_EQ(Buy(99.5).GetQuantityText(), L"3");
    // The cell takes its state from the order that remains, not from the filled one that was just
    // sent.
    EXPECT_EQ(Buy(99.5).GetOrderState(), COrderCell::kWorking);
    EXPECT_FALSE(Buy(99.5).GetPrimaryIcon().highlighted);

    // A sell at the price has a cell of its own; a move takes an order out of its old cell.
    OMOrderStatus& sell = Limit(L"s", 99.5, 1, OM_O_STAT_IN_ORDER_BOOK, OM_ORDER_SIDE_SELL);
    SendOrders({&sell});
    EXPECT_EQ(Sell(99.5).GetPrimaryIcon(), OrderIcon(3, false, false));
    // The status sent next holds just the new price, 100.5, yet its key must also disappear from
    // the cell at 99.5.
    sell.PlaceOrder->SetPrimaryPrice(100.5);
    SendOrders({&sell});
    EXPECT_TRUE(Sell(99.5).GetOrderIds().empty());
    EXPECT_EQ(Sell(100.5).GetOrderIds(), (std::list<std::wstring>{L"s"}));
}

TEST_F(ZGridRowsTest, SumsBeyondTheQuantityRangeAndNegativeSingleQuantitiesShowTheOverflowText)
{
    // Each size fits an int, but their sum of 4,000,000,000 is above INT_MAX, 2,147,483,647.
    SendOrders({&Limit(L"a", 99.5, 2000000000), &Limit(L"b", 99.5, 2000000000)});
    EXPECT_EQ(Buy(99.5).GetQuantityText(), GetOverflowVolumeText());
    OMOrderStatus& rejected = Limit(L"r", 99.0, 1, OM_O_STAT_REJECT_GW);
    // A fill above the size gives 1 - 3 = -2. The order is alone in its cell, so this is its own
    // quantity and not a sum.
    rejected.FillSize = 3;
    SendOrders({&rejected});
    EXPECT_EQ(Buy(99.0).GetQuantityText(), GetOverflowVolumeText());
}

TEST_F(ZGridRowsTest, TheWorkingQuantityOfHostSizesAtTheirLimitsCountsAnUnknownFillAsNone)
{
    struct Case {
        eOMOrderStat stat;
        int size;
        int fill;
        std::wstring shown;
    };
    // The sizes and fills are chosen so that a plain int subtraction would overflow: 10 - INT_MIN,
    // INT_MAX - (-1) and INT_MIN - 1. The last pair shows 0 for a working order but the overflow
    // text for a rejected one.
    const Case cases[] = {
        {OM_O_STAT_IN_ORDER_BOOK, 10, INT_MIN, L"10"},  // an unset fill
        {OM_O_STAT_IN_ORDER_BOOK, INT_MAX, -1, L"2.1B"},
        {OM_O_STAT_IN_ORDER_BOOK, INT_MIN, 1, L"0"},  // nothing works
        {OM_O_STAT_REJECT_GW, 10, INT_MIN, L"10"},    // alone in its cell: its own working quantity
        {OM_O_STAT_REJECT_GW, INT_MIN, 1, GetOverflowVolumeText()},
    };
    double price = 102.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stat << " " << c.size << " " << c.fill);
        // The key comes from the price because the states repeat among these cases; a key made
        // from the state would reuse one order.
        OMOrderStatus& status = Limit(L"k" + std::to_wstring(price), price, c.size, c.stat);
        status.FillSize = c.fill;
        SendOrders({&status});
        EXPECT_EQ(Buy(price).GetQuantityText(), c.shown);
        price -= 0.25;
    }
}

TEST_F(ZGridRowsTest, KeysTheHubNoLongerKnowsDropOutAndAnEndedOrderNeverRebuildsItsOwnCell)
{
    OMOrderStatus& first = Limit(L"a", 99.5, 5);
    SendOrders({&first, &Limit(L"b", 99.5, 3)});
    // Planted straight into the cell's list, so the ladder holds a key for which the hub has no
    // order.
    Buy(99.5).GetOrderIds().push_front(L"ghost");
    grid->RefreshOrderCell(Buy(99.5));
    // The rebuild drops the unknown key and leaves the others in the reverse of the order they
    // were sent.
    EXPECT_EQ(Buy(99.5).GetOrderIds(), (std::list<std::wstring>{L"b", L"a"}));

    // A hub that answers an ended order for a listed key: the key leaves the cell, the walk ends.
    hub.FindOrder(L"b")->status->OStat = OM_O_STAT_FILLED;
    first.OStat = OM_O_STAT_CANCELLED;
    SendOrders({&first});
    EXPECT_TRUE(Buy(99.5).GetOrderIds().empty());

    // Without a hub a rebuilt cell is empty but keeps its market position.
    Buy(99.0).GetOrderIds().push_back(L"x");
    Buy(99.0).SetMarketPosition(CCell::kBelowMarket);
    grid->SetMessageSender(nullptr);
    grid->RefreshOrderCell(Buy(99.0));
    EXPECT_TRUE(Buy(99.0).GetOrderIds().empty());
    EXPECT_EQ(Buy(99.0).GetMarketPosition(), CCell::kBelowMarket);
}

TEST_F(ZGridRowsTest, WatermarksFillEveryThirdScalePositionByMode)
{
    // Scale positions of 0.25: 99.75 is position 399, a multiple of 3; 100.0 is not.
    grid->GetRowSettings().watermarkMode = Z_WM_BUYSELL;
    grid->UpdateWatermarks();
    EXPECT_EQ(Buy(99.75).GetWatermark1(), GridTexts::BuyWatermark());
    EXPECT_EQ(Sell(99.75).GetWatermark1(), GridTexts::SellWatermark());
    // 100.5 / 0.25 = 402 = 3 * 134, the next marked row above 99.75.
    EXPECT_EQ(Buy(100.5).GetWatermark1(), GridTexts::BuyWatermark());
    EXPECT_EQ(Buy(100.0).GetWatermark1(), L"");
    EXPECT_EQ(Buy(99.75).GetWatermark2(), L"");  // no OCO chain

    grid->GetRowSettings().watermarkMode = Z_WM_QUANTITY;
    grid->UpdateWatermarks();
    EXPECT_EQ(Sell(99.75).GetWatermark1(), L"7");  // the view's quantity

    // The owner's click types name the stop and limit watermarks.
    view.manualFill = true;  // every order type enabled
    // The names are worked out again here, since the view's flag has just changed which types are
    // enabled.
    grid->UpdateOrderTypeTexts();
    EXPECT_EQ(grid->GetOrderTypeTexts().stop, ZOrderType(Z_STOP_ACTION).GetDisplayName());
    EXPECT_EQ(grid->GetOrderTypeTexts().limit, ZOrderType::Limit(false, false, false).GetDisplayName());
    owner.clickBuy = ZOrderType::Stop(false, false);
    // The aggressive flag matters: the sell watermark below is the aggressive text and not the
    // plain limit name.
    owner.clickSell = ZOrderType::Limit(false, false, false, OM_AGG_FLG_AGGRESSIVE);
    grid->GetRowSettings().watermarkMode = Z_WM_STOPLIMIT;
    // Cleared so that the search below can only find a question asked during the next fill.
    owner.calls.clear();
    grid->UpdateWatermarks();
    EXPECT_EQ(Buy(99.75).GetWatermark1(), grid->GetOrderTypeTexts().stop);
    EXPECT_EQ(Sell(99.75).GetWatermark1(), GridTexts::AggressiveLimitText());
    // The call is matched as text, so the way the fake prints its numbers is part of what is
    // expected.
    EXPECT_NE(
        std::find(owner.calls.begin(), owner.calls.end(), "GetClickOrderTypes 99.75 100 -2.14748e+09 -2.14748e+09"),
        owner.calls.end());
    // The click types stay as they were, and the override takes precedence over the sell side's
    // aggressive limit.
    grid->GetRowSettings().stopLimitOverride = true;
    grid->UpdateWatermarks();
    EXPECT_EQ(Sell(99.75).GetWatermark1(), GridTexts::StopLimitWatermark());

    // Without enabled types every name is the text for none; new enablements fill the watermarks again.
    view.manualFill = false;
    // The click types name the watermarks again, so the buy cell, whose click type is still a
    // stop, can show that its name changed.
    grid->GetRowSettings().stopLimitOverride = false;
    OrderOptionsEnablements none;
    // No update is called by hand after this: the hub's event alone must renew both the names and
    // the watermarks.
    hub.OnOrderOptionsEnablements(none);
    EXPECT_EQ(grid->GetOrderTypeTexts().limit, GridTexts::NotAvailableText());
    EXPECT_EQ(grid->GetOrderTypeTexts().passive, GridTexts::NotAvailableText());
    EXPECT_EQ(Buy(99.75).GetWatermark1(), GridTexts::NotAvailableText());
}

TEST_F(ZGridRowsTest, TheVolumeColumnShowsNumbersBarsAndTradeVolumesByMode)
{
    ZVolumeMap volumes;
    volumes.volumes[100.0] = {1, 40};
    volumes.volumes[99.5] = {1, 70};
    // A price that is listed but has no quantity; its text stays empty, unlike a real volume of 0.
    volumes.volumes[99.0] = {1, Z_NO_QUANTITY};
    volumes.lastPrice = 100.0;
    volumes.lastTradeVolume = 5;
    // Neither the bid at 99.4 nor the ask at 100.1 lies on a row. The bid goes down to 99.25 and
    // the ask up to 100.25, so both move away from the market.
    volumes.bidPrice = 99.4;
    volumes.bidTradeVolume = 3.0;
    volumes.askPrice = 100.1;
    volumes.askTradeVolume = 0.0;
    // The return type is spelled out because a lambda's deduced type would drop the reference and
    // give a copy of the cell.
    const auto cell = [&](double price) -> CVolumeCell& { return CellAt<CVolumeCell>(RowOf(price), eVolume); };

    grid->GetRowSettings().tradeVolumeMode = Z_TV_GRAPHIC;
    grid->ApplyVolumes(volumes);
    EXPECT_EQ(cell(100.0).GetText(), L"");
    EXPECT_EQ(cell(100.0).GetBarValue(), 40);
    // The scale is the largest volume in the column, 70 at 99.5, and it reaches even this row,
    // which has no quantity of its own.
    EXPECT_EQ(cell(99.0).GetBarScale(), 70);

    grid->GetRowSettings().tradeVolumeMode = Z_TV_NUMERIC;
    grid->GetRowSettings().lastTradeVolumeMode = Z_LTV_LAST_TRADE_VOLUME;
    grid->ApplyVolumes(volumes);
    EXPECT_EQ(cell(100.0).GetText(), L"5");  // the last trade's volume in place of the price's
    // The numeric mode also has to take away the bar of 40 left by the graphic pass.
    EXPECT_EQ(cell(100.0).GetBarValue(), 0);
    EXPECT_EQ(cell(99.5).GetText(), L"70");
    EXPECT_EQ(cell(99.0).GetText(), L"");

    grid->GetRowSettings().lastTradeVolumeMode = Z_LTV_BID_ASK_TRADE_VOLUMES;
    grid->ApplyVolumes(volumes);
    EXPECT_EQ(cell(99.25).GetText(), L"3");  // the bid's row at or below
    EXPECT_EQ(cell(99.25).GetValueKind(), CVolumeCell::kBidTradeVolume);
    EXPECT_EQ(cell(100.25).GetText(), L"0");  // a trade volume of 0 shows
    EXPECT_EQ(cell(100.25).GetValueKind(), CVolumeCell::kAskTradeVolume);

    // A hidden volume column is left as it is.
    grid->GetFlexGrid().PutColHidden(grid->GetColumnIndex(eVolume), true);
    grid->GetRowSettings().tradeVolumeMode = Z_TV_NONE;
    grid->ApplyVolumes(volumes);
    // The 70 comes from the earlier numeric passes, so applying Z_TV_NONE did not touch the hidden
    // column.
    EXPECT_EQ(cell(99.5).GetText(), L"70");
}

TEST_F(ZGridRowsTest, FlowValuesSizeThePriceCirclesAndPointTheLastTradeMark)
{
    // Each entry is price, bid size, ask size, and the final argument is the last price, whose row
    // carries the trade mark.
    SendDepth({{100.25, 0, 4}, {100.0, 6, 0}}, 100.0);
    // The snapshots hold pointers to these two levels, so they must outlive both ApplyDom calls.
    ZDOMLevel ask, bid;
    ask.price = 100.25;
    ask.askQuantity = 4;
    ask.bidQuantity = 0;
    bid.price = 100.0;
    bid.bidQuantity = 6;
    bid.askQuantity = 0;
    ZDOMDataEx snapshot;
    snapshot.levels[100.25] = {&ask, 0.0};
    snapshot.levels[100.0] = {&bid, 0.0};
    ZDOMDataEx uncompressed = snapshot;
    // Rows with a flow weight but no depth level: the null pointer must be accepted and the weight
    // still used.
    uncompressed.levels[99.75] = {nullptr, 0.4};
    uncompressed.levels[100.5] = {nullptr, 0.9};
    grid->ApplyDom(snapshot, uncompressed);
    // The weight arrives unscaled: 0.9 is the largest and is not stretched to 1. It exists only in
    // the uncompressed data.
    EXPECT_EQ(CellAt<CPriceCell>(RowOf(100.5), ePrice).GetVolumeRatio(), 0.9);
    EXPECT_EQ(CellAt<CPriceCell>(RowOf(99.75), ePrice).GetVolumeRatio(), 0.4);
    // The largest flow lies above the second: the last trade's row points up.
    EXPECT_EQ(CellAt<CPriceCell>(RowOf(100.0), ePrice).GetTradeMarkKind(), CPriceCell::kUpTriangle);

    grid->GetRowSettings().marketFlowVisible = false;
    // 1.5 at 99.75 now exceeds 0.9 at 100.5, so the largest flow lies below the last trade and the
    // mark turns down.
    uncompressed.levels[99.75].weight = 1.5;
    grid->ApplyDom(snapshot, uncompressed);
    // Hiding the flow sets the circle to 0 although the weight is still 0.9; the direction of the
    // mark is worked out regardless.
    EXPECT_EQ(CellAt<CPriceCell>(RowOf(100.5), ePrice).GetVolumeRatio(), 0.0);
    EXPECT_EQ(CellAt<CPriceCell>(RowOf(100.0), ePrice).GetTradeMarkKind(), CPriceCell::kDownTriangle);
}

TEST_F(ZGridRowsTest, AChangedSizeRepaintsOnlyItsLevelsCellsAndTheSameSnapshotNothing)
{
    const std::vector<std::tuple<double, int, int>> depth = {{100.75, 0, 9}, {100.5, 0, 4}, {100.25, 0, 7},
                                                             {100.0, 6, 0},  {99.75, 3, 0}, {99.5, 8, 0}};
    SendDepth(depth);
    // The first send set the baseline, so an equal one must find no difference to paint.
    EXPECT_TRUE(PaintedCells([&] { SendDepth(depth); }).empty());
    auto changed = depth;
    std::get<2>(changed[1]) = 5;  // 100.5: ask 4 to 5
    const int row = RowOf(100.5);
    const auto painted = PaintedCells([&] { SendDepth(changed); });
    // Without this an empty result would skip the loop and pass.
    ASSERT_FALSE(painted.empty());
    for (const auto& [r, column] : painted) {
        // The depth and bar cells of the row, with the rows and columns each refresh takes along.
        EXPECT_TRUE(r == row || r == row - 1) << r;
        EXPECT_TRUE(column >= grid->GetColumnIndex(eDOM) - 1 && column <= grid->GetColumnIndex(eDOMBar)) << column;
    }
    // The painted cells show only where the change landed; this checks that the new size got
    // there.
    EXPECT_EQ(CellAt<CDomCell>(row, eDOM).GetAskSize(), 5);
}
