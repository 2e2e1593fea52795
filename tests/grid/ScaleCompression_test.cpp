// Scale compression: the step from ratio and tick, the three roundings (prices on the step keep their
// value), and the compressed depth and volumes: buckets by side, saturating sums that skip parts
// holding no size, the far level's cumulative size, levels without depth left out.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

#include "grid/ScaleCompression.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Level {
    double price;
    std::int32_t bid;
    std::int32_t ask;
    std::int32_t bidCount = 0;
    std::int32_t askCount = 0;
};

// A depth snapshot over levels it owns.
struct Depth {
    // Builds the snapshot from plain rows. The map is keyed by price, so a second row at the same
    // price would replace the first one's entry.
    explicit Depth(const std::vector<Level>& levels)
    {
        for (const Level& l : levels) {
            ZDOMLevel& level = store.emplace_back();
            level.price = l.price;
            level.bidQuantity = l.bid;
            level.askQuantity = l.ask;
            level.bidCount = l.bidCount;
            level.askCount = l.askCount;
            dom.levels[l.price] = ZDOMDataEx::Entry{&level, 0.0};
        }
    }
    // A deque, because appending to it leaves the addresses of earlier elements valid and the
    // entries of dom point at these levels. A vector could move them as it grows.
    std::deque<ZDOMLevel> store;
    ZDOMDataEx dom;
};

// Tick 0.25 and ratio 4: a step of 1.0.
class ScaleCompressionTest : public ::testing::Test {
protected:
    ScaleCompressionTest()
    {
        compression.SetRatio(4);
        compression.SetTickSize(0.25);
    }
    // The price must equal the bucket's key exactly. A missing bucket fails the test but does not
    // end it, so the caller still gets a level to read.
    const ZDOMLevel& Bucket(const ZDOMDataEx& dom, double price)
    {
        const auto it = dom.levels.find(price);
        EXPECT_NE(it, dom.levels.end()) << price;
        // Static, since the reference handed back must outlive the call.
        static const ZDOMLevel none;
        return it == dom.levels.end() ? none : *it->second.level;
    }
    ScaleCompression compression;
};

TEST_F(ScaleCompressionTest, RoundingsMeetTheStepAndKeepPricesOnIt)
{
    EXPECT_TRUE(compression.IsActive());
    EXPECT_EQ(compression.GetStep(), 1.0);
    struct Case {
        double price, up, down, nearest;
    };
    // Up and down mean towards the larger and the smaller price, not away from zero: -2.75 goes up
    // to -2 and down to -3. Nearest sends a half away from zero, so 0.5 becomes 1 and -0.5 becomes
    // -1.
    const Case cases[] = {
        {100.0, 100.0, 100.0, 100.0},
        {100.25, 101.0, 100.0, 100.0},
        {100.5, 101.0, 100.0, 101.0},
        {-0.5, 0.0, -1.0, -1.0},
        {0.5, 1.0, 0.0, 1.0},
        {-2.75, -2.0, -3.0, -3.0},
        {3e12 + 0.25, 3e12 + 1, 3e12, 3e12},  // beyond 32 bits of steps
    };
    for (const Case& c : cases) {
        // Exact comparison works here because each price in the table has an exact double value,
        // even 3e12 + 0.25. A result of -0.0 would also pass for 0.0.
        EXPECT_EQ(compression.RoundUp(c.price), c.up) << c.price;
        EXPECT_EQ(compression.RoundDown(c.price), c.down) << c.price;
        EXPECT_EQ(compression.RoundNearest(c.price), c.nearest) << c.price;
    }
    for (double bad : {OM_NO_PRICE, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(compression.RoundUp(bad), OM_NO_PRICE);
        EXPECT_EQ(compression.RoundNearest(bad), OM_NO_PRICE);
    }
}

TEST_F(ScaleCompressionTest, RatioAndTickMakeTheStepAndBadValuesChangeNothingOrMakeItUnknown)
{
    // Hides the fixture's member, which has its ratio and tick already.
    ScaleCompression compression;  // a fresh one
    EXPECT_FALSE(compression.IsActive());
    compression.SetRatio(3);
    EXPECT_EQ(compression.GetRatio(), 3);
    // A ratio alone makes no step: while the tick is unknown, rounding gives no price.
    EXPECT_EQ(compression.GetStep(), OM_NO_PRICE);
    EXPECT_EQ(compression.RoundUp(10.0), OM_NO_PRICE);
    compression.SetTickSize(0.5);
    EXPECT_EQ(compression.GetStep(), 1.5);
    // A ratio of zero or below is ignored, and so is a tick of OM_NO_PRICE: ratio 3 and tick 0.5
    // stay, and with them the step of 1.5.
    compression.SetRatio(0);
    compression.SetRatio(-4);
    compression.SetTickSize(OM_NO_PRICE);
    EXPECT_EQ(compression.GetRatio(), 3);
    EXPECT_EQ(compression.GetStep(), 1.5);
    for (double unusable : {0.0, 1e-9, -0.25, std::nan("")}) {
        // A good tick first, so that each value has a known tick to clear. Unlike OM_NO_PRICE
        // above, these values make the tick, and so the step, unknown.
        compression.SetTickSize(0.5);
        compression.SetTickSize(unusable);
        EXPECT_EQ(compression.GetTickSize(), OM_NO_PRICE) << unusable;
        EXPECT_EQ(compression.GetStep(), OM_NO_PRICE) << unusable;
        EXPECT_TRUE(compression.AggregateDom(ZDOMDataEx()).levels.empty());
    }
}

TEST_F(ScaleCompressionTest, AsksGoUpAndBidsDownIntoBucketsWithTheFarLevelsCumulativeSize)
{
    // Each row is price, bid, ask, bid count, ask count. Bids 2 and 4 go down to 100 and make 6,
    // while the 9 at 101 is on the step and stays. Asks 5 and 7 go up to 101 and join the 3 there,
    // which makes 15. The row at 100.25 thus feeds two buckets.
    Depth depth({{100.25, 2, 5, 11, 21}, {100.5, 0, 7, 0, 22}, {100.75, 4, 0, 12, 0}, {101.0, 9, 3, 13, 0}});
    depth.dom.lastTradePrice = 100.5;
    depth.dom.lastTradeVolume = 17;
    depth.dom.levels[99.0] = ZDOMDataEx::Entry{nullptr, 2.0};  // a recent trade without depth
    const ZDOMDataEx& compressed = compression.AggregateDom(depth.dom);
    EXPECT_EQ(compressed.lastTradePrice, 100.5);
    EXPECT_EQ(compressed.lastTradeVolume, 17);
    // 99 lies on the step, so an entry kept for the trade without depth would show as a third
    // level.
    ASSERT_EQ(compressed.levels.size(), 2u);
    const ZDOMLevel& low = Bucket(compressed, 100.0);
    EXPECT_EQ(low.bidQuantity, 6);
    EXPECT_EQ(low.askQuantity, 0);
    EXPECT_EQ(low.bidCount, 11);  // the lowest level of the bucket
    // The mark follows the price rounded down: 100.5 belongs to 100 here, though up or nearest
    // would give 101. The last price itself is passed on unrounded.
    EXPECT_TRUE(low.lastTradeHere);
    const ZDOMLevel& high = Bucket(compressed, 101.0);
    EXPECT_EQ(high.askQuantity, 15);
    // Counts are taken from one level, not summed. 101.0 has an ask count of 0, so the 22 of 100.5
    // is used.
    EXPECT_EQ(high.askCount, 22);  // the highest level that has one
    EXPECT_EQ(high.bidQuantity, 9);
    EXPECT_EQ(high.bidCount, 13);
    EXPECT_EQ(high.price, 101.0);

    // A change of ratio empties the copies.
    compression.SetRatio(2);
    // The result is a reference to the compression's own copy, so the change shows through it. The
    // bucket references above must not be read from here on.
    EXPECT_TRUE(compressed.levels.empty());
    EXPECT_EQ(compressed.lastTradePrice, OM_NO_PRICE);
}

TEST_F(ScaleCompressionTest, SizesSaturateAndPartsWithoutASizeAreSkipped)
{
    Depth depth(
        {{100.25, 0, kMax - 1}, {100.5, 0, 5}, {102.25, 0, Z_NO_QUANTITY}, {102.5, 0, 4}, {104.25, 0, Z_NO_QUANTITY}});
    const ZDOMDataEx& compressed = compression.AggregateDom(depth.dom);
    // kMax - 1 plus 5 would pass the 32-bit limit, so the sum stops at kMax.
    EXPECT_EQ(Bucket(compressed, 101.0).askQuantity, kMax);
    // The part at 102.25 has no size and adds nothing; its marker is not summed as a number.
    EXPECT_EQ(Bucket(compressed, 103.0).askQuantity, 4);
    EXPECT_EQ(Bucket(compressed, 105.0).askQuantity, Z_NO_QUANTITY);  // no part had a size
}

TEST_F(ScaleCompressionTest, VolumesGoUpIntoBucketsAndSkipPartsWithoutAVolume)
{
    ZVolumeMap volumes;
    // Both counts of a pair go up, unlike bids in the depth. Into 101 go 3 + 4 + kMax, held at
    // kMax, and 6 + 1 = 7. Into 103 goes only the 2, and its second count stays without a value.
    volumes.volumes = {{100.25, {3, Z_NO_QUANTITY}},
                       {100.75, {4, 6}},
                       {101.0, {kMax, 1}},
                       {102.5, {Z_NO_QUANTITY, Z_NO_QUANTITY}},
                       {103.0, {2, Z_NO_QUANTITY}}};
    volumes.totalVolume = 99;
    volumes.lastPrice = 100.5;
    const ZVolumeMap& compressed = compression.AggregateVolumes(volumes);
    EXPECT_EQ(compressed.totalVolume, 99);
    EXPECT_EQ(compressed.lastPrice, 100.5);
    using Counts = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(compressed.volumes, (std::map<double, Counts>{
                                      {101.0, {kMax, 7}},
                                      {103.0, {2, Z_NO_QUANTITY}},
                                  }));

    // With neither ratio nor tick there is no step, and then the total is not passed on either.
    ScaleCompression unknown;
    EXPECT_TRUE(unknown.AggregateVolumes(volumes).volumes.empty());
    EXPECT_EQ(unknown.AggregateVolumes(volumes).totalVolume, Z_NO_QUANTITY);
}

}  // namespace
