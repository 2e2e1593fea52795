// A quantity sum that refuses to wrap: a 64-bit total with a flag that is set for good once the total
// leaves 0..2147483647. Depth buckets, sweeps and order previews add sizes through it.
#pragma once

#include <cstdint>
#include <limits>

class CheckedQuantity {
public:
    explicit CheckedQuantity(std::int32_t start = 0) : sum_(start) {}

    // Adds the delta unless the sum is already invalid; false (and the sum invalid) when the total
    // leaves 0..2147483647, false with nothing added once it is invalid.
    bool Add(std::int32_t delta)
    {
        if (invalid_)
            return false;
        sum_ += delta;
        invalid_ = sum_ < 0 || sum_ > std::numeric_limits<std::int32_t>::max();
        return !invalid_;
    }

    bool IsValid() const { return !invalid_; }

    // The sum while valid; once invalid 2147483647 for a total that went up and 0 for one below 0.
    std::int32_t GetValue() const
    {
        if (!invalid_)
            return static_cast<std::int32_t>(sum_);
        return sum_ < 0 ? 0 : std::numeric_limits<std::int32_t>::max();
    }

private:
    std::int64_t sum_;
    bool invalid_ = false;
};
