/*
 * Checks splitter bars by real drags: a free-standing vertical one, and bars bound to a static
 * control that resize the controls on either side. A press starts a modal loop inside the bar's
 * message handler, so the mouse moves of a drag are scripted and fed in from a hook on that loop.
 * Afterwards the tests compare the window rectangles and the distance reported by signal or
 * message. The parent's client area starts at (100, 100) on the screen, so screen positions are
 * client positions plus 100.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/mfc/afx.h"
#include "platform/window/modal_loop.h"
#include "tests/support/class_library_resources.h"
#include "tests/support/recording_wnd.h"
#include "tests/support/test_window.h"
#include "tools/CSplitLR.h"
#include "tools/CSplitTB.h"
#include "tools/CVerticalSplitter.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;

// Feeds a drag loop one step each time it is about to wait; the last step must end the drag.
class DragScript {
public:
    // The hook captures this and uses the steps and the index, so it is declared after them: they
    // exist before it is installed and outlive it.
    explicit DragScript(std::vector<std::function<void()>> steps)
        : steps_(std::move(steps)), hook_([this](const platform::ModalLoop& loop) {
              if (loop.kind == platform::ModalLoopKind::Drag && loop.idle && next_ < steps_.size())
                  steps_[next_++]();
          })
    {
    }

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    platform::ScopedModalLoopHook hook_;
};

// Null while no drag is going on, as the feedback window exists for the length of a drag.
HWND FeedbackWindow() { return FindWindowW(WC_STATICW, L"CSplitDragWnd"); }

RECT ScreenRect(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    return r;
}

class SplitterTest : public ::testing::Test {
protected:
    SplitterTest() { parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0); }

    // Presses at a screen point and runs the script in the drag loop that the press starts.
    void DragFrom(POINT at, std::vector<std::function<void()>> steps)
    {
        // Must be in place before the press is pumped, because the whole drag runs inside that
        // pump.
        DragScript script(std::move(steps));
        input::MoveTo(at);
        input::ButtonDown();
        platform::PumpMessages();
        // A drag ended by Escape or by a lost capture leaves the button down; it is released here
        // so that the next drag starts with a fresh press.
        if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
            input::ButtonUp();
            platform::PumpMessages();
        }
        // Keeps the presses of two drags a second apart.
        clock.Advance(1000);
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::test::ScopedClassLibraryResources resources;
    // Records the bars' move messages.
    vexa::test::RecordingWnd parent{CSplitBar::kMovedMessage};
};

class VerticalSplitterTest : public SplitterTest {
protected:
    VerticalSplitterTest()
    {
        // The callback reads the margins member when it is called, so a test can change the
        // margins between drags.
        splitter = CVerticalSplitter::Create(&parent, [this](int& left, int& right) {
            left = margins.first;
            right = margins.second;
        });
        splitter->Moved.connect([this](int d) { moved.push_back(d); });
        splitter->SetPosition(POINT{200, 0}, 300);
        splitter->ShowWindow(SW_SHOW);
        platform::PumpMessages();
    }
    // Turns the bar's screen rectangle into the parent's client coordinates, the system that
    // SetPosition uses.
    RECT BarInParent() const
    {
        RECT r;
        splitter->GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }

    std::pair<int, int> margins{0, 0};
    std::unique_ptr<CVerticalSplitter> splitter;
    std::vector<int> moved;
};

TEST_F(VerticalSplitterTest, NeedsAParentWindow)
{
    // A null parent and a CWnd without a window both give no splitter. The bar made by the fixture
    // is 7 pixels wide, from 200 to 207.
    EXPECT_EQ(CVerticalSplitter::Create(nullptr, {}), nullptr);
    CWnd none;
    EXPECT_EQ(CVerticalSplitter::Create(&none, {}), nullptr);
    EXPECT_EQ(BarInParent(), (RECT{200, 0, 207, 300}));
    EXPECT_EQ(splitter->GetDlgCtrlID(), 0);
}

TEST_F(VerticalSplitterTest, PaintsColumnsAndAGripOfFiveDots)
{
    // The seven columns of the bar from left to right, read at y = 5, well above the grip.
    const COLORREF columns[7] = {0xAAAAAA, 0x919191, 0x919191, 0x919191, 0x818181, 0x606060, 0xAAAAAA};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(ScreenPixel(*splitter, x, 5), columns[x]) << x;
    // (300 - 35) / 2 = 132: the dots at 132, 140, ... 164.
    for (const int y : {132, 140, 148, 156, 164}) {
        // Each dot runs diagonally: dark at (1, y) and (2, y + 1), light at (3, y + 2). Dots are 8
        // pixels apart, so a sixth would start at 172.
        EXPECT_EQ(ScreenPixel(*splitter, 1, y), 0x424242u) << y;
        EXPECT_EQ(ScreenPixel(*splitter, 2, y + 1), 0x424242u) << y;
        EXPECT_EQ(ScreenPixel(*splitter, 3, y + 2), 0xFFFFFFu) << y;
        EXPECT_EQ(ScreenPixel(*splitter, 1, y + 2), 0x919191u) << y;
    }
    EXPECT_EQ(ScreenPixel(*splitter, 1, 172), 0x919191u) << "five dots only";
}

TEST_F(VerticalSplitterTest, ADragMovesTheBarOnceItEndsAndReportsTheDistance)
{
    RECT duringDrag{};
    // The press is at client x 203, 3 pixels into the bar, and this offset is kept. With the mouse
    // at 333 the feedback window starts at 330, a distance of 30.
    DragFrom(POINT{303, 250}, {[] { input::MoveTo(333, 250); },
                               [&] {
                                   EXPECT_EQ(GetCapture(), splitter->m_hWnd);
                                   EXPECT_EQ(BarInParent().left, 200) << "the bar stays put meanwhile";
                                   duringDrag = ScreenRect(FeedbackWindow());
                                   input::ButtonUp();
                               }});
    EXPECT_EQ(duringDrag, (RECT{330, 100, 337, 400}));
    EXPECT_EQ(moved, std::vector<int>{30});
    EXPECT_EQ(BarInParent(), (RECT{230, 0, 237, 300}));
    EXPECT_FALSE(FeedbackWindow());
    EXPECT_EQ(GetCapture(), nullptr);

    DragFrom(POINT{333, 250}, {[] { input::ButtonUp(); }});
    EXPECT_EQ(moved, std::vector<int>{30}) << "a release where the press was moves nothing";

    // The mouse goes from 333 to 293, so the bar moves by -40, from 230 to 190. Escape doesn't put
    // it back.
    DragFrom(POINT{333, 250}, {[] { input::MoveTo(293, 250); }, [] { input::KeyPress(VK_ESCAPE); }});
    EXPECT_EQ(moved, (std::vector<int>{30, -40})) << "Escape ends the drag where it is";
    EXPECT_EQ(BarInParent().left, 190);
}

TEST_F(VerticalSplitterTest, TheFeedbackStaysInsideTheMarginsAndTheWholeAreaWithoutThem)
{
    margins = {50, 60};
    RECT leftmost{};
    // The mouse is far beyond the limit, but the bar stops at client x 50, which is 100 + 50 on
    // the screen.
    DragFrom(POINT{303, 250}, {[] { input::MoveTo(0, 250); },
                               [&] {
                                   leftmost = ScreenRect(FeedbackWindow());
                                   input::ButtonUp();
                               }});
    EXPECT_EQ(leftmost.left, 150) << "the parent's left edge plus the margin";
    EXPECT_EQ(BarInParent().left, 50);

    margins = {0, 0};
    DragFrom(POINT{153, 250}, {[] { input::MoveTo(1000, 250); }, [] { input::ButtonUp(); }});
    EXPECT_EQ(BarInParent().right, 400) << "the whole client area";
    // The first drag goes from 200 to 50. In the second the right edge stops at 400, so the left
    // one is at 393, and 393 - 50 = 343.
    EXPECT_EQ(moved, (std::vector<int>{-150, 343}));
}

TEST_F(VerticalSplitterTest, LosingTheCaptureEndsTheDrag)
{
    vexa::test::TestWindow other(WS_POPUP | WS_VISIBLE, RECT{600, 600, 700, 700});
    DragFrom(POINT{303, 250}, {[&] {
                 // Taking the capture away doesn't wake the loop by itself; the mouse move gives
                 // it a message to notice the loss by. No distance is reported.
                 SetCapture(other);
                 input::MoveTo(310, 250);  // the next message finds the capture gone
             }});
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(FeedbackWindow());
    ReleaseCapture();

    // Nothing starts while another window holds the capture.
    SetCapture(other);
    // Sent straight to the splitter, since a simulated press would go to the window that holds the
    // capture.
    splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 150));
    EXPECT_FALSE(FeedbackWindow());
    ReleaseCapture();
}

TEST_F(VerticalSplitterTest, ShowsTheModulesSizingCursor)
{
    input::MoveTo(303, 150);
    platform::PumpMessages();
    EXPECT_EQ(GetCursor(), LoadCursorW(resources.module(), MAKEINTRESOURCEW(30980)));
    // Without this check the comparison above would also pass if both cursors were null.
    EXPECT_NE(GetCursor(), nullptr);
}

// A dialog with a control on either side of a static bar.
class SplitBarTest : public SplitterTest {
protected:
    static constexpr UINT kBarId = 100;

    void Layout(const RECT& first, const RECT& bar, const RECT& second)
    {
        firstControl.Create(L"", WS_CHILD | WS_VISIBLE, first, &parent, 1);
        // For a child window the menu argument carries the control id, by which the bar is later
        // found.
        barControl = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.right - bar.left,
                                     bar.bottom - bar.top, parent, reinterpret_cast<HMENU>(kBarId), nullptr, nullptr);
        secondControl.Create(L"", WS_CHILD | WS_VISIBLE, second, &parent, 2);
        platform::PumpMessages();
    }
    // The left control, the bar and the right control side by side.
    void LayoutLeftRight() { Layout(RECT{10, 10, 190, 290}, RECT{190, 10, 196, 290}, RECT{196, 10, 390, 290}); }
    void Bind(CSplitLR& bar)
    {
        // The static must already exist, so a layout has to come first. On failure the assertion
        // leaves this helper, not the test that called it.
        ASSERT_TRUE(bar.BindToDialogItem(&parent, kBarId));
        bar.AddLeftControl(1);
        bar.AddRightControl(2);
    }
    RECT InParent(CWnd& w) const
    {
        RECT r;
        w.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }

    CStatic firstControl, secondControl;
    HWND barControl = nullptr;
};

// Replaces the left limit and leaves the right one as the bar worked it out, counting how often it
// is asked.
class LimitedSplitLR : public CSplitLR {
public:
    int calls = 0;
    void AdjustLimits(int& left, int& right) override
    {
        ++calls;
        left = 150;
    }
};

TEST_F(SplitBarTest, ALeftRightBarMovesTheControlsAndTellsTheDialog)
{
    LayoutLeftRight();
    CSplitLR bar;
    Bind(bar);
    EXPECT_TRUE(bar.GetStyle() & SS_NOTIFY) << "the static reports presses";

    // The bar lies at 290..296 on the screen. A move of 20 takes its left edge from 190 to 210;
    // the left control ends there and the right one starts 6 pixels further on, after the bar. The
    // message carries the distance in wParam and the bar's id in lParam.
    DragFrom(POINT{293, 200}, {[] { input::MoveTo(313, 200); }, [] { input::ButtonUp(); }});
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0], (std::pair<WPARAM, LPARAM>{20, kBarId}));
    EXPECT_EQ(bar.GetPosition(), 210);
    EXPECT_EQ(InParent(firstControl).right, 210);
    EXPECT_EQ(InParent(secondControl).left, 216);

    // The left control's left edge + 1 limits the bar.
    DragFrom(POINT{313, 200}, {[] { input::MoveTo(0, 200); }, [] { input::ButtonUp(); }});
    // The left control starts at 10, so the bar can't go below 10 + 1 = 11.
    EXPECT_EQ(bar.GetPosition(), 11);

    // A bar left of its minimum is dragged from where it is.
    bar.SetMinimums(250, 10);
    // The bar stands at 11, far short of the new minimum of 250, so its present place becomes the
    // limit. The move to 50 can't take it lower, and the move to 143 is 30 right of the press: 11
    // + 30 = 41.
    DragFrom(POINT{113, 200},
             {[] { input::MoveTo(50, 200); }, [] { input::MoveTo(143, 200); }, [] { input::ButtonUp(); }});
    EXPECT_EQ(bar.GetPosition(), 41);
}

TEST_F(SplitBarTest, AnOverrideAdjustsTheLimitsBeforeEachDrag)
{
    LayoutLeftRight();
    LimitedSplitLR bar;
    bar.BindToDialogItem(&parent, kBarId);
    DragFrom(POINT{293, 200}, {[] { input::MoveTo(0, 200); }, [] { input::ButtonUp(); }});
    // Asked once for the whole drag, not at each mouse move.
    EXPECT_EQ(bar.calls, 1);
    EXPECT_EQ(bar.GetPosition(), 150);
}

TEST_F(SplitBarTest, CollapseHidesTheFirstSideOnceAndRestoreBringsItBack)
{
    LayoutLeftRight();
    CSplitLR bar;
    Bind(bar);
    bar.Restore();
    EXPECT_EQ(InParent(secondControl).left, 196) << "nothing to restore";

    // Moves the bar to 150 first and collapses then, so the hidden left control keeps the width it
    // should have after a restore.
    bar.SetPosition(150, true);
    EXPECT_EQ(InParent(firstControl).right, 150);
    EXPECT_FALSE(firstControl.IsWindowVisible());
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(InParent(secondControl).left, 10) << "the right side takes the room";
    // The right control's left edge went from 156, just after the bar, to 10, where the left
    // control starts: 10 - 156 = -146.
    EXPECT_EQ(bar.GetCollapsedAmount(), -146);
    bar.Collapse();
    EXPECT_EQ(InParent(secondControl).left, 10) << "a second collapse changes nothing";

    bar.Restore();
    EXPECT_TRUE(firstControl.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowVisible());
    // Undoes the collapsed amount: 10 + 146 = 156. The second restore finds nothing collapsed and
    // doesn't add it again.
    EXPECT_EQ(InParent(secondControl).left, 156);
    bar.Restore();
    EXPECT_EQ(InParent(secondControl).left, 156);
}

TEST_F(SplitBarTest, ACollapseOfNoWidthCanStillBeRestored)
{
    // The right control starts where the left one does: the collapse moves nothing.
    Layout(RECT{10, 10, 190, 150}, RECT{190, 10, 196, 290}, RECT{10, 150, 390, 290});
    CSplitLR bar;
    Bind(bar);
    bar.Collapse();
    // An amount of 0 is a valid collapse, so it can't double as the sign that nothing is
    // collapsed; Restore must still show the control and the bar.
    EXPECT_EQ(bar.GetCollapsedAmount(), 0);
    EXPECT_FALSE(firstControl.IsWindowVisible());
    bar.Restore();
    EXPECT_TRUE(firstControl.IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(SplitBarTest, ATopBottomBarMovesVerticallyWithItsOwnCursor)
{
    Layout(RECT{10, 10, 390, 140}, RECT{10, 140, 390, 146}, RECT{10, 146, 390, 290});
    CSplitTB bar;
    bar.BindToDialogItem(&parent, kBarId);
    bar.AddTopControl(1);
    bar.AddBottomControl(2);
    input::MoveTo(300, 243);
    platform::PumpMessages();
    EXPECT_EQ(GetCursor(), LoadCursorW(resources.module(), MAKEINTRESOURCEW(30981)));

    // The bar lies at 240..246 on the screen. A move of 15 takes its top from 140 to 155, and the
    // bottom control starts at 155 + 6 = 161.
    DragFrom(POINT{300, 243}, {[] { input::MoveTo(300, 258); }, [] { input::ButtonUp(); }});
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0], (std::pair<WPARAM, LPARAM>{15, kBarId}));
    EXPECT_EQ(bar.GetPosition(), 155);
    EXPECT_EQ(InParent(firstControl).bottom, 155);
    EXPECT_EQ(InParent(secondControl).top, 161);

    // Down to the bottom limit: the bottom control's bottom edge leaves 11 pixels.
    DragFrom(POINT{300, 258}, {[] { input::MoveTo(300, 1000); }, [] { input::ButtonUp(); }});
    RECT barRect;
    bar.GetWindowRect(&barRect);
    // In screen coordinates this is 388, which is 288 in the parent and so 2 above the bottom
    // control's lower edge at 290.
    EXPECT_EQ(barRect.bottom, 400 - 11 - 1);

    bar.Collapse();
    EXPECT_FALSE(firstControl.IsWindowVisible());
    // The bottom control takes the whole room, up to the top edge of the hidden one at 10.
    EXPECT_EQ(InParent(secondControl).top, 10);
}

}  // namespace
