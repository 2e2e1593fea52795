// The tab drawing: the four fonts of both presets, the metrics, measuring with the active tab's overlap,
// the edges pixel by pixel, the two-line caption, the thermometer inside a tab, and a font set-up that
// stops at a font that cannot be made.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "popups/TabPixelRuns.h"
#include "popups/ZTabButton.h"
#include "tests/popups/TabStripFixture.h"

namespace vexa::test {
namespace {

// Reads back the description GDI holds for a font handle, so a test can compare the height, weight
// and face that were really used. The description starts zeroed, so a failed read gives height 0
// and an empty face instead of stray data.
LOGFONTW FontOf(HFONT font)
{
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description;
}

// The buttons in these tests get a style by its address. Both styles are fixture members, so they
// outlive each button that a test body makes on its stack.
class ZTabButtonTest : public ::testing::Test {
protected:
    ZTabButtonTest() { RegisterEnglishResources(); }

    ZTabStyle flat = ZTabCtrl::MakeStyle(false);
    ZTabStyle gradient = ZTabCtrl::MakeStyle(true);
};

// Sets a base font and checks the four fonts made from it. The expected heights match 96 dots per
// inch: 9 points are 12 pixels, 8 are 11, 21 are 28 and 18 are 24. For base -60, which is 45
// points, the gradient factors give 33.75 and 29.25, both above their upper bounds, hence -28 and
// -24.
TEST_F(ZTabButtonTest, FontsFollowTheFactorsAndPointBoundsOfEachPreset)
{
    struct Case {
        bool gradient;
        LONG base;
        LONG active, inactive;  // the normal fonts' heights; the small ones are 2 nearer zero
    };
    const Case cases[] = {
        {false, -11, -11, -11},  // factors 1, inside 7..24 points
        {true, -11, -12, -11},   // 0.75 and 0.65 of 8 points, raised to 9 and 8 points
        {true, -60, -28, -24},   // lowered to 21 and 18 points
        {true, 7, -12, -11},     // a positive base height always becomes the minimum
        {false, 7, -9, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gradient << " " << c.base);
        ZTabButton button(c.gradient ? &gradient : &flat);
        button.SetFont(TabBaseFont(c.base));
        // Indexed by slot, so the order matters: active normal, inactive normal, active small,
        // inactive small. Heights are negative, so adding 2 makes the small fonts smaller, as in
        // -12 to -10.
        const LONG heights[] = {c.active, c.inactive, c.active + 2, c.inactive + 2};
        for (int slot = 0; slot < ZTabButton::kFontSlotCount; ++slot) {
            const LOGFONTW made = FontOf(button.GetFontSlot(slot).font);
            EXPECT_EQ(made.lfHeight, heights[slot]) << slot;
            const bool active = slot == ZTabButton::kActiveNormal || slot == ZTabButton::kActiveSmall;
            // Only the gradient preset sets its active fonts bold; the flat one uses normal weight
            // in all four slots.
            EXPECT_EQ(made.lfWeight, active && c.gradient ? FW_BOLD : FW_NORMAL) << slot;
            EXPECT_EQ(std::wstring(made.lfFaceName), GetTabButtonFontFace());
        }
    }
    EXPECT_EQ(ShrinkFontHeight(-12), -10);
    // Zero is treated like a negative height and goes up by 2, while a positive height goes down
    // by 2, so 1 crosses zero and becomes -1.
    EXPECT_EQ(ShrinkFontHeight(0), 2);
    EXPECT_EQ(ShrinkFontHeight(1), -1);
}

// Recomputes each metric from the measured fonts. The paddings come from the active normal font,
// but the base tab height adds them to the text height of the inactive one.
TEST_F(ZTabButtonTest, MetricsComeFromTheActiveNormalFont)
{
    ZTabButton button(&gradient);
    button.SetFont(TabBaseFont());
    const ZTabButton::FontSlot& active = button.GetFontSlot(ZTabButton::kActiveNormal);
    const ZTabButton::FontSlot& inactive = button.GetFontSlot(ZTabButton::kInactiveNormal);
    // With a width of 0 the floors alone would decide the side areas, and the checks below would
    // say nothing about the font.
    ASSERT_GT(active.averageCharWidth, 0);
    const int w = active.averageCharWidth;
    const int h = active.textHeight;
    EXPECT_EQ(button.GetMinTextWidth(), 4 * w);
    EXPECT_EQ(button.GetLeftArea(), std::max(w, 3 + 4 + 5));
    EXPECT_EQ(button.GetRightPad(), std::max(w, 6));
    // The share of the text height is truncated before the floor applies. For a height of 14, 2.8
    // becomes 2 at the bottom, and 1.4 becomes 1 and is raised to 2 at the top.
    EXPECT_EQ(button.GetBottomPad(), std::max(static_cast<int>(h * 0.2f), 2));
    EXPECT_EQ(button.GetTopPad(), std::max(static_cast<int>(h * 0.1f), 2));
    const int base = inactive.textHeight + button.GetTopPad() + button.GetBottomPad();
    // For example, an inactive text height of 13 with paddings of 2 and 2 gives a base of 17; a
    // fifth of it truncates to 3, so the floor of 5 holds and active tabs are 22 high.
    EXPECT_EQ(button.GetActiveExtra(), std::max(static_cast<int>(base * 0.2f), 5));
    EXPECT_EQ(inactive.tabHeight, base);
    // The small slots share the height of the normal ones, so a tab does not change its height
    // when it gets a second line.
    EXPECT_EQ(button.GetFontSlot(ZTabButton::kInactiveSmall).tabHeight, base);
    EXPECT_EQ(active.tabHeight, base + button.GetActiveExtra());
    EXPECT_EQ(button.GetFontSlot(ZTabButton::kActiveSmall).tabHeight, base + button.GetActiveExtra());
}

// Measure moves the pen it is given, so the three calls must run from left to right on the same
// pen. With an inner width of 30 the tabs span 10 to 43, 41 to 73 and 71 to 104: the active one
// overlaps each neighbour by 2 pixels.
TEST_F(ZTabButtonTest, TheActiveTabStandsIntoBothNeighboursAndIsTaller)
{
    ZTabButton button(&gradient);
    button.SetFont(TabBaseFont());
    ZTabItem item;  // an empty caption: every tab at the minimum width
    // The pen's y is the bottom edge that all tabs share; their heights grow upwards from it.
    POINT pen{10, 40};
    const RECT left = button.Measure(pen, false, item);
    const RECT middle = button.Measure(pen, true, item);
    const RECT right = button.Measure(pen, false, item);
    const int inner = std::max(button.GetRightPad() + button.GetLeftArea(), button.GetMinTextWidth());
    EXPECT_EQ(left, (RECT{10, 40 - button.GetFontSlot(ZTabButton::kInactiveNormal).tabHeight - 1, 10 + inner + 3, 40}));
    EXPECT_EQ(middle.left, left.right - 2);
    EXPECT_EQ(middle.right - middle.left, inner + 2);
    EXPECT_EQ(middle.top, 40 - button.GetFontSlot(ZTabButton::kActiveNormal).tabHeight - 3);
    EXPECT_EQ(right.left, middle.right - 2);
    EXPECT_EQ(pen.x, right.right);
    // The caption widens the tab by its extent in the tab's own font; two lines by the wider one.
    ZTabItem wide;
    wide.text1 = L"WWWWWWWWWWWW";
    // The earlier calls have moved the pen, so it is set back before each separate measurement.
    pen = POINT{0, 40};
    const RECT one = button.Measure(pen, false, wide);
    EXPECT_EQ(one.right - one.left,
              button.GetRightPad() + button.GetLeftArea() +
                  TextExtent(FontOf(button.GetFontSlot(ZTabButton::kInactiveNormal).font), wide.text1).cx + 3);
    wide.text2 = L"W";
    pen = POINT{0, 40};
    const RECT two = button.Measure(pen, false, wide);
    EXPECT_LT(two.right - two.left, one.right - one.left);  // the small font
}

// Draws an empty caption (no text, no thermometer) of a tab with that rectangle on a 14 x 13 canvas.
std::vector<std::string> Edges(const ZTabStyle& style, bool active, RECT rect)
{
    // No font is set, because an empty caption needs none; the picture then depends on the edges
    // and the fill alone.
    ZTabButton button(&style);
    Canvas canvas(14, 13);
    ZTabItem item;
    item.rect = rect;
    button.Draw(canvas.dc, item, DistinctTabColours(), active, rect);
    return Picture(canvas, TabColourLegend());
}

// Each expected string is one canvas row and each character one pixel, with a dot for the
// background. The fill covers exactly the ink rectangle, right and bottom excluded, and the edges
// run around it. In the inactive case the fill ends at x = 9 and the edge colours follow at 10 and
// 11, while the top run at y = 2 lies one row above the tab's own rectangle.
TEST_F(ZTabButtonTest, EdgesOfInactiveFlatActiveAndRoundedActiveTabs)
{
    struct Case {
        const char* what;
        const ZTabStyle& style;
        bool active;
        RECT rect;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"inactive, gradient margins 1, 1, 2: ink {3, 4, 10, 11}",
         gradient,
         false,
         {2, 3, 12, 11},
         {"..............", "..............", "....66666.....", "...6222227....", "..622222227...", "..6222222278..",
          "..6222222278..", "..6222222278..", "..6222222278..", "..6222222278..", "..6222222278..", "..............",
          ".............."}},
        {"flat active, margins 1, 2, 1: ink {3, 4, 11, 11}",
         flat,
         true,
         {2, 2, 12, 11},
         {"..............", "..............", "....555555....", "...54444447...", "..5433333337..", "..6333333337..",
          "..6333333337..", "..6333333337..", "..6333333337..", "..6333333337..", "..6333333337..", "..............",
          ".............."}},
        {"rounded active, margins 1, 3, 1: ink {3, 4, 11, 11}",
         gradient,
         true,
         {2, 1, 12, 11},
         {"..............", "....555555....", "...54444445...", "..5444444445..", "..6333333337..", "..63333333378.",
          "..63333333378.", "..63333333378.", "..63333333378.", "..63333333378.", "..63333333378.", "..............",
          ".............."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edges(c.style, c.active, c.rect), c.expected) << c.what;
}

// The rows and columns of the pixels that are not the background, inside a rectangle of the canvas.
RECT InkIn(const Canvas& canvas, RECT area, COLORREF background)
{
    // The box starts inside out, so the first pixel found sets all four sides. If there is no ink
    // it stays inverted, with a left greater than its right.
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (canvas.At(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // The right and bottom sides are exclusive, as usual for a RECT: a single pixel at
                // (5, 7) gives {5, 7, 6, 8}.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// The text box runs from y = 10 to 50, so its halves meet at 30 and scanning the canvas above and
// below that row separates the two lines. A capital E has no descender, so the bottom of its ink
// marks the baseline.
TEST_F(ZTabButtonTest, TwoLineCaptionsSitBottomAlignedInHalvesOfTheHeightAndEndInAnEllipsis)
{
    Canvas canvas(200, 60);
    SetTextColor(canvas.dc, 0);
    LOGFONTW font = TabBaseFont(-20);
    const HFONT handle = CreateFontIndirectW(&font);
    DrawTwoLineCaption(canvas.dc, L"EEEE", L"EEEE", POINT{10, 10}, POINT{190, 50}, 1, handle);
    const COLORREF white = RGB(255, 255, 255);
    const RECT top = InkIn(canvas, RECT{0, 0, 200, 30}, white);
    const RECT bottom = InkIn(canvas, RECT{0, 30, 200, 60}, white);
    EXPECT_GE(top.top, 10);
    EXPECT_LE(top.bottom, 30);
    EXPECT_GT(bottom.top, 30);
    EXPECT_GE(bottom.bottom, 49);  // the second baseline on the bottom edge, within a pixel
    EXPECT_LE(bottom.bottom, 51);
    EXPECT_EQ(top.bottom - top.top, bottom.bottom - bottom.top);  // one font for both lines
    // Inside the text box, and a line that does not fit ends in dots on its baseline.
    canvas.Fill(white);
    DrawTwoLineCaption(canvas.dc, L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", L"E", POINT{10, 10}, POINT{120, 50}, 1, handle);
    const RECT cut = InkIn(canvas, RECT{0, 0, 200, 30}, white);
    EXPECT_LE(cut.right, 120);
    // The last two inked columns tell an ellipsis from a clipped letter: a dot is at most a few
    // pixels high, while a cut W would show a taller stroke.
    const RECT end = InkIn(canvas, RECT{cut.right - 2, 0, cut.right, 30}, white);
    EXPECT_LE(end.bottom - end.top, 4);
    EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT);
    DeleteObject(handle);
}

// Draws a tab from its prices, draws the thermometer directly with the expected fractions on a
// second canvas, and compares the pixels.
TEST_F(ZTabButtonTest, TheThermometerTakesItsFractionsFromTheValues)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double open, high, low, close;
        bool enabled;
        double closeFraction, openFraction;
    };
    // The expected values fit 1 - (value - low) / (high - low), used only while the thermometer is
    // enabled and high is not at or below low; otherwise both are 0.5. Nothing is clamped: an open
    // of 5 between 10 and 20 gives 1.5. With an infinite high, an open of 15 gives 1 - 0 = 1, but
    // an infinite close gives infinity over infinity, which is not a number.
    const Case cases[] = {
        {15, 20, 10, 20, true, 0, 0.5},          // close at the high
        {5, 20, 10, 10, true, 1, 1.5},           // close at the low, open below it
        {15, 10, 10, 10, true, 0.5, 0.5},        // high = low
        {15, 10, 20, 12, true, 0.5, 0.5},        // high below low
        {15, 20, 10, 12, false, 0.5, 0.5},       // not enabled
        {kNaN, 20, 10, kNaN, true, kNaN, kNaN},  // no numbers
        {15, kInfinity, 10, kInfinity, true, kNaN, 1},
        {OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, true, 0.5, 0.5},
    };
    ZTabButton button(&gradient);
    button.SetFont(TabBaseFont());
    const RECT rect{0, 2, 80, 40};  // inactive: the ink rectangle is {1, 3, 78, 40}
    const POINT at{1 + 3, 3 + 3};
    // This comes to 37 - 6 - 1 = 30 pixels, starting at y = 6.
    const int height = (40 - 3) - 2 * 3 - 1;
    const RECT bar{at.x - 1, 3, at.x + 5, 40};  // the bar and the open marker, below the top edge
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << " " << c.high << " " << c.low << " " << c.close);
        ZTabItem item;
        item.text1 = L"ESM6";
        item.rect = rect;
        item.open = c.open;
        item.high = c.high;
        item.low = c.low;
        item.close = c.close;
        item.thermometerEnabled = c.enabled;
        Canvas tab(80, 48);
        button.Draw(tab.dc, item, DistinctTabColours(), false, rect);
        Canvas expected(80, 48);
        // Fills the reference with the inactive tab's colour over the same ink rectangle, given
        // here as a position and a size: 78 - 1 = 77 wide and 40 - 3 = 37 high.
        tab_pixels::Box(expected.dc, 1, 3, 77, 37, DistinctTabColours()[2]);
        ZTabThermometer().Draw(expected.dc, at, height, c.closeFraction, c.openFraction, c.enabled);
        for (int y = bar.top; y < bar.bottom; ++y)
            for (int x = bar.left; x < bar.right; ++x)
                ASSERT_EQ(tab.At(x, y), expected.At(x, y)) << x << ", " << y;
    }
}

TEST_F(ZTabButtonTest, AFontThatCannotBeMadeStopsTheSetUpAndEmptySlotsFallBack)
{
    // A complete set-up comes first, so that there are old metrics to compare with after the
    // failed one.
    ZTabButton button(&gradient);
    button.SetFont(TabBaseFont());
    const int minTextWidth = button.GetMinTextWidth();
    const int activeHeight = button.GetFontSlot(ZTabButton::kActiveSmall).tabHeight;

    // Fonts are made in slot order, so the first two succeed, the third fails and the fourth slot
    // stays empty as well. The small fonts of the earlier set-up are not kept.
    platform::GdiSwitches().failFontCreationAt = 3;  // the active small font
    button.SetFont(TabBaseFont(-40));
    // Base -40 is 30 points; 0.75 of that is 22.5, lowered to 21 points or 28 pixels.
    EXPECT_EQ(FontOf(button.GetFontSlot(ZTabButton::kActiveNormal).font).lfHeight, -28);
    EXPECT_NE(button.GetFontSlot(ZTabButton::kInactiveNormal).font, nullptr);
    EXPECT_EQ(button.GetFontSlot(ZTabButton::kActiveSmall).font, nullptr);
    EXPECT_EQ(button.GetFontSlot(ZTabButton::kInactiveSmall).font, nullptr);
    EXPECT_EQ(button.GetMinTextWidth(), minTextWidth);  // the old metrics
    EXPECT_EQ(button.GetFontSlot(ZTabButton::kActiveSmall).tabHeight, activeHeight);

    // A two-line tab measures in the active normal font.
    ZTabItem twoLines;
    twoLines.text1 = L"WWWWWWWWWWWW";
    twoLines.text2 = L"W";
    ZTabItem oneLine;
    oneLine.text1 = twoLines.text1;
    POINT pen{0, 60};
    const RECT small = button.Measure(pen, false, twoLines);
    pen = POINT{0, 60};
    const RECT normal = button.Measure(pen, true, oneLine);
    // Inactive tabs add 3 to the inner width and active ones 2. Taking these off leaves equal
    // widths only if the empty inactive small slot was measured in the active normal font, not in
    // the inactive normal one.
    EXPECT_EQ(small.right - small.left - 3, normal.right - normal.left - 2);

    // With no font at all the DC's font serves; drawing leaves no font behind.
    platform::GdiSwitches().failFontCreationAt = 1;
    // The very first font fails now, so even the active normal font that the fallback relies on is
    // missing.
    button.SetFont(TabBaseFont(-20));
    for (int slot = 0; slot < ZTabButton::kFontSlotCount; ++slot)
        EXPECT_EQ(button.GetFontSlot(slot).font, nullptr);
    // Counted after the failed set-up and before any drawing, so a font left over by Measure or
    // Draw would show in the last check.
    const std::size_t fonts = platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font);
    Canvas canvas(120, 64);
    pen = POINT{0, 60};
    twoLines.rect = button.Measure(pen, true, twoLines);
    EXPECT_GT(twoLines.rect.right - twoLines.rect.left, button.GetRightPad() + button.GetLeftArea());
    button.Draw(canvas.dc, twoLines, DistinctTabColours(), true, twoLines.rect);
    oneLine.rect = twoLines.rect;
    button.Draw(canvas.dc, oneLine, DistinctTabColours(), false, oneLine.rect);
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font), fonts);
}

TEST_F(ZTabButtonTest, TheButtonReleasesItsFontsWhenDestroyed)
{
    const std::size_t fonts = platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font);
    {
        ZTabButton button(&flat);
        button.SetFont(TabBaseFont());
        button.SetFont(TabBaseFont(-14));
        // The second set-up replaces the four fonts of the first, so the count is 4 above the
        // start and not 8. It is compared with the count at the start because other live fonts may
        // be included in it.
        EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font), fonts + 4);
    }
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font), fonts);
}

}  // namespace
}  // namespace vexa::test
