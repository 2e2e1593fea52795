/*
 * Drives a text balloon through its life on a simulated desktop: placing it beside an anchor,
 * painting it, delaying it, hiding it and passing clicks on. The fixture creates an active owner
 * window and a balloon attached to it. Time moves only through the manual clock and the cursor
 * only through simulated input, so the delay and the periodic cursor check can be tested to the
 * millisecond. Tests place the cursor before calling ShowAt, because its position relative to the
 * keep rectangle decides whether the balloon appears and stays.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/test_window.h"
#include "tools/TextBalloon.h"

namespace {

namespace input = platform::input;
using vexa::test::Canvas;
using vexa::test::TestWindow;

// Also passed as the keep rectangle in most tests: the cursor at (310, 310) is inside it, at (600,
// 600) outside.
constexpr RECT kOwnerRect{100, 100, 500, 400};
constexpr RECT kAnchor{300, 300, 340, 320};  // on the screen, inside the owner

// The size DrawText gives the text in the balloon's font, as the balloon measures it.
SIZE TextSize(const std::wstring& text)
{
    // One pixel is enough, since DT_CALCRECT measures without drawing.
    Canvas canvas(1, 1);
    HGDIOBJ previous = SelectObject(canvas.dc,
                                    static_cast<HFONT>(BalloonFont(static_cast<const std::wstring*>(nullptr))));
    RECT r{};
    // The flags change the measured size: without DT_NOPREFIX an ampersand would be swallowed, and
    // DT_EXPANDTABS widens tabs. They have to agree with the balloon's own.
    DrawTextW(canvas.dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(canvas.dc, previous);
    return SIZE{r.right, r.bottom};
}

// Makes keepRect public so a test can see that hiding empties it; adds no behaviour.
struct Probe : TextBalloonW {
    using TextBalloonW::keepRect;
};

class TextBalloonTest : public ::testing::Test {
protected:
    TextBalloonTest()
    {
        // Refuses activation by mouse, so a click passed on to the owner does not disturb which
        // window is active. Other messages are left to the test window.
        owner.handler = [](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_MOUSEACTIVATE)
                return MA_NOACTIVATE;
            return std::nullopt;
        };
        SetActiveWindow(owner);
        balloon.Create(owner.hwnd);
        balloon.text = L"Buy 5 at 101.25";
    }

    static void MoveTo(POINT p)
    {
        input::MoveTo(p);
        platform::PumpMessages();
    }
    RECT WindowRect() const
    {
        RECT r{};
        GetWindowRect(balloon.m_hWnd, &r);
        return r;
    }
    bool Visible() const { return IsWindowVisible(balloon.m_hWnd) != FALSE; }

    // Declaration order matters: the clock and desktop exist before the windows, and on the way
    // out the balloon is destroyed before its owner.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow owner{WS_POPUP | WS_VISIBLE, kOwnerRect};
    Probe balloon;
};

TEST_F(TextBalloonTest, ShowsAtOnceRightOfAndBelowTheAnchorWithoutActivation)
{
    MoveTo(POINT{310, 310});
    balloon.ShowAt(kAnchor, kOwnerRect, 0, 0);
    EXPECT_TRUE(balloon.IsShown());
    EXPECT_TRUE(Visible());
    const SIZE text = TextSize(balloon.text);
    const int width = std::max<int>(text.cx + 10, 60);
    // The left edge is the anchor's right, 340, less 5; the top is its bottom, 320. The text gets
    // 5 pixels on each side, and the extra height of 40 is the 30-pixel pointer band plus 5 above
    // and 5 below.
    EXPECT_EQ(WindowRect(), (RECT{335, 320, 335 + width, 320 + text.cy + 40}));
    EXPECT_EQ(GetActiveWindow(), owner.hwnd);
    EXPECT_TRUE(GetWindowLongW(balloon.m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

TEST_F(TextBalloonTest, ShortTextsGiveTheMinimumWidth)
{
    balloon.text = L"a";
    MoveTo(POINT{310, 310});
    balloon.ShowAt(kAnchor, kOwnerRect, TextBalloonBaseImpl::kPreferLeft | TextBalloonBaseImpl::kPreferAbove, 0);
    const RECT r = WindowRect();
    EXPECT_EQ(r.right - r.left, 60);
    // Where preferred: left of and above the anchor, the tip at the anchor's top-left corner.
    EXPECT_EQ(r.right, kAnchor.left + 5);
    EXPECT_EQ(r.bottom, kAnchor.top);
}

TEST_F(TextBalloonTest, PaintsTheBodyInTooltipColoursAndTheTextBelowThePointer)
{
    MoveTo(POINT{310, 310});
    balloon.text = L"MMMM";
    balloon.ShowAt(kAnchor, kOwnerRect, 0, 0);
    HDC dc = GetDC(balloon.m_hWnd);
    // The body starts below the 30-pixel pointer band; the text 5 pixels in from its left and top.
    EXPECT_EQ(GetPixel(dc, 30, 32), GetSysColor(COLOR_INFOBK));
    bool textInk = false;
    const SIZE text = TextSize(balloon.text);
    // Glyph shapes depend on the font, so one pixel of text colour anywhere in the text's
    // rectangle is enough.
    for (int y = 35; y < 35 + text.cy; ++y)
        for (int x = 5; x < 5 + text.cx; ++x)
            textInk = textInk || GetPixel(dc, x, y) == GetSysColor(COLOR_INFOTEXT);
    EXPECT_TRUE(textInk);
    EXPECT_NE(GetPixel(dc, 3, 34), GetSysColor(COLOR_INFOTEXT));
    ReleaseDC(balloon.m_hWnd, dc);
    // The pointer runs up to the anchor's bottom-right corner, which stays uncovered.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. Its
    // coordinates start at the window's corner, (335, 320) on the screen.
    ASSERT_NE(GetWindowRgn(balloon.m_hWnd, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 6, 1));
    // The corner (340, 320) is (5, 0) in the window, just above the point (6, 1) that belongs to
    // the pointer. The next check, (50, 5), lies beside the pointer in the same band.
    EXPECT_EQ(WindowFromPoint(POINT{kAnchor.right, kAnchor.bottom}), owner.hwnd);
    EXPECT_FALSE(PtInRegion(region, 50, 5));
    DeleteObject(region);
}

TEST_F(TextBalloonTest, DelayOnTheClockThenShowsOnlyWithTheCursorInside)
{
    MoveTo(POINT{310, 310});
    balloon.ShowAt(kAnchor, kOwnerRect, 0, 400);
    // One millisecond short of the delay; the next step completes the 400.
    platform::AdvanceAndPump(399);
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_FALSE(Visible());
    platform::AdvanceAndPump(1);
    EXPECT_TRUE(balloon.IsShown());

    balloon.ShowAt(kAnchor, kOwnerRect, 0, 400);  // starts over, hidden
    EXPECT_FALSE(balloon.IsShown());
    MoveTo(POINT{600, 600});  // outside the keep rectangle when the delay ends
    platform::AdvanceAndPump(1000);
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_FALSE(Visible());
}

TEST_F(TextBalloonTest, LeavingTheKeepRectangleHidesWithinAPositionCheck)
{
    MoveTo(POINT{310, 310});
    balloon.ShowAt(kAnchor, kOwnerRect, 0, 0);
    // Long enough for several position checks, all of which must leave the balloon alone while the
    // cursor is inside.
    platform::AdvanceAndPump(600);
    EXPECT_TRUE(balloon.IsShown());
    MoveTo(POINT{600, 600});
    platform::AdvanceAndPump(200);
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(IsRectEmpty(&balloon.keepRect));

    // An empty keep rectangle: shown at once, gone at the first check.
    balloon.ShowAt(kAnchor, RECT{}, 0, 0);
    EXPECT_TRUE(balloon.IsShown());
    platform::AdvanceAndPump(200);
    EXPECT_FALSE(balloon.IsShown());
    // With a delay it never shows.
    balloon.ShowAt(kAnchor, RECT{}, 0, 100);
    platform::AdvanceAndPump(500);
    EXPECT_FALSE(balloon.IsShown());
}

TEST_F(TextBalloonTest, PressOnTheBalloonGoesToTheOwnerAtTheSameScreenPoint)
{
    MoveTo(POINT{310, 310});
    balloon.ShowAt(kAnchor, kOwnerRect, 0, 0);
    const RECT r = WindowRect();
    // Forty pixels down is past the pointer band, on the body. With the balloon at (335, 320) the
    // click lands at (365, 360), which the borderless owner must receive as (265, 260).
    const POINT onBody{r.left + 30, r.top + 40};
    input::Click(onBody);
    platform::PumpMessages();
    EXPECT_FALSE(balloon.IsShown());
    const auto presses = owner.Received(WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), onBody.x - kOwnerRect.left);
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), onBody.y - kOwnerRect.top);
}

TEST_F(TextBalloonTest, EraseOutsidePaintingDrawsNothing)
{
    Canvas canvas(20, 20, RGB(9, 8, 7));
    // TRUE tells the sender the background is dealt with, although the canvas must keep its
    // colour.
    EXPECT_EQ(SendMessageW(balloon.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc), 0), TRUE);
    EXPECT_EQ(canvas.At(5, 5), RGB(9, 8, 7));
}

TEST_F(TextBalloonTest, DestroyedBalloonComesBackWhileTheOwnerLives)
{
    balloon.DestroyWindow();
    EXPECT_EQ(balloon.m_hWnd, nullptr);
    MoveTo(POINT{310, 310});
    // The balloon has to create its window again from the owner it remembers.
    balloon.ShowAt(kAnchor, kOwnerRect, 0, 0);
    EXPECT_TRUE(balloon.IsShown());

    TextBalloonW orphan;  // no owner: nothing to show
    orphan.ShowAt(kAnchor, kOwnerRect, 0, 0);
    orphan.ShowNow();
    EXPECT_EQ(orphan.m_hWnd, nullptr);
    EXPECT_FALSE(orphan.IsShown());
}

}  // namespace
