/*
 * Pins the arithmetic of the quantity buttons with tables of inputs and expected results. A
 * relative value is added to the current quantity and an absolute one replaces it; both results
 * are held between 1 and the 32-bit maximum, and a negative absolute value gives no result. Sums
 * over several orders stop at the same maximum.
 */
#include "shell/ZQuantitySteps.h"

#include <gtest/gtest.h>

namespace {
constexpr std::int32_t kMax = 2147483647;
// Written as a difference because 2147483648 does not fit an int, so the minimum has no plain int
// literal.
constexpr std::int32_t kMin = -2147483647 - 1;
}  // namespace

TEST(ZQuantitySteps, QuantityButtonsStepOrSetAndSaturate)
{
    struct Case {
        std::int32_t current;
        std::int32_t value;
        bool relative;
        std::optional<std::int32_t> result;
    } cases[] = {
        {10, 5, true, 15},        {10, -4, true, 6},   {10, -40, true, 1}, {-3, 5, true, 5},
        {kMax, 1, true, kMax},    {10, 25, false, 25}, {10, 0, false, 1},  {10, -1, false, std::nullopt},
        {kMax, kMax, true, kMax}, {0, kMin, true, 1},
    };
    // A negative current quantity counts as 0, so -3 plus 5 gives 5, not 2.
    for (const Case& c : cases)
        EXPECT_EQ(ZQuantitySteps::ChangeQuantity(c.current, c.value, c.relative), c.result)
            << c.current << " " << c.value;
}

TEST(ZQuantitySteps, ASelectedOrderStepsFromItsOpenQuantity)
{
    struct Case {
        ZOrderFill order;
        std::int32_t value;
        bool relative;
        std::optional<std::int32_t> result;
    } cases[] = {
        {{10, 4}, 1, true, 7},                                // 6 open plus one, not the size plus one
        {{10, 4}, -6, true, 1},     {{10, -1}, 1, true, 11},  // a fill not known counts as nothing filled
        {{10, 12}, 2, true, 2},                               // overfilled: nothing open
        {{kMax, 0}, 5, true, kMax}, {{10, 4}, 3, false, 3},  {{10, 4}, -3, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZQuantitySteps::ChangeSelectedOrderQuantity(c.order, c.value, c.relative), c.result)
            << c.order.size << "/" << c.order.filled << " " << c.value;
}

TEST(ZQuantitySteps, RemainingQuantitiesSumUntilANegativeOneAndSaturate)
{
    EXPECT_EQ(ZQuantitySteps::SumRemainingQuantities({}), 0);
    EXPECT_EQ(ZQuantitySteps::SumRemainingQuantities({{10, 4}, {5, 0}}), 11);
    // The second order has 5 - 6 = -1 left, which ends the sum at 6 before the 100 is added.
    EXPECT_EQ(ZQuantitySteps::SumRemainingQuantities({{10, 4}, {5, 6}, {100, 0}}), 6);
    EXPECT_EQ(ZQuantitySteps::SumRemainingQuantities({{kMax, 0}, {kMax, 0}, {5, 6}}), kMax);
    EXPECT_EQ(ZQuantitySteps::SumRemainingQuantities(std::vector<ZOrderFill>(1000, ZOrderFill{kMax / 100, 0})), kMax);
}
