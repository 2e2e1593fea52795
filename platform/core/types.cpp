/*
 * Scales an integer by a fraction on unsigned magnitudes, taking the sign off first and restoring
 * it last.
 */
#include "platform/core/types.h"

#include <limits>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product)
                                                : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = denominator < 0
                                      ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(denominator))
                                      : static_cast<std::uint64_t>(denominator);
    // Adding half the divisor turns truncation into rounding: 8 * 96 / 72 becomes (768 + 36) / 72
    // = 11.
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    constexpr std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (negative) {
        // The negative range reaches one further, so a quotient of 2147483648 still fits here.
        if (quotient > maxPositive + 1)
            return -1;
        return static_cast<int>(-static_cast<std::int64_t>(quotient));
    }
    if (quotient > maxPositive)
        return -1;
    return static_cast<int>(quotient);
}
