/*
 * Answers the colour of each numbered part of a button face. A style keeps one damped base colour;
 * GetStyleColor scales it by the role's factor or falls back to the fixed table when there is no
 * base or no factor. The border style catches its four bevel roles before that lookup.
 */
#include "controls/ZButtonStyle.h"

#include <array>

#include "module/site/ZColorScheme.h"

namespace {

constexpr int kRoleCount = 20;

constexpr std::array<COLORREF, kRoleCount> kDefaultButtonColors = {
    0x333333, 0x858585, 0xFFFFFF, 0xC7C7C7, 0xA2A2A2, 0x666666, 0xF7F7F7, 0xC4C4C4, 0xACACAC, 0x888888,
    0xFBFBFB, 0xDEDEDE, 0xBEBEBE, 0xA2A2A2, 0xA2A2A2, 0x666666, 0xBCBCBC, 0xD8D8D8, 0xECECEC, 0xB0B0B0,
};

// Brightness factors of the derived roles 3 to 19; roles 0 to 2 have none.
constexpr std::array<float, kRoleCount> kBrightnessFactors = {
    0.0f,  0.0f,  0.0f,  0.95f, 0.7f, 0.43f, 1.05f, 0.83f, 0.73f, 0.43f,
    1.07f, 0.94f, 0.81f, 0.69f, 0.7f, 0.43f, 0.75f, 0.9f,  1.05f, 0.75f,
};

constexpr bool IsDerivedRole(int role) { return role >= 3 && role < kRoleCount; }

}  // namespace

COLORREF DefaultButtonColor(int role) { return role >= 0 && role < kRoleCount ? kDefaultButtonColors[role] : 0; }

COLORREF GetStyleColor(int role, COLORREF baseColor)
{
    // With a base, role 17 gets factor 0.9 and role 18 gets 1.05, so a flat face turns lighter
    // when hot; role 2 stays 0xFFFFFF whatever the base.
    if (baseColor != 0 && IsDerivedRole(role))
        return ScaleColorBrightness(baseColor, kBrightnessFactors[role]);
    return DefaultButtonColor(role);
}

COLORREF ZDefaultButtonStyle::GetColor(int role) { return GetStyleColor(role, baseColor); }

void ZDefaultButtonStyle::SetBaseColor(COLORREF color) { baseColor = DampenColorBrightness(color); }

bool ZDefaultButtonStyle::HasOuterFrame() { return false; }

COLORREF ZButtonWithBorderStyle::GetColor(int role)
{
    switch (role) {
    case 4:
    case 5:
    case 14:
    case 15:
        return borderColor;
    default:
        return ZDefaultButtonStyle::GetColor(role);
    }
}
