// The quantity arithmetic of the view's quantity buttons and modify starts: sums that saturate at
// the ends of the 32-bit range instead of wrapping.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// An order's size and filled quantity (negative when the fill is not known).
struct ZOrderFill {
    std::int32_t size = 0;
    std::int32_t filled = 0;
};

// Named after the shell operations that use them; static, so the shell's members of the same names
// reach them as ZQuantitySteps::...
struct ZQuantitySteps {
    // The order quantity after a quantity button: the step added to the current quantity (a negative
    // current quantity counts as 0) when relative, else the value itself; at least 1. Nothing for an
    // absolute value below 0.
    static std::optional<std::int32_t> ChangeQuantity(std::int32_t current, std::int32_t value, bool relative);
    // The new size of one selected working order: the step added to its open quantity (size less filled,
    // the size when the fill is not known) when relative, else the value; at least 1. Nothing for an
    // absolute value below 0.
    static std::optional<std::int32_t> ChangeSelectedOrderQuantity(const ZOrderFill& order, std::int32_t value,
                                                                   bool relative);
    // What the orders still have open (size less filled, the size when the fill is not known), added
    // up: a negative open quantity ends the sum there; the sum stops at 2147483647.
    static std::int32_t SumRemainingQuantities(const std::vector<ZOrderFill>& orders);
};
