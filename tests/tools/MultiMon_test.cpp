/*
 * Checks how rectangles are placed on one or more monitors. Each test installs a desktop with
 * chosen monitors, then builds a collection that reads them, so the desktop has to be in place
 * first. The tables and single cases cover finding the primary monitor, fitting a rectangle into
 * the work areas, deciding whether enough of a window can be seen, and centring.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/window/window.h"
#include "tools/MultiMon.h"

namespace {

using platform::MonitorSettings;

platform::DesktopSettings Monitors(std::vector<MonitorSettings> monitors)
{
    platform::DesktopSettings s;
    s.monitors = std::move(monitors);
    return s;
}

// Two monitors side by side: the primary one on the left with a task bar, a second one on the right.
platform::DesktopSettings SideBySide()
{
    // Each entry gives the monitor's rectangle, its work area, whether it is primary and whether
    // it can be read. The task bar takes the lowest 40 pixels of the primary one, from 984 to
    // 1024.
    return Monitors({{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 984}, true, true},
                     {RECT{1280, 0, 2304, 768}, RECT{1280, 0, 2304, 768}, false, true}});
}

TEST(MultiMon, TheCollectionListsReadableMonitorsAndFindsThePrimary)
{
    platform::DesktopSettings s = SideBySide();
    s.monitors.push_back({RECT{-800, 0, 0, 600}, RECT{-800, 0, 0, 600}, false, false});  // unreadable
    platform::ScopedDesktop desktop(s);
    const MultiMon::TMonitorCollection monitors;
    // The third monitor can't be read and is left out, so index 2 is already past the end.
    ASSERT_EQ(monitors.GetCount(), 2u);
    EXPECT_TRUE(monitors.GetMonitor(0).primary);
    EXPECT_EQ(monitors.GetMonitor(1).workArea, (RECT{1280, 0, 2304, 768}));
    EXPECT_EQ(monitors.GetPrimaryIndex(), 0);
    try {
        monitors.GetMonitor(2);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
}

TEST(MultiMon, PrimaryIndexTable)
{
    const RECT a{0, 0, 100, 100}, b{100, 0, 200, 100};
    // A lone monitor counts as primary even without the flag. With several, the flag decides, and
    // -1 means that none was found.
    struct Case {
        std::vector<MonitorSettings> monitors;
        int expected;
    } cases[] = {
        {{}, -1},
        {{{a, a, false, true}}, 0},  // one monitor, not flagged
        {{{a, a, false, true}, {b, b, true, true}}, 1},
        {{{a, a, false, true}, {b, b, false, true}}, -1},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each collection is built from its own row's monitors.
        platform::ScopedDesktop desktop(Monitors(c.monitors));
        EXPECT_EQ(MultiMon::TMonitorCollection().GetPrimaryIndex(), c.expected) << c.monitors.size();
    }
}

TEST(MultiMon, FitRectTable)
{
    platform::ScopedDesktop desktop(SideBySide());
    const MultiMon::TMonitorCollection monitors;
    // A rectangle is moved before it is cut. Reaching 2400 it is shifted left by 2400 - 2304 = 96
    // and keeps its width; 1200 pixels don't fit into 1024, so that one is cut to the work area.
    // One that touches no work area goes to the nearest place in the primary one, and an empty one
    // is left alone.
    struct Case {
        const char* what;
        RECT in, out;
    } cases[] = {
        {"within one work area", {10, 10, 110, 110}, {10, 10, 110, 110}},
        {"across both work areas, none outside", {1200, 100, 1400, 200}, {1200, 100, 1400, 200}},
        {"off the right edge of the second", {2200, 100, 2400, 200}, {2104, 100, 2304, 200}},
        {"wider than the second work area", {1300, 100, 2500, 200}, {1280, 100, 2304, 200}},
        {"into the task bar", {100, 950, 200, 1000}, {100, 934, 200, 984}},
        {"touching no work area", {3000, 3000, 3100, 3050}, {1180, 934, 1280, 984}},
        {"above and left of everything", {-500, -500, -400, -450}, {0, 0, 100, 50}},
        {"empty", {5000, 5000, 5000, 5000}, {5000, 5000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        RECT r = c.in;
        monitors.FitRect(r);
        EXPECT_EQ(r, c.out) << c.what;
    }
}

TEST(MultiMon, VisibilityNeedsACaptionSizedStrip)
{
    platform::ScopedDesktop desktop(SideBySide());
    const MultiMon::TMonitorCollection monitors;
    const SIZE caption{19, 19};
    EXPECT_TRUE(monitors.IsRectVisible(RECT{1260, 900, 1500, 919}, caption));    // 20 wide, 19 high
    // What counts is the part on a work area: 1280 - 1262 = 18 wide and 984 - 965 = 19 high. Here
    // the height is enough although the width falls short; one row less and neither side reaches
    // 19.
    EXPECT_TRUE(monitors.IsRectVisible(RECT{1262, 965, 1300, 1100}, caption));   // 18 wide, 19 high
    EXPECT_FALSE(monitors.IsRectVisible(RECT{1262, 966, 1300, 1100}, caption));  // 18 x 18
    EXPECT_FALSE(monitors.IsRectVisible(RECT{3000, 0, 3100, 100}, caption));

    // A window with such a strip on a work area is kept; otherwise it is centred on the primary one.
    const RECT kept{1262, 965, 1300, 1100};
    EXPECT_EQ(MultiMon::GetVisibleWindowRect(kept), kept);
    // The reversed rectangle is normalised to 100 by 100. Centred in the primary work area it
    // starts at (1280 - 100) / 2 = 590 and (984 - 100) / 2 = 442.
    EXPECT_EQ(MultiMon::GetVisibleWindowRect(RECT{3100, 100, 3000, 0}), (RECT{590, 442, 690, 542}));
}

TEST(MultiMon, EmptyRectanglesTakeFourFifthsOfTheFullScreenCentred)
{
    platform::ScopedDesktop desktop;
    const int cx = GetSystemMetrics(SM_CXFULLSCREEN);  // 1280
    const int cy = GetSystemMetrics(SM_CYFULLSCREEN);  // 984 - 19
    // With 1280 by 965 the size is 1024 by 772 and the rectangle {128, 96, 1152, 868}. Having no
    // width is enough to count as empty, whatever the height. The collection's own FitRect
    // differs: it leaves an empty rectangle as it is.
    const RECT expected{(cx - 4 * cx / 5) / 2, (cy - 4 * cy / 5) / 2, (cx - 4 * cx / 5) / 2 + 4 * cx / 5,
                        (cy - 4 * cy / 5) / 2 + 4 * cy / 5};
    EXPECT_EQ(MultiMon::GetVisibleWindowRect(RECT{10, 10, 10, 50}), expected);
    RECT r{300, 300, 300, 300};
    MultiMon::FitRectToScreen(r);
    EXPECT_EQ(r, expected);
    // A reversed rectangle is normalised, then fitted.
    RECT reversed{1300, 100, 1200, 50};
    MultiMon::FitRectToScreen(reversed);
    // Normalised to 1200..1300, it sticks out by 20 pixels and is moved left by that much.
    EXPECT_EQ(reversed, (RECT{1180, 50, 1280, 100}));
    MultiMon::TMonitor m{true, RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 984}};
    RECT centred{0, 0, 101, 101};
    // False centres on the whole monitor, true on the work area. Halves are rounded down: (1024 -
    // 101) / 2 = 461 against (984 - 101) / 2 = 441, and the size stays 101 by 101.
    m.CenterRect(centred, false);
    EXPECT_EQ(centred, (RECT{589, 461, 690, 562}));
    m.CenterRect(centred, true);
    EXPECT_EQ(centred, (RECT{589, 441, 690, 542}));
}

}  // namespace
