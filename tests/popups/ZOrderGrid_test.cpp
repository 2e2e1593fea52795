// The working-orders grid over the real hub: rows follow the broadcasts and the filter, sort by the
// last acknowledged modification, show quantity, icon, texts and price; the layout tells the parent;
// the grid leaves the hub and its owner with its window or its object; bad input changes nothing.
#include <gtest/gtest.h>

#include "ordermodel/OMOrderTransaction.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/OrderTexts.h"
#include "tests/popups/OrderGridFixture.h"

namespace vexa::test {
namespace {

// Accepts what its function accepts.
class FunctionFilter : public IZOrderFilter {
public:
    explicit FunctionFilter(std::function<bool(const ZOrderStatus&)> accept) : accept_(std::move(accept)) {}
    bool Accept(const ZOrderStatus& entry) override { return accept_(entry); }

private:
    std::function<bool(const ZOrderStatus&)> accept_;
};

void AddAckModify(OMOrderStatus& status, const wchar_t* id, const COleDateTime& when)
{
    auto* t = new OMOrderTransaction();
    t->TransID = id;
    t->TStat = OM_T_STAT_ACK_MODIFY;
    t->When = when;
    status.Transactions.Add(t);
}

COleDateTime At(int minute) { return COleDateTime(2026, 12, 28, 9, minute, 0); }

using Keys = std::vector<std::wstring>;

TEST_F(OrderGridTest, RowsFollowTheBroadcastsAndTheFilter)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    Open(grid);
    OMOrderStatus& a = Limit(L"o1");
    OMOrderStatus& b = Limit(L"o2", OM_ORDER_SIDE_SELL, 100.5, 4);
    Send({&a, &b});
    ASSERT_EQ(RowKeys(grid), (Keys{L"o1", L"o2"}));
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eSideColumn), L"Buy");
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::eSideColumn), L"Sell");
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eQuantityColumn), L"10");
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eWorkingColumn), L"Working");
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::ePriceColumn), L"100.50");
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eTypeColumn), ZOrderType(a).GetDisplayName());
    EXPECT_TRUE(grid.IsColHidden(ZOrderGrid::eStatusColumn));

    a.FillSize = 3;
    Send({&a});
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eQuantityColumn), L"7(3F)");

    // A cancelled order leaves; so does one the filter starts to reject.
    Finish(a, OM_O_STAT_CANCELLED);
    Send({&a});
    EXPECT_EQ(RowKeys(grid), (Keys{L"o2"}));
    grid.SetFilter(std::make_unique<FunctionFilter>(
        [](const ZOrderStatus& e) { return e.status->PlaceOrder->Side == OM_ORDER_SIDE_BUY; }));
    EXPECT_TRUE(RowKeys(grid).empty());
    EXPECT_EQ(grid.GetOrderCount(), 0u);
    OMOrderStatus& c = Limit(L"o3");
    Send({&c});
    EXPECT_EQ(RowKeys(grid), (Keys{L"o3"}));
    c.PlaceOrder->Side = OM_ORDER_SIDE_SELL;
    Send({&c});
    EXPECT_TRUE(RowKeys(grid).empty());
}

TEST_F(OrderGridTest, QuantityCellShowsRemainingWithFillsOrTheOverrideText)
{
    struct Case {
        int size, filled;
        const wchar_t* text;
    };
    const Case cases[] = {
        {10, 0, L"10"},     {10, 3, L"7(3F)"},
        {11, -1, L"11"},  // a fill not known counts as none
        {9999, 0, L"9999"}, {12000, 2000, L"10K(2000F)"},
        {0, 0, L"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZOrderGrid::FormatQuantityText(c.size, c.filled), c.text) << c.size << " " << c.filled;

    ZOrderGrid grid(&actions, &hub, false, nullptr);
    Open(grid);
    OMOrderStatus& a = Limit(L"o1");
    OMOrderStatus& b = Limit(L"o2");
    Send({&a, &b});
    grid.UpdateOrder(CString(L"o2"), 10, 0, L"25");
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::eQuantityColumn), L"25");
    // The override stays with its order through updates; an empty override text shows the figures.
    b.FillSize = 1;
    Send({&b});
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::eQuantityColumn), L"25");
    grid.UpdateOrder(CString(L"o2"), 10, 4, L"");
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::eQuantityColumn), L"6(4F)");
    // An id without a row changes nothing.
    grid.UpdateOrder(CString(L"nope"), 1, 0, L"1");
    grid.UpdateOrder(CString(L"O1"), 1, 0, L"1");  // keys compare exactly
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eQuantityColumn), L"10");
}

TEST_F(OrderGridTest, RowsSortByTheLastAcknowledgedModificationElseTheFirstTime)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    Open(grid);
    OMOrderStatus& first = Limit(L"first");
    OMOrderStatus& second = Limit(L"second");
    OMOrderStatus& third = Limit(L"third");
    first.TimeFirst = At(1);
    second.TimeFirst = At(2);
    third.TimeFirst = At(3);
    Send({&third, &first, &second});
    EXPECT_EQ(RowKeys(grid), (Keys{L"first", L"second", L"third"}));

    // Placed first, modified after the others were placed: it sorts below them; the selection follows.
    grid.SelectRow(1);
    AddAckModify(first, L"7", At(4));
    Send({&first});
    EXPECT_EQ(RowKeys(grid), (Keys{L"second", L"third", L"first"}));
    // Acknowledged 50 ms after the first: below it.
    AddAckModify(second, L"8", COleDateTime(At(4).m_dt + 0.05 / 86400.0));
    Send({&second});
    EXPECT_EQ(RowKeys(grid), (Keys{L"third", L"first", L"second"}));
    EXPECT_FALSE(ZOrderGrid::IsSorting());
    EXPECT_EQ(grid.GetAutoCloseLockCount(), 0);
}

TEST_F(OrderGridTest, UpdatingTheSelectedOrderClearsTheSelectionAndASortKeepsIt)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    Open(grid);
    OMOrderStatus& a = Limit(L"o1");
    OMOrderStatus& b = Limit(L"o2");
    a.TimeFirst = At(1);
    b.TimeFirst = At(2);
    Send({&a, &b});
    grid.SelectRow(2);
    b.FillSize = 1;
    Send({&b});
    EXPECT_EQ(grid.GetSelectedRow(), -1);

    grid.SelectRow(2);
    OMOrderStatus& c = Limit(L"o0");
    c.TimeFirst = At(0);
    Send({&c});  // sorts above the others
    EXPECT_EQ(RowKeys(grid), (Keys{L"o0", L"o1", L"o2"}));
    EXPECT_EQ(std::wstring(grid.GetSelectedOrderId()), L"o2");
}

TEST_F(OrderGridTest, IconsShowTypeAndSideAndAreHighlightedInOcoModeExceptUnsubmittedMembers)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    Open(grid);
    OMOrderStatus& market = orders.Make(L"m", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE);
    OMOrderStatus& buy = Limit(L"b");
    OMOrderStatus& sell = Limit(L"s", OM_ORDER_SIDE_SELL);
    market.TimeFirst = At(1);
    buy.TimeFirst = At(2);
    sell.TimeFirst = At(3);
    Send({&market, &buy, &sell});
    ASSERT_EQ(RowKeys(grid), (Keys{L"m", L"b", L"s"}));
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eIconColumn), L"31");
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eWorkingColumn), L"");
    const auto icon = [](const OMOrderStatus& s, bool sell) {
        return std::to_wstring(GetOrderTypeIcon(ZOrderType(s), sell, false).index);
    };
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::eIconColumn), icon(buy, false));
    EXPECT_EQ(Cell(grid, 3, ZOrderGrid::eIconColumn), icon(sell, true));
    EXPECT_NE(icon(buy, false), icon(sell, true));

    // In OCO mode new rows are highlighted (+256), except a member not yet submitted (state 1).
    ASSERT_TRUE(hub.EnterOCOMode(L""));
    ZOrderStatus submitted{&Limit(L"x"), 100.0, 100.0, 0};
    ZOrderStatus unsubmitted{&Limit(L"y"), 100.0, 100.0, 1};
    submitted.status->TimeFirst = At(4);
    unsubmitted.status->TimeFirst = At(5);
    grid.OnOrders({submitted, unsubmitted});
    ASSERT_EQ(grid.GetRowCount(), 5u);
    EXPECT_EQ(Cell(grid, 4, ZOrderGrid::eIconColumn), std::to_wstring(std::stoi(icon(buy, false)) + 256));
    EXPECT_EQ(Cell(grid, 5, ZOrderGrid::eIconColumn), icon(buy, false));
}

TEST_F(OrderGridTest, TheIconCellDrawsTheOrderIconCentredAndTheCellStylesFollowTheRowState)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    grid.SetColorSet(ZGridColorSet(0xCCCCCC, 0, 0xBCBCB9), 0);
    grid.SetColorSet(ZGridColorSet(0xEEEEEE, 0, 0x0066FF), 1);
    grid.SetColorSet(ZGridColorSet(0x4444DD, 0, 0x0066FF), 4);
    Open(grid);
    OMOrderStatus& a = Limit(L"o1");
    OMOrderStatus& b = Limit(L"o2");
    Send({&a, &b});
    platform::PumpMessages();
    const RECT icon = grid.CalcRectFromRowCol(1, ZOrderGrid::eIconColumn);
    // The icon covers the centre of its cell; the cell's corner keeps the row's background.
    EXPECT_NE(ScreenPixel(grid.GetGridWindow(), (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2), 0xCCCCCCu);
    EXPECT_EQ(ScreenPixel(grid.GetGridWindow(), icon.left, icon.top + 1), 0xCCCCCCu);

    EXPECT_EQ(grid.GetCellColorSet(1, 3), 0);
    grid.SelectRow(1);
    EXPECT_EQ(grid.GetCellColorSet(1, 3), 1);
    actions.flipModifyMode = true;
    grid.ExecuteOwnerKey('5');
    EXPECT_TRUE(grid.IsModifyPending());
    EXPECT_EQ(grid.GetCellColorSet(1, 3), 4);
    platform::PumpMessages();
    const RECT qty = grid.CalcRectFromRowCol(1, ZOrderGrid::eQuantityColumn);
    EXPECT_EQ(ScreenPixel(grid.GetGridWindow(), qty.right - 2, (qty.top + qty.bottom) / 2), 0x4444DDu);
}

TEST_F(OrderGridTest, TheLayoutTellsTheParentOncePerContentSizeAndSquaresTheIconAndButtonColumns)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    Open(grid);
    owner.log.clear();
    OMOrderStatus& a = Limit(L"o1");
    Send({&a});
    EXPECT_EQ(OwnerGot(ZPopupGridWnd::WM_CONTENT_SIZE_CHANGED), 1u);
    const int square = std::max(grid.GetMinRowHeight(), grid.GetCurrentRowHeight());
    EXPECT_EQ(grid.GetColWidth(ZOrderGrid::eIconColumn), square);
    EXPECT_EQ(grid.GetColWidth(ZOrderGrid::eCancelColumn), square);
    EXPECT_EQ(grid.GetContentSize().cy, grid.GetRowHeight(1));
    a.FillSize = 0;
    Send({&a});  // nothing changed in size
    EXPECT_EQ(OwnerGot(ZPopupGridWnd::WM_CONTENT_SIZE_CHANGED), 1u);
    // The type column takes what is left of the client width.
    RECT client{};
    GetClientRect(grid.GetGridWindow(), &client);
    EXPECT_EQ(grid.CalcSumOfColWidths(0, ZOrderGrid::eCancelColumn), client.right);
}

TEST_F(OrderGridTest, TheStatusColumnShowsWhenAsked)
{
    ZOrderGrid grid(&actions, &hub, true, nullptr);
    Open(grid);
    OMOrderStatus& a = Limit(L"o1");
    Send({&a});
    EXPECT_FALSE(grid.IsColHidden(ZOrderGrid::eStatusColumn));
    EXPECT_EQ(Cell(grid, 1, ZOrderGrid::eStatusColumn), std::wstring(GetOrderStatusText(a)));
}

TEST_F(OrderGridTest, TheGridLeavesTheHubAndItsOwnerWithItsWindowOrItsObject)
{
    auto grid = std::make_unique<ZOrderGrid>(&actions, &hub, false, nullptr);
    Open(*grid);
    EXPECT_EQ(actions.active, grid.get());
    grid->DestroyWindow();
    EXPECT_EQ(actions.active, nullptr);
    EXPECT_EQ(actions.Take(), (std::vector<std::string>{"ClearActiveAction"}));
    // A new window registers again and reloads from the hub.
    OMOrderStatus& a = Limit(L"o1");
    Send({&a});
    Open(*grid);
    EXPECT_EQ(actions.active, grid.get());
    EXPECT_EQ(RowKeys(*grid), (Keys{L"o1"}));
    // The object going while its window lives: no listener or grid is left behind (ASan).
    grid.reset();
    EXPECT_EQ(actions.active, nullptr);
    OMOrderStatus& b = Limit(L"o2");
    Send({&b});
}

TEST_F(OrderGridTest, BadInputChangesNothing)
{
    ZOrderGrid grid(&actions, &hub, false, nullptr);
    // Before the window exists.
    OMOrderStatus& a = Limit(L"o1");
    grid.OnOrders({ZOrderStatus{&a, 100.0, 100.0, 0}});
    grid.UpdateOrder(CString(L"o1"), 1, 0, L"x");
    grid.CancelMode();
    EXPECT_EQ(grid.GetOrderCount(), 0u);
    EXPECT_TRUE(grid.GetSelectedOrderId().IsEmpty());
    EXPECT_EQ(grid.LockAutoClose(true), 0);  // stays at 0
    EXPECT_EQ(grid.LockAutoClose(false), 1);
    EXPECT_EQ(grid.LockAutoClose(true), 0);

    Open(grid);
    // Entries without a status, a duplicate id in one broadcast, an order without a place order, side 0.
    OMOrderStatus& bare = orders.Make(L"z", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0);
    delete bare.PlaceOrder;
    bare.PlaceOrder = nullptr;
    OMOrderStatus& sideless = Limit(L"o3", OM_ORDER_SIDE_ALL);
    grid.OnOrders({ZOrderStatus{}, ZOrderStatus{&a, 100.0, 100.0, 0}, ZOrderStatus{&a, 100.0, 100.0, 0},
                   ZOrderStatus{&bare, 100.0, 100.0, 0}, ZOrderStatus{&sideless, 100.0, 100.0, 0}});
    ASSERT_EQ(grid.GetRowCount(), 3u);
    EXPECT_EQ(grid.FindRowById(CString(L"o1")), 1);
    EXPECT_EQ(Cell(grid, 2, ZOrderGrid::eQuantityColumn), L"0");  // no place order: size 0
    EXPECT_EQ(Cell(grid, 3, ZOrderGrid::eSideColumn), L"");
    grid.CancelMode();  // WM_CANCELMODE without capture
    EXPECT_FALSE(grid.IsBusy());
}

}  // namespace
}  // namespace vexa::test
