/*
 * Supplies powers of ten from a table, extended by recursion, and a GUID order for sorted
 * containers.
 */
#include "ordermodel/SupportUtilities.h"

#include "ordermodel/OMTypes.h"

namespace {

// The decimal literals 1e-30 .. 1e30, so that each entry is the double nearest its power.
constexpr double kPowers[61] = {
    1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,
};

}  // namespace

double Pow10(int n)
{
    if (n < -200 || n > 200)
        return OM_NO_PRICE;
    // Each step takes off 30 until the table covers the rest: 65 becomes 35, then 5, giving 1e5 *
    // 1e30 * 1e30.
    if (n > 30)
        return Pow10(n - 30) * 1e30;
    if (n < -30)
        return Pow10(n + 30) * 1e-30;
    // The offset maps -30 to entry 0 and 0 to entry 30, which is 1e0.
    return kPowers[n + 30];
}

bool GuidLess(const GUID& a, const GUID& b) { return platform::GuidOrder(a, b); }
