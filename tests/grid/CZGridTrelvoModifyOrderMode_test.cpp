// The second family's modify-order mode: its preview of one and of several orders, its transitions, leaving
// when a moved order is gone, the scroll at the margins (by an owner that scrolls, refuses, or moves the
// target back), and a drag: the target follows the cursor inside the margins, the auto-scroll timer moves
// it beyond them, and beside the ladder the picture shows and the target goes back to its start.
#include <gtest/gtest.h>

#include "grid/CPriceCell.h"
#include "grid/CZGridTrelvoModifyOrderMode.h"
#include "tests/grid/TrelvoModeFixture.h"

#pragma GCC visibility push(hidden)

namespace {

using namespace gridtest;

class CZGridTrelvoModifyOrderModeTest : public TrelvoModeTest {
protected:
    void SetUp() override
    {
        TrelvoModeTest::SetUp();
        CZGridTrelvoModifyOrderMode::ResetDragOverThrottle();
        // The target moves over every row unless a test sets margins.
        grid->SetFixedRowOffset(0);
    }
    // The modify-order mode from browsing the buy column at the row of the price, moving the keys.
    void EnterModify(std::list<std::wstring> keys, double price = 12)
    {
        owner.draggedOrders = std::move(keys);
        SelectRow(price);
        ASSERT_TRUE(grid->SetMode(11));
        ASSERT_EQ(CurrentPrice(), price);
        const auto calls = OwnerCallsOf([&] { ASSERT_TRUE(grid->SetMode(13)); });
        EXPECT_TRUE(Called(calls, "OnModifyModeChanged 1"));
    }
    CZGridTrelvoModifyOrderMode& Modify() { return As<CZGridTrelvoModifyOrderMode>(); }
    COrderCell& Buy(double price) { return CellAt<COrderCell>(RowOf(price), eBuy); }
    CPriceCell& Price(double price) { return CellAt<CPriceCell>(RowOf(price), ePrice); }
    double TopPrice() const { return grid->GetRows().At(0).GetPrice(); }
};

// An owner whose scroll request scrolls the ladder, does nothing, or moves the target back.
class ScrollingOwner : public RecordingGridOwner {
public:
    enum Answer { Scrolls, Refuses, MovesBack };

    void ScrollLadder(int steps, bool flag) override
    {
        RecordingGridOwner::ScrollLadder(steps, flag);
        if (answer == Scrolls)
            ladder->ScrollToPrice(ladder->GetRowPrice(0) + steps);
        else if (answer == MovesBack)
            movedBack = ladder->MoveCurrentRow(-steps);
    }

    Answer answer = Refuses;
    ZGrid* ladder = nullptr;
    bool movedBack = true;
};

}  // namespace

TEST_F(CZGridTrelvoModifyOrderModeTest, OneOrderIsPreviewedAtTheTargetAndItsCellIsInEdit)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({L"b12"});
    EXPECT_EQ(ModeId(), 13);
    EXPECT_TRUE(Buy(12).IsInEdit());
    const auto calls = OwnerCallsOf([&] { EXPECT_TRUE(grid->MoveCurrentRow(-2)); });
    EXPECT_TRUE(Called(calls, "OnGridStateChanged 1"));
    EXPECT_EQ(CurrentPrice(), 14.0);
    EXPECT_TRUE(Buy(12).IsInEdit());
    EXPECT_EQ(Buy(14).GetQuantityText(), L"7");
    EXPECT_EQ(Buy(14).GetFilledText(), L"");
    EXPECT_TRUE(Buy(14).IsActive());
    EXPECT_FALSE(Buy(14).GetKindFlag());
    EXPECT_TRUE(Price(14).IsActive());
    EXPECT_EQ(hub.FindOrder(L"b12")->status->PlaceOrder->GetPrimaryPrice(), 12.0) << "the hub's order stays";

    // Back to the base mode: the marks and the preview go.
    ASSERT_TRUE(grid->SetMode(9));
    EXPECT_EQ(CurrentType(), eDOM);
    EXPECT_FALSE(Buy(12).IsInEdit());
    EXPECT_FALSE(Price(14).IsActive());
    EXPECT_TRUE(Buy(14).GetQuantityText().empty());
    EXPECT_TRUE(Buy(14).GetKindFlag());
}

TEST_F(CZGridTrelvoModifyOrderModeTest, SeveralOrdersShowTheirSummedQuantities)
{
    SendOrders({&orders.Make(L"b12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12, 3),
                &orders.Make(L"c12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12, 5)});
    EnterModify({L"b12", L"c12"});
    grid->MoveCurrentRow(-1);
    EXPECT_EQ(Buy(13).GetQuantityText(), L"8");
}

TEST_F(CZGridTrelvoModifyOrderModeTest, TransitionsOutOfTheModifyOrderMode)
{
    // The request (or a press), the mode and column afterwards: order columns browse only a cell of the
    // current row that holds orders (the sell cell at 12 does, the buy cell at 13 not); the rest stays.
    const struct {
        int request;
        EColumnType click;
        double row;
        int mode;
        EColumnType column;
    } cases[] = {
        {9, Z_NO_COLUMN, 12, 9, eDOM},    {10, Z_NO_COLUMN, 12, 10, eDOM}, {11, Z_NO_COLUMN, 12, 11, eBuy},
        {12, Z_NO_COLUMN, 12, 12, eSell}, {11, Z_NO_COLUMN, 13, 9, eDOM},  {12, Z_NO_COLUMN, 13, 9, eDOM},
        {13, Z_NO_COLUMN, 12, 13, eBuy},  {0, Z_NO_COLUMN, 12, 13, eBuy},  {-1, eSell, 12, 12, eSell},
        {-1, eBuy, 12, 11, eBuy},         {-1, ePrice, 12, 9, eDOM},       {-1, eSell, 13, 9, eDOM},
    };
    for (const auto& c : cases) {
        SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12), &Limit(L"s12", OM_ORDER_SIDE_SELL, 12)});
        EnterModify({L"b12"});
        if (c.request == -1) {
            Run([&](IZGridMode& mode) { return mode.OnCellClick(c.click, RowOf(c.row)); });
        } else {
            SelectRow(c.row);
            grid->SetMode(c.request);
        }
        EXPECT_EQ(ModeId(), c.mode) << c.request << " " << c.click << " " << c.row;
        EXPECT_EQ(CurrentType(), c.column) << c.request << " " << c.click << " " << c.row;
        EXPECT_EQ(Buy(12).IsInEdit(), c.mode == 13) << c.request << " " << c.click << " " << c.row;
        ASSERT_TRUE(grid->SetMode(9));
        SendOrders({&orders.Make(L"b12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12, 1, OM_O_STAT_CANCELLED),
                    &orders.Make(L"s12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 12, 1, OM_O_STAT_CANCELLED)});
    }
}

TEST_F(CZGridTrelvoModifyOrderModeTest, AMovedOrderThatGoesLeavesAsAPressOnTheCurrentCell)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12), &Limit(L"b14", OM_ORDER_SIDE_BUY, 14)});
    EnterModify({L"b12"});
    grid->MoveCurrentRow(-2);
    // Cancelled: a press on the buy cell at 14, which holds an order, browses it.
    SendOrders({&orders.Make(L"b12", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12, 1, OM_O_STAT_CANCELLED)});
    EXPECT_EQ(ModeId(), 11);
    EXPECT_EQ(CurrentPrice(), 14.0);
    EXPECT_FALSE(Buy(12).IsInEdit());
    // A dragged key the hub never knew: no preview, no picture, and the next change leaves.
    EnterModify({L"b14", L"gone"}, 14);
    EXPECT_FALSE(Buy(14).IsInEdit());
    Modify().BeginDrag(31, 31, 1);
    EXPECT_EQ(Modify().GetDragImages().GetImageList(), nullptr);
    grid->Redraw();
    EXPECT_EQ(ModeId(), 11);
}

TEST_F(CZGridTrelvoModifyOrderModeTest, BeyondTheMarginsTheLadderScrollsAndTheTargetRowStays)
{
    ScrollingOwner scroller;
    scroller.ladder = grid.get();
    grid->SetCallbacks(nullptr, nullptr, scroller.All(), &compression);
    SendSymbol(1.0, 12.0);  // the new callbacks' price scale takes the instrument
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    scroller.draggedOrders = {L"b12"};
    SelectRow(12);
    ASSERT_TRUE(grid->SetMode(11));
    ASSERT_TRUE(grid->SetMode(13));
    grid->SetFixedRowOffset(2);  // the target moves in rows 2 to 4 (13 to 11)
    // Each owner: the scroll asked for, and row 0 after the ladder scrolled by itself or by the owner; a
    // target moved back by the owner during the request does not move.
    for (const auto answer : {ScrollingOwner::Scrolls, ScrollingOwner::Refuses, ScrollingOwner::MovesBack}) {
        scroller.answer = answer;
        const double top = TopPrice();
        const int row = grid->CurrentRow();
        scroller.calls.clear();
        EXPECT_TRUE(grid->MoveCurrentRow(3)) << answer;
        EXPECT_TRUE(Called(scroller.calls, "ScrollLadder -3 1")) << answer;
        EXPECT_EQ(TopPrice(), top - 3) << answer;
        EXPECT_EQ(grid->CurrentRow(), row) << answer;
        EXPECT_EQ(CurrentPrice(), grid->GetRows().At(row).GetPrice()) << answer;
        EXPECT_TRUE(Buy(CurrentPrice()).IsActive()) << answer;
    }
    EXPECT_FALSE(scroller.movedBack);
    grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
}

TEST_F(CZGridTrelvoModifyOrderModeTest, ADragMovesTheTargetInsideTheMarginsAndReturnsBesideTheLadder)
{
    owner.canStartDrag = true;
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({L"b12"});
    grid->SetFixedRowOffset(1);  // rows 1 to 5: 14 to 10
    Pump();
    const POINT start = CellCentre(12, eBuy);
    MoveTo(start);
    Button(true);
    MoveTo(start.x, start.y + 6);
    ASSERT_TRUE(grid->IsDragging());
    const CDragImages& images = Modify().GetDragImages();
    ASSERT_NE(images.GetImageList(), nullptr);
    EXPECT_EQ(images.GetImageList()->GetCount(), 1);
    EXPECT_FALSE(images.IsShown()) << "the picture starts hidden";
    EXPECT_TRUE(grid->GetOrderFilter().IsFrozen());
    EXPECT_EQ(Modify().GetStartPrice(), 12.0);

    MoveTo(CellCentre(10, eBuy));
    EXPECT_EQ(CurrentPrice(), 10.0);
    EXPECT_EQ(Buy(10).GetQuantityText(), L"7");
    EXPECT_FALSE(images.IsShown());
    // Row 6 lies below the margin: one row down, and one more on each tick of the drag timer.
    const double top = TopPrice();
    MoveTo(CellCentre(9, eBuy));
    EXPECT_EQ(CurrentPrice(), 9.0);
    EXPECT_EQ(TopPrice(), top - 1);
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kDragScrollTimer));
    clock_.Advance(250);
    platform::PumpMessages();
    EXPECT_EQ(TopPrice(), top - 2);

    // Beside the ladder the picture shows and the target goes back to the row of 12.
    const RECT window = LadderRect();
    MoveTo(window.left - 30, start.y);
    clock_.Advance(250);
    platform::PumpMessages();
    EXPECT_TRUE(images.IsShown());
    EXPECT_EQ(CurrentPrice(), 12.0);
    Button(false);
    EXPECT_FALSE(grid->IsDragging());
    EXPECT_EQ(images.GetImageList(), nullptr);
    EXPECT_FALSE(grid->GetOrderFilter().IsFrozen());
}

TEST_F(CZGridTrelvoModifyOrderModeTest, ATrailingOrdersPictureShowsOffTheStartingCellAndTheTargetStays)
{
    OMOrderStatus& trailing = orders.Make(L"t12", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_BUY, 12);
    trailing.PlaceOrder->SetExecuteInstruction(OMExecuteInstructions::kTrailing, true);
    trailing.PlaceOrder->SetTrailStopPrice(12);
    SendOrders({&trailing});
    EnterModify({L"t12"});
    Modify().BeginDrag(31, 31, 1);
    ASSERT_TRUE(Modify().IsAllTrailing());
    const int buy = grid->GetColumnIndex(eBuy);
    Modify().DragOver(buy, RowOf(12));
    EXPECT_FALSE(Modify().GetDragImages().IsShown());
    Modify().DragOver(buy, RowOf(10));
    EXPECT_TRUE(Modify().GetDragImages().IsShown());
    EXPECT_EQ(CurrentPrice(), 12.0);
    Modify().EndDrag();
}

TEST_F(CZGridTrelvoModifyOrderModeTest, TheSameCellWithin250MsIsSkippedWhileThePictureIsHidden)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    EnterModify({L"b12"});
    const int buy = grid->GetColumnIndex(eBuy);
    Modify().DragOver(buy, RowOf(11));
    EXPECT_EQ(CurrentPrice(), 11.0);
    grid->MoveCurrentRow(1);
    Modify().DragOver(buy, RowOf(11));
    EXPECT_EQ(CurrentPrice(), 10.0) << "skipped";
    clock_.Advance(250);
    Modify().DragOver(buy, RowOf(11));
    EXPECT_EQ(CurrentPrice(), 11.0) << "processed again after 250 ms";
}

#pragma GCC visibility pop
