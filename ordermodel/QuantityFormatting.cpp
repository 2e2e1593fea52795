#include "ordermodel/QuantityFormatting.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "ordermodel/SupportUtilities.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

constexpr wchar_t kMagnitudes[] = L"KMBT";
// The base-10 logarithm of the largest double, truncated.
constexpr int kMostDigits = 308;

// value / 10^exponent with powers from Pow10, which answers only exponents up to 200: larger ones are
// divided in steps.
double DivideByPowerOf10(double value, int exponent)
{
    constexpr int kStep = 200;
    for (; exponent > kStep; exponent -= kStep)
        value /= Pow10(kStep);
    return value / Pow10(exponent);
}

}  // namespace

bool FormatQuantityAbbreviated(double value, int maxDigits, std::wstring& out)
{
    if (std::isnan(value))
        value = 0.0;
    // n + 1 digits before the point. Below 1 the logarithm is negative or undefined, and the value has
    // fewer digits than any maxDigits: it is written in full. Infinity counts as the digits of the largest
    // double, so the conversion to int stays defined.
    const bool small = !(value >= 1.0);
    const int n = small ? 0 : std::isinf(value) ? kMostDigits : static_cast<int>(std::log10(value));
    if (small || n < maxDigits) {
        // Only the conversion to a 32-bit integer saturates: values beyond its range take its ends.
        out = std::to_wstring(static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0)));
        return false;
    }
    int group = n / 3;
    const int decimals = std::max(maxDigits - n % 3 - 3, 0);
    double v = std::floor(DivideByPowerOf10(value, 3 * group - decimals) + 0.500000000000001) / Pow10(decimals);
    // Rounding may reach 1000 of the group.
    if (std::log10(v) >= 3.0) {
        ++group;
        v /= 1000.0;
    }
    std::wostringstream text;
    text.imbue(ResourceLibraryRegistry::Instance().GetLocale());
    text << v;
    // From the fifth group on there is no letter.
    if (group >= 1 && group <= 4)
        text << kMagnitudes[group - 1];
    out = text.str();
    return true;
}

std::wstring FormatQuantityShort(double value)
{
    std::wstring text;
    FormatQuantityAbbreviated(value, 4, text);
    return text;
}

void FormatVolume(double value, std::wstring& out)
{
    const double volume = std::fabs(value);
    if (volume <= 2147483647.0)
        FormatQuantityAbbreviated(volume, 5, out);
    else
        out = GetOverflowVolumeText();
}

const std::wstring& GetOverflowVolumeText()
{
    static const std::wstring text = L"2B+";
    return text;
}

int GetMagnitudeIndex(wchar_t c)
{
    const wchar_t upper = std::toupper(c, ResourceLibraryRegistry::Instance().GetLocale());
    for (int i = 0; kMagnitudes[i]; ++i)
        if (kMagnitudes[i] == upper)
            return i + 1;
    return 0;
}

std::int64_t GetMagnitudeMultiplier(wchar_t c)
{
    const int index = GetMagnitudeIndex(c);
    if (index < 1 || index > 3)
        return 1;
    std::int64_t multiplier = 1;
    for (int i = 0; i < index; ++i)
        multiplier *= 1000;
    return multiplier;
}
