// COMBOBOX as a drop-down list: items and their data, the closed and dropped geometry, choosing with the
// mouse and the keyboard, cancelling, the notifications' order and receiver, the list's colours and the
// owner-drawn form.
#include "tests/platform/controls/controls_fixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

// Without CBS_SORT the items keep the order in which they were added, and the tests count on those
// indexes.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;

// Adds to the control fixture a combo box with known items and the means to find and aim at its
// open list.
class ComboTest : public ControlTest {
protected:
    // Makes a combo with Day, GTC and Fill or kill at the indexes 0, 1 and 2, unless the style
    // sorts them. The rectangle's height of 150 is the dropped height; the window itself keeps
    // only the closed height. The 10-pixel synthetic font is set before items are added.
    HWND MakeCombo(DWORD style = kStyle, int id = 9)
    {
        const HWND combo = Control(WC_COMBOBOXW, style, RECT{20, 20, 140, 170}, id);
        SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(SyntheticFont(10)), FALSE);
        for (const wchar_t* text : {L"Day", L"GTC", L"Fill or kill"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        return combo;
    }
    // The list window exists only while it is open, so this gives null once it has closed. The
    // search is by class alone and does not tell two open lists apart.
    HWND List() { return FindWindowW(WC_COMBOLBOXW, nullptr); }
    // A point on item i of the open list.
    POINT ItemPoint(HWND combo, int i)
    {
        // Aims at the middle of the row. With items 14 high, item 2 is at 2 * 14 + 7 = 35 from the
        // top of the list. The list must be open and not scrolled.
        const int h = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        return ScreenPoint(List(), 10, i * h + h / 2);
    }
};

TEST_F(ComboTest, ItemsKeepTextsDataAndTheSelection)
{
    const HWND combo = MakeCombo();
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 1, 77), TRUE);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 77);
    // Three items have the indexes 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 3, 0), CB_ERR);
    wchar_t text[32] = {};
    // The result is the length without the terminating null: 12 characters for Fill or kill.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 12);
    EXPECT_STREQ(text, L"Fill or kill");
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 0, 0), 3);
    // A start of -1 searches from the first item. Case is ignored in both searches; the exact one
    // needs the whole text, while CB_FINDSTRING is content with the beginning.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"gtc")), 1);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"fi")), 2);

    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Text(combo), L"Fill or kill");  // the window text is the selected item's
    // The new item at 0 pushes the others down, so the selected one goes from 2 to 3.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"IOC")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);  // the selection moved with its item
    // The result is the number of items left, 4 - 1 = 3. Deleting the selected item leaves no
    // selection.
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 3, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // Clearing the selection with -1 also returns CB_ERR, so here that value does not mean a
    // failure.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_TRUE(Codes(combo).empty());  // changes by messages notify nothing

    const HWND sorted = MakeCombo(kStyle | CBS_SORT, 10);
    // By plain character codes a small a would come after the capitals D, F and G. Index 0
    // therefore shows that sorting ignores case.
    SendMessageW(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"alpha"));
    EXPECT_EQ(SendMessageW(sorted, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_STREQ(text, L"alpha");
    SendMessageW(sorted, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(sorted, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboTest, TheWindowKeepsTheClosedHeightAndTheRestIsTheLists)
{
    const HWND combo = MakeCombo();
    const int edge = GetSystemMetrics(SM_CYEDGE);
    RECT r;
    GetWindowRect(combo, &r);
    // Index -1 stands for the selection field; indexes from 0 up stand for the list's items.
    const int field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    EXPECT_EQ(r.bottom - r.top, field + 2 + 2 * edge);
    RECT dropped;
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // This is the height asked for at creation, 170 - 20 = 150, and it covers the field and the
    // list together.
    EXPECT_EQ(dropped.bottom - dropped.top, 150);

    // A move to a rectangle 150 high with a 16-pixel field: the window is 16 + 3 edges high.
    MoveWindow(combo, 20, 20, 120, 150, FALSE);
    // Setting the field height resizes the window at once, so it is measured only afterwards. With
    // an edge of 2 the height is 16 + 2 + 4 = 22.
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16);
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 16 + 2 + 2 * edge);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0), CB_ERR);
}

TEST_F(ComboTest, AClickOpensTheListWithoutActivationAndAClickOnAnItemChoosesIt)
{
    const HWND combo = MakeCombo();
    // Item 0 is selected first so that choosing item 2 is a real change and gives CBN_SELCHANGE.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const HWND active = GetActiveWindow();
    input::Click(Centre(combo));
    platform::PumpMessages();
    const HWND list = List();
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // The list holds the capture, so the next press anywhere goes to it, while the combo keeps the
    // focus and with it the keyboard. The active window must not change either.
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(Codes(combo), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));
    RECT listRect, comboRect;
    GetWindowRect(list, &listRect);
    GetWindowRect(combo, &comboRect);
    EXPECT_EQ(listRect.top, comboRect.bottom);  // just below the field, as wide
    EXPECT_EQ(listRect.right - listRect.left, comboRect.right - comboRect.left);

    notes_.clear();
    // Time passes so that the two clicks are not taken for a double click.
    clock_.Advance(1000);
    // ItemPoint asks the open list for its position, so it can only be used between opening and
    // closing.
    input::Click(ItemPoint(combo, 2));
    platform::PumpMessages();
    EXPECT_EQ(Codes(combo), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboTest, AComboHoldingTheCaptureForHoverOpensOnlyOnAPressOverIt)
{
    // The toolkit's combo captures the mouse while it hovers and gives the capture up at CBN_DROPDOWN.
    const HWND combo = MakeCombo();
    // Besides giving up the capture, this handler notes each WM_COMMAND, as the fixture's own
    // recorder does.
    Handle(parent_, [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // The capture is released only while the combo still holds it. The list must take its
        // capture after this notification, or it would not hold it in the check below.
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && GetCapture() == combo)
            ReleaseCapture();
        if (message == WM_COMMAND)
            notes_.push_back(Note{parent_, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)});
        return std::nullopt;
    });
    SetCapture(combo);
    // The capture brings the combo presses from outside its window, so it has to test the position
    // itself. Here x = -10 is left of it.
    SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-10, 5));  // outside: nothing opens
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    input::Click(Centre(combo));
    platform::PumpMessages();
    ASSERT_TRUE(List());
    EXPECT_EQ(GetCapture(), List());
    clock_.Advance(1000);
    input::Click(ItemPoint(combo, 1));
    platform::PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(ComboTest, EscapeOrAClickOutsideCloseTheListWithoutAChoice)
{
    const HWND combo = MakeCombo();
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    input::Click(Centre(combo));
    platform::PumpMessages();
    input::MoveTo(ItemPoint(combo, 2));  // highlights, chooses nothing
    input::KeyPress(VK_ESCAPE);
    platform::PumpMessages();
    // The first click also brings the focus, hence CBN_SETFOCUS. In the second round below the
    // combo already has it, and the sequence starts with CBN_DROPDOWN.
    EXPECT_EQ(Codes(combo), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);

    notes_.clear();
    clock_.Advance(1000);
    input::Click(Centre(combo));
    platform::PumpMessages();
    clock_.Advance(1000);
    // The point is inside the 400 by 300 parent but away from the combo. The list's capture takes
    // the press, so the parent must not see a WM_LBUTTONDOWN.
    input::Click(ScreenPoint(parent_, 300, 250));  // the press goes to the list, which closes
    platform::PumpMessages();
    EXPECT_EQ(Codes(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_TRUE(Entries(parent_, WM_LBUTTONDOWN).empty());
    EXPECT_FALSE(List());
}

TEST_F(ComboTest, TheKeyboardChoosesInTheOpenListAndChangesAClosedOneAtOnce)
{
    const HWND combo = MakeCombo();
    SetFocus(combo);
    // Drops the CBN_SETFOCUS caused by the line above.
    notes_.clear();
    // Nothing is selected yet, so the first Down picks item 0.
    input::KeyPress(VK_DOWN);  // closed: the selection changes at once
    platform::PumpMessages();
    EXPECT_EQ(Codes(combo), std::vector<WORD>{CBN_SELCHANGE});
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);

    notes_.clear();
    input::KeyPress(VK_F4);
    // The highlight starts at the selected item 0 and two steps take it to 2. The selection stays
    // at 0 until Enter takes over the highlighted item.
    input::KeyPress(VK_DOWN);
    input::KeyPress(VK_DOWN);
    platform::PumpMessages();
    EXPECT_EQ(Codes(combo), std::vector<WORD>{CBN_DROPDOWN});  // the open list only moves its highlight
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    input::KeyPress(VK_RETURN);
    platform::PumpMessages();
    // The notes were not cleared after opening, so CBN_DROPDOWN is still the first entry.
    EXPECT_EQ(Codes(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);

    // A typed letter selects the next item that starts with it.
    notes_.clear();
    // The search starts after the selected item 2, wraps round and finds Day at 0; the small
    // letter matches the capital.
    SendMessageW(combo, WM_CHAR, L'd', 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Codes(combo), std::vector<WORD>{CBN_SELCHANGE});
    // Open, Enter and Escape belong to the combo box while its list is open.
    MSG enter{combo, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_FALSE(SendMessageW(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessageW(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
}

TEST_F(ComboTest, NotificationsAndColourRequestsGoToTheParentTheComboWasCreatedWith)
{
    const HWND combo = MakeCombo();
    const HWND other = Make(WS_CHILD | WS_VISIBLE, RECT{200, 0, 400, 300}, parent_);
    // The new parent is recorded too, so a notification sent there would appear in notes_ and fail
    // the loop at the end.
    Record(other);
    SetParent(combo, other);
    int listColours = 0;
    HBRUSH brush = CreateSolidBrush(RGB(0, 120, 0));
    Handle(parent_, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND)
            notes_.push_back(Note{hwnd, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)});
        if (message == WM_CTLCOLORLISTBOX) {
            ++listColours;
            return reinterpret_cast<LRESULT>(brush);
        }
        return std::nullopt;
    });
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    platform::PumpMessages();
    EXPECT_GE(listColours, 1);
    RECT client;
    GetClientRect(List(), &client);
    // The point is near the bottom right corner, away from the items' text, so it shows the brush
    // returned by the creation parent.
    EXPECT_EQ(Pixel(List(), client.right - 2, client.bottom - 2), RGB(0, 120, 0));
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_FALSE(notes_.empty());
    for (const Note& n : notes_)
        EXPECT_EQ(n.to, parent_);
    // The list was closed above, so it no longer paints with the brush.
    DeleteObject(brush);
}

TEST_F(ComboTest, AnOwnerDrawnComboMeasuresAtCreationAndHasItsFieldAndItemsDrawn)
{
    // Made without MakeCombo, so that nothing but the creation itself can cause the measuring
    // checked next.
    const HWND combo = Control(WC_COMBOBOXW, kStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, RECT{20, 20, 140, 170}, 4);
    ASSERT_EQ(measures_.size(), 2u);
    EXPECT_EQ(measures_[0].itemID, static_cast<UINT>(-1));  // the field, then the items
    EXPECT_EQ(measures_[0].CtlType, ODT_COMBOBOX);
    // The heights 20 and 14 are the fixture's answers to WM_MEASUREITEM for the field and for the
    // items.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 14);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"One"));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Two"));
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    draws_.clear();
    platform::PumpMessages();
    ASSERT_FALSE(draws_.empty());
    // While closed, the field draws the selected item 1 and marks the draw with ODS_COMBOBOXEDIT.
    // The same flag separates field draws from list draws below.
    EXPECT_EQ(draws_.back().itemID, 1u);
    EXPECT_TRUE(draws_.back().itemState & ODS_COMBOBOXEDIT);

    draws_.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    platform::PumpMessages();
    std::vector<UINT> items;
    for (const DRAWITEMSTRUCT& d : draws_)
        if (!(d.itemState & ODS_COMBOBOXEDIT)) {
            // Draws of the list's rows name the combo as their window and not the list. Each of
            // the two items must be drawn once, in order.
            items.push_back(d.itemID);
            EXPECT_EQ(d.hwndItem, combo);
        }
    EXPECT_EQ(items, (std::vector<UINT>{0, 1}));
}

}  // namespace
}  // namespace vexa::test
