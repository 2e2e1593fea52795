/*
 * Computes button steps and open-quantity totals in 64 bits and narrows them to 32 bits only once
 * they are known to fit, so adding two 32-bit values cannot wrap.
 */
#include "shell/ZQuantitySteps.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kMaxQuantity = std::numeric_limits<std::int32_t>::max();

std::int32_t ToStepResult(std::int64_t sum)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 1, kMaxQuantity));
}

// Size less filled; a fill that is not known counts as nothing filled.
std::int64_t GetOpenQuantity(const ZOrderFill& order)
{
    // The subtraction is 64-bit because a negative size less a large fill would not fit in 32
    // bits.
    return std::int64_t{order.size} - std::max<std::int32_t>(order.filled, 0);
}

}  // namespace

std::optional<std::int32_t> ZQuantitySteps::ChangeQuantity(std::int32_t current, std::int32_t value, bool relative)
{
    if (!relative && value < 0)
        return std::nullopt;
    const std::int64_t base = relative ? std::max<std::int32_t>(current, 0) : 0;
    return ToStepResult(base + value);
}

std::optional<std::int32_t> ZQuantitySteps::ChangeSelectedOrderQuantity(const ZOrderFill& order, std::int32_t value,
                                                                        bool relative)
{
    if (!relative && value < 0)
        return std::nullopt;
    // Size 10 with 4 filled and a step of 5 gives 6 + 5 = 11; an overfilled order starts from 0.
    const std::int64_t open = relative ? std::clamp<std::int64_t>(GetOpenQuantity(order), 0, kMaxQuantity) : 0;
    return ToStepResult(open + value);
}

std::int32_t ZQuantitySteps::SumRemainingQuantities(const std::vector<ZOrderFill>& orders)
{
    std::int64_t sum = 0;
    for (const ZOrderFill& order : orders) {
        const std::int64_t open = GetOpenQuantity(order);
        // Open quantities 5, -2 and 7 give 5: the orders after the negative one are not read.
        if (open < 0)
            break;
        sum += open;
        if (sum > kMaxQuantity)
            return static_cast<std::int32_t>(kMaxQuantity);
    }
    return static_cast<std::int32_t>(sum);
}
