// Monitors, system metrics and system parameters.
#include <cstddef>

#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

// The order of the two entries matters: enumeration reports them in it, and a test below changes
// entry 0, the secondary monitor. The primary one keeps 40 rows at the bottom out of its work
// area, 1024 against 984, so the two rectangles can be told apart.
platform::DesktopSettings TwoMonitors()
{
    platform::DesktopSettings s;
    // A secondary monitor left of the primary one, lower and smaller.
    s.monitors.push_back({RECT{-1024, 200, 0, 968}, RECT{-1024, 200, 0, 968}, false, true});
    s.monitors.push_back({RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 984}, true, true});
    return s;
}

TEST_F(WindowTest, MonitorsAreFoundByPointRectAndWindow)
{
    platform::SetDesktop(TwoMonitors());
    const HMONITOR left = MonitorFromPoint(POINT{-10, 300}, MONITOR_DEFAULTTONULL);
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
    ASSERT_TRUE(left);
    ASSERT_TRUE(primary);
    EXPECT_NE(left, primary);
    // The point (-500, 100) lies on no monitor, as the left one starts at row 200. The flag
    // decides the answer: none, the left one that is 100 rows away, or the primary one.
    struct Case {
        POINT pt;
        DWORD flags;
        HMONITOR expected;
    } points[] = {
        {{-500, 100}, MONITOR_DEFAULTTONULL, nullptr},  // above the secondary monitor
        {{-500, 100}, MONITOR_DEFAULTTONEAREST, left},
        {{-500, 100}, MONITOR_DEFAULTTOPRIMARY, primary},
        {{2000, 500}, MONITOR_DEFAULTTONEAREST, primary},
    };
    for (const Case& c : points)
        EXPECT_EQ(MonitorFromPoint(c.pt, c.flags), c.expected) << c.pt.x << "," << c.pt.y;
    // The larger overlap wins: 300 of the 400 columns lie on the left monitor and 100 on the
    // primary one.
    const RECT mostlyLeft{-300, 300, 100, 400};
    EXPECT_EQ(MonitorFromRect(&mostlyLeft, MONITOR_DEFAULTTONULL), left);
    const HWND w = Make(WS_POPUP, RECT{1000, 10, 1100, 110});
    EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), primary);

    MONITORINFO info{sizeof(MONITORINFO)};
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_EQ(info.rcWork, (RECT{0, 0, 1280, 984}));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    // A size of 12 matches neither form of the record, so the call must refuse it.
    MONITORINFO bad{12};
    EXPECT_FALSE(GetMonitorInfoW(primary, &bad));
    MONITORINFOEXW ex{};
    ex.cbSize = sizeof(ex);
    ASSERT_TRUE(GetMonitorInfoW(left, &ex));
    EXPECT_EQ(ex.dwFlags, 0u);
}

TEST_F(WindowTest, EnumDisplayMonitorsListsThemInOrderWithTheClip)
{
    platform::DesktopSettings s = TwoMonitors();
    // An unreadable monitor is still enumerated, but GetMonitorInfoW fails for it, hence the count
    // of 1 below.
    s.monitors[0].readable = false;
    platform::SetDesktop(s);
    struct Seen {
        std::vector<RECT> rects;
        int readable = 0;
    } seen;
    // A lambda without captures converts to the callback pointer, so the results travel through
    // the LPARAM. Returning TRUE keeps the enumeration going.
    auto proc = [](HMONITOR monitor, HDC, LPRECT rect, LPARAM data) -> BOOL {
        auto* out = reinterpret_cast<Seen*>(data);
        out->rects.push_back(*rect);
        MONITORINFO info{sizeof(MONITORINFO)};
        out->readable += GetMonitorInfoW(monitor, &info) ? 1 : 0;
        return TRUE;
    };
    EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, proc, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen.rects, (std::vector<RECT>{RECT{-1024, 200, 0, 968}, RECT{0, 0, 1280, 1024}}));
    EXPECT_EQ(seen.readable, 1);
    seen = Seen{};
    // The callback gets the part of a monitor inside the clip. The left monitor starts at row 200,
    // below the clip, and is skipped; the primary one is cut to 10 by 10.
    const RECT clip{-10, 0, 10, 10};
    EnumDisplayMonitors(nullptr, &clip, proc, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.rects, (std::vector<RECT>{RECT{0, 0, 10, 10}}));
}

// The first four checks run on the fixture's own desktop of one monitor, before SetDesktop
// replaces it.
TEST_F(WindowTest, MetricsFollowTheMonitorsAndTestsCanReplaceThem)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 984 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    platform::DesktopSettings s = TwoMonitors();
    s.metrics[SM_TABLETPC] = 1;
    // A replaced metric also feeds those derived from it: the full-screen client height becomes
    // 984 - 22 = 962.
    s.metrics[SM_CYCAPTION] = 22;
    platform::SetDesktop(s);
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1024);
    // The virtual screen runs from -1024 to 1280, which is 2304 columns. Its height stays 1024,
    // because the left monitor ends at row 968.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2304);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), 2304 + 12);
    EXPECT_EQ(GetSystemMetrics(SM_TABLETPC), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 984 - 22);
    // The desktop window covers the primary monitor only, not the virtual screen.
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop, (RECT{0, 0, 1280, 1024}));

    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, (RECT{0, 0, 1280, 984}));
    UINT hover = 0;
    SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &hover, 0);
    EXPECT_EQ(hover, 4u);
    BOOL smoothing = FALSE;
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    EXPECT_FALSE(smoothing);
    EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, nullptr, 0));

    // The non-client metrics take the whole record or the older one without the padded border.
    NONCLIENTMETRICSW ncm{};
    // The size given ends just before the last field, and the 77 set next shows whether the call
    // writes past it.
    ncm.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    ncm.iPaddedBorderWidth = 77;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    EXPECT_STREQ(ncm.lfMenuFont.lfFaceName, L"Tahoma");
    // An em of 11 pixels is 8 points at 96 dots per inch.
    EXPECT_EQ(ncm.lfMenuFont.lfHeight, -11);
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(ncm.iPaddedBorderWidth, 77);  // beyond the size given: untouched
    // Too small for either form of the record, so the call fails.
    ncm.cbSize = 12;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 12, &ncm, 0));
    LOGFONTW icon{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0));
    EXPECT_EQ(icon.lfWeight, FW_NORMAL);
}

}  // namespace
}  // namespace vexa::test
