// A quantity sum that leaves 0..2147483647 stays invalid and reads as the end it went past.
#include <gtest/gtest.h>

#include <limits>

#include "grid/CheckedQuantity.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CheckedQuantityTest, ASumThatLeavesTheRangeStaysInvalidAndReadsAsTheNearEnd)
{
    CheckedQuantity up(kMax);
    EXPECT_FALSE(up.Add(1));
    EXPECT_FALSE(up.Add(-5));  // refused, although it would bring the sum back
    EXPECT_FALSE(up.IsValid());
    EXPECT_EQ(up.GetValue(), kMax);
    CheckedQuantity down(3);
    EXPECT_TRUE(down.Add(-3));
    EXPECT_EQ(down.GetValue(), 0);
    EXPECT_FALSE(down.Add(-1));
    EXPECT_EQ(down.GetValue(), 0);
    CheckedQuantity sum;
    EXPECT_TRUE(sum.Add(kMax));
    EXPECT_EQ(sum.GetValue(), kMax);
}

}  // namespace
