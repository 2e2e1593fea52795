// BUTTON: the press with capture and focus, the pushed state that follows the captured cursor, the click
// on release, owner-drawn states, checks, double clicks and the class style a superclass changes.
#include "platform/atl/atl.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

// The two fields of a DRAWITEMSTRUCT that the tests compare. Rectangle, device context and window
// are left out so that expected sequences stay short.
struct Drawn {
    UINT action;
    UINT state;
};

// Keeps the order of the draws, since the tests check which state was drawn first.
std::vector<Drawn> Actions(const std::vector<DRAWITEMSTRUCT>& draws)
{
    std::vector<Drawn> out;
    for (const DRAWITEMSTRUCT& d : draws)
        out.push_back(Drawn{d.itemAction, d.itemState});
    return out;
}

// Comparing two vectors of Drawn with EXPECT_EQ needs this operator. It is found because it stands
// in the same namespace as Drawn.
bool operator==(const Drawn& a, const Drawn& b) { return a.action == b.action && a.state == b.state; }

TEST_F(ControlTest, AClickOnAnOwnerDrawnButtonDrawsItsStatesAndClicksOnce)
{
    const HWND button = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 90, 40}, 5, L"Buy");
    // The first paint is let through and checked on its own, then draws_ is cleared so that later
    // checks see only the draws caused by the mouse.
    platform::PumpMessages();
    ASSERT_FALSE(draws_.empty());
    EXPECT_EQ(draws_.back().itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(draws_.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(draws_.back().CtlID, 5u);
    EXPECT_EQ(draws_.back().hwndItem, button);
    // The rectangle is in the button's client coordinates: 90 - 10 = 80 wide and 40 - 10 = 30
    // high.
    EXPECT_EQ(draws_.back().rcItem, (RECT{0, 0, 80, 30}));
    draws_.clear();

    input::MoveTo(Centre(button));
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    // The focus first, then the pushed state.
    EXPECT_EQ(Actions(draws_), (std::vector<Drawn>{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));

    // While the mouse is held the button is pushed exactly when the cursor is over it.
    draws_.clear();
    // The button is 80 wide, so x = 120 and x = 121 are both outside. The first move draws it
    // released, the second changes nothing, and the return to the centre draws it pushed again:
    // three moves, two draws.
    input::MoveTo(ScreenPoint(button, 120, 15));
    input::MoveTo(ScreenPoint(button, 121, 15));
    input::MoveTo(Centre(button));
    platform::PumpMessages();
    EXPECT_EQ(Actions(draws_), (std::vector<Drawn>{{ODA_SELECT, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));

    draws_.clear();
    // The release gives up the capture, draws the button unpushed and sends a single BN_CLICKED,
    // with the control's id 5.
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Actions(draws_), (std::vector<Drawn>{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_EQ(Codes(button), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(notes_.back().id, 5);

    // A release away from the button does not click.
    notes_.clear();
    clock_.Advance(1000);  // not a double click
    input::ButtonDown();
    // At x = -20 the cursor is left of the button. The release still reaches it through the
    // capture and ends the press, so only the focus bit remains in its state.
    input::MoveTo(ScreenPoint(button, -20, 15));
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_TRUE(Codes(button).empty());
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0), BST_FOCUS);
}

TEST_F(ControlTest, AButtonClicksForItsCurrentParentAndTheSpaceKeyPressesIt)
{
    const HWND button = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 6, L"OK");
    const HWND other = Make(WS_CHILD | WS_VISIBLE, RECT{100, 0, 300, 200}, parent_);
    // The new parent must be recorded as well, or its WM_COMMAND would not show up in notes_.
    Record(other);
    // A button notifies the parent it has at the time of the click. The combo box tests expect the
    // opposite, the parent given at creation.
    SetParent(button, other);
    SetFocus(button);
    input::KeyDown(VK_SPACE);
    platform::PumpMessages();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    input::KeyUp(VK_SPACE);
    platform::PumpMessages();
    ASSERT_EQ(Codes(button), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(notes_.back().to, other);

    // BM_SETSTATE shows the button pushed without a click; BM_CLICK clicks.
    notes_.clear();
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessageW(button, WM_LBUTTONUP, 0, 0);  // not pressed by the mouse: no click
    SendMessageW(button, BM_SETSTATE, FALSE, 0);
    EXPECT_TRUE(Codes(button).empty());
    // The message is sent, not posted, so the click is in notes_ when the call returns and nothing
    // has to be pumped.
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Codes(button), std::vector<WORD>{BN_CLICKED});
}

TEST_F(ControlTest, CheckBoxesAndRadioButtonsKeepTheirChecks)
{
    const HWND box = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 10, 150, 30}, 1, L"Box");
    const HWND push = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE, RECT{10, 40, 150, 60}, 2, L"Push");
    // WS_GROUP starts the radio group at this button, and the next one, created without it,
    // belongs to the same group. That is why a click on the second clears the first.
    const HWND one = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, RECT{10, 70, 150, 90},
                             3, L"1");
    const HWND two = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, RECT{10, 100, 150, 120}, 4, L"2");
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);  // a two-state box takes it as checked
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);  // push buttons have no check
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    SendMessageW(one, BM_CLICK, 0, 0);
    SendMessageW(two, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(one, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(SendMessageW(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

// A superclass of BUTTON, as the toolkit's buttons are.
class SuperButton : public CWindowImpl<SuperButton> {
public:
    // With a null name ATL generates a class name. The window gets a class of its own that is
    // built on BUTTON, and as the message map is empty, BUTTON's procedure handles everything.
    DECLARE_WND_SUPERCLASS(nullptr, L"BUTTON")
    BEGIN_MSG_MAP(SuperButton)
    END_MSG_MAP()
};

TEST_F(ControlTest, WithoutDoubleClicksAQuickSecondClickOfAnOwnerDrawnButtonIsAClick)
{
    const HWND plain = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 90, 40}, 1);
    EXPECT_TRUE(GetClassLongW(plain, GCL_STYLE) & CS_DBLCLKS);
    // With CS_DBLCLKS the second press arrives as a double click and gives BN_DOUBLECLICKED in
    // place of a second BN_CLICKED.
    input::DoubleClick(Centre(plain));
    platform::PumpMessages();
    EXPECT_EQ(Codes(plain), (std::vector<WORD>{BN_CLICKED, BN_DOUBLECLICKED}));

    SuperButton button;
    const HWND hwnd = button.Create(parent_, RECT{10, 50, 90, 80}, nullptr, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 2);
    ASSERT_TRUE(hwnd);
    // Must come before the input. The style belongs to the class and not to the window, so this
    // changes SuperButton's class and leaves BUTTON alone, as the last check confirms.
    SetClassLongW(hwnd, GCL_STYLE, GetClassLongW(hwnd, GCL_STYLE) & ~CS_DBLCLKS);
    input::DoubleClick(Centre(hwnd));
    platform::PumpMessages();
    EXPECT_EQ(Codes(hwnd), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
    // The system class keeps its style.
    EXPECT_TRUE(GetClassLongW(plain, GCL_STYLE) & CS_DBLCLKS);
}

TEST_F(ControlTest, APushButtonPaintsItsFaceThroughTheParentsColours)
{
    const HWND button = Control(WC_BUTTONW, WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 40}, 1, L"");
    platform::PumpMessages();
    // The button is 100 by 30. This point lies in its face, clear of the edges, and (99, 29) below
    // is its last pixel at the bottom right.
    EXPECT_EQ(Pixel(button, 50, 15), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(button, 1, 1), GetSysColor(COLOR_3DHILIGHT));  // the raised edge
    EXPECT_EQ(Pixel(button, 99, 29), GetSysColor(COLOR_3DDKSHADOW));
    SendMessageW(button, BM_SETSTATE, TRUE, 0);  // repainted at once, sunken
    // Sunken, the edge swaps its light: shadow at the top left, highlight at the bottom right.
    EXPECT_EQ(Pixel(button, 0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(Pixel(button, 99, 29), GetSysColor(COLOR_3DHILIGHT));
}

}  // namespace
}  // namespace vexa::test
