// The ladder's font set: every slot's height from the base font, its ratio and its bounds (as
// truncated tenths of a point), the attributes of the special slots, the slots never made, the
// comparisons and conversions, and that replaced and released fonts are deleted.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/GridFontSet.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/screen.h"
#include "platform/window/desktop.h"
#include "tests/resources/library/support/english_resources.h"

namespace {

using platform::gdi::ObjectKind;

class GridFontSetTest : public ::testing::Test {
protected:
    GridFontSetTest() { vexa::test::RegisterEnglishResources(); }
    platform::ScopedDesktop desktop_;
};

// The character height of a size in tenths of a point at a resolution.
int Height(int tenths, int dpi) { return -MulDiv(tenths, dpi, 720); }

TEST_F(GridFontSetTest, EverySlotScalesTheBaseFontWithinItsBounds)
{
    struct Case {
        int slot;
        int large;  // tenths of a point from a base of 40 points
        int small;  // from a base of 5 points
    };
    // Slots 12, 13 and 20 take their bounds as 18.8 and 18.1 points: the bounds are kept in single
    // precision and cut to tenths.
    const Case cases[] = {{0, 280, 70},  {1, 280, 70},  {4, 238, 70},  {8, 280, 70},  {12, 188, 70},
                          {13, 181, 70}, {16, 210, 70}, {17, 161, 60}, {20, 181, 70}, {21, 280, 70}};
    for (int dpi : {96, 120}) {
        platform::gdi::ScopedScreenSettings screen({1280, 1024, 32, dpi, dpi});
        GridFontSet fonts;
        for (const Case& c : cases) {
            fonts.Rebuild(fonts.MakeBaseFont(40), nullptr);
            EXPECT_EQ(fonts.ScaledFont(c.slot).lfHeight, Height(c.large, dpi)) << c.slot << " at " << dpi;
            fonts.Rebuild(fonts.MakeBaseFont(5), nullptr);
            EXPECT_EQ(fonts.ScaledFont(c.slot).lfHeight, Height(c.small, dpi)) << c.slot << " at " << dpi;
        }
    }
    GridFontSet fonts;
    fonts.Rebuild(fonts.MakeBaseFont(20), nullptr);
    // Inside the bounds a slot is the truncated product of base height and ratio.
    EXPECT_EQ(fonts.ScaledFont(16).lfHeight, static_cast<LONG>(std::trunc(fonts.GetBaseFont().lfHeight * 0.75f)));
    EXPECT_EQ(fonts.PointSizeOf(12, fonts.MakeBaseFont(40)), 26);  // 35 of 53 pixels
}

TEST_F(GridFontSetTest, TheSpecialSlotsAndTheSlotsNeverMade)
{
    GridFontSet fonts;
    EXPECT_EQ(fonts.ScaledFont(1).lfWeight, FW_BOLD);  // the bold price font
    EXPECT_EQ(fonts.ScaledFont(9).lfWeight, FW_BOLD);
    EXPECT_EQ(fonts.ScaledFont(5).lfWeight, FW_NORMAL);
    EXPECT_TRUE(fonts.ScaledFont(18).lfStrikeOut);
    EXPECT_FALSE(fonts.ScaledFont(19).lfStrikeOut);
    EXPECT_STREQ(fonts.ScaledFont(20).lfFaceName, L"Wingdings");
    EXPECT_EQ(fonts.ScaledFont(20).lfCharSet, DEFAULT_CHARSET);
    for (int slot = -1; slot <= GridFontSet::kSlots; ++slot) {
        const bool never = slot < 0 || slot == 2 || slot == 3 || slot == 6 || slot == 7 || slot == GridFontSet::kSlots;
        EXPECT_EQ(fonts.GetFont(slot) == nullptr, never) << slot;
    }
}

TEST_F(GridFontSetTest, TheDefaultBaseFontIsTheGridFaceAtSevenPoints)
{
    GridFontSet fonts;
    const LOGFONTW base = fonts.DefaultBaseFont();
    EXPECT_STREQ(base.lfFaceName, L"Arial");
    EXPECT_EQ(base.lfHeight, -9);
    EXPECT_EQ(base.lfWeight, FW_NORMAL);
    EXPECT_TRUE(fonts.SameFont(base));
    LOGFONTW other = base;
    other.lfFaceName[0] = L'a';  // the face compares without case
    EXPECT_TRUE(fonts.SameFont(other));
    other.lfHeight = -10;
    EXPECT_FALSE(fonts.SameFont(other));
    other = base;
    other.lfItalic = TRUE;
    EXPECT_FALSE(fonts.SameFont(other));
    EXPECT_EQ(fonts.GetDpi(), 96);
}

TEST_F(GridFontSetTest, NewRatiosAndFontsReplaceTheOldFontsAndBadRatiosAreRefused)
{
    const std::size_t before = platform::gdi::LiveObjectCount(ObjectKind::Font);
    {
        GridFontSet fonts;
        EXPECT_EQ(platform::gdi::LiveObjectCount(ObjectKind::Font), before + 18);
        std::vector<GridFontSet::Entry> entries = fonts.GetRatios();
        entries[16] = {2.0f, 0.0f, 0.0f};
        fonts.SetRatios(entries);
        EXPECT_EQ(fonts.ScaledFont(16).lfHeight, 2 * fonts.GetBaseFont().lfHeight);
        entries[16].ratio = std::nanf("");
        fonts.SetRatios(entries);
        fonts.SetRatios(std::vector<GridFontSet::Entry>(5, {1.0f, 7.0f, 28.0f}));
        EXPECT_EQ(fonts.GetRatios()[16].ratio, 2.0f);

        LOGFONTW base = fonts.MakeBaseFont(12);
        fonts.SetFont(0, base);
        EXPECT_TRUE(fonts.SameFont(base));
        fonts.SetFont(2, base);
        EXPECT_NE(fonts.GetFont(2), nullptr);
        fonts.SetFont(22, base);
        GridFontSet copy(fonts);
        EXPECT_TRUE(copy.SameFont(base));
        EXPECT_NE(copy.GetFont(0), fonts.GetFont(0));
        EXPECT_EQ(platform::gdi::LiveObjectCount(ObjectKind::Font), before + 19 + 18);
    }
    EXPECT_EQ(platform::gdi::LiveObjectCount(ObjectKind::Font), before);
}

}  // namespace
