// The ladder's row mapping: prices to rows with and without scale compression, the centre of the
// book, and the rows of orders by side, by market class and of a stop-limit's limit price.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "ordermodel/OMPlaceOrder.h"
#include "tests/grid/GridFixtures.h"

namespace gridtest {
namespace {

// The tests set the view first, then call Symbol, which builds the scale from it, then Fill for
// row prices or Depth for a book given as price, bid size and ask size. The mapping is then asked
// directly, without a window.
class ZGridRowMappingTest : public ::testing::Test {
protected:
    LadderScale ladder;
};

TEST_F(ZGridRowMappingTest, WithoutCompressionOnlyAPriceShownOnARowFindsIt)
{
    ladder.Symbol(0.25);
    ladder.Fill(101.0, 9);
    EXPECT_EQ(ladder.RowPrices(), (std::vector<double>{101.0, 100.75, 100.5, 100.25, 100.0, 99.75, 99.5, 99.25, 99.0}));
    EXPECT_EQ(ladder.mapping.PriceToRow(100.5), 2);
    // Prices are matched with a small tolerance, so rounding noise from arithmetic does not lose
    // the row.
    EXPECT_EQ(ladder.mapping.PriceToRow(100.5 + 1e-9), 2);
    // In turn: a price between two rows, one a tick below the last row, the missing price and NaN.
    // None is moved to a neighbouring row.
    for (double off : {100.6, 98.75, OM_NO_PRICE, std::nan("")})
        EXPECT_EQ(ladder.mapping.PriceToRow(off), -1) << off;
}

TEST_F(ZGridRowMappingTest, WithScaleCompressionTheBestAskGoesUpTheBestBidDownAndOtherPricesToTheNearestRow)
{
    ladder.view.ratio = 4;
    ladder.view.compressionOn = true;
    ladder.Symbol(0.25);
    // Four ticks of 0.25 make one row, so 100.25 lies between the rows for 100 and 101, and the
    // book decides which of them takes it.
    EXPECT_EQ(ladder.Scale().GetStep(), 1.0);
    ladder.Fill(105.0, 10);
    const int row101 = 4, row100 = 5;
    EXPECT_FALSE(ladder.Depth({{99.0, 3, 0}, {100.25, 0, 5}}));
    // As the best ask, 100.25 goes up to 101; as the best bid, in the next snapshot, it goes down
    // to 100.
    EXPECT_EQ(ladder.mapping.PriceToRow(100.25), row101);
    ladder.Depth({{100.25, 3, 0}, {102.0, 0, 5}});
    EXPECT_EQ(ladder.mapping.PriceToRow(100.25), row100);
    ladder.Depth({{99.0, 3, 0}, {102.0, 0, 5}});
    // Now 100.25 is neither best price, so the nearest row wins. The exact half, 100.5, goes up.
    EXPECT_EQ(ladder.mapping.PriceToRow(100.25), row100);
    EXPECT_EQ(ladder.mapping.PriceToRow(100.5), row101);
}

TEST_F(ZGridRowMappingTest, TheLadderCentresOnTheBookThenTheLastTradeThenTheSymbolsLastPrice)
{
    ladder.Symbol(0.25, 98.0);
    ladder.rows.Resize(5, false);
    EXPECT_EQ(ladder.mapping.GetCenterPoint().price, 98.0);
    ladder.Depth({{99.0, 1, 0}, {100.0, 0, 1}});
    // The middle of 99.0 and 100.0. With five rows the centre is row 2, so the top is two ticks of
    // 0.25 higher, 100.0, and the bottom two lower, 99.0.
    EXPECT_EQ(ladder.mapping.GetCenterPoint().price, 99.5);
    EXPECT_EQ(ladder.mapping.GetCenteredTopPrice(), 100.0);
    EXPECT_EQ(ladder.mapping.GetCenteredBottomPrice(), 99.0);
    ladder.Depth({{99.0, 1, 0}});
    // With one side of the book empty, the best price of the other side is the centre.
    EXPECT_EQ(ladder.mapping.GetCenterPoint().price, 99.0);
    ladder.Depth({}, 101.0);
    EXPECT_EQ(ladder.mapping.GetCenterPoint().price, 101.0);
    ladder.Depth({});
    // Once a snapshot has arrived, the symbol's 98.0 is no longer a fallback: with neither book
    // nor trade there is no centre, and the centred top price is missing too.
    EXPECT_FALSE(ladder.mapping.GetCenterPoint().IsValid());
    EXPECT_EQ(ladder.mapping.GetCenteredTopPrice(), OM_NO_PRICE);
}

TEST_F(ZGridRowMappingTest, ABookCentreWhoseRowsTheScaleCannotNumberGivesWayToTheLastPrice)
{
    // One tick a position, so scale indexes are prices: the scale ends at 2147483647.
    ladder.Symbol(1.0, 98.0);
    ladder.rows.Resize(5, false);
    // The first two books have a middle far above the last index, about 5e11 for the first. The
    // third lies far below the scale. The fourth would need a top row at 2147483648, one past the
    // end.
    const std::vector<std::tuple<double, int, int>> books[] = {
        {{1e12, 1, 0}, {100.0, 0, 1}},
        {{DBL_MAX, 1, 0}, {100.0, 0, 1}},
        {{-1e300, 0, 1}},
        // The centre lies on the scale, the top row of a centred ladder two positions above it does not.
        {{2147483646.0, 1, 0}},
    };
    for (const auto& book : books) {
        SCOPED_TRACE(std::get<0>(book.front()));
        // The last trade of 99.0 differs from the symbol's 98.0, so the result shows which of them
        // stepped in. Two rows above it gives the top price of 101.0.
        ladder.Depth(book, 99.0);
        EXPECT_EQ(ladder.mapping.GetCenterPoint().price, 99.0);
        EXPECT_EQ(ladder.mapping.GetCenteredTopPrice(), 101.0);
    }
    // A book that a centred ladder fits around keeps its centre, however high.
    ladder.Depth({{2147483645.0, 1, 0}}, 99.0);
    // Two rows above 2147483645 is exactly the last index, one tick lower than the book that is
    // refused above.
    EXPECT_EQ(ladder.mapping.GetCenteredTopPrice(), 2147483647.0);
}

TEST_F(ZGridRowMappingTest, OrdersShowAtTheirSidesRowsAndAStopLimitAtItsLimitRow)
{
    hubtest::Orders orders;
    OMOrderStatus& buy = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.25);
    OMOrderStatus& sell = orders.Make(L"s", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.25);
    OMOrderStatus& stopLimit = orders.Make(L"sl", OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 101.0);
    // The order's main price is 101.0; the limit price is kept as the secondary price and is
    // looked up on its own further down.
    stopLimit.PlaceOrder->SetSecondaryPrice(100.5);
    OMOrderStatus sideless;

    EXPECT_EQ(ladder.mapping.GetDisplayPriceOfOrder(100.3, buy), 100.3);  // no step yet
    ladder.view.ratio = 4;
    ladder.view.compressionOn = true;
    ladder.Symbol(0.25);
    // Rows are a whole point apart here, so a buy at 100.25 goes down to 100 and a sell goes up to
    // 101. An order without a side goes down like a buy.
    EXPECT_EQ(ladder.mapping.GetDisplayPriceOfOrder(100.25, buy), 100.0);
    EXPECT_EQ(ladder.mapping.GetDisplayPriceOfOrder(100.25, sell), 101.0);
    EXPECT_EQ(ladder.mapping.GetDisplayPriceOfOrder(100.25, sideless), 100.0);
    EXPECT_EQ(ladder.mapping.GetDisplayPriceOfOrder(OM_NO_PRICE, buy), OM_NO_PRICE);

    ladder.Fill(103.0, 6);  // 103 .. 98
    // The flag picks which of the two prices is mapped: 100.25 goes down to 100 on row 3, and
    // 102.75 goes down to 102 on row 1. If the chosen price is missing, there is no row.
    EXPECT_EQ(ladder.mapping.RowOfOrder(ZOrderStatus{&buy, 100.25, 102.75}, false), 3);
    EXPECT_EQ(ladder.mapping.RowOfOrder(ZOrderStatus{&buy, 100.25, 102.75}, true), 1);
    EXPECT_EQ(ladder.mapping.RowOfOrder(ZOrderStatus{&sell, 100.25, OM_NO_PRICE}, true), -1);
    EXPECT_EQ(ladder.mapping.RowOfOrder(ZOrderStatus{}, false), -1);

    // The limit row is looked up unrounded: 100.5 shows on no row of this scale.
    EXPECT_EQ(ladder.mapping.RowOfStopLimitSecondPrice(ZOrderStatus{&stopLimit, 101.0, 101.0}), -1);
    stopLimit.PlaceOrder->SetSecondaryPrice(100.0);
    EXPECT_EQ(ladder.mapping.RowOfStopLimitSecondPrice(ZOrderStatus{&stopLimit, 101.0, 101.0}), 3);
    stopLimit.PlaceOrder->SetSecondaryPrice(101.0);
    EXPECT_EQ(ladder.mapping.RowOfStopLimitSecondPrice(ZOrderStatus{&stopLimit, 101.0, 101.0}), 2);
    // Orders of other types have no limit row, even when their own price has one.
    EXPECT_EQ(ladder.mapping.RowOfStopLimitSecondPrice(ZOrderStatus{&buy, 100.25, 100.25}), -1);
}

TEST_F(ZGridRowMappingTest, WithHiddenRangesOrdersTakeThePositionOfTheirSideOrOfTheirMarketClass)
{
    ladder.view.mode.mode = -1;
    ladder.Symbol(0.1);
    ladder.Depth({{100.0, 4, 0}, {100.5, 0, 6}}, 100.2);
    hubtest::Orders orders;
    OMOrderStatus& buy = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.2);
    OMOrderStatus& sell = orders.Make(L"s", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.2);
    OMOrderStatus& trailing = orders.Make(L"t", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_BUY, 100.2);
    trailing.PlaceOrder->SetExecuteInstruction(OMExecuteInstructions::kTrailing, true);
    // Nothing between the bid of 100.0 and the ask of 100.5 has a position, not even the last
    // trade at 100.2, so the buy falls to the bid and the sell rises to the ask. Multiples of 0.1
    // are inexact in binary, hence the tolerance.
    EXPECT_NEAR(ladder.mapping.GetDisplayPriceOfOrder(100.2, buy), 100.0, 1e-9);
    EXPECT_NEAR(ladder.mapping.GetDisplayPriceOfOrder(100.2, sell), 100.5, 1e-9);
    // A trailing order inside the spread takes the nearest position, one above the ask the one above.
    EXPECT_NEAR(ladder.mapping.GetDisplayPriceOfOrder(100.2, trailing), 100.0, 1e-9);
    EXPECT_NEAR(ladder.mapping.GetDisplayPriceOfOrder(100.65, trailing), 100.7, 1e-9);
    // Below the bid the direction turns: 99.95 goes down to 99.9, away from the spread, as 100.65
    // above the ask goes up to 100.7.
    EXPECT_NEAR(ladder.mapping.GetDisplayPriceOfOrder(99.95, trailing), 99.9, 1e-9);
}

}  // namespace
}  // namespace gridtest
