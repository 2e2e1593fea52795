// The size a full bar of a depth-bar column stands for. A larger size replaces it at once; a smaller one
// only once the scale has held for five minutes, so the bars do not jump with every snapshot.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

class ZGridBarScale {
public:
    static constexpr DWORD kHoldTime = 300000;

    // A round size at or near n: 0 and below give 0, 1 to 10 and powers of ten stay, anything else
    // goes up to the next of 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90 and 100 times the power of ten
    // two digits below n (12 gives 20, 347 gives 400, 105 gives 100); at most 2147483647.
    static std::int32_t Round(std::int32_t n);

    std::int32_t Get() const { return scale_; }
    // A smaller value within the hold time is refused (true); otherwise the time stamp becomes now and
    // an equal value answers true, a new value replaces the scale and answers false.
    bool Set(std::int32_t value, DWORD now);
    // No scale, stamped now.
    void Reset(DWORD now);

private:
    std::int32_t scale_ = 0;
    DWORD time_ = 0;
};
