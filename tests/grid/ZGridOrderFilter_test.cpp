// The order columns' highlight filter over the real hub: an OCO group marked, the filter frozen by a
// modify drag, and the hub's OCO chain tinting the order icons; asserted on the cells' icons.
#include "grid/ZGridOrderFilter.h"

#include <gtest/gtest.h>

#include "grid/COrderCell.h"
#include "grid/GridTexts.h"
#include "ordermodel/OrderPricing.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

const OrderIcon kWorking(COrderCell::kWorkingMark, false, false);
const OrderIcon kMarked(COrderCell::kFilterMark, false, false);

class ZGridOrderFilterTest : public ZGridTest {
protected:
    // Buys a (group G1) and b at 99.5, a sell c (group G2) at 100.5, a parked buy at 100.0.
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(11));
        SendSymbol();
        COrderRoutingConnectionState connected;
        connected.connected = true;
        hub.OnConnectionState(connected);
        SendOrders({&Grouped(L"a", OM_ORDER_SIDE_BUY, 99.5, L"G1"),
                    &orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5),
                    &Grouped(L"c", OM_ORDER_SIDE_SELL, 100.5, L"G2"),
                    &orders.Make(L"p", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 1, OM_O_STAT_PARKED)});
    }
    OMOrderStatus& Grouped(const std::wstring& key, eOMOrderSide side, double price, const wchar_t* group)
    {
        OMOrderStatus& status = orders.Make(key, OM_ORDER_TYPE_LIMIT, side, price);
        status.PlaceCompoundOrder = new OMPlaceCompoundOrder;
        status.PlaceCompoundOrder->Type = OM_CO_TYPE_OCO;
        status.PlaceCompoundOrder->PCOGuid = group;
        return status;
    }
    COrderCell& Buys() { return CellAt<COrderCell>(RowOf(99.5), eBuy); }
    COrderCell& Sells() { return CellAt<COrderCell>(RowOf(100.5), eSell); }
    COrderCell& Parked() { return CellAt<COrderCell>(RowOf(100.0), eBuy); }
};

}  // namespace

TEST_F(ZGridOrderFilterTest, AGroupMarksEveryCellHoldingOneOfItsOrdersExactly)
{
    EXPECT_EQ(Buys().GetSecondaryIcon(), kWorking);
    EXPECT_EQ(Parked().GetOrderState(), COrderCell::kParked);
    grid->SetOrderFilter(L"G1");
    EXPECT_EQ(Buys().GetSecondaryIcon(), kMarked);  // one of its two orders is in the group
    EXPECT_EQ(Sells().GetSecondaryIcon(), kWorking);
    EXPECT_EQ(Parked().GetSecondaryIcon(), OrderIcon());  // state 5 keeps its icons
    // An order written while the group is set gets the filter's icon.
    SendOrders({&orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 2)});
    EXPECT_EQ(Buys().GetSecondaryIcon(), kMarked);

    grid->SetOrderFilter(L"g1");  // letter case counts
    EXPECT_EQ(Buys().GetSecondaryIcon(), kWorking);
    grid->ClearOrderFilter();
    EXPECT_EQ(grid->GetOrderFilter().GetGroup(), L"");
    EXPECT_EQ(Buys().GetSecondaryIcon(), kWorking);
    // No group, no OCO chain: writing an order changes nothing of the filter's.
    SendOrders({&orders.Make(L"c", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.5, 4)});
    EXPECT_EQ(Sells().GetSecondaryIcon(), kWorking);
    EXPECT_FALSE(Sells().GetPrimaryIcon().highlighted);
}

TEST_F(ZGridOrderFilterTest, AFrozenFilterKeepsItsGroupAndMarksEveryCellWritten)
{
    grid->SetOrderFilter(L"G1");
    grid->GetOrderFilter().SetFrozen(true);
    grid->SetOrderFilter(L"G2");
    grid->ClearOrderFilter();
    EXPECT_EQ(grid->GetOrderFilter().GetGroup(), L"G1");
    SendOrders({&orders.Make(L"c", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.5, 4)});
    EXPECT_EQ(Sells().GetSecondaryIcon(), kMarked);
    grid->GetOrderFilter().SetFrozen(false);
    grid->ClearOrderFilter();
    EXPECT_EQ(Sells().GetSecondaryIcon(), kWorking);
}

TEST_F(ZGridOrderFilterTest, TheOcoChainTintsTheIconsMarksItsAnchorAndLeavingItClearsEverything)
{
    grid->SetOrderFilter(L"G1");
    grid->GetRowSettings().watermarkMode = Z_WM_BUYSELL;
    ASSERT_TRUE(hub.EnterOCOMode(L"b"));
    grid->RefreshOrderFilter();
    grid->SetOrderFilter(L"G2");  // refused in OCO mode
    EXPECT_EQ(grid->GetOrderFilter().GetGroup(), L"G1");
    EXPECT_TRUE(Buys().GetPrimaryIcon().highlighted);
    EXPECT_TRUE(Sells().GetPrimaryIcon().highlighted);
    EXPECT_FALSE(Parked().GetPrimaryIcon().highlighted);
    EXPECT_EQ(CellAt<COrderCell>(RowOf(99.75), eBuy).GetWatermark2(), GridTexts::OcoCaption());

    // In OCO mode the anchor's cell is marked; a chain member shows its plain icon, marked.
    SendOrders({&orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 2)});
    EXPECT_EQ(Buys().GetSecondaryIcon(), kMarked);
    EXPECT_TRUE(Buys().GetPrimaryIcon().highlighted);
    OMOrderStatus& member = orders.Make(L"m", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 101.0);
    ZOrderStatus chain{&member, 101.0, 101.0, 1};
    COrderCell& cell = CellAt<COrderCell>(RowOf(101.0), eSell);
    grid->GetOrderFilter().ApplyToCell(cell, chain);
    EXPECT_EQ(cell.GetPrimaryIcon(), GetOrderTypeIcon(ZOrderType(member), true, false));
    EXPECT_EQ(cell.GetSecondaryIcon(), kMarked);

    hub.LeaveOCOMode();
    grid->Modes().Install(new RecordingMode("mode", modeLog));
    grid->RefreshOrderFilter();
    EXPECT_EQ(grid->GetOrderFilter().GetGroup(), L"");
    EXPECT_EQ(Buys().GetSecondaryIcon(), kWorking);
    EXPECT_FALSE(Buys().GetPrimaryIcon().highlighted);
    EXPECT_FALSE(Sells().GetPrimaryIcon().highlighted);
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode Highlight 1"}));
    EXPECT_EQ(CellAt<COrderCell>(RowOf(99.75), eBuy).GetWatermark2(), L"");
}
