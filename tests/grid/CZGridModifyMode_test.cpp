// The modify mode: the preview of one and of several dragged orders, the limit-price marks of a
// stop-limit order, the copy moved to a price, leaving when a dragged order is gone, and a drag injected
// with the mouse (the target follows the cursor, scrolls below the ladder on the drag timer, and goes
// back to its start beside the ladder, where the floating picture shows).
#include <gtest/gtest.h>

#include "grid/CPriceCell.h"
#include "grid/CZGridModifyMode.h"
#include "ordermodel/QuantityFormatting.h"
#include "tests/grid/DragModeFixture.h"

#pragma GCC visibility push(hidden)

namespace {

using namespace gridtest;

// Cells are looked up by price on each call, so a test can use the same price again after the
// ladder has scrolled and the row index has changed.
class CZGridModifyModeTest : public DragModeTest {
protected:
    void SetUp() override
    {
        DragModeTest::SetUp();
        // The throttle is static state that outlives a mode and a test. Without this reset, the
        // first DragOver of a test could be skipped as a repeat of the cell an earlier test ended
        // on.
        CZGridModifyMode::ResetDragOverThrottle();
    }
    // The ladder in the modify mode on the buy column at the row of 12, dragging the keys.
    void EnterModify(std::list<std::wstring> keys)
    {
        // The keys must be in the owner before mode 5 is entered, since the tests expect the
        // dragged order to be marked right after the switch. Mode 2 comes first because its
        // current cell, the buy cell at 12, becomes the start of the drag.
        owner.draggedOrders = std::move(keys);
        ASSERT_TRUE(grid->SetMode(2));
        ASSERT_EQ(CurrentPrice(), 12.0);
        ASSERT_TRUE(grid->SetMode(5));
    }
    // Valid only while mode 5 is installed: in any other mode the cast gives null, and null must
    // not be dereferenced.
    CZGridModifyMode& Modify() { return *dynamic_cast<CZGridModifyMode*>(Mode()); }
    COrderCell& Buy(double price) { return CellAt<COrderCell>(RowOf(price), eBuy); }
    CPriceCell& Price(double price) { return CellAt<CPriceCell>(RowOf(price), ePrice); }
    // Collects the marked prices from the top row down, and only for prices the ladder shows at
    // that moment, so a limit that is scrolled off is not listed.
    std::vector<double> LimitMarks()
    {
        std::vector<double> prices;
        for (int row = 0; row < grid->GetRows().Count(); ++row)
            if (CellAt<CPriceCell>(row, ePrice).IsLimitPrice())
                prices.push_back(grid->GetRows().At(row).GetPrice());
        return prices;
    }
};

TEST_F(CZGridModifyModeTest, OneOrderIsPreviewedAtTheTargetWithTheLaddersQuantity)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({L"b12"});
    EXPECT_EQ(ModeId(), 5);
    EXPECT_TRUE(Buy(12).IsInEdit());
    // A positive step moves down the ladder, to lower prices: two rows from 12 is 10. The callback
    // must come during the move itself, so the calls are recorded around it.
    const auto calls = OwnerCallsOf([&] { EXPECT_TRUE(grid->MoveCurrentRow(2)); });
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnGridStateChanged 1"), calls.end());
    EXPECT_EQ(CurrentPrice(), 10.0);
    EXPECT_TRUE(Buy(12).IsInEdit()) << "where the order comes from";
    EXPECT_EQ(Buy(10).GetQuantityText(), L"7");
    EXPECT_EQ(Buy(10).GetFilledText(), L"");
    EXPECT_TRUE(Buy(10).IsActive());
    EXPECT_FALSE(Buy(10).GetKindFlag());
    EXPECT_TRUE(Price(10).IsActive());
    EXPECT_TRUE(Price(10).IsBold());
    EXPECT_FALSE(Price(12).IsBold());
    // The hub's order is untouched.
    EXPECT_EQ(hub.FindOrder(L"b12")->status->PlaceOrder->GetPrimaryPrice(), 12.0);

    // Leaving the mode has to undo every mark it made, on the source row as well as on the target
    // row.
    ASSERT_TRUE(grid->SetMode(2));
    EXPECT_FALSE(Buy(12).IsInEdit());
    EXPECT_FALSE(Price(10).IsBold());
    EXPECT_FALSE(Price(10).IsActive());
    EXPECT_TRUE(Buy(10).GetQuantityText().empty()) << "the preview is gone";
}

TEST_F(CZGridModifyModeTest, SeveralOrdersShowTheirSummedQuantitiesOrTheOverflowText)
{
    // Several orders show the sum of their own quantities: 3 + 5 gives 8. The second pair adds up
    // to one more than a 32-bit int can hold, so the overflow text must appear instead of a
    // wrapped negative number.
    const struct {
        int first, second;
        std::wstring shown;
    } cases[] = {{3, 5, L"8"}, {2147483647, 1, GetOverflowVolumeText()}};
    for (const auto& c : cases) {
        SendOrders({&orders.Make(L"b12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12, c.first),
                    &orders.Make(L"c12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12, c.second)});
        EnterModify({L"b12", L"c12"});
        grid->MoveCurrentRow(-1);
        EXPECT_EQ(Buy(13).GetQuantityText(), c.shown) << c.first;
        EXPECT_EQ(Buy(13).GetPrimaryIcon().index, Buy(12).GetPrimaryIcon().index) << "a cell of several orders";
        // Leaves the modify mode, so that the next pair of orders is sent and entered from a
        // ladder without a preview.
        ASSERT_TRUE(grid->SetMode(0));
    }
}

TEST_F(CZGridModifyModeTest, AStopLimitMarksItsPresentLimitAndItsCopyKeepsTheDistance)
{
    OMOrderStatus& stopLimit = orders.Make(L"s12", OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 12);
    stopLimit.PlaceOrder->SetSecondaryPrice(11);
    SendOrders({&stopLimit});
    EnterModify({L"s12"});
    // The target is now 14, yet the mark stays at 11: it shows the limit the order has now, not
    // the 13 it would have after the move.
    grid->MoveCurrentRow(-2);
    EXPECT_EQ(LimitMarks(), (std::vector<double>{11}));
    grid->MoveCurrentRow(3);
    EXPECT_EQ(CurrentPrice(), 11.0);
    EXPECT_EQ(LimitMarks(), (std::vector<double>{11})) << "previewed at its limit it marks that row";
    // Past the bottom the ladder scrolls; no row that showed the limit before stays marked.
    grid->MoveCurrentRow(4);
    grid->MoveCurrentRow(2);
    // No mark at all also passes. What fails is a mark left on a row that scrolling has given
    // another price.
    for (double price : LimitMarks())
        EXPECT_EQ(price, 11.0);

    std::unique_ptr<ZOrderStatus> copy = hub.FindOrder(L"s12");
    // The move writes into the order behind the status pointer, so the copy gets a clone of its
    // own first.
    std::unique_ptr<OMOrderStatus> clone(static_cast<OMOrderStatus*>(copy->status->Clone()));
    copy->status = clone.get();
    // The stop price goes from 12 to 15, and the limit shifts by the same 3, from 11 to 14, which
    // keeps it one below the stop.
    CZGridModifyMode::MoveOrderCopy(*copy, 15);
    EXPECT_EQ(clone->PlaceOrder->GetPrimaryPrice(), 15.0);
    EXPECT_EQ(clone->PlaceOrder->GetSecondaryPrice(), 14.0);
    EXPECT_EQ(copy->price, 15.0);
    EXPECT_EQ(copy->previousPrice, 15.0);
    // A status without an order is left as it is, so its price remains unset.
    ZOrderStatus none;
    CZGridModifyMode::MoveOrderCopy(none, 15);
    EXPECT_EQ(none.price, OM_NO_PRICE);
}

TEST_F(CZGridModifyModeTest, AGoneOrderShowsNoPreviewAndTheNextChangeLeavesToBrowsePrices)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    // One key the hub does not know is enough to suppress the preview, even though b12 exists.
    // Entering still succeeds; the mode is left only at the redraw below.
    EnterModify({L"b12", L"gone"});
    EXPECT_EQ(ModeId(), 5);
    EXPECT_FALSE(Buy(12).IsInEdit());
    Modify().BeginDrag(31, 31, 1);
    EXPECT_EQ(Modify().GetDragImages().GetImageList(), nullptr) << "no picture";
    grid->Redraw();
    EXPECT_EQ(ModeId(), 1);
    EXPECT_EQ(CurrentType(), ePrice);
}

TEST_F(CZGridModifyModeTest, WithoutDraggedOrdersNothingIsPreviewedOrDrawn)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({});
    Modify().BeginDrag(31, 31, 1);
    EXPECT_EQ(Modify().GetDragImages().GetImageList(), nullptr);
    EXPECT_FALSE(Buy(12).IsInEdit());
    // The same redraw that ends the mode for a missing order must not end it for an empty list.
    grid->Redraw();
    EXPECT_EQ(ModeId(), 5) << "no order is gone";
}

TEST_F(CZGridModifyModeTest, ADragMovesTheTargetScrollsBelowTheLadderAndReturnsBesideIt)
{
    owner.canStartDrag = true;
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({L"b12"});
    Pump();
    const POINT start = CellCentre(12, eBuy);
    MoveTo(start);
    Button(true);
    // Six pixels with the button down are enough to start the drag, while the cursor stays near
    // the centre of the cell it pressed.
    MoveTo(start.x, start.y + 6);
    ASSERT_TRUE(grid->IsDragging());
    const CDragImages& images = Modify().GetDragImages();
    ASSERT_NE(images.GetImageList(), nullptr);
    EXPECT_FALSE(images.IsShown()) << "the picture starts hidden";

    MoveTo(CellCentre(10, eBuy));
    EXPECT_EQ(CurrentPrice(), 10.0);
    EXPECT_EQ(Buy(10).GetQuantityText(), L"7");

    MoveTo(CellCentre(9, eBuy));
    const RECT window = LadderRect();
    // Taken before the cursor leaves the ladder, so both scroll steps are measured from the same
    // top price.
    const double top = grid->GetRows().At(0).GetPrice();
    MoveTo(start.x, window.bottom + 20);
    EXPECT_EQ(grid->GetRows().At(0).GetPrice(), top - 1) << "one row down";
    // The cursor does not move again here: the timer alone, once the test clock reaches 250 ms,
    // scrolls the second row.
    clock_.Advance(250);
    platform::PumpMessages();
    EXPECT_EQ(grid->GetRows().At(0).GetPrice(), top - 2) << "and another on the drag timer";

    // Off the ladder the cell is the same (none) and the picture hidden: the move waits for the timer.
    MoveTo(window.left - 30, start.y);
    EXPECT_FALSE(images.IsShown());
    clock_.Advance(250);
    platform::PumpMessages();
    EXPECT_TRUE(images.IsShown());
    EXPECT_EQ(CurrentPrice(), 12.0) << "beside the ladder the preview goes back to its start";

    Button(false);
    EXPECT_FALSE(grid->IsDragging());
    EXPECT_EQ(images.GetImageList(), nullptr) << "the picture goes with the drag";
}

TEST_F(CZGridModifyModeTest, TheSameCellWithin250MsIsSkippedWhileThePictureIsHidden)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({L"b12"});
    const int buy = grid->GetColumnIndex(eBuy);
    Modify().DragOver(buy, RowOf(11));
    EXPECT_EQ(CurrentPrice(), 11.0);
    // Moves the target to 10 behind the throttle's back. A skipped DragOver then leaves 10, while
    // a processed one brings back 11, so the price tells the two apart.
    grid->MoveCurrentRow(1);
    Modify().DragOver(buy, RowOf(11));
    EXPECT_EQ(CurrentPrice(), 10.0) << "skipped";
    clock_.Advance(250);
    Modify().DragOver(buy, RowOf(11));
    EXPECT_EQ(CurrentPrice(), 11.0) << "processed again after 250 ms";
}

}  // namespace

#pragma GCC visibility pop
