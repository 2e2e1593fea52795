// Colour schemes: a scheme's 128 colours by EColorIndexes, the fixed default scheme, the built-in
// palette, and the brightness functions of the button styles.
#pragma once

#include <array>
#include <cstdint>

#include "module/typelib/VexaAxEnums.h"
#include "platform/core/colorref.h"

struct ZColorScheme {
    // 1 for host schemes 0 to 3, 2 for 4 to 7, 0 for every other scheme and the default one.
    std::int32_t kind = 0;
    // A new scheme is all white.
    std::array<COLORREF, eLastColor> colors = WhiteColors();

    static constexpr std::array<COLORREF, eLastColor> WhiteColors()
    {
        std::array<COLORREF, eLastColor> white{};
        white.fill(0xFFFFFF);
        return white;
    }
};

// Kind 0 and 128 white colours, made on first use and never changed.
const ZColorScheme& GetDefaultColorScheme();
// Writes the built-in palette into the colours; the kind and the colours eBkgBestAskDom,
// eBkgBestBidDom and eMarketLine are left as they were.
void SetDefaultSchemeColors(ZColorScheme& scheme);

// HSV in single precision: hue in degrees (-1 for black), saturation and value 0 to 1.
void RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value);
void HsvToRgb(float& red, float& green, float& blue, float hue, float saturation, float value);
// The colour with its HSV value multiplied by the factor (channels above 1 become 255).
COLORREF ScaleColorBrightness(COLORREF color, float factor);
// The colour with its HSV value pulled toward one half.
COLORREF DampenColorBrightness(COLORREF color);
