#include "shell/ZSweepCalculation.h"

#include <gtest/gtest.h>

#include <deque>

#include "module/hub/HubValues.h"

namespace {

// A book of bids at 97..100 and asks at 101..104, each level with its own volume, and a trade mark
// without depth at 102.5.
class SweepBook : public ::testing::Test {
protected:
    SweepBook()
    {
        for (int i = 0; i < 4; ++i) {
            Add(97 + i, 10 * (i + 1), 0);  // 97:10 98:20 99:30 100:40
            Add(101 + i, 0, 5 * (i + 1));  // 101:5 102:10 103:15 104:20
        }
        depth.levels[102.5] = ZDOMDataEx::Entry{nullptr, 1.0};
    }

    void Add(double price, std::int32_t bid, std::int32_t ask)
    {
        ZDOMLevel& level = store.emplace_back();
        level.price = price;
        level.bidQuantity = bid;
        level.askQuantity = ask;
        depth.levels[price] = ZDOMDataEx::Entry{&level, 0.0};
    }

    std::int32_t Sweep(double price) const
    {
        return ZSweepCalculation::GetSweepQuantity(depth, {price, 100.5, 100, 101}, 7);
    }

    std::deque<ZDOMLevel> store;
    ZDOMDataEx depth;
};

}  // namespace

TEST_F(SweepBook, ADragAcrossTheMarketCarriesTheRestingDepth)
{
    EXPECT_EQ(Sweep(101), 5);
    EXPECT_EQ(Sweep(103), 30);  // 5 + 10 + 15, the mark at 102.5 skipped
    EXPECT_EQ(Sweep(110), 50);  // the whole ask side
    EXPECT_EQ(Sweep(100), 40);
    EXPECT_EQ(Sweep(98), 90);    // 40 + 30 + 20
    EXPECT_EQ(Sweep(100.5), 7);  // inside the spread: the order quantity
    store[3].askQuantity = -1;   // the ask at 102
    EXPECT_EQ(Sweep(104), 35);   // 20 + 15: a negative volume ends the sum
    store[3].askQuantity = 2147483647;
    EXPECT_EQ(Sweep(104), 2147483647);  // saturated
}

TEST(ZSweepCalculation, NearTheInsideMarketMeansWithinFiveRows)
{
    // One row per tick of 1, row 0 at 200.
    auto rowOf = [](double price) { return static_cast<int>(200 - price); };
    EXPECT_TRUE(ZSweepCalculation::IsNearInsideMarket(OM_NO_PRICE, 100, 101, rowOf));
    EXPECT_TRUE(ZSweepCalculation::IsNearInsideMarket(96, 100, 101, rowOf));
    EXPECT_FALSE(ZSweepCalculation::IsNearInsideMarket(95, 100, 101, rowOf));
    EXPECT_TRUE(ZSweepCalculation::IsNearInsideMarket(100.5, 100, 101, rowOf));
    EXPECT_TRUE(ZSweepCalculation::IsNearInsideMarket(105, 100, 101, rowOf));
    EXPECT_FALSE(ZSweepCalculation::IsNearInsideMarket(106, 100, 101, rowOf));
    EXPECT_TRUE(ZSweepCalculation::IsNearInsideMarket(150, 100, OM_NO_PRICE, rowOf));  // no ask
    EXPECT_FALSE(ZSweepCalculation::IsNearInsideMarket(150, OM_NO_PRICE, 101, rowOf));
}
