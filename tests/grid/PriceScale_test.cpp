// The price scale over the real hub: the hidden ranges of both depth compression modes and the
// fractional indexes inside them, the roundings of points on both sides of zero, and what stays
// invalid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/grid/GridFixtures.h"

namespace gridtest {
namespace {

class PriceScaleTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no symbol, mode or range carries over.
    LadderScale ladder;
};

TEST_F(PriceScaleTest, TheSpreadModeHidesTheEmptyTicksBetweenBidAndAsk)
{
    ladder.view.mode.mode = -1;
    ladder.Symbol(0.1);
    // With a tick of 0.1 the bid is tick 1000 and the ask tick 1005, which leaves 1001 to 1004 to
    // hide.
    EXPECT_TRUE(ladder.Depth({{100.0, 4, 0}, {100.5, 0, 6}}));
    ASSERT_EQ(ladder.Scale().GetRanges().size(), 1u);
    const TickRange range = ladder.Scale().GetRanges()[0];
    // First and last are the hidden ticks, both included; base is the index of the visible tick
    // just below them. The next visible tick, 1005, therefore gets index 1001.
    EXPECT_EQ(std::make_tuple(range.first, range.last, range.base), std::make_tuple(1001, 1004, 1000));
    EXPECT_EQ(ladder.Scale().PointOfPrice(100.5).index, 1001);
    // Tick 1002 lies two fifths of the way from 1000 to 1005, so it gets two fifths of the single
    // index step: 1000.4.
    EXPECT_NEAR(ladder.Scale().TickToIndex(100.2 / 0.1), 1000.4, 1e-9);

    // The rows show 100.7, 100.6, 100.5, 100.0 and 99.9. The hidden price 100.2 falls between rows
    // 2 and 3 and is nearer to row 3, as 1000.4 rounds to 1000.
    ladder.Fill(100.7, 5);
    EXPECT_EQ(ladder.RowPrices().size(), 5u);
    EXPECT_NEAR(ladder.RowPrices()[2], 100.5, 1e-9);
    EXPECT_NEAR(ladder.RowPrices()[3], 100.0, 1e-9);  // bid and ask rows are neighbours
    EXPECT_EQ(ladder.mapping.RowOfNearestPrice(100.2), 3);
    EXPECT_EQ(ladder.mapping.RowOfPriceAtOrAbove(100.2), 2);
    EXPECT_EQ(ladder.mapping.RowOfPriceAtOrBelow(100.2), 3);
    EXPECT_EQ(ladder.mapping.PriceToRow(100.2), 3);

    // A locked book or one with adjacent prices hides nothing.
    for (double ask : {100.0, 100.1}) {
        // Ticks 1000 and 1000, or 1000 and 1001, have no tick strictly between them.
        ladder.Depth({{100.0, 4, 0}, {ask, 0, 6}});
        EXPECT_TRUE(ladder.Scale().GetRanges().empty()) << ask;
    }
}

TEST_F(PriceScaleTest, TheEmptyLevelsModeHidesEveryTickWithoutDepth)
{
    ladder.view.mode.mode = -2;
    ladder.Symbol(1.0);
    // 10.2 rounds to tick 10 and adds no level of its own, so the visible ticks are 10, 13 and 20.
    // Tick 13 takes index 11, which is the base of the second range.
    ladder.Depth({{10.0, 1, 0}, {10.2, 2, 0}, {13.0, 0, 1}, {20.0, 0, 3}});
    const std::vector<TickRange>& ranges = ladder.Scale().GetRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(std::make_tuple(ranges[0].first, ranges[0].last, ranges[0].base), std::make_tuple(11, 12, 10));
    EXPECT_EQ(std::make_tuple(ranges[1].first, ranges[1].last, ranges[1].base), std::make_tuple(14, 19, 11));
    EXPECT_EQ(ladder.Scale().PointOfPrice(20.0).index, 12);
    struct Case {
        std::int32_t index, tick;
    };
    // Below the first range index and tick are equal; above the last they differ by the eight
    // hidden ticks, so index 13 is tick 21.
    for (const Case c : {Case{9, 9}, Case{10, 10}, Case{11, 13}, Case{12, 20}, Case{13, 21}})
        EXPECT_EQ(ladder.Scale().IndexToTick(c.index), c.tick) << c.index;

    // Entries without a level (recent trades) are skipped.
    ZDOMLevel bid, ask;
    bid.bidQuantity = 1;
    ask.askQuantity = 1;
    ZDOMDataEx dom;
    // If the entry at 15 counted as depth, tick 14 would form a second range. The best prices are
    // set by hand here because this call bypasses Depth.
    dom.levels = {{10.0, {&bid, 0.0}}, {15.0, {nullptr, 3.0}}, {13.0, {&ask, 0.0}}};
    ladder.market.bestBid = 10.0;
    ladder.market.bestAsk = 13.0;
    EXPECT_TRUE(ladder.Scale().UpdateFromDom(dom));
    ASSERT_EQ(ladder.Scale().GetRanges().size(), 1u);
    EXPECT_EQ(ladder.Scale().GetRanges()[0].last, 12);

    // With one side empty the mode counts as 0: changed once, then nothing to do.
    EXPECT_TRUE(ladder.Depth({{10.0, 1, 0}}));
    EXPECT_FALSE(ladder.Scale().HasRanges());
    EXPECT_FALSE(ladder.Depth({{10.0, 1, 0}}));
}

TEST_F(PriceScaleTest, PointsRoundByTheirRuleOnBothSidesOfZero)
{
    ladder.Symbol(1.0);
    struct Case {
        double price;
        std::int32_t nearest, above, below;
    };
    // Nearest rounds halves away from zero, so -2.5 gives -3 and 2.5 gives 3. Above and below go
    // by value, not by magnitude: -2.5 gives -2 and -3.
    const Case cases[] = {{-2.5, -3, -2, -3}, {-3.0, -3, -3, -3}, {2.5, 3, 3, 2}, {0.0, 0, 0, 0}, {7.0, 7, 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(ladder.Scale().PointOfPrice(c.price).index, c.nearest) << c.price;
        EXPECT_EQ(ladder.Scale().PointAtOrAbove(c.price).index, c.above) << c.price;
        EXPECT_EQ(ladder.Scale().PointAtOrBelow(c.price).index, c.below) << c.price;
    }
    // An offset price lands on a whole position, 4 and not 4.2, while TicksOfPrice keeps the
    // fraction.
    EXPECT_EQ(ladder.Scale().PriceAtOffset(7.2, -3), 4.0);
    EXPECT_EQ(ladder.Scale().TicksOfPrice(7.5), 7.5);
}

TEST_F(PriceScaleTest, InvalidPointsStayInvalidAndNothingConvertsWithoutHubOrStep)
{
    ladder.Symbol(1.0);
    ScalePoint invalid;
    EXPECT_FALSE(ladder.Scale().Offset(invalid, 5).IsValid());
    EXPECT_EQ(invalid.tick, ScalePoint::kInvalid);
    // This tick is 647 below the largest 32-bit integer, so 1000 more would overflow. Offset makes
    // the point itself invalid, and Advance cannot revive it.
    ScalePoint high = ladder.Scale().PointOfPrice(2147483000.0);
    ASSERT_TRUE(high.IsValid());
    EXPECT_FALSE(ladder.Scale().Offset(high, 1000).IsValid());
    high.Advance(1, ladder.Scale());
    EXPECT_FALSE(high.IsValid());
    for (double bad : {1e300, OM_NO_PRICE, std::nan(""), -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(ladder.Scale().PointOfPrice(bad).IsValid()) << bad;

    // Without a source the scale has no tick size, so points are invalid and prices come back as
    // OM_NO_PRICE.
    PriceScale alone(ladder.market, &ladder.compression);
    EXPECT_FALSE(alone.PointOfPrice(7.0).IsValid());
    EXPECT_EQ(alone.PriceAtOffset(7.0, 1), OM_NO_PRICE);
    alone.SetSource(&ladder.hub);
    ladder.Symbol(0.0);  // a tick below the tolerance is unknown
    // Symbol refreshes only the ladder's own scale, so this one needs its own call.
    alone.Refresh();
    EXPECT_FALSE(alone.IsUsable());
    EXPECT_FALSE(alone.PointAtOrBelow(7.0).IsValid());
}

}  // namespace
}  // namespace gridtest
