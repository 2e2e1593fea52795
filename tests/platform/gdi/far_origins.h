// Origins that move small surface coordinates to the end of the int range: logical Far(v) lands on
// surface v (for v up to 40), the subtraction of the window origin itself leaving the int range. A call
// drawn at Far coordinates under them draws what the same call at v draws without them.
#pragma once

#include <climits>

#include "platform/gdi/gdi.h"

namespace vexa::test {

constexpr int kFarShift = INT_MAX - 40;
constexpr int Far(int v) { return v + kFarShift; }
inline void FarOrigins(HDC dc)
{
    SetWindowOrgEx(dc, -40, -40, nullptr);
    SetViewportOrgEx(dc, -(kFarShift + 40), -(kFarShift + 40), nullptr);
}

}  // namespace vexa::test
