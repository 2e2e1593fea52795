/*
 * Checks a cache of colour schemes read from a host, the built-in palette behind it, and the
 * brightness arithmetic on single colours. The cache tests run against a TestHost, which records
 * the calls it gets and can be told what to reply, so they compare both the colours and the number
 * of calls made for them. The host's reference count shows who still holds the provider. The last
 * two tests need no host and work on plain values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/TestHost.h"
#include "module/site/ColorSchemeCache.h"
#include "module/site/DornSiteService.h"

namespace {

using vexa::host::HostCall;
using vexa::host::HostReply;
using vexa::host::TestHost;

bool AllWhite(const ZColorScheme& scheme)
{
    for (COLORREF c : scheme.colors)
        if (c != 0xFFFFFF)
            return false;
    return true;
}

TEST(ColorSchemeCache, AsksTheHostOnceForEachColourOfAScheme)
{
    TestHost host;
    auto cache = std::make_unique<ColorSchemeCache>(&host);
    const ZColorScheme& scheme = cache->GetColors(2);
    // ASSERT and not EXPECT: the loop indexes the recorded calls up to 127 and would read past the
    // end of a shorter list.
    ASSERT_EQ(host.Calls().size(), 128u);
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(host.Calls()[i], (HostCall{"GetColor", {2, i}}));
        EXPECT_EQ(scheme.colors[i], TestHost::DefaultColor(2, i));
    }
    EXPECT_EQ(scheme.kind, 1);
    EXPECT_EQ(&cache->GetColors(2), &scheme);  // kept, not asked again
    EXPECT_EQ(host.Calls().size(), 128u);
    // The cache holds the provider while it lives, so that a site re-initialised with another host
    // leaves it valid.
    EXPECT_EQ(host.References(), 1u);
    cache.reset();
    EXPECT_EQ(host.References(), 0u);
}

TEST(ColorSchemeCache, TheProviderOutlivesASiteInitialisedWithAnotherHost)
{
    TestHost first, second;
    DornSiteService site;
    site.Init(first.Unknown());
    ColorSchemeCache cache(site.GetColorProvider());
    // Initialising again makes the site let go of the first host, so the reference still counted
    // there cannot be the site's.
    site.Init(second.Unknown());
    EXPECT_EQ(first.References(), 1u);  // the cache's own
    cache.GetColors(1);
    EXPECT_EQ(first.CallsTo("GetColor").size(), 128u);
}

TEST(ColorSchemeCache, KindsFollowTheSchemeIndex)
{
    TestHost host;
    ColorSchemeCache cache(&host);
    // The first pair names its type and the braced ones take it over. The indices sit on both
    // sides of each step: 3 gives kind 1 and 4 gives 2, 7 gives 2 and 8 gives 0.
    for (auto [index, kind] : {std::pair{0, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 0}, {100, 0}})
        EXPECT_EQ(cache.GetColors(index).kind, kind) << index;
}

TEST(ColorSchemeCache, ColoursTheHostDoesNotAnswerWithOkBecomeWhite)
{
    TestHost host;
    ColorSchemeCache cache(&host);
    // S_FALSE is a success code, so a SUCCEEDED test would accept 0x123456 here. The cache has to
    // compare with S_OK, while the kind still follows from index 5.
    host.SetReply("GetColor", HostReply::Answer(0x123456, S_FALSE));
    const ZColorScheme& failed = cache.GetColors(5);
    EXPECT_EQ(failed.kind, 2);
    EXPECT_TRUE(AllWhite(failed));
    // S_OK without an answer keeps the built-in palette's colour.
    host.SetReply("GetColor", HostReply::Unset());
    // Needs an index not read before: scheme 5 is already kept with its white colours.
    const ZColorScheme& silent = cache.GetColors(6);
    EXPECT_EQ(silent.colors[eBkgPriceInMkt], 0xD6D6D6u);
    EXPECT_EQ(silent.colors[eBkgBestAskDom], 0xFFFFFFu);  // not in the palette: white
}

TEST(ColorSchemeCache, NoProviderOrANegativeIndexGiveTheDefaultScheme)
{
    TestHost host;
    ColorSchemeCache cache(&host);
    EXPECT_EQ(&cache.GetColors(-1), &GetDefaultColorScheme());
    EXPECT_TRUE(host.Calls().empty());
    ColorSchemeCache none(nullptr);
    EXPECT_EQ(&none.GetColors(3), &GetDefaultColorScheme());
    EXPECT_EQ(GetDefaultColorScheme().kind, 0);
    EXPECT_TRUE(AllWhite(GetDefaultColorScheme()));
}

TEST(ColorScheme, ThePaletteLeavesThreeColoursAndTheKind)
{
    ZColorScheme scheme;
    scheme.kind = 7;
    scheme.colors[eMarketLine] = 0x010203;
    SetDefaultSchemeColors(scheme);
    EXPECT_EQ(scheme.kind, 7);
    EXPECT_EQ(scheme.colors[eMarketLine], 0x010203u);
    EXPECT_EQ(scheme.colors[eBkgBestAskDom], 0xFFFFFFu);
    EXPECT_EQ(scheme.colors[eBkgBestBidDom], 0xFFFFFFu);
    EXPECT_EQ(scheme.colors[eBkgPriceAboveMkt], 0x333333u);
    EXPECT_EQ(scheme.colors[eSnakeInMkt], 0x0066CCu);
    EXPECT_EQ(scheme.colors[eTxtRejectedOrderBelowMkt4], 0x1C22FCu);
    EXPECT_EQ(scheme.colors[eMaskColor], 0xFF0000u);
    EXPECT_EQ(scheme.colors[eTxtBidDom], 0xFFFFFFu);
}

TEST(ColorScheme, BrightnessFunctions)
{
    // The result runs from a quarter to three quarters of 255 with the fraction cut off: 63.75
    // gives 0x3F and 191.25 gives 0xBF.
    EXPECT_EQ(DampenColorBrightness(0x000000), 0x3F3F3Fu);
    EXPECT_EQ(DampenColorBrightness(0xFFFFFF), 0xBFBFBFu);
    EXPECT_EQ(ScaleColorBrightness(0xFFFFFF, 0.5f), 0x7F7F7Fu);
    // 0x80 times 4 is 512, held at 255 in each channel.
    EXPECT_EQ(ScaleColorBrightness(0x808080, 4.0f), 0xFFFFFFu);
    EXPECT_EQ(ScaleColorBrightness(0x000000, 3.0f), 0x000000u);
    EXPECT_EQ(ScaleColorBrightness(0x0000FF, 1.0f), 0x0000FFu);  // a hue survives the round trip
    EXPECT_EQ(ScaleColorBrightness(0x3D3D8D, 1.0f), 0x3D3D8Du);
    EXPECT_EQ(ScaleColorBrightness(0x00FF00, 0.5f), 0x007F00u);
    EXPECT_EQ(ScaleColorBrightness(0x123456, -1.0f), 0x000000u);  // no channel below 0

    float h, s, v;
    RgbToHsv(0, 0, 0, h, s, v);
    EXPECT_EQ(h, -1.0f);
    EXPECT_EQ(s, 0.0f);
    // A grey also has no saturation, but its hue must differ from the -1 that marks black.
    RgbToHsv(0.5f, 0.5f, 0.5f, h, s, v);
    EXPECT_EQ(s, 0.0f);
    EXPECT_GT(h, 0.0f);
    RgbToHsv(0.0f, 0.0f, 1.0f, h, s, v);  // blue: red is smallest, hue 240
    EXPECT_FLOAT_EQ(h, 240.0f);
    float r, g, b;
    HsvToRgb(r, g, b, 360.0f, 1.0f, 1.0f);  // i = 6 goes the way of 5
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.0f);
}

}  // namespace
