/*
 * Checks the four cell margins and the small-font flag of three settings classes, two of which
 * read the font height through a callback while the third has fixed values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "controls/ZCellLayoutSettings.h"

namespace {

struct Values {
    int m1, m2, m3, m4;
    bool small;
};

// Takes the interface by const reference, so a temporary of each settings class can be passed
// directly.
Values Read(const IZCellLayoutSettingsItf& s)
{
    return {s.GetMargin1(), s.GetMargin2(), s.GetMargin3(), s.GetMargin4(), s.IsSmallFont()};
}

TEST(ZCellLayoutSettingsTest, ValuesFollowTheFontHeight)
{
    // The font is small when the negated height is below 16: -16 gives 16 and is not small, -15
    // gives 15 and is, and 14 gives -14 and is. In the second class margins 3 and 4 drop from 2
    // and 1 to 1 and 0 once the negated height is below zero; height 0 still has the larger ones.
    const struct {
        LONG height;
        Values settings;  // ZCellLayoutSettings
        Values ct;        // ZCTCellLayoutSettings
    } cases[] = {
        {-16, {1, 1, 1, 1, false}, {2, 2, 2, 1, false}},
        {-15, {1, 1, 1, 1, true}, {2, 2, 2, 1, true}},
        {-14, {1, 1, 1, 1, true}, {2, 2, 2, 1, true}},
        {0, {1, 1, 1, 1, true}, {2, 2, 2, 1, true}},
        {14, {1, 1, 1, 1, true}, {2, 2, 1, 0, true}},
        {20, {1, 1, 1, 1, true}, {2, 2, 1, 0, true}},
        // The negation of the most negative height wraps in 32 bits and stays negative.
        {INT32_MIN, {1, 1, 1, 1, true}, {2, 2, 1, 0, true}},
    };
    for (const auto& c : cases) {
        LONG height = c.height;
        // Hands out the address of the loop's local, so the source must not be used after this
        // pass.
        const FontHeightSource source = [&] { return &height; };
        const Values s = Read(ZCellLayoutSettings(source));
        const Values ct = Read(ZCTCellLayoutSettings(source));
        EXPECT_EQ(std::make_tuple(s.m1, s.m2, s.m3, s.m4, s.small),
                  std::make_tuple(c.settings.m1, c.settings.m2, c.settings.m3, c.settings.m4, c.settings.small))
            << c.height;
        EXPECT_EQ(std::make_tuple(ct.m1, ct.m2, ct.m3, ct.m4, ct.small),
                  std::make_tuple(c.ct.m1, c.ct.m2, c.ct.m3, c.ct.m4, c.ct.small))
            << c.height;
    }
    const Values def = Read(ZCellLayoutDefSettings());
    EXPECT_EQ(std::make_tuple(def.m1, def.m2, def.m3, def.m4, def.small), std::make_tuple(2, 2, 2, 2, false));
}

TEST(ZCellLayoutSettingsTest, ReadsTheLiveHeightOnEveryQuery)
{
    LONG height = -20;
    int calls = 0;
    const ZCellLayoutSettingsPtr settings = std::make_unique<ZCellLayoutSettings>([&] {
        ++calls;
        return &height;
    });
    EXPECT_FALSE(settings->IsSmallFont());
    // Changed behind the settings object's back: a height cached at construction would still
    // answer false.
    height = -12;
    EXPECT_TRUE(settings->IsSmallFont());
    settings->GetMargin1();
    settings->GetMargin4();
    EXPECT_EQ(calls, 2);  // the margins do not read the height

    // Shares the counter, which stands at 2 here; the two margin queries bring it to 4.
    ZCTCellLayoutSettings ct([&] {
        ++calls;
        return &height;
    });
    ct.GetMargin1();
    ct.GetMargin2();
    EXPECT_EQ(calls, 4);  // these read it and ignore it
}

}  // namespace
