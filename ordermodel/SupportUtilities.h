// Powers of ten and the order of GUIDs in sorted maps.
#pragma once

#include "platform/core/guid.h"

// 10 to the power n for -200 <= n <= 200, from a table of exact decimal values for -30..30 and factors of
// 1e30 beyond; the no-price value -2147483648.0 outside that range.
double Pow10(int n);

// a orders before b: Data1, Data2 and Data3 as unsigned numbers, then the bytes of Data4 in order.
bool GuidLess(const GUID& a, const GUID& b);

// GuidLess as the comparison of a std::map or std::set.
struct GuidLessOrder {
    bool operator()(const GUID& a, const GUID& b) const { return GuidLess(a, b); }
};
