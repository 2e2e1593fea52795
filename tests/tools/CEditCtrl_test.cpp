/*
 * Drives the chart edit control as a user would, with clicks and keys sent through the platform's
 * input functions, and judges it by pixels on the composed desktop, by its state and by the
 * messages its ancestors receive. The fixture nests the edit in a child window inside a popup,
 * because the control gives focus back to its parent but passes keys on to its grandparent. Input
 * and focus changes take effect on screen and in the logs after PumpMessages, so it precedes the
 * checks. A manual clock fixes the time between clicks.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/mfc/afx.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"
#include "tools/CEditCtrl.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;
using vexa::test::SyntheticLogFont;
using vexa::test::TestWindow;

constexpr COLORREF kBack = RGB(240, 240, 240);
constexpr COLORREF kText = RGB(200, 0, 0);

// The quantity-like edit of the tests: a fixed text, and a sample that sizes it.
class TestEdit : public chart::CEditCtrl {
public:
    CString text = L"125";
    bool focusedAtEndEdit = false;

    // The two answers differ so that a test can tell them apart: the five-digit sample decides the
    // preferred size, while the shorter text is what gets displayed.
    CString GetDisplayText(bool sizingSample) override { return sizingSample ? CString(L"88888") : text; }
    void EndEdit() override
    {
        // The focus has to be read before the base class runs, to prove that editing ends while
        // the control still has it.
        focusedAtEndEdit = HasFocus();
        CEditCtrl::EndEdit();
    }
    bool HasFocusFlag() const { return hasFocus_; }
};

class CEditCtrlTest : public ::testing::Test {
protected:
    CEditCtrlTest()
    {
        edit.SetBackColor(kBack);
        edit.SetTextColor(kText);
        const LOGFONTW font = SyntheticLogFont(12);
        edit.ApplyFont(&font);
        // The control is 110 - 10 = 100 wide and 34 - 10 = 24 high; the pixel positions in the
        // tests rely on this.
        edit.Create(CWnd::FromHandle(parent), RECT{10, 10, 110, 34}, 3);
        platform::PumpMessages();
    }
    POINT Centre() const { return vexa::test::WindowCentre(edit); }
    bool Shows(COLORREF colour) const { return vexa::test::ScreenShows(edit, colour); }

    // Members are built in this order and destroyed in reverse: the windows need the desktop, and
    // each window needs its parent to exist first.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    TestWindow grandparent{WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300}};
    TestWindow parent{WS_CHILD | WS_VISIBLE, RECT{10, 10, 250, 150}, grandparent, 1};
    TestEdit edit;
};

TEST_F(CEditCtrlTest, TheFrameInnerEdgeAndFocusRingAreDrawnByTheControl)
{
    // Hexadecimal colours are COLORREFs, with blue in the high byte: 0xB8BBBA is RGB(186, 187,
    // 184).
    EXPECT_EQ(ScreenPixel(edit, 0, 0), 0x333333u) << "the frame without focus";
    EXPECT_EQ(ScreenPixel(edit, 1, 10), 0xB8BBBAu) << "the inner edge, left";
    EXPECT_EQ(ScreenPixel(edit, 30, 1), 0xB8BBBAu) << "the inner edge, top";
    EXPECT_EQ(ScreenPixel(edit, 98, 10), kBack) << "no inner edge on the right";
    EXPECT_TRUE(Shows(kText));

    edit.SetFocus();
    platform::PumpMessages();
    EXPECT_TRUE(edit.HasFocus());
    EXPECT_TRUE(edit.IsEditing());
    // The ring takes the outermost pixel, so with focus the frame moves in from 0 to 1 and the
    // inner edge from 1 to 2.
    EXPECT_EQ(ScreenPixel(edit, 0, 0), 0xB8BBBAu) << "the focus ring";
    EXPECT_EQ(ScreenPixel(edit, 1, 1), 0x525252u) << "the focused frame, inside the ring";
    EXPECT_EQ(ScreenPixel(edit, 2, 10), 0xB8BBBAu);
    EXPECT_EQ(edit.GetCurrentFrameColor(), 0x525252u);
    EXPECT_EQ(edit.SendMessage(WM_GETDLGCODE), DLGC_WANTCHARS);
}

TEST_F(CEditCtrlTest, AClickSelectsAllTheNextOneClearsAndTheFocusFollows)
{
    input::Click(Centre());
    platform::PumpMessages();
    EXPECT_TRUE(edit.HasSelection());
    EXPECT_TRUE(edit.HasFocus());
    EXPECT_TRUE(Shows(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(Shows(kBack)) << "the selected text takes the background colour";
    EXPECT_FALSE(Shows(kText));

    // A second passes on the manual clock so that the next click counts as a separate one and not
    // as the second half of a double click.
    clock.Advance(1000);
    input::Click(Centre());
    platform::PumpMessages();
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_FALSE(Shows(GetSysColor(COLOR_HIGHLIGHT)));

    // Whatever the stored start and end, a selection highlights the whole text.
    edit.SetSel(1, 2);
    int highlighted = 0;
    for (int x = 0; x < 100; ++x)
        highlighted += ScreenPixel(edit, x, 12) == GetSysColor(COLOR_HIGHLIGHT) || ScreenPixel(edit, x, 12) == kBack;
    EXPECT_GE(highlighted, 3 * 7) << "three characters of the synthetic face";
    edit.SetSel(-1, 0);
    EXPECT_FALSE(edit.HasSelection());
}

TEST_F(CEditCtrlTest, EscapeEndsEditingBeforeTheFocusGoesBackAndEnterKeepsIt)
{
    edit.SetFocus();
    // Enter hands the focus to the parent but leaves the editing state on; Escape below does both.
    input::KeyPress(VK_RETURN);
    platform::PumpMessages();
    EXPECT_EQ(GetFocus(), parent.hwnd);
    EXPECT_TRUE(edit.IsEditing());

    edit.SetFocus();
    input::KeyPress(VK_ESCAPE);
    platform::PumpMessages();
    EXPECT_TRUE(edit.focusedAtEndEdit);
    EXPECT_FALSE(edit.IsEditing());
    EXPECT_EQ(GetFocus(), parent.hwnd);
    EXPECT_TRUE(edit.HasFocusFlag()) << "the derived class clears it";

    edit.SetFocus();
    input::KeyPress('7');
    platform::PumpMessages();
    // The grandparent's log covers the whole test, so a single key release also shows that those
    // of Enter and Escape were not passed on.
    const auto ups = grandparent.Received(WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u) << "other keys reach the grandparent";
    EXPECT_EQ(ups[0].wParam, static_cast<WPARAM>('7'));
    EXPECT_EQ(LOWORD(ups[0].lParam), 1);
    EXPECT_TRUE(ups[0].lParam & (1L << 31)) << "the transition bit of a release";
}

TEST_F(CEditCtrlTest, ThePreferredSizeAddsMarginsEdgeAndFrameToTheSample)
{
    const LOGFONTW font = SyntheticLogFont(20);
    CClientDC dc(nullptr);
    CFont measured;
    measured.CreateFontIndirect(&font);
    CFont* old = dc.SelectObject(&measured);
    const SIZE sample = dc.GetTextExtent(L"88888", 5);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    // The old font goes back into the DC so that the measured one is not still selected when it is
    // destroyed.
    dc.SelectObject(old);
    SIZE size{};
    edit.GetPreferredSize(&size, &font);
    // Across, the margins 4 + 4, the inner edge 1 and the frame 2 add 11 pixels. Down, 5 + 3 + 1 +
    // 2 also add 11, but the font's internal and external leading are taken off.
    EXPECT_EQ(size.cx, sample.cx + 4 + 4 + 1 + 2);
    EXPECT_EQ(size.cy, sample.cy + 5 + 3 + 1 + 2 - (metrics.tmInternalLeading + metrics.tmExternalLeading));
    SIZE own{};
    // A null font makes the control measure with the one from ApplyFont, 12 pixels high against
    // 20.
    edit.GetPreferredSize(&own, nullptr);
    EXPECT_LT(own.cx, size.cx) << "its own, smaller font";
}

TEST_F(CEditCtrlTest, TheSameAlignmentCausesNoRepaintAndPrintDrawsIntoTheGivenDC)
{
    platform::PumpMessages();
    RECT update;
    // Centred is already the alignment of a new control, so setting it invalidates nothing. The
    // pump above matters, since an earlier pending paint would look like a repaint.
    edit.SetAlignment(chart::CEditCtrl::kCentred);
    EXPECT_FALSE(GetUpdateRect(edit, &update, FALSE));
    edit.SetAlignment(chart::CEditCtrl::kLeft);
    EXPECT_TRUE(GetUpdateRect(edit, &update, FALSE));

    // The canvas has the control's own size and starts in a colour different from those expected,
    // so the pixels read back must have been drawn by the control. Row 22 is the last one inside
    // the frame and shows that there is no inner edge at the bottom.
    vexa::test::Canvas memory(100, 24, RGB(1, 2, 3));
    EXPECT_EQ(edit.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT), 0);
    EXPECT_EQ(memory.At(0, 0), 0x333333u);
    EXPECT_EQ(memory.At(50, 22), kBack);
}

}  // namespace
