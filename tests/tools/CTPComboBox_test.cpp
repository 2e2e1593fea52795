/*
 * Checks the skinned combo box from outside: its window shape, the skin row shown in each state,
 * the colours of the open list and the notifications sent to the parent. The fixture fills a
 * drop-down list with three strings and records the codes its parent receives. Tests send
 * simulated mouse and keyboard input, pump messages, then compare screen pixels with pixels of the
 * skin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/afx.h"
#include "tests/support/test_window.h"
#include "tests/tools/skin_pixels.h"
#include "tools/CTPComboBox.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;
using vexa::test::SkinPixel;

constexpr UINT kComboId = 5;

// A class-library window that records the notifications of its controls.
class NotifiedParent : public CWnd {
public:
    std::vector<WORD> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam holds the control id and the high word the notification code. The
        // base call below keeps MFC's own routing going, including the reflection of notifications
        // to the control.
        if (LOWORD(wParam) == kComboId)
            codes.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class CTPComboBoxTest : public vexa::test::FlatComboTest {
protected:
    CTPComboBoxTest()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 400), nullptr, 0);
        // The rectangle's height includes the open list. Without CBS_SORT the strings keep the
        // order they are added in, so Day is 0, GTC is 1 and IOC is 2.
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(20, 20, 170, 200), &parent, kComboId);
        for (const wchar_t* text : {L"Day", L"GTC", L"IOC"})
            combo.AddString(text);
        platform::PumpMessages();
    }
    POINT Centre() const { return vexa::test::WindowCentre(combo); }
    static HWND List() { return FindWindowW(WC_COMBOLBOXW, nullptr); }
    // The middle part of the skin, left of a centred caption.
    COLORREF Face() { return ScreenPixel(combo, 6, 10); }

    NotifiedParent parent;
    CTPComboBox combo;
};

TEST_F(CTPComboBoxTest, WithoutABackgroundTheWindowIsChamfered)
{
    // GetWindowRgn copies into a region that must already exist, and answers ERROR for a window
    // that has none. The caller owns the copy and deletes it at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(combo.GetWindowRgn(region), ERROR);
    CRect r;
    combo.GetClientRect(&r);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, r.right - 1, r.bottom - 1));
    EXPECT_TRUE(PtInRegion(region, r.right / 2, r.bottom / 2));
    EXPECT_TRUE(combo.GetStyle() & WS_CLIPSIBLINGS);
    DeleteObject(region);
}

TEST_F(CTPComboBoxTest, AChoiceByMouseReachesTheParentAndTheListReads)
{
    input::MoveTo(Centre());
    platform::PumpMessages();
    EXPECT_TRUE(combo.GetFlags().hot);
    EXPECT_EQ(GetCapture(), combo.m_hWnd) << "captured to see the mouse leave";
    // The skin stacks the states in rows 30 pixels high: normal from 0, hot from 30, pressed from
    // 60 and disabled from 90. Face() reads y = 10, so the hot match is at skin y = 40.
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 30 + 10)) << "the hot row";

    input::ButtonDown();
    input::ButtonUp();
    platform::PumpMessages();
    const HWND list = List();
    ASSERT_TRUE(list);
    EXPECT_NE(GetCapture(), combo.m_hWnd) << "the drop-down takes the hover capture";
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 60 + 10)) << "the pressed row";

    // The open list: black, as the class-wide list colour, with white items.
    const int itemHeight = combo.GetItemHeight(0);
    // Where the strokes fall depends on the font, so one pure white pixel in the first 60 columns
    // of the second row is enough.
    bool white = false;
    for (int y = 0; y < itemHeight; ++y)
        for (int x = 0; x < 60; ++x)
            white = white || ScreenPixel(list, x, itemHeight + y) == RGB(255, 255, 255);
    EXPECT_TRUE(white) << "the second item's text reads on the black list";
    EXPECT_EQ(ScreenPixel(list, 100, itemHeight + 1), RGB(0, 0, 0));

    // Puts a second between the click that opened the list and the next one, more than the usual
    // double-click time of 500 ms.
    clock.Advance(1000);
    // The middle of the second row in list coordinates: rows of 16 pixels would give 16 + 8 = 24.
    POINT item{20, itemHeight + itemHeight / 2};
    ClientToScreen(list, &item);
    input::Click(item);
    platform::PumpMessages();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.codes, (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(CTPComboBoxTest, TheKeyboardChoosesAndTheLookFollowsFocusHoverAndEnabling)
{
    combo.SetFocus();
    // Drops the code sent for gaining the focus, so that the key press is judged alone.
    parent.codes.clear();
    input::KeyPress(VK_DOWN);
    platform::PumpMessages();
    // Nothing was selected before, so the first Down goes from -1 to item 0.
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(parent.codes, (std::vector<WORD>{CBN_SELCHANGE}));
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 10)) << "focused, not hot: the normal row";

    input::MoveTo(Centre());
    platform::PumpMessages();
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 30 + 10));
    input::MoveTo(POINT{390, 390});
    platform::PumpMessages();
    EXPECT_FALSE(combo.GetFlags().hot);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 10));

    combo.EnableWindow(FALSE);
    platform::PumpMessages();
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 90 + 10)) << "the disabled row";

    combo.EnableWindow(TRUE);
    CGradientControl::SetGradientMode(true);
    platform::PumpMessages();
    EXPECT_TRUE(combo.GetFlags().gradient);
    CRect r;
    combo.GetClientRect(&r);
    EXPECT_GT(GetRValue(ScreenPixel(combo, 6, 3)), GetRValue(ScreenPixel(combo, 6, r.bottom - 4)))
        << "the gradient skin at the next paint: lighter at the top";
}

}  // namespace
