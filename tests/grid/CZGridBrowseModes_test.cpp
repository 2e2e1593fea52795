// The browse modes: the price cursor of modes 1 and 8, and the order steps, jumps, side flips, leaving
// and limit-price mark of the browse-orders mode, against buy orders at 10, 12 and 15.
#include <gtest/gtest.h>

#include "grid/CPriceCell.h"
#include "grid/CZGridBrowseOrdersMode.h"
#include "tests/grid/ModeFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

class CZGridBrowseModesTest : public ModeTest {
protected:
    void GridChanged()
    {
        Run([](IZGridMode& mode) { return mode.OnGridChanged(); });
    }
    bool Step(int direction, bool wrap = true) { return Mode()->StepCurrentOrder(direction, wrap); }
    // Enters browse orders of the buy side on the row of the price.
    void BrowseBuysAt(double price)
    {
        grid->SetCurrentRow(RowOf(price));
        ASSERT_TRUE(grid->SetMode(2));
        ASSERT_EQ(CurrentPrice(), price);
    }
    void HideOrdersAt(double price, EColumnType type) { CellAt<COrderCell>(RowOf(price), type).GetOrderIds().clear(); }
};

}  // namespace

TEST_F(CZGridBrowseModesTest, BrowsePricesMovesTheCursorAndScrollsAtTheEnds)
{
    ASSERT_TRUE(grid->SetMode(1));
    grid->SetCurrentRow(6);  // 9, the last row
    owner.calls.clear();
    EXPECT_TRUE(Mode()->MoveCurrentRow(1));
    EXPECT_EQ(grid->CurrentRow(), 6);
    EXPECT_EQ(CurrentPrice(), 8.0);  // the ladder moved one position down
    EXPECT_EQ(RowPrices().front(), 14.0);
    EXPECT_TRUE(IsActive(8, ePrice));
    EXPECT_EQ(owner.calls.back(), "OnGridStateChanged 1");

    // Without a current row the cursor enters from the bottom.
    Mode()->Highlight(false);
    grid->SetCurrentRow(-1);
    EXPECT_TRUE(Mode()->MoveCurrentRow(-1));
    EXPECT_EQ(grid->CurrentRow(), 6);
    EXPECT_TRUE(Cell(6, ePrice).IsActive());

    // A move inside the rows moves the highlight; a count far off the rows neither overflows nor moves.
    EXPECT_TRUE(Mode()->MoveCurrentRow(-2));
    EXPECT_EQ(grid->CurrentRow(), 4);
    EXPECT_FALSE(Cell(6, ePrice).IsActive());
    EXPECT_TRUE(Cell(4, ePrice).IsActive());
    for (int huge : {2147483647, -2147483647 - 1})
        EXPECT_TRUE(Mode()->MoveCurrentRow(huge));
    EXPECT_EQ(grid->CurrentRow(), 4);
    EXPECT_FALSE(Mode()->StepCurrentOrder(1, true));
}

TEST_F(CZGridBrowseModesTest, DynamicBrowsePricesFollowsTheMarketOnlyWhileTheBrowsedPriceStaysCentred)
{
    ASSERT_TRUE(grid->SetMode(8));
    EXPECT_TRUE(Mode()->StepCurrentOrder(1, true));
    EXPECT_EQ(CurrentPrice(), 12.0);
    // The centre moves one tick up and 12 stays inside the centred rows: the ladder follows.
    SendDepth({{14, 0, 1}, {15, 0, 1}, {12, 1, 0}, {11, 1, 0}}, 13);
    EXPECT_EQ(RowPrices().front(), 16.0);
    EXPECT_EQ(CurrentPrice(), 12.0);
    EXPECT_TRUE(IsActive(12, ePrice));
    // A centre far away would scroll the browsed price off: the ladder holds still.
    SendDepth({{31, 0, 1}, {32, 0, 1}, {29, 1, 0}, {28, 1, 0}}, 30);
    EXPECT_EQ(RowPrices().front(), 16.0);
    // A row move tells the owner with false.
    owner.calls.clear();
    EXPECT_TRUE(Mode()->MoveCurrentRow(1));
    EXPECT_EQ(CurrentPrice(), 11.0);
    EXPECT_EQ(owner.calls.back(), "OnGridStateChanged 0");
}

TEST_F(CZGridBrowseModesTest, DynamicBrowsePricesScrollsPastAnEndAndStaysThere)
{
    // Rows 15 down to 9 centred on 12. Past an end the rows scroll and the cursor keeps its row: the
    // browsed price has left the centred window, so the ladder does not centre again.
    struct Case {
        int from, n;
        double top, price;
    };
    for (const Case& c : {Case{6, 1, 14, 8}, Case{0, -2, 17, 17}}) {
        SCOPED_TRACE(c.n);
        ASSERT_TRUE(grid->SetMode(0));
        ASSERT_TRUE(grid->SetMode(8));
        ASSERT_EQ(RowPrices().front(), 15.0);
        Mode()->Highlight(false);
        grid->SetCurrentRow(c.from);
        owner.calls.clear();
        EXPECT_TRUE(Mode()->MoveCurrentRow(c.n));
        EXPECT_EQ(grid->CurrentRow(), c.from);
        EXPECT_EQ(RowPrices().front(), c.top);
        EXPECT_EQ(CurrentPrice(), c.price);
        EXPECT_TRUE(IsActive(c.price, ePrice));
        EXPECT_EQ(owner.calls.back(), "OnGridStateChanged 0");
    }
}

TEST_F(CZGridBrowseModesTest, OrderStepsGoToTheNextOrderOfTheSideAndWrapAround)
{
    SendBuysAt10And12And15();
    SendOrders({&Limit(L"s13", OM_ORDER_SIDE_SELL, 13)});
    BrowseBuysAt(12);
    EXPECT_TRUE(IsActive(12, eBuy));
    // (direction, wrap) -> whether it stepped, the price of the cursor afterwards.
    const std::vector<std::tuple<int, bool, bool, double>> steps = {
        {1, true, true, 10}, {1, false, false, 10}, {1, true, true, 15}, {-1, false, false, 15}, {-1, true, true, 10},
        {2, true, true, 15}, {3, true, false, 15},  {0, true, true, 15}, {-7, true, false, 15},
    };
    for (const auto& [direction, wrap, stepped, price] : steps) {
        EXPECT_EQ(Step(direction, wrap), stepped) << direction << " " << wrap;
        EXPECT_EQ(CurrentPrice(), price) << direction << " " << wrap;
        EXPECT_TRUE(IsActive(price, eBuy)) << price;
    }
    EXPECT_EQ(ModeId(), 2);
    // Steps light one cell at a time.
    EXPECT_FALSE(IsActive(10, eBuy));
}

TEST_F(CZGridBrowseModesTest, MovingByOrdersStepsOncePerOrderAndSkipsTheOrdersOfTheCurrentRow)
{
    SendBuysAt10And12And15();
    SendOrders({&Limit(L"b12b", OM_ORDER_SIDE_BUY, 12)});
    BrowseBuysAt(12);
    owner.calls.clear();
    EXPECT_TRUE(Mode()->MoveCurrentRow(1));
    EXPECT_EQ(CurrentPrice(), 10.0);
    EXPECT_TRUE(Mode()->MoveCurrentRow(-2));  // 12, then 15
    EXPECT_EQ(CurrentPrice(), 15.0);
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "OnGridStateChanged 1"), 2);
    // A huge count goes round the three rows as often as it takes, at once.
    EXPECT_TRUE(Mode()->MoveCurrentRow(2147483647));  // 2147483647 = 3 * 715827882 + 1: one step down
    EXPECT_EQ(CurrentPrice(), 12.0);
    EXPECT_TRUE(Mode()->MoveCurrentRow(-2147483647 - 1));  // 2 more than whole rounds up: 15, then 10
    EXPECT_EQ(CurrentPrice(), 10.0);
}

TEST_F(CZGridBrowseModesTest, AnOrderOffTheRowsIsBroughtIntoViewAtTheEdgeItComesFrom)
{
    SendOrders({&Limit(L"b5", OM_ORDER_SIDE_BUY, 5), &Limit(L"b12", OM_ORDER_SIDE_BUY, 12),
                &Limit(L"b20", OM_ORDER_SIDE_BUY, 20)});
    BrowseBuysAt(12);
    EXPECT_TRUE(Step(1));
    EXPECT_EQ(grid->CurrentRow(), 6);  // below: on the last row
    EXPECT_EQ(CurrentPrice(), 5.0);
    EXPECT_TRUE(IsActive(5, eBuy));
    EXPECT_TRUE(Step(1));  // wraps to the highest, above the rows: on row 0
    EXPECT_EQ(grid->CurrentRow(), 0);
    EXPECT_EQ(CurrentPrice(), 20.0);
    EXPECT_TRUE(Step(1));
    EXPECT_EQ(CurrentPrice(), 12.0);
    EXPECT_TRUE(Step(-1));  // above, off the rows: refilled from it
    EXPECT_EQ(CurrentPrice(), 20.0);
    EXPECT_TRUE(IsActive(20, eBuy));
}

TEST_F(CZGridBrowseModesTest, EveryStepPastAnEdgeHighlightsTheOrderItBringsIntoView)
{
    // Two orders below the rows (15 down to 9) and two above; the second of each side is a stop-limit
    // whose limit shows on the refilled rows. The second step brings its order onto the same edge row.
    OMOrderStatus& low = orders.Make(L"b5", OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 5);
    low.PlaceOrder->SetSecondaryPrice(7);
    OMOrderStatus& high = orders.Make(L"b20", OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 20);
    high.PlaceOrder->SetSecondaryPrice(18);
    SendOrders({&Limit(L"b6", OM_ORDER_SIDE_BUY, 6), &low, &Limit(L"b12", OM_ORDER_SIDE_BUY, 12),
                &Limit(L"b19", OM_ORDER_SIDE_BUY, 19), &high});
    struct Case {
        int direction;
        int edgeRow;
        double first, second, limit;
    };
    for (const Case& c : {Case{1, 6, 6, 5, 7}, Case{-1, 0, 19, 20, 18}}) {
        SCOPED_TRACE(c.direction);
        grid->ScrollToPrice(15);
        BrowseBuysAt(12);
        for (const double price : {c.first, c.second}) {
            EXPECT_TRUE(Step(c.direction));
            EXPECT_EQ(grid->CurrentRow(), c.edgeRow);
            EXPECT_EQ(CurrentPrice(), price);
            EXPECT_TRUE(IsActive(price, eBuy)) << price;
        }
        EXPECT_TRUE(CellAt<CPriceCell>(RowOf(c.limit), ePrice).IsLimitPrice());
        ASSERT_TRUE(grid->SetMode(1));
    }
}

TEST_F(CZGridBrowseModesTest, AnEmptyCellJumpsToTheNearestOrderAndATieGoesUp)
{
    SendBuysAt10And12And15();
    // (cursor price, price jumped to): 11 is midway between 10 and 12.
    for (const auto& [from, to] : std::vector<std::pair<double, double>>{{11, 12}, {14, 15}, {9, 10}}) {
        BrowseBuysAt(12);
        Mode()->Highlight(false);
        grid->SetCurrentRow(RowOf(from));
        Mode()->Highlight(true);
        EXPECT_EQ(CurrentPrice(), to) << from;
        EXPECT_TRUE(IsActive(to, eBuy)) << from;
    }
}

TEST_F(CZGridBrowseModesTest, AnEmptyRowFlipsToTheOtherOrderColumnOrEndsInBrowsePrices)
{
    SendOrders({&Limit(L"s13", OM_ORDER_SIDE_SELL, 13)});
    // Browse buys while the hub holds no buy order: made here, as a switch cannot reach it.
    std::unique_ptr<CZGridMode> made = MakeNormalMode(2, *grid);
    CZGridMode* browse = made.get();
    grid->SetCurrentColumn(grid->GetColumnIndex(eBuy));
    grid->SetCurrentRow(RowOf(13));
    grid->Modes().Install(made.release());
    grid->Modes().Call([browse](IZGridMode&) { browse->Enter(); });
    EXPECT_EQ(Mode(), browse);
    EXPECT_EQ(ModeId(), 3);
    EXPECT_EQ(CurrentType(), eSell);
    EXPECT_TRUE(IsActive(13, eSell));

    // Neither column of the row holds an order: the ladder goes to browse prices.
    HideOrdersAt(13, eSell);
    Mode()->Highlight(false);
    Run([](IZGridMode& mode) {
        return static_cast<CZGridBrowseOrdersMode&>(mode).RecheckHighlight() ? &mode : nullptr;
    });
    EXPECT_EQ(ModeId(), 1);
    EXPECT_EQ(CurrentType(), ePrice);
}

TEST_F(CZGridBrowseModesTest, BrowseOrdersLeavesWhenItsSideHasNoOrdersOrTheBrowsedOrderWasCancelled)
{
    SendBuysAt10And12And15();
    for (const bool dynamic : {false, true}) {
        view.dynamicMode = dynamic;
        BrowseBuysAt(12);
        // Another order of the side remains, but the browsed one is gone after a cancel.
        grid->GetCancelledChainOrders().insert(L"b12");
        HideOrdersAt(12, eBuy);
        GridChanged();
        EXPECT_EQ(ModeId(), dynamic ? 7 : 0);
        EXPECT_TRUE(grid->GetCancelledChainOrders().empty());
        EXPECT_EQ(CurrentType(), ePrice);
        grid->RecenterOnMarket(true);
    }
    // A grid change with orders of the side left keeps the mode and its highlight.
    BrowseBuysAt(12);
    IZGridMode* browse = Mode();
    GridChanged();
    EXPECT_EQ(Mode(), browse);
    EXPECT_TRUE(IsActive(12, eBuy));
    // The mode's end empties the cancelled keys.
    grid->GetCancelledChainOrders().insert(L"b10");
    ASSERT_TRUE(grid->SetMode(1));
    EXPECT_TRUE(grid->GetCancelledChainOrders().empty());
}

TEST_F(CZGridBrowseModesTest, AHighlightedStopLimitOrderMarksTheRowOfItsLimitPrice)
{
    OMOrderStatus& stopLimit = orders.Make(L"sl", OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 12);
    stopLimit.PlaceOrder->SetSecondaryPrice(14);
    SendOrders({&stopLimit});
    BrowseBuysAt(12);
    auto& limitCell = CellAt<CPriceCell>(RowOf(14), ePrice);
    EXPECT_TRUE(limitCell.IsLimitPrice());
    EXPECT_EQ(static_cast<CZGridBrowseOrdersMode*>(Mode())->GetSecondPriceRow(), RowOf(14));
    Mode()->Highlight(false);
    EXPECT_FALSE(limitCell.IsLimitPrice());
    EXPECT_FALSE(IsActive(12, eBuy));
}
