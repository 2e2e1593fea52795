// A position on a ladder's price scale, and a run of raw ticks the scale hides.
#pragma once

#include <cstdint>
#include <limits>

#include "ordermodel/OMTypes.h"

class PriceScale;

struct ScalePoint {
    static constexpr std::int32_t kInvalid = std::numeric_limits<std::int32_t>::min();

    // Higher prices have higher indexes; one ladder row shows one index.
    std::int32_t index = kInvalid;
    // The tick on the step grid, after expanding the hidden ranges.
    std::int32_t tick = kInvalid;
    // tick x step.
    double price = OM_NO_PRICE;

    bool IsValid() const { return index != kInvalid; }
    // Moves the point by n positions on the scale (positive n toward higher prices).
    void Advance(int n, const PriceScale& scale);
};

// The raw ticks first..last are hidden; base is the scale index of the visible tick first - 1.
struct TickRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t base = 0;
};
