/*
 * Puts a button on a test desktop driven by a manual clock and checks its colours, sizes, tooltip
 * and messages. The fixture builds a panel with the button in it; a test then changes the state
 * through setters or simulated input, pumps messages so that painting happens, and reads pixels
 * back from the screen. Timed effects need the clock to be advanced. The measuring tests work on
 * buttons that are never given a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/clock.h"
#include "platform/mfc/afx.h"
#include "tests/support/recording_wnd.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"
#include "tools/CFlatHoverBtn.h"
#include "tools/TextBalloon.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;
using vexa::test::SyntheticLogFont;

constexpr UINT kButtonId = 4;
constexpr UINT kRightClick = WM_USER + 40;

class CFlatHoverBtnTest : public ::testing::Test {
protected:
    // The panel is a borderless popup at 100..400 by 100..300, so the button's 20..120 by 20..50
    // lands at 120..220 by 120..150 on the screen. The closing pump gets the first paint done
    // before a test looks.
    CFlatHoverBtnTest()
    {
        panel.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0);
        button.SetFont(SyntheticLogFont(12));
        button.Create(CRect(20, 20, 120, 50), &panel, kButtonId, WS_VISIBLE);
        platform::PumpMessages();
    }
    // In screen coordinates: 170 is the middle of 120..220 and 135 the middle of 120..150.
    POINT Centre() const { return POINT{170, 135}; }
    // Samples a point clear of the frame line at 0 and of the sunken edge at 1.
    COLORREF Face() { return ScreenPixel(button, 5, 5); }
    bool Shows(COLORREF colour) const { return vexa::test::ScreenShows(button, colour); }

    // Declared ahead of the windows, so the clock and the desktop are built first and destroyed
    // last.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    // A class-library parent: owner-draw records come back to the button.
    vexa::test::RecordingWnd panel{kRightClick};
    CFlatHoverBtn button;
};

TEST_F(CFlatHoverBtnTest, EachStateHasItsLook)
{
    button.SetText(L"X");
    platform::PumpMessages();
    EXPECT_EQ(ScreenPixel(button, 0, 0), 0xFFFFFFu) << "the normal frame";
    EXPECT_EQ(ScreenPixel(button, 99, 29), 0xFFFFFFu) << "the frame stays whole at the right and bottom";
    EXPECT_EQ(Face(), 0x799385u);
    EXPECT_TRUE(Shows(0x2E4236));

    input::MoveTo(Centre());
    platform::PumpMessages();
    EXPECT_TRUE(button.IsHot());
    EXPECT_EQ(Face(), 0x4D9866u) << "hot";
    EXPECT_TRUE(Shows(0xFFFFFF));

    // The face keeps its hot colour while pressed, so the pressed look has to be read from the
    // line just inside the frame, at x = 1 and at y = 1.
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(ScreenPixel(button, 1, 5), 0x4A4E4Bu) << "pressed: the sunken inner edge";
    EXPECT_EQ(ScreenPixel(button, 5, 1), 0x4A4E4Bu);
    EXPECT_EQ(Face(), 0x4D9866u);
    input::ButtonUp();

    // This point is on the panel but off the button. Time stands still until it is advanced, so
    // the 10 ms must pass here before the normal look is expected.
    input::MoveTo(POINT{380, 280});
    platform::PumpMessages();
    clock.Advance(10);
    platform::PumpMessages();
    EXPECT_FALSE(button.IsHot());
    EXPECT_EQ(Face(), 0x799385u) << "normal again once the mouse left";

    button.EnableWindow(FALSE);
    platform::PumpMessages();
    EXPECT_EQ(Face(), 0x999999u);
    EXPECT_EQ(ScreenPixel(button, 0, 0), 0xCCCCCCu);
}

TEST_F(CFlatHoverBtnTest, OpenLeftCoversTheLeftFrameLineAndIndexesOutsideChangeNothing)
{
    button.SetItemFlags(false, true, CFlatHoverBtn::kNormal);
    platform::PumpMessages();
    EXPECT_EQ(ScreenPixel(button, 0, 10), 0x799385u);
    EXPECT_EQ(ScreenPixel(button, 5, 0), 0xFFFFFFu) << "the top line stays";

    // Items run from 0 to 3. The writes to 4 and -2 must leave all four texts empty, and the flag
    // write to 4 must leave the pressed item as the one sunken item.
    button.SetItemText(L"changed", 4);
    button.SetItemText(L"changed", -2);
    button.SetItemFlags(true, true, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(button.GetItem(i).text.IsEmpty()) << i;
        EXPECT_EQ(button.GetItem(i).sunken, i == CFlatHoverBtn::kPressed) << i;
    }
}

TEST_F(CFlatHoverBtnTest, ThePreferredSizeMeasuresBuyAsSellAndIconsBySize)
{
    CFlatHoverBtn buy, sell;
    // The second text is one letter longer, so equal sizes show that the first isn't measured as
    // it stands.
    buy.SetText(L"BUY MKT");
    sell.SetText(L"SELL MKT");
    SIZE a{}, b{};
    buy.GetPreferredSize(a, false);
    sell.GetPreferredSize(b, false);
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
    SIZE small{};
    sell.GetPreferredSize(small, true);
    EXPECT_LE(small.cx, b.cx) << "at 8 points";

    CFlatHoverBtn icon;
    icon.SetItemContentType(CFlatHoverBtn::kIcon, CFlatHoverBtn::kNormal);
    SIZE s{};
    icon.GetPreferredSize(s, false);
    // With an edge of 2 pixels this is 16 + 4 + 4 = 24.
    EXPECT_EQ(s.cx, 16 + 2 * GetSystemMetrics(SM_CXEDGE) + 4);
}

TEST_F(CFlatHoverBtnTest, AFittedFontHasAFloorOfEightAndGrowsPastTheTable)
{
    CFlatHoverBtn fitted;
    fitted.SetText(L"Wide text");
    fitted.SetItemContentType(CFlatHoverBtn::kFittedText, CFlatHoverBtn::kAllItems);
    EXPECT_EQ(fitted.GetFittedFontSize(), 512) << "without a window";
    EXPECT_EQ(fitted.GetFittedFontSize(RECT{0, 0, 12, 12}), 8);
    const int large = fitted.GetFittedFontSize(RECT{0, 0, 1000, 90});
    EXPECT_GT(large, 39);
    EXPECT_LE(large, 512);
    // The exact size depends on the font's metrics, so it is checked by its order between the
    // floor and the large size.
    const int middle = fitted.GetFittedFontSize(RECT{0, 0, 140, 40});
    EXPECT_GE(middle, 8);
    EXPECT_LT(middle, large);
    EXPECT_EQ(fitted.GetMinimumFontSize(), 8);

    // After a fit, a longer text fits again, at a smaller size.
    fitted.SetText(L"Much wider text than before");
    EXPECT_LT(fitted.GetFittedFontSize(RECT{0, 0, 140, 40}), middle);
}

TEST_F(CFlatHoverBtnTest, ALockedButtonRepaintsOnceAtTheLastUnlock)
{
    static const COLORREF red = RGB(220, 0, 0);
    // An update region left over from an earlier paint would fail the check for an empty one
    // below.
    platform::PumpMessages();
    // Locks are counted, so two locks need two unlocks. After the first unlock the new colour is
    // neither painted nor is the window invalidated.
    button.LockRedraw(true, false);
    button.LockRedraw(true, false);
    button.SetItemColors(CFlatHoverBtn::ItemColors(&red, nullptr, nullptr, nullptr), CFlatHoverBtn::kAllItems);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(button, &update, FALSE));
    button.LockRedraw(false, false);
    EXPECT_FALSE(GetUpdateRect(button, &update, FALSE));
    EXPECT_EQ(Face(), 0x799385u);
    // The count reaches zero here. With false as the second argument the paint happens inside the
    // call, which is why Face() can read red without a pump.
    button.LockRedraw(false, false);
    EXPECT_EQ(Face(), red) << "painted at once";
    button.LockRedraw(false, true);
    EXPECT_TRUE(GetUpdateRect(button, &update, FALSE)) << "deferred: only invalidated";
}

TEST_F(CFlatHoverBtnTest, RightClicksReachTheParentOnlyWhenAsked)
{
    input::MoveTo(Centre());
    input::ButtonDown(input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    input::ButtonUp(input::Button::Right);
    platform::PumpMessages();
    EXPECT_TRUE(panel.received.empty());

    // From now on a right press takes the capture and the release gives it back. The message
    // carries the control id in wParam and the button's address in lParam.
    button.SetRightClickMessage(kRightClick);
    input::ButtonDown(input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), button.m_hWnd);
    input::ButtonUp(input::Button::Right);
    platform::PumpMessages();
    ASSERT_EQ(panel.received.size(), 1u);
    EXPECT_EQ(panel.received[0].first, kButtonId);
    EXPECT_EQ(panel.received[0].second, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(GetCapture(), nullptr);

    // The capture brings the release back to the button although the mouse is over the panel.
    // Nothing is sent, so the count stays at 1 from the click before.
    input::ButtonDown(input::Button::Right);
    input::MoveTo(POINT{380, 280});
    input::ButtonUp(input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(panel.received.size(), 1u) << "released outside: nothing";
}

TEST_F(CFlatHoverBtnTest, TheTooltipShowsAfterItsDelayAndGoesWhenTheMouseMoves)
{
    button.SetTooltip("Close", 400);
    input::MoveTo(Centre());
    platform::PumpMessages();
    // The balloon exists as soon as the mouse is over the button, but it stays hidden until the
    // full delay has passed.
    ASSERT_TRUE(button.GetTooltipBalloon());
    EXPECT_FALSE(button.GetTooltipBalloon()->IsShown());
    platform::AdvanceAndPump(400);
    EXPECT_TRUE(button.GetTooltipBalloon()->IsShown());
    EXPECT_EQ(button.GetTooltipBalloon()->text, CString(L"Close"));

    input::MoveTo(POINT{Centre().x + 2, Centre().y});
    platform::PumpMessages();
    platform::AdvanceAndPump(200);
    EXPECT_FALSE(button.GetTooltipBalloon()->IsShown()) << "hidden within 200 ms";

    button.SetTooltip(nullptr, 400);
    EXPECT_FALSE(button.GetTooltipBalloon()->IsShown());
}

TEST_F(CFlatHoverBtnTest, QuickClicksStayClicks)
{
    // A class with CS_DBLCLKS gets the second of two quick presses as WM_LBUTTONDBLCLK; without
    // the style both arrive as WM_LBUTTONDOWN.
    EXPECT_FALSE(GetClassLongPtrW(button, GCL_STYLE) & CS_DBLCLKS) << "the button class without double clicks";
    EXPECT_TRUE(button.GetStyle() & BS_OWNERDRAW);
}

}  // namespace
