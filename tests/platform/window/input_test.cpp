// Mouse and keyboard input, capture, hover and leave, focus and activation.
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

using platform::input::Button;
namespace input = platform::input;

// Keeps the order and the repeats of the messages, so a filtered log can still be compared as a
// sequence.
std::vector<UINT> Only(const std::vector<UINT>& messages, const std::set<UINT>& keep)
{
    std::vector<UINT> out;
    for (UINT m : messages)
        if (keep.count(m))
            out.push_back(m);
    return out;
}

// The macros sign-extend the two halves, which the capture test needs for points left of and above
// the window, such as (-50, -40).
POINT Point(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Filters the log down to presses, releases and double clicks, dropping moves, hit tests and
// cursor messages.
const std::set<UINT> kButtons{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP};

TEST_F(WindowTest, ClicksReachTheWindowUnderTheCursorInClientCoordinates)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    const HWND host = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 110, 110}, top);
    platform::PumpMessages();
    Clear();
    input::Click(POINT{150, 150});
    platform::PumpMessages();
    const auto down = Entries(host, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    // The screen point 150 less the parent's 100, the child's 10 and its border of 1 gives 39.
    EXPECT_EQ(Point(down[0].lParam), (POINT{39, 39}));
    EXPECT_EQ(down[0].wParam, MK_LBUTTON);
    // The key flags show the state after the event, so the release no longer carries MK_LBUTTON.
    EXPECT_EQ(Entries(host, WM_LBUTTONUP).front().wParam, 0u);
    // WM_SETCURSOR comes before each mouse message.
    const auto messages = Messages(host, {WM_NCHITTEST});
    // A click first moves the cursor to its point, hence the WM_MOUSEMOVE ahead of the press.
    EXPECT_EQ(
        Only(messages, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
        (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}));

    // The border is non-client: moves and presses there are WM_NC* messages in screen coordinates.
    Clear();
    // The child's left edge is at 100 + 10 = 110 on the screen, and its border is one pixel wide,
    // so this column is border and not client area.
    input::MoveTo(POINT{110, 150});
    input::ButtonDown();
    input::ButtonUp();
    platform::PumpMessages();
    const auto nc = Entries(host, WM_NCLBUTTONDOWN);
    ASSERT_EQ(nc.size(), 1u);
    // For non-client messages wParam carries the hit-test code instead of the key flags.
    EXPECT_EQ(nc[0].wParam, static_cast<WPARAM>(HTBORDER));
    EXPECT_EQ(Point(nc[0].lParam), (POINT{110, 150}));
    EXPECT_EQ(Entries(host, WM_NCMOUSEMOVE).size(), 1u);
    EXPECT_TRUE(Entries(host, WM_LBUTTONDOWN).empty());
}

TEST_F(WindowTest, TransparentAndDisabledChildrenPassTheMouseOn)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    const HWND below = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    const HWND glass = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    // The two children cover the same rectangle. With glass on top, the mouse can reach the lower
    // one only through the HTTRANSPARENT answer.
    SetWindowPos(glass, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A handler that returns a value answers the message itself; nullopt leaves it to the window's
    // usual processing.
    Handle(glass, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCHITTEST)
            return HTTRANSPARENT;
        return std::nullopt;
    });
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), below);
    input::Click(POINT{50, 50});
    platform::PumpMessages();
    EXPECT_EQ(Entries(below, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(Entries(glass, WM_LBUTTONDOWN).empty());

    // A disabled child takes no mouse input, so the press goes to its parent. The child sits at
    // the parent's origin, which keeps the point at (50, 50).
    EnableWindow(below, FALSE);
    Clear();
    input::Click(POINT{50, 50});
    platform::PumpMessages();
    EXPECT_TRUE(Entries(below, WM_LBUTTONDOWN).empty());
    const auto atParent = Entries(top, WM_LBUTTONDOWN);
    ASSERT_EQ(atParent.size(), 1u);
    EXPECT_EQ(Point(atParent[0].lParam), (POINT{50, 50}));
}

TEST_F(WindowTest, DoubleClicksNeedTheClassStyleTheTimeAndTheDistance)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 200});
    const HWND plain = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    // The last argument gives the window a class that receives double clicks; the plain window
    // shows that without it a fast second press stays an ordinary one.
    const HWND dbl = Make(WS_CHILD | WS_VISIBLE, RECT{200, 0, 300, 100}, top, 0, 0, true);
    platform::PumpMessages();
    // The rows sit on both sides of the limits: 500 ms still counts and 501 does not, two pixels
    // away still counts and three do not.
    struct Case {
        HWND window;
        POINT first, second;
        DWORD pause;
        std::vector<UINT> expected;
    } cases[] = {
        {dbl, {250, 50}, {250, 50}, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {dbl, {250, 50}, {252, 48}, 500, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {dbl, {250, 50}, {250, 50}, 501, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {dbl, {250, 50}, {253, 50}, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {plain, {50, 50}, {50, 50}, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        clock_.Advance(2000);  // far from any earlier click
        Clear();
        input::Click(c.first);
        // Both clicks are queued before the pump runs, so the pause counts only because an input
        // event keeps the time at which it was injected.
        clock_.Advance(c.pause);
        input::Click(c.second);
        platform::PumpMessages();
        EXPECT_EQ(Only(Messages(c.window), kButtons), c.expected) << c.pause << " ms, " << c.second.x;
    }
    // A third press after a double click starts over.
    clock_.Advance(2000);
    Clear();
    // The double click uses up the pair, so the press right after it is a plain WM_LBUTTONDOWN
    // even though it is within the time and the distance.
    input::DoubleClick(POINT{250, 50});
    input::Click(POINT{250, 50});
    platform::PumpMessages();
    EXPECT_EQ(Only(Messages(dbl), kButtons), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                                WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WindowTest, CaptureRoutesTheMouseAndReportsItsLoss)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    const HWND a = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, top);
    const HWND b = Make(WS_CHILD | WS_VISIBLE, RECT{100, 100, 150, 150}, top);
    platform::PumpMessages();
    // SetCapture returns the previous holder, here none.
    EXPECT_EQ(SetCapture(a), nullptr);
    Clear();
    input::MoveTo(POINT{50, 60});  // outside every window
    platform::PumpMessages();
    const auto moves = Entries(a, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The captured window gets points in its own client coordinates, negative ones included: 50 -
    // 100 = -50 and 60 - 100 = -40.
    EXPECT_EQ(Point(moves[0].lParam), (POINT{-50, -40}));
    EXPECT_TRUE(Messages(a, {WM_MOUSEMOVE}).empty());  // no hit test and no WM_SETCURSOR while captured

    Clear();
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(Messages(a), (std::vector<UINT>{WM_CAPTURECHANGED}));
    // The loser is told who took the capture; after a plain ReleaseCapture that handle is null, as
    // checked for b below.
    EXPECT_EQ(reinterpret_cast<HWND>(Entries(a, WM_CAPTURECHANGED).front().lParam), b);
    EXPECT_EQ(GetCapture(), b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Entries(b, WM_CAPTURECHANGED).back().lParam, 0);
    // Destroying the capture window releases the capture.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, LeaveTrackingPostsOnceWhenTheMouseLeavesOrIsElsewhere)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
    const HWND a = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    const HWND b = Make(WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, top);
    input::MoveTo(POINT{50, 50});
    platform::PumpMessages();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // TME_QUERY fills the record with the current request instead of making one, so a null window
    // afterwards means nothing is tracked.
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    TrackMouseEvent(&query);
    EXPECT_EQ(query.hwndTrack, a);
    EXPECT_EQ(query.dwFlags, TME_LEAVE);
    Clear();
    // One move inside a and two inside b are queued before the pump. The order checked below shows
    // that the moves are not merged and the leave falls between the windows.
    input::MoveTo(POINT{60, 50});
    input::MoveTo(POINT{150, 50});
    input::MoveTo(POINT{160, 50});
    platform::PumpMessages();
    EXPECT_EQ(Entries(a, WM_MOUSELEAVE).size(), 1u);
    // The leave reaches a before b's first move.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : All())
        if (e.second == WM_MOUSELEAVE || e.second == WM_MOUSEMOVE)
            order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                         {a, WM_MOUSEMOVE}, {a, WM_MOUSELEAVE}, {b, WM_MOUSEMOVE}, {b, WM_MOUSEMOVE}}));
    // Posting the leave used up the request; a further leave needs a new TrackMouseEvent call.
    query = TRACKMOUSEEVENT{sizeof(query), TME_QUERY, nullptr, 0};
    TrackMouseEvent(&query);
    EXPECT_EQ(query.hwndTrack, nullptr);

    // Tracking a window the mouse is not over posts the leave at once.
    Clear();
    // The cursor still rests at (160, 50), over b.
    tme.hwndTrack = a;
    TrackMouseEvent(&tme);
    platform::PumpMessages();
    EXPECT_EQ(Entries(a, WM_MOUSELEAVE).size(), 1u);

    // A move to where no window is, and one onto a window that answers HTNOWHERE: the pump that takes
    // the move delivers the leave.
    for (const POINT away : {POINT{900, 900}, POINT{150, 50}}) {
        // Brings the mouse back over a before tracking starts again; otherwise the leave would be
        // posted at once and the move away would prove nothing.
        input::MoveTo(POINT{50, 50});
        platform::PumpMessages();
        TrackMouseEvent(&tme);
        Clear();
        input::MoveTo(away);
        platform::PumpMessages();
        EXPECT_EQ(Entries(a, WM_MOUSELEAVE).size(), 1u) << away.x;
        // Only the second pass needs b to answer HTNOWHERE, so the handler is put in at the end of
        // the first.
        if (away.x == 900)
            Handle(b, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (message == WM_NCHITTEST)
                    return HTNOWHERE;
                return std::nullopt;
            });
    }
}

TEST_F(WindowTest, HoverFiresOnceAfterTheMouseRestsAndCaptureHoldsTheLeave)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
    const HWND strip = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, top);
    input::MoveTo(POINT{20, 20});
    platform::PumpMessages();
    // Asks for both events with a hover time of 15 ms. The hover is spent when it fires, while the
    // leave stays requested and is what the end of the test waits for.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER | TME_LEAVE, strip, 15};
    TrackMouseEvent(&tme);
    Clear();
    clock_.Advance(10);
    input::MoveTo(POINT{21, 21});  // within the hover rectangle: the time runs on
    platform::PumpMessages();
    // 10 + 4 = 14 ms is one short of the hover time; the next millisecond completes it.
    clock_.Advance(4);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(strip, WM_MOUSEHOVER).empty());
    clock_.Advance(1);
    platform::PumpMessages();
    const auto hover = Entries(strip, WM_MOUSEHOVER);
    ASSERT_EQ(hover.size(), 1u);
    // The hover reports where the mouse is now, (21, 21) less the strip's origin (10, 10), and not
    // where the tracking began.
    EXPECT_EQ(Point(hover[0].lParam), (POINT{11, 11}));
    platform::AdvanceAndPump(1000);
    EXPECT_EQ(Entries(strip, WM_MOUSEHOVER).size(), 1u);  // one shot

    // A move out of the hover rectangle restarts the hover time.
    tme.dwFlags = TME_HOVER;
    TrackMouseEvent(&tme);
    Clear();
    clock_.Advance(10);
    // Still over the strip but 19 pixels from the last point, so the count begins again. After the
    // next 10 ms, 20 have passed since the request but only 10 since this move; 5 more make the
    // 15.
    input::MoveTo(POINT{40, 20});
    platform::PumpMessages();
    clock_.Advance(10);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(strip, WM_MOUSEHOVER).empty());
    clock_.Advance(5);
    platform::PumpMessages();
    EXPECT_EQ(Entries(strip, WM_MOUSEHOVER).size(), 1u);

    // While the strip holds the capture the mouse counts as over it.
    SetCapture(strip);
    Clear();
    // The point is outside the strip, yet no leave may come while the capture lasts. Once it is
    // released the next pump delivers the leave, without another move.
    input::MoveTo(POINT{200, 200});
    platform::AdvanceAndPump(50);
    EXPECT_TRUE(Entries(strip, WM_MOUSELEAVE).empty());
    ReleaseCapture();
    platform::PumpMessages();
    EXPECT_EQ(Entries(strip, WM_MOUSELEAVE).size(), 1u);
}

// By the time the old window handles WM_KILLFOCUS, GetFocus already names the new one, although
// WM_SETFOCUS is sent only afterwards.
TEST_F(WindowTest, FocusChangesKillTheOldFocusAfterSettingTheNewOne)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
    const HWND a = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top);
    const HWND b = Make(WS_CHILD | WS_VISIBLE, RECT{20, 0, 30, 10}, top);
    SetFocus(a);
    HWND focusInKill = nullptr;
    // The log holds messages only, so the focus has to be read inside the handler to see its state
    // at that moment.
    Handle(a, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KILLFOCUS)
            focusInKill = GetFocus();
        return std::nullopt;
    });
    Clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(All(), (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    EXPECT_EQ(focusInKill, b);
    // The two messages name each other's window in wParam: the loser learns who gets the focus and
    // the winner who had it.
    EXPECT_EQ(reinterpret_cast<HWND>(Entries(a, WM_KILLFOCUS).front().wParam), b);
    EXPECT_EQ(reinterpret_cast<HWND>(Entries(b, WM_SETFOCUS).front().wParam), a);

    // Hiding the focus moves it to the parent; disabling it drops it; a disabled window refuses it.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetFocus(), top);
    SetFocus(a);
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // A message-only window is never shown and cannot hold the focus, so SetFocus returns null.
    const HWND messageOnly = Make(0, RECT{0, 0, 0, 0}, HWND_MESSAGE);
    EXPECT_EQ(SetFocus(messageOnly), nullptr);
}

// Follows one pair of top-level windows through the ways activation can move: creation, focus, a
// click, another application and hiding. The steps build on each other, since each starts with the
// window that the previous one left active.
TEST_F(WindowTest, ActivationOrderAndFocusInTheNewlyActiveWindow)
{
    const HWND first = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND edit = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, first);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    Clear();
    const HWND second = Make(WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100});
    // WM_ACTIVATEAPP is in the filter so that its absence is checked too: a switch between two
    // windows of one application does not send it.
    const std::set<UINT> activation{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS};
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : All())
        if (activation.count(e.second))
            order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{first, WM_NCACTIVATE},
                                                         {first, WM_ACTIVATE},
                                                         {second, WM_NCACTIVATE},
                                                         {second, WM_ACTIVATE},
                                                         {first, WM_KILLFOCUS},
                                                         {second, WM_SETFOCUS}}));
    // The low word of wParam tells how the activation changed, and lParam names the other window
    // involved.
    EXPECT_EQ(LOWORD(Entries(first, WM_ACTIVATE).front().wParam), WA_INACTIVE);
    EXPECT_EQ(reinterpret_cast<HWND>(Entries(first, WM_ACTIVATE).front().lParam), second);

    // Focusing a child of an inactive window activates that window first.
    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), edit);

    // A click activates the window it lands in (after WM_MOUSEACTIVATE) unless it answers no.
    Clear();
    input::Click(POINT{250, 50});
    platform::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(LOWORD(Entries(second, WM_ACTIVATE).front().wParam), WA_CLICKACTIVE);
    Handle(first, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // This answer refuses the activation and drops the press. The release is a separate event
        // and still arrives.
        if (m == WM_MOUSEACTIVATE)
            return MA_NOACTIVATEANDEAT;
        return std::nullopt;
    });
    Clear();
    input::Click(POINT{50, 50});
    platform::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_TRUE(Entries(first, WM_LBUTTONDOWN).empty());  // eaten
    EXPECT_EQ(Entries(first, WM_LBUTTONUP).size(), 1u);

    // Another application takes the activation.
    Clear();
    platform::ActivateOtherApplication();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    const auto app = Entries(second, WM_ACTIVATEAPP);
    ASSERT_EQ(app.size(), 1u);
    // FALSE says that the application is losing the activation, and lParam carries the thread that
    // takes it.
    EXPECT_EQ(app[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(static_cast<DWORD>(app[0].lParam), platform::kOtherApplicationThreadId);

    // Hiding the active window activates its owner.
    const HWND popup = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, second);
    EXPECT_EQ(GetActiveWindow(), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), second);
    // SW_SHOWNA shows without activating.
    ShowWindow(popup, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_TRUE(IsWindowVisible(popup));
}

TEST_F(WindowTest, KeysGoToTheFocusWithTheirFlagsAndTranslateIntoCharacters)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND edit = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top);
    SetFocus(edit);
    platform::PumpMessages();
    Clear();
    // The 2 counts the repeats after the first press, so three WM_KEYDOWN messages arrive.
    input::KeyDown(VK_LEFT, 2);
    input::KeyUp(VK_LEFT);
    platform::PumpMessages();
    const auto downs = Entries(edit, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    // The low word is the repeat count, the next byte the scan code, and bit 24 marks an extended
    // key.
    EXPECT_EQ(static_cast<DWORD>(downs[0].lParam), 0x014B0001u);  // scan 0x4B, extended
    EXPECT_EQ(static_cast<DWORD>(downs[1].lParam), 0x414B0001u);  // auto-repeat: the key was down
    // On a release bit 30 (the key was down) and bit 31 (it is going up) are both set, which turns
    // 0x01 into 0xC1.
    EXPECT_EQ(static_cast<DWORD>(Entries(edit, WM_KEYUP).front().lParam), 0xC14B0001u);
    EXPECT_TRUE(Entries(edit, WM_CHAR).empty());

    Clear();
    input::KeyDown(VK_SHIFT);
    input::KeyPress('K');
    input::KeyUp(VK_SHIFT);
    input::KeyPress('K');
    input::KeyPress(VK_DECIMAL);
    input::KeyPress(VK_DELETE);
    platform::PumpMessages();
    std::vector<WPARAM> chars;
    for (const Logged& e : Entries(edit, WM_CHAR))
        chars.push_back(e.wParam);
    // Shift decides the case of the letter. The decimal key gives a point, while Delete and Shift
    // give no character.
    EXPECT_EQ(chars, (std::vector<WPARAM>{L'K', L'k', L'.'}));

    // GetKeyState follows the messages retrieved, GetAsyncKeyState the injection.
    input::KeyDown(VK_CONTROL);
    // The sign bit of the result means that the key is down, hence the comparisons with 0.
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    platform::PumpMessages();
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    input::KeyUp(VK_CONTROL);
    platform::PumpMessages();

    // Alt makes system keys; without a focus they go to the active window.
    Clear();
    input::KeyDown(VK_MENU);
    input::KeyPress('A');
    input::KeyUp(VK_MENU);
    platform::PumpMessages();
    // Without a focus even a plain Return arrives as WM_SYSKEYDOWN, at the active window.
    SetFocus(nullptr);
    input::KeyPress(VK_RETURN);
    platform::PumpMessages();
    // The two are Alt itself and the A pressed while it was held.
    EXPECT_EQ(Entries(edit, WM_SYSKEYDOWN).size(), 2u);
    EXPECT_EQ(Entries(edit, WM_SYSCHAR).front().wParam, static_cast<WPARAM>(L'a'));
    EXPECT_EQ(Entries(top, WM_SYSKEYDOWN).front().wParam, static_cast<WPARAM>(VK_RETURN));
}

TEST_F(WindowTest, TheWheelGoesToTheFocusAndBubblesToTheParents)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND dialog = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    const HWND grid = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, dialog);
    SetFocus(grid);
    // The grid leaves the wheel to its usual processing, which passes it to the parent. The
    // dialog's answer ends the climb, so the top window sees nothing.
    Handle(dialog, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEWHEEL)
            return 0;  // handled: it goes no further
        return std::nullopt;
    });
    // The point lies outside the grid, which ends at 50, so the wheel can reach it only through
    // the focus.
    input::MoveTo(POINT{90, 90});
    Clear();
    // Two notches of 120 towards the user arrive as one message with their sum.
    input::Wheel(-240);
    platform::PumpMessages();
    const auto atGrid = Entries(grid, WM_MOUSEWHEEL);
    ASSERT_EQ(atGrid.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(atGrid[0].wParam), -240);
    EXPECT_EQ(Point(atGrid[0].lParam), (POINT{90, 90}));
    EXPECT_EQ(Entries(dialog, WM_MOUSEWHEEL).size(), 1u);
    EXPECT_TRUE(Entries(top, WM_MOUSEWHEEL).empty());
}

TEST_F(WindowTest, CursorPositionClipAndShape)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const RECT clip{10, 10, 20, 20};
    ClipCursor(&clip);
    input::MoveTo(POINT{50, 5});
    POINT pt;
    GetCursorPos(&pt);
    // The clip's right and bottom edges are exclusive: 50 is held to 19, and 5 is raised to the
    // top edge at 10.
    EXPECT_EQ(pt, (POINT{19, 10}));
    ClipCursor(nullptr);
    SetCursorPos(5000, -10);  // the virtual screen bounds it
    GetCursorPos(&pt);
    // With the clip removed, the limit is the 1280-pixel-wide desktop, whose last column is 1279.
    EXPECT_EQ(pt, (POINT{1279, 0}));
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(platform::SystemCursorId(LoadCursorW(nullptr, IDC_SIZENS)), 32645u);
    // The class cursor is set over the client area unless the window answers WM_SETCURSOR itself.
    SetCursor(nullptr);
    input::MoveTo(POINT{50, 50});
    platform::PumpMessages();
    EXPECT_EQ(GetCursor(), arrow);
    Handle(top, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SETCURSOR) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
            // TRUE ends the processing of WM_SETCURSOR; otherwise the class arrow would replace
            // the shape just set.
            return TRUE;
        }
        return std::nullopt;
    });
    // One pixel is enough to bring a new WM_SETCURSOR.
    input::MoveTo(POINT{51, 50});
    platform::PumpMessages();
    EXPECT_EQ(platform::SystemCursorId(GetCursor()), 32645u);
}

TEST_F(WindowTest, MapVirtualKeyUsesTheUsLayout)
{
    // The last rows cover both Shift keys: the plain mapping gives VK_SHIFT for either scan code,
    // and only the EX one tells the left key apart. Delete has no character and gives 0, while
    // Backspace gives its control code 8.
    struct Case {
        UINT code, type, expected;
    } cases[] = {
        {'K', MAPVK_VK_TO_CHAR, L'K'},
        {'5', MAPVK_VK_TO_CHAR, L'5'},
        {VK_NUMPAD5, MAPVK_VK_TO_CHAR, L'5'},
        {VK_DECIMAL, MAPVK_VK_TO_CHAR, L'.'},
        {VK_OEM_PERIOD, MAPVK_VK_TO_CHAR, L'.'},
        {VK_DELETE, MAPVK_VK_TO_CHAR, 0},
        {VK_BACK, MAPVK_VK_TO_CHAR, 8},
        {VK_LEFT, MAPVK_VK_TO_VSC, 0x4B},
        {0x1E, MAPVK_VSC_TO_VK, 'A'},
        {0x2A, MAPVK_VSC_TO_VK, VK_SHIFT},
        {0x2A, MAPVK_VSC_TO_VK_EX, VK_LSHIFT},
        {0x36, MAPVK_VSC_TO_VK, VK_SHIFT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapVirtualKeyW(c.code, c.type), c.expected) << c.code << " type " << c.type;
}

TEST_F(WindowTest, SetActiveWindowOnAChildActivatesItsTopLevelWindow)
{
    const HWND first = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND second = Make(WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100});
    const HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, second);
    // The window created last is active at this point, so first has to be activated before the
    // call under test can change anything.
    SetActiveWindow(first);
    EXPECT_EQ(GetActiveWindow(), first);
    // The return value is the window that was active before. The child itself never becomes the
    // active window; its top-level parent does.
    EXPECT_EQ(SetActiveWindow(child), first);
    EXPECT_EQ(GetActiveWindow(), second);
}

}  // namespace
}  // namespace vexa::test
