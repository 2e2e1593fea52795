/*
 * Checks the radial menu's geometry with plain numbers and pixel buffers, without opening a
 * window. The size texts become a checked set of sizes, LayOut turns entries and sizes into
 * sectors plus the full sector angle, and HighlightAt and ChildPlaces work from those same
 * sectors. Coordinates are pixels of a 950 by 950 square centred on (475, 475), with y growing
 * downwards, so angles run clockwise from the right. The fade is checked apart from the entries: a
 * table indexed by distance from the centre is applied to a buffer stored row by row.
 */
#include "popups/ZgMenuGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vexa::test {
namespace {

using namespace zgmenu;

// The shell's eight entries: the bottom and top ones are half width; entries 0, 3, 4 and 7 have two
// sub-entries, 1 and 5 one.
std::vector<GMenuConfigData> EightEntries()
{
    std::vector<GMenuConfigData> entries(8);
    entries[2].sizeStep = -2;
    entries[6].sizeStep = -2;
    for (int i : {0, 3, 4, 7}) {
        entries[static_cast<std::size_t>(i)].child1 = std::make_shared<GMenuConfigData>();
        entries[static_cast<std::size_t>(i)].child2 = std::make_shared<GMenuConfigData>();
    }
    for (int i : {1, 5})
        entries[static_cast<std::size_t>(i)].child1 = std::make_shared<GMenuConfigData>();
    return entries;
}

TEST(ZgMenuGeometry, TheSizeTextsAreWholeNumbersAndUnsoundSetsFallBackToTheDefaults)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        // A negative number still parses, as the range is judged later for the whole set; the last
        // text has only digits but doesn't fit an int.
        int value;
    } cases[] = {{L"40", true, 40},  {L"  40", true, 40}, {L"40  ", true, 40},
                 {L"40x", false, 0}, {L"", false, 0},     {L"  ", false, 0},
                 {L"4 0", false, 0}, {L"-3", true, -3},   {L"99999999999", false, 0}};
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseSizeText(c.text, value), c.ok) << "\"" << c.text << "\"";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // A text that doesn't parse costs only its own size: the label distance takes its default of
    // 245 while 30 and 100 stay.
    const Sizes mine = Sizes::FromTexts(L"30", L"100 ", L"x");
    EXPECT_EQ(mine.circleRadius, 30);
    EXPECT_EQ(mine.ringRadius, 100);
    EXPECT_EQ(mine.labelDistance, 245);
    // Here every text parses but the set is unsound, so all three sizes return to their defaults:
    // a zero circle, a ring no larger than the circle, a zero label distance, and a fade reaching
    // 300 + 2 * 100 = 500, past the square's half width of 475.
    for (const auto& set :
         {std::array<const wchar_t*, 3>{L"0", L"120", L"245"}, std::array<const wchar_t*, 3>{L"40", L"40", L"245"},
          std::array<const wchar_t*, 3>{L"40", L"120", L"0"}, std::array<const wchar_t*, 3>{L"100", L"300", L"245"}}) {
        const Sizes s = Sizes::FromTexts(set[0], set[1], set[2]);
        EXPECT_EQ(s.circleRadius, 40) << set[0] << " " << set[1] << " " << set[2];
        EXPECT_EQ(s.ringRadius, 120);
        EXPECT_EQ(s.labelDistance, 245);
    }
    // The largest ring that still fits a circle of 100: 274 + 200 = 474, one pixel short of 475.
    EXPECT_EQ(Sizes::FromTexts(L"100", L"274", L"245").FadeRadius(), 474);
}

TEST(ZgMenuGeometry, EightEntriesLieOnTheRingWithTheHalfWidthOnesAtTheBottomAndTop)
{
    const std::vector<GMenuConfigData> entries = EightEntries();
    double sector = 0.0;
    const std::vector<Sector> s = LayOut(entries, Sizes{}, sector);
    // Six full entries and two half ones add up to seven full sectors.
    EXPECT_DOUBLE_EQ(sector, 2.0 * std::numbers::pi / 7.0);
    ASSERT_EQ(s.size(), 8u);
    // Entry 0 is centred on angle zero, at 475 + 120 = 595.
    EXPECT_EQ(s[0].cx, 595);
    EXPECT_EQ(s[0].cy, 475);
    EXPECT_EQ(s[2].cx, 475);
    EXPECT_EQ(s[2].cy, 595);
    EXPECT_EQ(s[4].cx, 355);
    EXPECT_EQ(s[6].cy, 355);
    EXPECT_EQ(s[2].radius, 28);
    EXPECT_EQ(s[0].radius, 40);
    // Entry 0 straddles angle zero, so the last sector ends half a sector before the full turn,
    // where entry 0 begins.
    EXPECT_NEAR(s[7].end, 2.0 * std::numbers::pi - sector / 2.0, 1e-12);
}

TEST(ZgMenuGeometry, ThePointerHighlightsTheEntryOfItsSectorOutsideTheDeadCentre)
{
    const std::vector<GMenuConfigData> entries = EightEntries();
    double sector = 0.0;
    const std::vector<Sector> s = LayOut(entries, Sizes{}, sector);
    // The dead centre includes distance 45, and 46 is the first to hit. Outwards there is no
    // limit: points outside the square still choose by angle.
    struct Case {
        POINT p;
        int entry;
    } cases[] = {{{700, 475}, 0},      {{475, 700}, 2},  {{475, 250}, 6},  {{250, 475}, 4}, {{475 + 45, 475}, -1},
                 {{475 + 46, 475}, 0}, {{475, 475}, -1}, {{-300, 475}, 4}, {{475, -20}, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(HighlightAt(entries, s, sector, Sizes{}, c.p.x, c.p.y, false).entry, c.entry)
            << c.p.x << "," << c.p.y;
    // Exactly on a boundary angle: no entry (both bounds are strict). Build the point from the angle the
    // pointer computes, so that the comparison meets the boundary itself.
    std::vector<Sector> onBoundary = s;
    // The point is about 151 pixels from the centre, well outside the dead centre, so only the
    // angle can cause the miss.
    const Pointer p = PointerAt(600, 560, sector);
    onBoundary[0].end = p.angle;
    onBoundary[1].start = p.angle;
    EXPECT_EQ(HighlightAt(entries, onBoundary, sector, Sizes{}, 600, 560, false).entry, -1);
}

TEST(ZgMenuGeometry, OpenSubEntriesAreHitPastTheInnerEdgeOnly)
{
    const std::vector<GMenuConfigData> entries = EightEntries();
    double sector = 0.0;
    const Sizes sizes;
    const std::vector<Sector> s = LayOut(entries, sizes, sector);
    const std::vector<ChildPlace> places = ChildPlaces(entries[0], s[0], sizes);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].which, 2);
    EXPECT_GT(places[0].cy, 475);  // child2 clockwise: below the right entry
    EXPECT_EQ(places[1].which, 1);
    EXPECT_LT(places[1].cy, 475);
    const int distance = 40 + 40 + 7;
    // The tolerance absorbs the rounding of the centres to whole pixels.
    EXPECT_NEAR(std::hypot(places[0].cx - s[0].cx, places[0].cy - s[0].cy), distance, 1.5);

    // Inside the entry's sector, past its inner edge, on the sub-entry's centre.
    const ChildPlace& c2 = places[0];
    Highlight h = HighlightAt(entries, s, sector, sizes, c2.cx, c2.cy, true);
    ASSERT_EQ(h.entry, 0);
    EXPECT_TRUE(h.beyond);
    EXPECT_EQ(h.child, 2);
    // The same point with the sub-entries closed hits none of them.
    EXPECT_EQ(HighlightAt(entries, s, sector, sizes, c2.cx, c2.cy, false).child, 0);
    // Straight to the right the pointer passes between the two sub-entries: beyond the inner edge,
    // yet on neither.
    h = HighlightAt(entries, s, sector, sizes, 700, 475, true);
    EXPECT_EQ(h.entry, 0);
    EXPECT_EQ(h.child, 0);
    EXPECT_TRUE(h.beyond);
    EXPECT_EQ(h.children, 2);
    h = HighlightAt(entries, s, sector, sizes, 550, 475, true);  // d = 75 < 120 - 40
    EXPECT_FALSE(h.beyond);
    EXPECT_EQ(h.child, 0);
    // The single sub-entry lies on the entry's own direction.
    const std::vector<ChildPlace> one = ChildPlaces(entries[1], s[1], sizes);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].which, 1);
    EXPECT_TRUE(InChildEllipse(one[0].cx + 41, one[0].cy, one[0], sizes));
    EXPECT_FALSE(InChildEllipse(one[0].cx + 43, one[0].cy, one[0], sizes));
    // The last argument widens the ellipse, so a point just outside it counts as a hit.
    EXPECT_TRUE(InChildEllipse(one[0].cx + 43, one[0].cy, one[0], sizes, 5));
}

TEST(ZgMenuGeometry, TheFadeShadeIsZeroAtFortyAndTwoHundredAndDarkestOnTheRing)
{
    // One shade for each whole distance from 0 to the fade radius, 120 + 2 * 40 = 200.
    const std::vector<std::uint8_t> table = FadeTable(Sizes{});
    ASSERT_EQ(table.size(), 201u);
    EXPECT_EQ(table[39], 0);
    EXPECT_EQ(table[40], 0);
    EXPECT_EQ(table[120], 140);
    EXPECT_EQ(table[200], 0);
    EXPECT_GT(table[80], 0);
    EXPECT_EQ(table[80], table[160]);

    std::vector<std::uint32_t> alpha(950 * 950, 0);
    alpha[475 * 950 + 475 + 120] = 0x00123456;  // a coloured pixel on the ring keeps full alpha
    ApplyRadialFade(alpha, table, 200, true);
    EXPECT_EQ(alpha[475 * 950 + 475 + 120], 0xFF123456u);
    EXPECT_EQ(alpha[475 * 950 + 475 - 120] >> 24, 140u);
    EXPECT_EQ(alpha[(475 - 120) * 950 + 475] >> 24, 140u);
    EXPECT_EQ(alpha[475 * 950 + 475 + 40] >> 24, 0u);
    EXPECT_EQ(alpha[475 * 950 + 475 + 201], 0u);  // outside the disc
    EXPECT_EQ(alpha[475 * 950 + 475], 0u);        // the centre pixel stays out of the loop

    // With false the pixels are darkened instead: white on the ring becomes 255 * 115 / 255 = 115
    // and gets alpha 1, while pixels outside the disc stay as they were.
    std::vector<std::uint32_t> dark(950 * 950, 0x00FFFFFF);
    ApplyRadialFade(dark, table, 200, false);
    const std::uint32_t ring = dark[(475 + 120) * 950 + 475];
    EXPECT_EQ(ring >> 24, 1u);
    EXPECT_EQ(ring & 0xFF, 255u * (255u - 140u) / 255u);
    EXPECT_EQ(dark[475 * 950 + 475 + 201], 0x00FFFFFFu);
    // Darkened once although the diagonal is reached twice.
    const std::uint32_t diagonal = dark[(475 - 85) * 950 + (475 - 85)];
    // The distance 120.2 is cut to index 120, shade 140, so one pass leaves 115; a second would
    // leave about 51.
    const std::uint8_t t = table[static_cast<std::size_t>(std::sqrt(2.0 * 85 * 85))];
    EXPECT_EQ(diagonal & 0xFF, 255u * (255u - t) / 255u);

    // A wrong buffer or a fade past the table changes nothing and stays inside the buffer.
    std::vector<std::uint32_t> small(10, 0);
    ApplyRadialFade(small, table, 200, true);
    EXPECT_EQ(small, std::vector<std::uint32_t>(10, 0));
    ApplyRadialFade(alpha, table, 5000, true);
}

}  // namespace
}  // namespace vexa::test
