#include <gtest/gtest.h>

#include <cstring>

#include "controls/FontScale.h"
#include "platform/gdi/screen.h"
#include "platform/window/window.h"

namespace {

TEST(FontScaleTest, ScalesPointsWithinTheBounds)
{
    const struct {
        FontScale scale;
        int points;
        int scaled;
    } cases[] = {
        {{100, 0, -1}, 12, 12},
        {{50, 8, -1}, 12, 8},     // raised to the minimum, not 6
        {{50, 0, -1}, 13, 7},     // 6.5 rounds away from zero
        {{100, 0, 10}, 12, 10},   // lowered to the maximum
        {{100, 14, 10}, 12, 10},  // the maximum wins over a larger minimum
        {{150, 0, -1}, 12, 18},
        {{200, 5, 20}, 12, 20},
        // Compared unsigned: a negative result is above every maximum but -1.
        {{-100, 5, 20}, 12, 20},
        {{-100, 5, -1}, 12, -12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.scale.ScalePointSize(c.points), c.scaled)
            << c.scale.percent << " " << c.scale.minSize << " " << c.scale.maxSize;
}

TEST(FontScaleTest, AppliesToTheHeightThroughPointsAtTheResolution)
{
    LOGFONTW font{};
    font.lfHeight = -16;  // 12 points at 96 dpi
    font.lfWeight = 700;
    std::wcscpy(font.lfFaceName, L"Tahoma");

    const LOGFONTW same = FontScale{}.Apply(font, 96);
    EXPECT_EQ(std::memcmp(&same, &font, sizeof font), 0);

    LOGFONTW scaled = FontScale{50, 8, -1}.Apply(font, 96);
    EXPECT_EQ(scaled.lfHeight, -11);  // 8 points: -MulDiv(8, 96, 72)
    scaled.lfHeight = font.lfHeight;
    EXPECT_EQ(std::memcmp(&scaled, &font, sizeof font), 0);  // nothing else changes

    EXPECT_EQ((FontScale{150, 0, -1}.Apply(font, 120).lfHeight), -25);  // -16 at 120 dpi is 10 points, 15 scaled

    // Without a window, the screen's resolution.
    platform::ScopedDesktop desktop;
    const platform::gdi::ScopedScreenSettings screen({.dpiY = 120});
    EXPECT_EQ((FontScale{150, 0, -1}.Apply(font, HWND{}).lfHeight), -25);
}

}  // namespace
