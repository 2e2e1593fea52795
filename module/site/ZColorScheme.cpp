/*
 * Fills colour schemes from a compact palette and changes the brightness of single colours.
 * SetDefaultSchemeColors expands the palette's runs into a scheme. Both brightness functions go
 * through ChangeValueOf, which splits a colour into channels, converts them to HSV, replaces the
 * value alone and converts back. The two conversions depend on each other for greys and black:
 * RgbToHsv gives these a saturation of exactly 0, and HsvToRgb tests for that before it uses the
 * hue.
 */
#include "module/site/ZColorScheme.h"

#include <cfloat>
#include <cmath>

namespace {

// Runs of equal colours of the built-in palette: first index, last index, colour. Indexes 5, 6 and 109
// are not in it.
struct PaletteRun {
    int first, last;
    COLORREF color;
};

// The colours are COLORREF values with red in the low byte: 0x0000FF is pure red and 0xFF0000 pure
// blue. Both ends of a run are included, and the indexes are used unchecked, so each must stay
// below eLastColor.
constexpr PaletteRun kPalette[] = {
    {0, 1, 0x333333},     {2, 2, 0xD6D6D6},     {3, 4, 0xA2A2A2},     {7, 7, 0x7F7F7F},     {8, 8, 0x707070},
    {9, 9, 0x7F7F7F},     {10, 10, 0x5B5BBD},   {11, 11, 0x444484},   {12, 12, 0x835C34},   {13, 13, 0xBF9973},
    {14, 14, 0x835C34},   {15, 15, 0xBF9973},   {16, 16, 0x7F7F7F},   {17, 17, 0x707070},   {18, 18, 0x7F7F7F},
    {19, 19, 0x3D3D8D},   {20, 20, 0xA6A6ED},   {21, 21, 0x7F7F7F},   {22, 22, 0x8B643C},   {23, 23, 0xBF9973},
    {24, 24, 0x7F7F7F},   {25, 30, 0xFFFFFF},   {31, 31, 0xCCCCCC},   {32, 32, 0x666666},   {33, 33, 0x999999},
    {34, 34, 0x0066CC},   {35, 35, 0x999999},   {36, 37, 0x666666},   {38, 38, 0x000000},   {39, 40, 0xFFFFFF},
    {41, 41, 0x333333},   {42, 43, 0xE3F8EC},   {44, 45, 0xFFFFFF},   {46, 46, 0x333333},   {47, 48, 0xE3F8EC},
    {49, 51, 0x835C34},   {52, 55, 0x666666},   {56, 56, 0xCCCCCC},   {57, 57, 0x666666},   {58, 63, 0x000000},
    {64, 64, 0x666666},   {65, 65, 0xCCCCCC},   {66, 66, 0x666666},   {67, 67, 0x000000},   {68, 69, 0xFFFFFF},
    {70, 70, 0x7D7D7D},   {71, 71, 0x6E6E6E},   {72, 72, 0x555555},   {73, 73, 0x7D7D7D},   {74, 74, 0x999999},
    {75, 75, 0xCCCCCC},   {76, 76, 0x7D7D7D},   {77, 77, 0x6E6E6E},   {78, 78, 0x555555},   {79, 93, 0x1C22FC},
    {94, 94, 0x7D7D7D},   {95, 95, 0x6E6E6E},   {96, 96, 0x555555},   {97, 97, 0x7D7D7D},   {98, 98, 0x999999},
    {99, 99, 0xCCCCCC},   {100, 100, 0x7D7D7D}, {101, 101, 0x6E6E6E}, {102, 102, 0x555555}, {103, 105, 0x999999},
    {106, 106, 0x00FF00}, {107, 107, 0x0000FF}, {108, 108, 0x272727}, {110, 110, 0xFFFFFF}, {111, 111, 0x999999},
    {112, 112, 0xFF0000}, {113, 113, 0xD2D1D1}, {114, 114, 0x008000}, {115, 115, 0x0000CC}, {116, 116, 0x00FF00},
    {117, 117, 0x0000FF}, {118, 119, 0x333333}, {120, 120, 0x8D8D8D}, {121, 121, 0x333333}, {122, 122, 0xFFFFFF},
    {123, 123, 0x848484}, {124, 124, 0x99CC99}, {125, 125, 0x9999FF}, {126, 127, 0xFFFFFF},
};

// A channel from 0 to 1 back to a byte: above 1 is 255, otherwise truncated (below 0 is 0).
COLORREF Channel(float c)
{
    // The fraction is cut, not rounded: 0.5 gives 127.5 and so 127. A value that is no number
    // fails both comparisons and gives 0.
    if (c > 1.0f)
        return 255;
    return c > 0.0f ? static_cast<COLORREF>(c * 255.0f) : 0;
}

COLORREF FromChannels(float r, float g, float b) { return Channel(r) | (Channel(g) << 8) | (Channel(b) << 16); }

// The colour's value replaced through the function, with the channels read at the given scale.
template <typename Scale, typename ChangeValue>
COLORREF ChangeValueOf(COLORREF color, Scale scale, ChangeValue change)
{
    // The scale is a parameter because the callers differ in precision: one multiplies in float,
    // the other in double before narrowing to float.
    const float r = scale(GetRValue(color)), g = scale(GetGValue(color)), b = scale(GetBValue(color));
    float h, s, v;
    RgbToHsv(r, g, b, h, s, v);
    v = change(v);
    float outR, outG, outB;
    HsvToRgb(outR, outG, outB, h, s, v);
    return FromChannels(outR, outG, outB);
}

}  // namespace

const ZColorScheme& GetDefaultColorScheme()
{
    static const ZColorScheme scheme;
    return scheme;
}

void SetDefaultSchemeColors(ZColorScheme& scheme)
{
    for (const PaletteRun& run : kPalette)
        for (int i = run.first; i <= run.last; ++i)
            scheme.colors[i] = run.color;
}

void RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value)
{
    const float max = std::fmax(red, std::fmax(green, blue));
    const float min = std::fmin(red, std::fmin(green, blue));
    value = max;
    // Black has to leave here, as the saturation below divides by max.
    if (max == 0.0f) {
        saturation = 0.0f;
        hue = -1.0f;
        return;
    }
    const float delta = max - min;
    saturation = delta / max;
    if (delta == 0.0f) {
        // A grey: the hue means nothing.
        saturation = 0.0f;
        hue = FLT_MIN;
        return;
    }
    // The largest channel selects the part of the circle, counted in units of 60 degrees: red is
    // around 0, green around 2, blue around 4. Red with more blue than green comes out negative
    // and is wrapped below: for channels 1, 0, 1 the result is -1, then -60, then 300 degrees.
    if (red == max)
        hue = (green - blue) / delta;
    else if (green == max)
        hue = 2.0f + (blue - red) / delta;
    else
        hue = 4.0f + (red - green) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
}

void HsvToRgb(float& red, float& green, float& blue, float hue, float saturation, float value)
{
    // The hue is not read here, so the placeholder hues that RgbToHsv gives for black and greys
    // have no effect.
    if (saturation == 0.0f) {
        red = green = blue = value;
        return;
    }
    // About one sixtieth, so that the whole part of x is the 60-degree sector and the fraction the
    // position inside it. A hue of 90 gives about 1.5: sector 1, halfway through.
    const float x = hue * 0.016666668f;
    // A hue that is no number, or one far outside a circle, takes the last case.
    const int i = std::fabs(x) < 1e6f ? static_cast<int>(std::floor(x)) : 5;
    const float f = x - static_cast<float>(i);
    // p is the lowest channel, q falls across a sector and t rises. For hue 90 with saturation and
    // value 1, p is 0 and q about 0.5, so case 1 gives red 0.5, green 1, blue 0.
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - f * saturation);
    const float t = value * (1.0f - (1.0f - f) * saturation);
    switch (i) {
    case 0:
        red = value, green = t, blue = p;
        break;
    case 1:
        red = q, green = value, blue = p;
        break;
    case 2:
        red = p, green = value, blue = t;
        break;
    case 3:
        red = p, green = q, blue = value;
        break;
    case 4:
        red = t, green = p, blue = value;
        break;
    default:
        red = value, green = p, blue = q;
        break;
    }
}

COLORREF ScaleColorBrightness(COLORREF color, float factor)
{
    // A clamped channel loses its proportion to the others: channels 0.8 and 0.4 with a factor of
    // 1.5 become 1.2 and 0.6, stored as 255 and about 153.
    return ChangeValueOf(
        color, [](BYTE c) { return static_cast<float>(c) * 0.003921569f; }, [factor](float v) { return v * factor; });
}

COLORREF DampenColorBrightness(COLORREF color)
{
    return ChangeValueOf(
        color, [](BYTE c) { return static_cast<float>(c * 0.00392156862745098); },
        [](float v) {
            // The square loses the sign of d, so the branch decides the direction. Value 1 becomes
            // 0.75, value 0 becomes 0.25 and 0.5 stays. White therefore turns into a grey of 191
            // and black into one of 63.
            const float d = v - 0.5f;
            return v >= 0.5f ? v - d * d : v + d * d;
        });
}
