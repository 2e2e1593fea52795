/*
 * Runs ZComboGradient as a child of a popup parent and checks its size, input, notifications, skin
 * pixels and list colours. The parent records the notification codes of one combo id and lets the
 * same messages go on to be reflected to the control. The fixture creates the parent first; a test
 * then fills the combo and drives it with injected input or direct messages. Painted faces are
 * compared with pixels of the skin image, in which the states are stacked in rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/ZComboGradient.h"
#include "platform/mfc/afx.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"
#include "tests/tools/skin_pixels.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;
using vexa::test::SkinPixel;
using vexa::test::SyntheticLogFont;
using vexa::test::TextExtent;

constexpr UINT kComboId = 12;

// A panel-like parent: it records its controls' notifications and reflects them back.
class ReflectingParent : public ATL::CWindowImpl<ReflectingParent> {
public:
    std::vector<WORD> codes;

    BEGIN_MSG_MAP(ReflectingParent)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
    {
        // Other combos that a test creates in this parent have different ids and stay out of the
        // record.
        if (LOWORD(wParam) == kComboId)
            codes.push_back(HIWORD(wParam));
        // The message map takes a handler's message as handled unless told otherwise; clearing the
        // flag lets the WM_COMMAND go on to REFLECT_NOTIFICATIONS.
        handled = FALSE;
        return 0;
    }
};

class ZComboGradientTest : public vexa::test::FlatComboTest {
protected:
    ZComboGradientTest() { parent.Create(nullptr, RECT{100, 100, 400, 400}, L"", WS_POPUP | WS_VISIBLE); }

    void Make(std::initializer_list<const wchar_t*> items)
    {
        // The height of a drop-down combo includes the room for its open list, so 22 pixels for
        // the closed box come on top of the drop-down height.
        combo.Create(kComboId, parent, RECT{20, 20, 170, 20 + 22 + ZComboGradient::kDropDownHeight});
        combo.SetFont(font);
        for (const wchar_t* text : items)
            combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        platform::PumpMessages();
    }
    POINT Centre() const { return vexa::test::WindowCentre(combo); }
    int Selection() const { return static_cast<int>(combo.SendMessage(CB_GETCURSEL)); }
    // A point of the face whose skin pixel lies at y 10 of the state's row.
    COLORREF Face() const { return ScreenPixel(combo, 6, 10); }

    LOGFONTW font = SyntheticLogFont(10);
    ReflectingParent parent;
    // Declared after the parent, so it is destroyed before it.
    ZComboGradient combo;
};

TEST_F(ZComboGradientTest, MeasuresTheWidestItemInTheScaledFontWhateverIsSelected)
{
    Make({L"Day", L"Good till cancel"});
    // The shorter item is selected, so a size taken from the selection instead of the widest item
    // would fail.
    combo.SendMessage(CB_SETCURSEL, 0);
    const SIZE longest = TextExtent(font, L"Good till cancel");
    const SIZE size = combo.GetPreferredSize(&font);
    EXPECT_EQ(size.cx, longest.cx + GetSystemMetrics(SM_CXVSCROLL) + 8 * GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ(size.cy, longest.cy + 4 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(combo.GetFullSize(&font), size);

    ZComboGradient empty, scaled;
    // Without items, and without a window, just the arrow area and the frame remain.
    EXPECT_EQ(empty.GetPreferredSize(&font),
              (SIZE{ZComboGradient::GetArrowAreaWidth(), ZComboGradient::GetFrameHeight()}));
    scaled.SetFontScale(FontScale{200, 0, -1});
    scaled.Create(kComboId + 1, parent, RECT{0, 200, 100, 350});
    scaled.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Day"));
    scaled.SetFontScale(FontScale{});  // no effect once the window exists
    // The expected text is measured in the font that the scale makes at 96 dpi, not in the plain
    // font passed to the call. This also shows that the later reset of the scale was ignored.
    EXPECT_EQ(scaled.GetPreferredSize(&font).cx,
              TextExtent(FontScale{200, 0, -1}.Apply(font, 96), L"Day").cx + ZComboGradient::GetArrowAreaWidth());
}

TEST_F(ZComboGradientTest, AMoveLeavesTheSelectionFieldWhatTheFrameAndTheListRoomDoNotTake)
{
    Make({L"Day"});
    ASSERT_EQ(GetSystemMetrics(SM_CYEDGE), 2);
    EXPECT_EQ(combo.GetDropDownHeight(), 128);
    combo.Move(RECT{10, 10, 130, 160});
    // An item index of -1 means the selection field. Of the 150 pixels the list room takes 128,
    // which leaves 22, and the frame takes 2 + 2 * 2 = 6 of those, so 16 remain.
    EXPECT_EQ(combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 16);
    RECT r;
    combo.GetWindowRect(&r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.bottom - r.top, 16 + 2 + 2 * 2) << "the closed combo box";
}

TEST_F(ZComboGradientTest, TheKeyboardChoosesWithTheArrowsButTypingChangesNothing)
{
    Make({L"Day", L"GTC", L"IOC"});
    combo.SendMessage(CB_SETCURSEL, 0);
    combo.SetFocus();
    platform::PumpMessages();
    // Drops what taking the focus and selecting may have recorded, so the checks below see the key
    // presses alone.
    parent.codes.clear();
    // A plain drop-down list would jump to the item starting with G, which is GTC; here the
    // selection must stay at 0.
    input::KeyPress('G');
    platform::PumpMessages();
    EXPECT_EQ(Selection(), 0);
    EXPECT_TRUE(parent.codes.empty());
    input::KeyPress(VK_DOWN);
    platform::PumpMessages();
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(parent.codes, (std::vector<WORD>{CBN_SELCHANGE}));
}

TEST_F(ZComboGradientTest, TheMouseHoversChoosesAndTheOpenListClearsTheHover)
{
    Make({L"Day", L"GTC", L"IOC"});
    input::MoveTo(Centre());
    platform::PumpMessages();
    EXPECT_TRUE(combo.GetFlags().hot);
    EXPECT_EQ(GetCapture(), combo.m_hWnd);
    // Skin rows are 30 pixels apart: the hot face starts at 30 and the disabled one at 90, so y 10
    // of the face is at 40 when hot and at 100 when disabled.
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 30 + 10)) << "the hot row";

    input::ButtonDown();
    input::ButtonUp();
    platform::PumpMessages();
    const HWND list = FindWindowW(WC_COMBOLBOXW, nullptr);
    ASSERT_TRUE(list);
    EXPECT_NE(GetCapture(), combo.m_hWnd) << "opening the list gives up the hover capture";
    // Sent straight to the combo while the list is open: a move over it must not make it hot
    // again.
    SendMessageW(combo, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(combo.GetFlags().hot);

    clock.Advance(1000);
    const int itemHeight = static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, 0));
    // Item 2 starts two item heights down; half a height more hits its middle. Item heights are in
    // client coordinates of the list, so the point is converted to the screen before the click.
    POINT item{20, 2 * itemHeight + itemHeight / 2};
    ClientToScreen(list, &item);
    input::Click(item);
    platform::PumpMessages();
    EXPECT_EQ(Selection(), 2);
    // The codes were not cleared in this test, so they show the whole sequence, from the focus
    // taken by the first click to the closing of the list.
    EXPECT_EQ(parent.codes, (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ZComboGradientTest, ADisabledComboPaintsTheDisabledRowWhateverTheMouseDoes)
{
    Make({L"Day"});
    combo.Enable(false);
    EXPECT_FALSE(combo.IsEnabled());
    input::MoveTo(Centre());
    platform::PumpMessages();
    EXPECT_EQ(Face(), SkinPixel(kComboSkinFlat, 6, 90 + 10));
    combo.Enable(true);
    platform::PumpMessages();
    EXPECT_TRUE(combo.IsEnabled());
}

TEST_F(ZComboGradientTest, TheListBrushIsMadeOnceFromTheFirstListColour)
{
    Make({L"Day"});
    ZPanelColors colors;
    colors[ZPanelColors::kBackground] = RGB(10, 20, 30);
    colors[ZPanelColors::kComboList] = RGB(200, 220, 240);
    combo.SetColors(colors);
    combo.Invalidate();
    platform::PumpMessages();
    EXPECT_EQ(ScreenPixel(combo, 0, 0), RGB(10, 20, 30)) << "the background shows at the skin's corner";

    HDC dc = CreateCompatibleDC(nullptr);
    // The control sets the text background on the DC it is given and returns the brush for the
    // rest of the list; a memory DC is enough to read the first back.
    const LRESULT first = combo.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(GetBkColor(dc), RGB(200, 220, 240));
    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HBRUSH>(first), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(200, 220, 240));

    // New panel colours reach the text background, not the kept brush: the list shows two tones.
    colors[ZPanelColors::kComboList] = RGB(1, 2, 3);
    combo.SetColors(colors);
    // The same handle as before means that no second brush was made.
    EXPECT_EQ(combo.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), 0), first);
    EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
    DeleteDC(dc);
}

TEST_F(ZComboGradientTest, TheWindowIsAVisibleDropDownListWithTheObjectsAddressForNoId)
{
    ZComboGradient unnamed;
    unnamed.Create(0, parent, RECT{0, 0, 100, 150});
    ASSERT_TRUE(unnamed.IsWindow());
    // With id 0 the control's id is the object's own address, which differs between combos alive
    // at the same time.
    EXPECT_EQ(unnamed.GetWindowLongPtr(GWLP_ID), reinterpret_cast<LONG_PTR>(&unnamed));
    // The mask keeps the window styles in the high word and the four lowest bits, which hold the
    // combo type, and ignores the other control bits.
    EXPECT_EQ(unnamed.GetStyle() & 0xFFFF000Fu, ZComboGradient::kStyle);
    unnamed.Show(false);
    EXPECT_FALSE(unnamed.GetStyle() & WS_VISIBLE);
    // Destroying resets the handle to null, which leaves the object ready for a second Create.
    unnamed.Destroy();
    EXPECT_EQ(unnamed.m_hWnd, nullptr);
    unnamed.Create(0, parent, RECT{0, 0, 100, 150});
    EXPECT_TRUE(unnamed.IsWindow()) << "created again";
}

}  // namespace
