#include <gtest/gtest.h>

#include <vector>

#include "controls/ButtonDrawState.h"
#include "controls/ZArrowButton.h"
#include "platform/core/clock.h"
#include "platform/mfc/dc.h"
#include "platform/window/window_dc.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using vexa::test::Canvas;
using vexa::test::TestWindow;

constexpr RECT kParentRect{100, 100, 300, 200};
constexpr RECT kArrowRect{20, 20, 49, 27};  // 29 x 7, its preferred size

struct ProbeArrow : ZArrowButton {
    bool Hovering() const { return hover.hot; }
};

class ZArrowButtonTest : public ::testing::Test {
protected:
    ZArrowButtonTest()
    {
        arrow.SetToggleHandler([this](bool value) { toggles.push_back(value); });
        arrow.Create(5, parent, kArrowRect);
        platform::PumpMessages();
    }

    static POINT Screen(int x, int y)
    {
        return POINT{kParentRect.left + kArrowRect.left + x, kParentRect.top + kArrowRect.top + y};
    }
    static POINT Outside() { return POINT{kParentRect.left + 150, kParentRect.top + 80}; }
    static void MoveTo(POINT p)
    {
        input::MoveTo(p);
        platform::PumpMessages();
    }
    static void Press()
    {
        input::ButtonDown();
        platform::PumpMessages();
    }
    static void Release()
    {
        input::ButtonUp();
        platform::PumpMessages();
    }
    COLORREF Pixel(int x, int y) const
    {
        HDC dc = GetDC(arrow.m_hWnd);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(arrow.m_hWnd, dc);
        return c;
    }
    bool InRegion(int x, int y) const
    {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const bool in = GetWindowRgn(arrow.m_hWnd, region) != ERROR && PtInRegion(region, x, y);
        DeleteObject(region);
        return in;
    }
    std::size_t ParentErases() const { return parent.Received(WM_ERASEBKGND).size(); }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow parent{WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kParentRect};
    ProbeArrow arrow;
    std::vector<bool> toggles;
    const ZArrowButtonColors colors;
};

TEST_F(ZArrowButtonTest, MeasuresTwentyNineBySevenWhateverTheFont)
{
    LOGFONTW big{};
    big.lfHeight = -40;
    EXPECT_EQ(arrow.GetPreferredSize(&big), (SIZE{29, 7}));
    EXPECT_EQ(arrow.GetFullSize(nullptr), (SIZE{29, 7}));
}

TEST_F(ZArrowButtonTest, ClickTogglesReportsAndGivesTheFocusBack)
{
    TestWindow other{WS_CHILD | WS_VISIBLE, RECT{100, 50, 140, 70}, parent};
    SetFocus(other);
    input::Click(Screen(14, 3));
    platform::PumpMessages();
    EXPECT_TRUE(arrow.IsChecked());
    EXPECT_EQ(toggles, (std::vector<bool>{true}));
    EXPECT_EQ(GetFocus(), other.hwnd);
    platform::AdvanceAndPump(600);  // not a double click
    input::Click(Screen(14, 3));
    platform::PumpMessages();
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(ZArrowButtonTest, ReleaseOutsideNeitherTogglesNorReports)
{
    MoveTo(Screen(14, 3));
    Press();
    EXPECT_TRUE(arrow.GetDrawState() & eBtnStatePressed);
    MoveTo(Outside());
    Release();
    EXPECT_FALSE(arrow.IsChecked());
    EXPECT_TRUE(toggles.empty());
}

TEST_F(ZArrowButtonTest, SetCheckedTurnsTheArrowAtOnceAndIgnoresTheSameValue)
{
    // Idle and unchecked: a 3 x 2 arrow pointing down around the face's centre row 3.
    EXPECT_EQ(Pixel(14, 3), colors[eABtnArrowNormal]);
    EXPECT_EQ(Pixel(14, 4), colors[eABtnArrowNormal]);
    EXPECT_EQ(Pixel(14, 2), colors[eABtnBkgNormal]);
    arrow.SetChecked(false);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(arrow.m_hWnd, &update, FALSE));
    arrow.SetChecked(true);  // shown without pumping
    EXPECT_EQ(Pixel(14, 2), colors[eABtnArrowNormal]);
    EXPECT_EQ(Pixel(14, 4), colors[eABtnBkgNormal]);
    EXPECT_TRUE(toggles.empty());
}

TEST_F(ZArrowButtonTest, HoverGrowsTheShapeOnceAndKeepsThePictureItPainted)
{
    EXPECT_TRUE(InRegion(6, 3));
    EXPECT_FALSE(InRegion(1, 1));  // idle: in by 5 at the left
    MoveTo(Screen(14, 3));         // starts the tracking only
    EXPECT_FALSE(arrow.Hovering());
    const std::size_t erasesBefore = ParentErases();
    MoveTo(Screen(15, 3));
    EXPECT_TRUE(arrow.Hovering());
    platform::PumpMessages();
    EXPECT_TRUE(InRegion(1, 1));  // the active shape
    EXPECT_GT(ParentErases(), erasesBefore);
    // The hot face is on the screen, not a blank bitmap copied over it after the shape changed.
    EXPECT_EQ(Pixel(3, 3), colors[eABtnBkgHovered]);
    EXPECT_EQ(Pixel(14, 2), colors[eABtnArrowHovered]);  // the 5 x 3 arrow's base row
    EXPECT_EQ(Pixel(14, 4), colors[eABtnArrowHovered]);  // and its apex

    const std::size_t erasesHot = ParentErases();
    MoveTo(Screen(16, 3));
    MoveTo(Screen(17, 4));
    EXPECT_EQ(ParentErases(), erasesHot);  // no new shape, no parent redraw

    MoveTo(Outside());
    EXPECT_FALSE(arrow.Hovering());
    EXPECT_FALSE(InRegion(1, 1));
    EXPECT_EQ(Pixel(14, 3), colors[eABtnArrowNormal]);
}

TEST_F(ZArrowButtonTest, PictureRenderedAcrossAShapeChangeIsFinished)
{
    // With the button's redraw off, the repaint that a change of shape asks for does not come: the
    // picture given to a caller must still be the whole hot face, not an empty bitmap.
    SendMessageW(arrow.m_hWnd, WM_SETREDRAW, FALSE, 0);
    // Redraw off clears WS_VISIBLE, so the mouse passes the button by: the moves are sent to it.
    SendMessageW(arrow.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(14, 3));
    SendMessageW(arrow.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(15, 3));
    ASSERT_TRUE(arrow.Hovering());
    ASSERT_FALSE(InRegion(1, 1));  // still the idle shape
    Canvas target(29, 7, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(target.dc);
    SendMessageW(arrow.m_hWnd, kDrawToDCMessage, 1, reinterpret_cast<LPARAM>(&dc));
    dc.Detach();
    EXPECT_TRUE(InRegion(1, 1));
    EXPECT_EQ(target.At(3, 3), colors[eABtnBkgHovered]);
    EXPECT_EQ(target.At(14, 2), colors[eABtnArrowHovered]);
    SendMessageW(arrow.m_hWnd, WM_SETREDRAW, TRUE, 0);
}

TEST_F(ZArrowButtonTest, PressedFaceIsDark)
{
    MoveTo(Screen(14, 3));
    MoveTo(Screen(15, 3));
    Press();
    platform::PumpMessages();
    EXPECT_EQ(Pixel(3, 3), colors[eABtnBkgDown]);
    EXPECT_EQ(Pixel(14, 2), colors[eABtnArrowDown]);
    Release();
}

TEST_F(ZArrowButtonTest, ShowAndHideThroughTheStyleBit)
{
    arrow.Show(false);
    EXPECT_FALSE(GetWindowLongW(arrow.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    arrow.Show(true);
    EXPECT_TRUE(GetWindowLongW(arrow.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(arrow.m_hWnd, &update, FALSE));
    EXPECT_EQ(arrow.OnGradientModeChanged(false), arrow.m_hWnd);
    EXPECT_FALSE(arrow.IsEnabled());  // the interface's default
    arrow.Destroy();
    EXPECT_EQ(arrow.m_hWnd, nullptr);
}

TEST_F(ZArrowButtonTest, DrawsItsPictureIntoACallersDC)
{
    Canvas target(100, 50, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(target.dc);
    EXPECT_EQ(SendMessageW(arrow.m_hWnd, kDrawToDCMessage, 1, reinterpret_cast<LPARAM>(&dc)), 1);
    dc.Detach();
    EXPECT_EQ(target.At(14, 4), colors[eABtnArrowNormal]);
    EXPECT_EQ(target.At(60, 30), RGB(1, 2, 3));
}

}  // namespace
