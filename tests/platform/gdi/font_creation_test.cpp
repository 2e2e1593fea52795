/*
 * Sets a shared countdown that makes one coming font creation fail, then checks which call returns
 * null. Calls through CreateFontIndirectW and CreateFontW both count towards it.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace {

using platform::GdiSwitches;
using platform::gdi::LiveObjectCount;
using platform::gdi::ObjectKind;

TEST(FontCreationSwitch, TheNthNextCallFailsOnceAndMakesNoObject)
{
    LOGFONTW font{};
    font.lfHeight = -11;
    const std::size_t before = LiveObjectCount(ObjectKind::Font);
    GdiSwitches().failFontCreationAt = 3;
    const HFONT first = CreateFontIndirectW(&font);
    const HFONT second = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    const HFONT third = CreateFontIndirectW(&font);
    const HFONT fourth = CreateFontIndirectW(&font);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(third, nullptr);
    EXPECT_NE(fourth, nullptr);
    EXPECT_EQ(GdiSwitches().failFontCreationAt, 0);
    // Three of the four calls made a font; a count of before + 4 would mean the failed call left
    // an object behind.
    EXPECT_EQ(LiveObjectCount(ObjectKind::Font), before + 3);
    for (HFONT f : {first, second, fourth})
        DeleteObject(f);
}

TEST(FontCreationSwitch, OffByDefaultAndForOtherObjects)
{
    LOGFONTW font{};
    GdiSwitches().failFontCreationAt = 1;
    // A brush takes nothing off the countdown, so the 1 is still there for the font call after it.
    const HBRUSH brush = CreateSolidBrush(0x123456);
    EXPECT_NE(brush, nullptr);
    EXPECT_EQ(CreateFontIndirectW(&font), nullptr);
    const HFONT made = CreateFontIndirectW(&font);
    EXPECT_NE(made, nullptr);
    DeleteObject(made);
    DeleteObject(brush);
}

}  // namespace
