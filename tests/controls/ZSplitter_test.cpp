/*
 * Drives a splitter bar inside a white parent window with simulated mouse input and reads the
 * results back from the screen, the cursor clip and the messages the parent received. A press
 * makes the bar ask its parent for a drag range, moves draw an inverting tracker on the parent,
 * and the release reports the bar's new centre. The tests also cover measuring, painting, the
 * inactive bar, a lost capture and the window's life from creation to destruction.
 */
#include <gtest/gtest.h>

#include <climits>

#include "controls/ZSplitter.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window_dc.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;
using vexa::test::TestWindow;

constexpr int kBarId = 7;
constexpr RECT kParentRect{100, 100, 500, 400};  // on the screen
constexpr RECT kBarRect{200, 0, 203, 300};       // in the parent: 3 pixels wide, centre 201

// The halftone tracker inverts every other pixel of the white parent.
bool TrackerAt(HWND window, int x, int y)
{
    // The pattern leaves one pixel of each pair white, so two neighbours are read and either one
    // may differ, whatever the phase of the pattern.
    return ScreenPixel(window, x, y) != 0xFFFFFF || ScreenPixel(window, x + 1, y) != 0xFFFFFF;
}

class ZSplitterTest : public ::testing::Test {
protected:
    ZSplitterTest()
    {
        // The handler reads range when the message arrives, so a test can set it after the fixture
        // is built. The low word is the lower limit and the high word the upper one; 0 stands for
        // no range.
        parent.handler = [this](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == ZSplitter::kGetDragRangeMessage)
                return range;
            if (m == WM_ERASEBKGND)
                return 1;  // keeps the test's own picture
            return std::nullopt;
        };
        // Pending messages are handled before the white fill, so that a late paint of the parent
        // does not cover the picture TrackerAt compares with.
        platform::PumpMessages();
        HDC dc = GetDC(parent);
        const RECT all{0, 0, 400, 300};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(parent, dc);
    }

    // The screen point at a client point of the parent.
    static POINT Screen(int x, int y) { return POINT{kParentRect.left + x, kParentRect.top + y}; }

    std::vector<int> Moves() const
    {
        std::vector<int> moves;
        for (const auto& m : parent.Received(ZSplitter::kMovedMessage)) {
            // Checks the sender's id on every call, so any test that reads the moves also verifies
            // the id.
            EXPECT_EQ(m.wParam, static_cast<WPARAM>(kBarId));
            moves.push_back(static_cast<int>(m.lParam));
        }
        return moves;
    }

    // The clock and the desktop come before the parent window, so they exist when it is created
    // and are destroyed after it.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow parent{WS_POPUP | WS_VISIBLE, kParentRect};
    LRESULT range = 0;
};

TEST_F(ZSplitterTest, MeasuresItsLinesAcrossTheBar)
{
    // An active bar measures three lines and an inactive one a single line, each times the line
    // width: active with width 2 gives 6. Orientation 0 fills cx, 1 fills cy, and the other values
    // measure nothing.
    struct Case {
        int orientation;
        bool active;
        int lineWidth;
        SIZE expected;
    } cases[] = {
        {0, true, 1, {3, 0}}, {0, false, 1, {1, 0}}, {1, true, 1, {0, 3}},  {1, false, 1, {0, 1}},
        {1, true, 2, {0, 6}}, {2, true, 1, {0, 0}},  {5, false, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        ZSplitter bar(c.orientation, 0);
        bar.SetActive(c.active);
        bar.SetLineWidth(c.lineWidth, false);
        EXPECT_EQ(bar.GetPreferredSize(nullptr), c.expected) << c.orientation << " " << c.active;
        EXPECT_EQ(bar.GetFullSize(nullptr), c.expected);
    }
}

TEST_F(ZSplitterTest, PaintsAGripWhenActiveAndOneLineWhenInactive)
{
    ZSplitter vertical(ZSplitter::kVertical, 0), horizontal(ZSplitter::kHorizontal, 0), other(2, 0);
    vertical.Create(kBarId, parent, RECT{10, 0, 19, 50});  // 9 wide: the grip in columns 3 to 5
    horizontal.Create(kBarId + 1, parent, RECT{30, 60, 130, 67});
    other.Create(kBarId + 2, parent, RECT{30, 80, 40, 90});
    // Changed after creation but before the messages are pumped, so the first paint checked below
    // already sees the inactive state.
    horizontal.SetActive(false);
    platform::PumpMessages();

    const COLORREF background = 0x919191;
    // The grip starts at (0 + 9) / 2 - 1 = 3 and takes three columns: a grey, a black and a white
    // one.
    const COLORREF row[9] = {background, background, background, 0x8E8E8E,  0x000000,
                             0xFFFFFF,   background, background, background};
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(ScreenPixel(vertical, x, 25), row[x]) << x;
    // Inactive: the middle line only (rows 2 and 4 would be the grip of 7 pixels: (0 + 7) / 2 - 1).
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(ScreenPixel(horizontal, 50, y), y == 3 ? 0x777777u : background) << y;
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(ScreenPixel(other, x, 5), background) << "orientation 2 paints the background only";
}

TEST_F(ZSplitterTest, ADragFollowsTheCursorWithinTheParentsRangeAndReportsTheCentre)
{
    // The limits apply to the bar's edges, not to the cursor, which is why the clip below is
    // narrower by the part of the bar on each side of its centre.
    range = MAKELONG(50, 350);
    ZSplitter bar(ZSplitter::kVertical, ZSplitter::kTrackerAlongBar);
    bar.Create(kBarId, parent, kBarRect);
    platform::PumpMessages();
    RECT clipBefore;
    GetClipCursor(&clipBefore);

    input::MoveTo(Screen(201, 100));  // the bar's middle column: no grab offset
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), bar.m_hWnd);
    EXPECT_EQ(GetFocus(), bar.m_hWnd);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(clip.left, Screen(51, 0).x) << "the bar's left edge stays at 50 or right of it";
    // The right edge of a clip is exclusive, so the cursor reaches 348 at most; a bar centred
    // there covers 347 to 349 and ends at the limit of 350.
    EXPECT_EQ(clip.right, Screen(349, 0).x);
    EXPECT_EQ(clip.top, clipBefore.top);
    EXPECT_EQ(clip.bottom, clipBefore.bottom);

    input::MoveTo(Screen(260, 100));
    platform::PumpMessages();
    EXPECT_TRUE(TrackerAt(parent, 260, 100)) << "the tracker shows";
    // The tracker inverts pixels, so drawing it a second time in the same place would erase it.
    // The check after this move would then fail.
    input::MoveTo(Screen(260, 100));  // the same rectangle again: nothing is drawn
    platform::PumpMessages();
    EXPECT_TRUE(TrackerAt(parent, 260, 100));

    input::MoveTo(Screen(2000, 100));  // the clip holds the cursor
    platform::PumpMessages();
    EXPECT_FALSE(TrackerAt(parent, 260, 100)) << "the old tracker is gone";
    input::ButtonUp();
    platform::PumpMessages();

    POINT cursor;
    GetCursorPos(&cursor);
    ASSERT_EQ(Moves().size(), 1u);
    // The expected centre comes from the real cursor position, because the clip has stopped the
    // cursor well short of 2000.
    EXPECT_EQ(Moves()[0], cursor.x - kParentRect.left);
    EXPECT_LE(Moves()[0] + 1, 350);
    EXPECT_EQ(GetCapture(), nullptr);
    RECT clipAfter;
    GetClipCursor(&clipAfter);
    EXPECT_EQ(clipAfter, clipBefore);
    EXPECT_FALSE(TrackerAt(parent, cursor.x - kParentRect.left - 1, 100)) << "no tracker left";
}

TEST_F(ZSplitterTest, AReleaseWhereThePressWasReportsTheBarsOwnCentre)
{
    ZSplitter bar(ZSplitter::kVertical, ZSplitter::kTrackerAcrossParent);
    bar.Create(kBarId, parent, kBarRect);
    platform::PumpMessages();
    RECT clipBefore;
    GetClipCursor(&clipBefore);
    // The press is on the bar's left column, one pixel left of the centre. That grab offset is
    // added back on release, so the bar reports 201 and not 200.
    input::Click(Screen(200, 40));
    platform::PumpMessages();
    EXPECT_EQ(Moves(), std::vector<int>{201});
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(clip, clipBefore) << "without a range from the parent the clip stays";
}

TEST_F(ZSplitterTest, AnInactiveBarKeepsTheCursorAndIgnoresClicks)
{
    ZSplitter bar(ZSplitter::kVertical, 0);
    bar.SetActive(false);
    bar.Create(kBarId, parent, kBarRect);
    platform::PumpMessages();
    // A hand cursor differs from the sizing cursor, so it shows whether the bar changed it.
    const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_HAND));
    (void)before;
    input::Click(Screen(201, 40));
    platform::PumpMessages();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_TRUE(Moves().empty());
    // No request for a range means that the click did not even begin a drag.
    EXPECT_TRUE(parent.Received(ZSplitter::kGetDragRangeMessage).empty());

    bar.SetActive(true);
    input::MoveTo(Screen(201, 60));
    platform::PumpMessages();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
}

TEST_F(ZSplitterTest, LosingTheCaptureEndsTheDragWithoutAMove)
{
    range = MAKELONG(50, 350);
    ZSplitter bar(ZSplitter::kHorizontal, ZSplitter::kTrackerAcrossParent);
    bar.Create(kBarId, parent, RECT{0, 100, 400, 103});
    platform::PumpMessages();
    RECT clipBefore;
    GetClipCursor(&clipBefore);
    input::MoveTo(Screen(20, 101));
    input::ButtonDown();
    input::MoveTo(Screen(20, 150));
    platform::PumpMessages();
    EXPECT_TRUE(TrackerAt(parent, 20, 150));
    // The cursor is at x = 20, so a tracker pixel at x = 350 proves the span. The bar is 3 pixels
    // high, so row 151 still belongs to a tracker centred on 150.
    EXPECT_TRUE(TrackerAt(parent, 350, 151)) << "across the parent";

    TestWindow other(WS_POPUP | WS_VISIBLE, RECT{600, 600, 700, 700});
    // Taking the capture for another window notifies the bar, which has to undo its tracker and
    // its clip there, as no release will reach it.
    SetCapture(other);
    platform::PumpMessages();
    EXPECT_FALSE(TrackerAt(parent, 20, 150)) << "the tracker is removed";
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_EQ(clip, clipBefore);
    ReleaseCapture();
    // This release comes after the drag has ended and must not be reported as a move.
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_TRUE(Moves().empty());
}

TEST_F(ZSplitterTest, TheWindowCarriesTextStyleAndIdAndIsCreatedOnce)
{
    ZSplitter bar(ZSplitter::kVertical, 0);
    bar.SetText(L"bar");
    bar.Create(0, parent, kBarRect);
    const HWND first = bar.m_hWnd;
    ASSERT_TRUE(IsWindow(first));
    EXPECT_EQ(GetWindowLongPtrW(first, GWLP_ID), reinterpret_cast<LONG_PTR>(&bar)) << "no id: the object's address";
    // The upper half of the style word holds the general window styles; the lower half belongs to
    // the window class and is masked out.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(first, GWL_STYLE)) & 0xFFFF0000u, ZSplitter::kStyle);
    wchar_t text[8] = {};
    GetWindowTextW(first, text, 8);
    EXPECT_STREQ(text, L"bar");
    bar.Create(kBarId, parent, kBarRect);
    EXPECT_EQ(bar.m_hWnd, first);

    bar.Show(false);
    EXPECT_FALSE(GetWindowLongW(first, GWL_STYLE) & WS_VISIBLE);
    bar.Show(true);
    EXPECT_TRUE(GetWindowLongW(first, GWL_STYLE) & WS_VISIBLE);
    bar.Move(RECT{5, 6, 8, 106});
    RECT r;
    GetWindowRect(first, &r);
    // Move takes parent coordinates while GetWindowRect gives screen ones, so the parent's origin
    // of 100, 100 is added.
    EXPECT_EQ(r, (RECT{105, 106, 108, 206}));

    const std::size_t fonts = platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font);
    LOGFONTW font{};
    font.lfHeight = -12;
    bar.SetFont(font);
    // The second call replaces the first font, so the count of live fonts may grow by one only.
    bar.SetFont(font);
    EXPECT_EQ(platform::gdi::LiveObjectCount(platform::gdi::ObjectKind::Font), fonts + 1) << "the old font goes";

    bar.Destroy();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(bar.m_hWnd, nullptr);
}

}  // namespace
