#include "controls/ZCellLayoutSettings.h"

#include <cstdint>

namespace {

// The negated height as a signed 32-bit number; the negation wraps as 32-bit arithmetic does, so the
// most negative height stays negative.
std::int32_t Negated(LONG height) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(height)); }

bool IsSmallHeight(LONG height) { return Negated(height) < 16; }

}  // namespace

bool ZCellLayoutSettings::IsSmallFont() const { return IsSmallHeight(*fontHeight()); }

int ZCTCellLayoutSettings::GetMargin1() const
{
    fontHeight();
    return 2;
}

int ZCTCellLayoutSettings::GetMargin2() const
{
    fontHeight();
    return 2;
}

bool ZCTCellLayoutSettings::IsCharacterHeight() const
{
    return static_cast<double>(Negated(*fontHeight())) * 0.067 >= 0.0;
}

int ZCTCellLayoutSettings::GetMargin3() const { return IsCharacterHeight() ? 2 : 1; }

int ZCTCellLayoutSettings::GetMargin4() const { return IsCharacterHeight() ? 1 : 0; }

bool ZCTCellLayoutSettings::IsSmallFont() const { return IsSmallHeight(*fontHeight()); }
