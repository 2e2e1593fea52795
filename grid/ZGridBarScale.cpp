/*
 * Rounds sizes to even steps and keeps a scale that grows at once but shrinks late, on the
 * caller's clock.
 */
#include "grid/ZGridBarScale.h"

#include <algorithm>
#include <iterator>
#include <limits>

std::int32_t ZGridBarScale::Round(std::int32_t n)
{
    if (n <= 10)
        return std::max(n, 0);
    std::int64_t power = 1;
    while (power * 10 <= n)
        power *= 10;
    if (power == n)
        return n;
    // power has the digits of n: p is two digits below, so q lies in 10..99.
    const std::int64_t p = power / 10;
    // The division drops the remainder, so 109 gives q 10 and comes back as 100, below n.
    const std::int64_t q = n / p;
    static constexpr std::int64_t kSteps[] = {10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90, 100};
    const std::int64_t step = *std::find_if(std::begin(kSteps), std::end(kSteps),
                                            [q](std::int64_t s) { return s >= q; });
    // 2147483647 gives step 25 and 2500000000, hence the cap.
    return static_cast<std::int32_t>(std::min<std::int64_t>(p * step, std::numeric_limits<std::int32_t>::max()));
}

bool ZGridBarScale::Set(std::int32_t value, DWORD now)
{
    // Unsigned subtraction stays right when the clock wraps past zero.
    if (value < scale_ && static_cast<DWORD>(now - time_) < kHoldTime)
        return true;
    // An equal value restarts the hold too; a refused one does not.
    time_ = now;
    if (value == scale_)
        return true;
    scale_ = value;
    return false;
}

void ZGridBarScale::Reset(DWORD now)
{
    scale_ = 0;
    time_ = now;
}
