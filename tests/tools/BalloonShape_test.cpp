/*
 * Checks the balloon's geometry in two stages: PlaceBalloon turns a text size, an anchor, the
 * screen and the preferred sides into a window rectangle and a text rectangle, and
 * CreateBalloonRegion shapes a window of that size. The region tests use the 110 x 53 balloon that
 * the placement tests derive from a 100 x 13 text, so the numbers of the two stages belong
 * together.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tools/BalloonShape.h"

namespace {

constexpr RECT kScreen{0, 0, 1280, 1024};

TEST(BalloonShapeTest, SizeFollowsTheTextWithAMinimumWidth)
{
    // The width is the text's plus 10 but at least 60, and the height is the text's plus 40: 100 x
    // 13 gives 110 x 53, while a width of 20 still gives 60. The width of 51 sits just above the
    // minimum and gives 61.
    const struct {
        SIZE text;
        SIZE balloon;
    } cases[] = {{{100, 13}, {110, 53}}, {{50, 13}, {60, 53}}, {{20, 30}, {60, 70}}, {{51, 0}, {61, 40}}};
    for (const auto& c : cases) {
        const BalloonPlacement p = PlaceBalloon(c.text, RECT{300, 300, 340, 320}, kScreen, false, false);
        EXPECT_EQ(p.windowRect.right - p.windowRect.left, c.balloon.cx) << c.text.cx;
        EXPECT_EQ(p.windowRect.bottom - p.windowRect.top, c.balloon.cy) << c.text.cy;
        // The text rectangle follows the real text width, not the minimum: a text 20 wide gets -5
        // to 25 although its balloon is 60 wide.
        EXPECT_EQ(p.textRect, (RECT{-5, 18, c.text.cx + 5, c.text.cy + 28}));
    }
}

TEST(BalloonShapeTest, SidesFollowThePreferencesAndTheScreenEdges)
{
    // The balloon overlaps the anchor horizontally by 5 pixels: to the right it starts at 340 - 5
    // = 335, to the left at 300 + 5 - 110 = 195. With the anchor ending at 1240 it would reach
    // 1235 + 110 = 1345, past 1280, so it flips to 1200 + 5 - 110 = 1095. Below the anchor ending
    // at 1000 it would reach 1053, past 1024, so its top becomes 980 - 53 = 927.
    const SIZE text{100, 13};  // 110 x 53
    const struct {
        RECT anchor;
        bool preferLeft, preferAbove;
        bool left, above;
        POINT origin;
    } cases[] = {
        {{300, 300, 340, 320}, false, false, false, false, {335, 320}},    // right of and below the anchor
        {{300, 300, 340, 320}, true, true, true, true, {195, 247}},        // where preferred
        {{1200, 300, 1240, 320}, false, false, true, false, {1095, 320}},  // the right edge forces left
        {{50, 300, 90, 320}, true, false, false, false, {85, 320}},        // no room left of 0
        {{300, 980, 340, 1000}, false, false, false, true, {335, 927}},    // the bottom edge forces above
        {{300, 60, 340, 80}, false, true, false, false, {335, 80}},        // no room above 0
    };
    for (const auto& c : cases) {
        const BalloonPlacement p = PlaceBalloon(text, c.anchor, kScreen, c.preferLeft, c.preferAbove);
        EXPECT_EQ(p.left, c.left) << c.anchor.left << "," << c.anchor.top;
        EXPECT_EQ(p.above, c.above) << c.anchor.left << "," << c.anchor.top;
        EXPECT_EQ(p.windowRect.left, c.origin.x) << c.anchor.left << "," << c.anchor.top;
        EXPECT_EQ(p.windowRect.top, c.origin.y) << c.anchor.left << "," << c.anchor.top;
        EXPECT_EQ(p.textRect.top, c.above ? -12 : 18);
    }
}

TEST(BalloonShapeTest, PointerTipTouchesTheAnchorCorner)
{
    // The tips mirror each other within the window: x 6 becomes 109 - 6 = 103 on the left side,
    // and y 1 becomes 52 - 1 = 51 when the balloon is above and points down.
    const struct {
        bool left, above;
        POINT tip;          // a pixel of the pointer next to its tip
        POINT bandOutside;  // a pixel of the pointer band beside the pointer
        POINT body;
    } cases[] = {
        {false, false, {6, 1}, {80, 10}, {55, 45}},
        {true, false, {103, 1}, {30, 10}, {55, 45}},
        {false, true, {6, 51}, {80, 40}, {55, 10}},
        {true, true, {103, 51}, {30, 40}, {55, 10}},
    };
    for (const auto& c : cases) {
        HRGN region = CreateBalloonRegion(110, 53, c.left, c.above);
        EXPECT_TRUE(PtInRegion(region, c.tip.x, c.tip.y)) << c.left << c.above;
        EXPECT_FALSE(PtInRegion(region, c.bandOutside.x, c.bandOutside.y)) << c.left << c.above;
        EXPECT_TRUE(PtInRegion(region, c.body.x, c.body.y)) << c.left << c.above;
        DeleteObject(region);
    }
    // The anchor's corner itself is not covered (a balloon at the cursor is not under it).
    HRGN region = CreateBalloonRegion(110, 53, false, false);
    // Placement puts the window's left at the anchor's right minus 5, so the anchor's corner is at
    // x 5 here; for a left-hand balloon it is at 110 - 5 = 105.
    EXPECT_FALSE(PtInRegion(region, 5, 0));
    EXPECT_FALSE(PtInRegion(region, 4, 0));
    DeleteObject(region);
    region = CreateBalloonRegion(110, 53, true, false);
    EXPECT_FALSE(PtInRegion(region, 105, 0));
    EXPECT_FALSE(PtInRegion(region, 104, 0));
    DeleteObject(region);
    // The body's corners are round.
    region = CreateBalloonRegion(110, 53, false, false);
    // Column 109 and row 52 are the window's last. Ten pixels along the bottom row the curve has
    // ended and the body is covered again.
    EXPECT_FALSE(PtInRegion(region, 109, 30));
    EXPECT_FALSE(PtInRegion(region, 0, 52));
    EXPECT_TRUE(PtInRegion(region, 10, 52));
    DeleteObject(region);
}

}  // namespace
