/*
 * Runs the system menu font lookup and the single-screen geometry helpers against a simulated
 * desktop and registry. The font tests make the SPI_GETNONCLIENTMETRICS call fail when they want
 * the registry value read, and then vary that value's type and size. The screen tests set the
 * full-screen metrics, ask for the size of one screen, and then check which screen-sized cell a
 * window falls into, so the second group depends on the sizes the first one establishes.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "platform/core/clock.h"
#include "platform/registry/registry.h"
#include "platform/window/window.h"
#include "tests/resources/library/fresh_process.h"
#include "tools/SupportUtilities.h"

namespace {

const wchar_t kMetricsKey[] = L"Control Panel\\Desktop\\WindowMetrics";

// The desktop with the given full-screen size and no caption height, so that W and H are exactly these.
platform::DesktopSettings FullScreen(int desktopWidth, int desktopHeight, int fullWidth, int fullHeight)
{
    platform::DesktopSettings s = platform::DesktopSettings::SingleMonitor(desktopWidth, desktopHeight);
    s.metrics[SM_CXFULLSCREEN] = fullWidth;
    s.metrics[SM_CYFULLSCREEN] = fullHeight;
    s.metrics[SM_CYCAPTION] = 0;
    return s;
}

// A popup without border or caption has exactly the rectangle r, so the centres worked out in the
// cases hold. Registration fails harmlessly when the class already exists, which is why its result
// is not checked.
HWND MakeWindow(RECT r)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ScreenRectTest";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, L"ScreenRectTest", L"", WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, nullptr, nullptr);
}

// Type and size are parameters so that a test can store a value of the wrong kind or length. A
// second call opens the same key and overwrites the value. A failed assertion here returns from
// this helper alone; the calling test goes on.
void WriteMenuFont(DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kMetricsKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"MenuFont", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

class MenuFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A value left behind by an earlier test would otherwise satisfy the "no key" case.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel");
        // Takes effect only in tests that pass settings_ to ScopedDesktop; the first test uses the
        // default desktop, where the metrics call works.
        settings_.failingActions.insert(SPI_GETNONCLIENTMETRICS);
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel"); }
    platform::DesktopSettings settings_ = platform::DesktopSettings::SingleMonitor();
};

TEST_F(MenuFont, ComesFromTheNonClientMetrics)
{
    platform::ScopedDesktop desktop;
    LOGFONTW font{};
    ASSERT_TRUE(GetSystemMenuFont(font));
    EXPECT_STREQ(font.lfFaceName, platform::Desktop().menuFont.lfFaceName);
    EXPECT_EQ(font.lfHeight, platform::Desktop().menuFont.lfHeight);
}

TEST_F(MenuFont, FallsBackToABinaryRegistryValueOfTheExactSize)
{
    platform::ScopedDesktop desktop(settings_);
    LOGFONTW stored{};
    stored.lfHeight = -15;
    for (wchar_t& c : stored.lfFaceName)
        c = L'X';  // no terminator: the reader adds one
    WriteMenuFont(REG_BINARY, &stored, sizeof stored);
    LOGFONTW font{};
    ASSERT_TRUE(GetSystemMenuFont(font));
    EXPECT_EQ(font.lfHeight, -15);
    EXPECT_EQ(font.lfFaceName[LF_FACESIZE - 1], L'\0');
    EXPECT_EQ(std::wcslen(font.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST_F(MenuFont, RefusesMissingShortAndNonBinaryValues)
{
    platform::ScopedDesktop desktop(settings_);
    LOGFONTW font{};
    // A marker value: all three refused calls below must leave it in place.
    font.lfHeight = 123;
    EXPECT_FALSE(GetSystemMenuFont(font)) << "no key";
    LOGFONTW stored{};
    stored.lfHeight = -9;
    // On Windows the structure is five 4-byte LONGs, eight single bytes and 32 two-byte
    // characters: 20 + 8 + 64 = 92.
    WriteMenuFont(REG_BINARY, &stored, 92);  // the 32-bit Windows size: too short here
    EXPECT_FALSE(GetSystemMenuFont(font));
    // The full size this time, so the type is the one thing left to refuse.
    WriteMenuFont(REG_SZ, &stored, sizeof stored);
    EXPECT_FALSE(GetSystemMenuFont(font));
    EXPECT_EQ(font.lfHeight, 123) << "the font is left untouched";
}

using SingleScreenDeathTest = FreshProcessDeathTest;

// The size is kept once per process, so every case runs in a fresh one.
TEST_F(SingleScreenDeathTest, FactorsInBandSplitWideAndTallDesktops)
{
    // W and H are the reported full-screen size, width and height the expected single screen. In
    // the first row 2560/1024 divided by 4/3 gives 1.875, and half of that is 0.9375, close to 1.
    // For 1920 x 1080 the same sum gives 1.33, which halving takes to 0.67.
    struct Case {
        int W, H, width, height;
    } cases[] = {
        {2560, 1024, 1280, 1024},  // r = 1.875, factor 0.5
        {3840, 1024, 1280, 1024},  // factor 1/3
        {1024, 1536, 1024, 768},   // factor 2
        {4096, 3072, 2048, 1536},  // factor 1 with W > 2048
        {1600, 1200, 1600, 1200},  // factor 1, W <= 2048
        {1920, 1080, 1920, 1080},  // no factor in band
        {1000, 400, 1000, 400},    // factor 0.5 in band, W < 1280
        {1280, 0, 1280, 0},        // no height reported: nothing to divide by
    };
    for (const Case& c : cases) {
        EXPECT_IN_FRESH_PROCESS({
            platform::ScopedDesktop desktop(FullScreen(1280, 1024, c.W, c.H));
            int width = 0, height = 0;
            GetSingleScreenSize(width, height);
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            // Kept while both dimensions are known: a changed system answer is read again only then.
            platform::SetDesktop(FullScreen(1280, 1024, 800, 600));
            GetSingleScreenSize(width, height);
            EXPECT_EQ(width, c.height ? c.width : 800);
        });
    }
}

TEST_F(SingleScreenDeathTest, WindowScreenRectIsTheCellThatHoldsTheCentre)
{
    // The single screen is 1280 x 1024 here, so the cells start at x = 0 and x = 1280. The third
    // window's centre, x = 3100, would fall into a cell starting at 2560, past the desktop, and is
    // held back to the last one.
    struct Case {
        RECT window;
        RECT expected;
    } cases[] = {
        {{1400, 300, 1600, 500}, {1280, 0, 2560, 1024}},  // centre (1500, 400)
        {{-300, 0, 100, 100}, {0, 0, 1280, 1024}},        // centre x = -100
        {{3000, 100, 3200, 200}, {1280, 0, 2560, 1024}},  // beyond the right edge: the last whole cell
    };
    for (const Case& c : cases) {
        EXPECT_IN_FRESH_PROCESS({
            platform::ScopedDesktop desktop(FullScreen(2560, 1024, 2560, 1024));
            const HWND w = MakeWindow(c.window);
            ASSERT_TRUE(w);
            RECT r{};
            GetWindowScreenRect(w, r);
            EXPECT_EQ(r, c.expected);
            GetWindowScreenRect(nullptr, r);
            EXPECT_EQ(r, (RECT{0, 0, 2560, 1024})) << "no window: the desktop rectangle";
        });
    }
    // With a known height this window's centre (105, 105) would give the left cell, so the full
    // width shows that no cell was chosen.
    EXPECT_IN_FRESH_PROCESS({
        platform::ScopedDesktop desktop(FullScreen(2560, 1024, 2560, 0));
        const HWND w = MakeWindow(RECT{100, 100, 110, 110});
        RECT r{};
        GetWindowScreenRect(w, r);
        EXPECT_EQ(r, (RECT{0, 0, 2560, 1024})) << "a screen height of 0 leaves the desktop rectangle";
    });
}

}  // namespace
