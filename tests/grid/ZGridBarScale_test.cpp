// The bar scale of a depth-bar column: its rounding and its five-minute hold.
#include "grid/ZGridBarScale.h"

#include <gtest/gtest.h>

#include <utility>

TEST(ZGridBarScaleTest, RoundingKeepsSmallValuesAndPowersOfTenAndGoesUpToTheNextStep)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-5, 0},    {0, 0},     {7, 7},        {10, 10},     {11, 20},     {12, 20},           {100, 100},
        {105, 100}, {347, 400}, {9100, 10000}, {2450, 2500}, {7600, 8000}, {1000000, 1000000}, {2147483647, 2147483647},
    };
    for (const auto& [n, rounded] : cases)
        EXPECT_EQ(ZGridBarScale::Round(n), rounded) << n;
}

TEST(ZGridBarScaleTest, ALargerScaleTakesOverAtOnceASmallerOneOnlyAfterFiveMinutes)
{
    ZGridBarScale scale;
    const DWORD start = 0xFFFFF000u;  // the tick count wraps during the hold
    scale.Reset(start);
    EXPECT_FALSE(scale.Set(400, start));
    EXPECT_EQ(scale.Get(), 400);
    EXPECT_TRUE(scale.Set(300, start + 60000));
    EXPECT_EQ(scale.Get(), 400);
    EXPECT_TRUE(scale.Set(400, start + 100000));  // confirmed: the hold starts again
    EXPECT_TRUE(scale.Set(300, start + 399999));
    EXPECT_FALSE(scale.Set(300, start + 400000));
    EXPECT_EQ(scale.Get(), 300);
    EXPECT_FALSE(scale.Set(500, start + 400001));
    scale.Reset(start);
    EXPECT_EQ(scale.Get(), 0);
}
