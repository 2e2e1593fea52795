// Creation, destruction, the tree and geometry.
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

using Order = std::vector<std::pair<HWND, UINT>>;

TEST_F(WindowTest, CreationSendsItsMessagesInsideTheCallThenNotifiesTheParent)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
    // Drops the messages of the parent's own creation, so the log starts with the child's.
    Clear();
    bool visibleInCreate = true;
    const HWND child = CreateWindowExW(0, L"Logged", L"title", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 50, 40,
                                       parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(child);
    EXPECT_EQ(Messages(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                                  WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    // The parent hears of the child after the child's last message, so its entry closes the whole
    // log.
    EXPECT_EQ(All().back(), std::make_pair(parent, WM_PARENTNOTIFY));
    const Logged notify = Entries(parent, WM_PARENTNOTIFY).front();
    // The low word names the event, the high word the child's id, passed above in the menu
    // argument.
    EXPECT_EQ(notify.wParam, MAKEWPARAM(WM_CREATE, 7));
    EXPECT_EQ(reinterpret_cast<HWND>(notify.lParam), child);
    // The border is non-client: the client area is 48 x 38 at (11, 21) in the parent.
    const Logged size = Entries(child, WM_SIZE).front();
    EXPECT_EQ(size.lParam, MAKELPARAM(48, 38));
    EXPECT_EQ(Entries(child, WM_MOVE).front().lParam, MAKELPARAM(11, 21));

    // WM_CREATE runs before the window is shown.
    WNDCLASSEXW wc{sizeof(wc)};
    // Without captures the lambda converts to a WNDPROC. The address of the test's flag reaches it
    // through lpCreateParams, the last argument of CreateWindowExW. The flag starts as true, so a
    // WM_CREATE that never ran would fail the check.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE) {
            *reinterpret_cast<bool*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams) = IsWindowVisible(h);
            return 0;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = L"CreateProbe";
    RegisterClassExW(&wc);
    const HWND probe = CreateWindowExW(0, L"CreateProbe", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, parent, nullptr,
                                       nullptr, &visibleInCreate);
    EXPECT_FALSE(visibleInCreate);
    EXPECT_TRUE(IsWindowVisible(probe));
}

TEST_F(WindowTest, CreationFailsForBadArgumentsAndWhenCreateRefuses)
{
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // A child style needs a parent, and none is given here.
    EXPECT_EQ(Make(WS_CHILD, RECT{0, 0, 1, 1}, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);

    WNDCLASSEXW wc{sizeof(wc)};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // An answer of -1 to WM_CREATE makes the system destroy the window, and CreateWindowExW
        // returns null.
        return m == WM_CREATE ? -1 : DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = L"Refuses";
    RegisterClassExW(&wc);
    EXPECT_EQ(CreateWindowExW(0, L"Refuses", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    // The refused window leaves its class registered, so the same name cannot be registered again.
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

TEST_F(WindowTest, DestructionGoesOwnedFirstThenDestroyTopDownAndNcDestroyBottomUp)
{
    const HWND top = Make(WS_POPUP, RECT{0, 0, 200, 200});
    const HWND child = Make(WS_CHILD, RECT{0, 0, 50, 50}, top);
    const HWND grandchild = Make(WS_CHILD, RECT{0, 0, 10, 10}, child);
    const HWND owned = Make(WS_POPUP, RECT{0, 0, 20, 20}, top);
    ASSERT_EQ(GetWindow(owned, GW_OWNER), top);
    // The timer and the posted message are left pending on purpose; the end of the test checks
    // that they die with their windows.
    SetTimer(child, 3, 100, nullptr);
    PostMessageW(grandchild, WM_USER, 0, 0);
    Clear();
    bool aliveInDestroy = false;
    // Looks at the tree from inside the top window's WM_DESTROY, when its descendants must still
    // exist and be linked. Returning nullopt keeps the default processing.
    Handle(top, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY)
            aliveInDestroy = IsWindow(grandchild) && GetParent(grandchild) == child;
        return std::nullopt;
    });
    ASSERT_TRUE(DestroyWindow(top));
    // Destruction sends other messages too; the comparison keeps just these two kinds, still in
    // log order.
    const std::set<UINT> only{WM_DESTROY, WM_NCDESTROY};
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : All())
        if (only.count(e.second))
            order.push_back(e);
    // The owned window is finished completely before the top window hears anything. WM_DESTROY
    // then goes from parent to child, and WM_NCDESTROY comes back from the innermost window
    // outwards.
    EXPECT_EQ(order, (Order{{owned, WM_DESTROY},
                            {owned, WM_NCDESTROY},
                            {top, WM_DESTROY},
                            {child, WM_DESTROY},
                            {grandchild, WM_DESTROY},
                            {grandchild, WM_NCDESTROY},
                            {child, WM_NCDESTROY},
                            {top, WM_NCDESTROY}}));
    EXPECT_TRUE(aliveInDestroy);
    for (HWND h : {top, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(top));
    // Its timer and the message posted to it went with it.
    clock_.Advance(500);
    Clear();
    // The clock moved 500 ms, five periods of the 100 ms timer, so a timer still alive would have
    // fired by now.
    EXPECT_EQ(platform::PumpMessages(), 0);
    // A new window never reuses a handle soon.
    const HWND again = Make(WS_POPUP, RECT{0, 0, 1, 1});
    for (HWND h : {top, child, grandchild, owned})
        EXPECT_NE(again, h);
}

TEST_F(WindowTest, BordersShiftNestedClientAreasOnTheScreen)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{100, 50, 500, 450});
    // The outer size is 100 x 50; one pixel of border on each side leaves a client area of 98 x
    // 48.
    const HWND host = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 110, 60}, top, 26021);
    const HWND inner = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 98, 48}, host);
    RECT r;
    GetClientRect(host, &r);
    EXPECT_EQ(r, (RECT{0, 0, 98, 48}));
    GetWindowRect(host, &r);
    // The parent has no border, so its client origin is its corner: 100 + 10 = 110 and 50 + 10 =
    // 60.
    EXPECT_EQ(r, (RECT{110, 60, 210, 110}));
    POINT p{0, 0};
    ClientToScreen(inner, &p);
    EXPECT_EQ(p, (POINT{111, 61}));  // the host's one-pixel border moves its client origin
    ScreenToClient(top, &p);
    // Back from the screen into the top window: 111 - 100 = 11 and 61 - 50 = 11.
    EXPECT_EQ(p, (POINT{11, 11}));
    POINT pts[2]{{0, 0}, {5, 5}};
    const int offset = MapWindowPoints(inner, top, pts, 2);
    EXPECT_EQ(pts[1], (POINT{16, 16}));
    // The return value packs the shift applied to each point, x in the low word and y in the high
    // one; (5, 5) became (16, 16).
    EXPECT_EQ(offset, MAKELONG(11, 11));
    RECT adjusted{0, 0, 98, 48};
    AdjustWindowRectEx(&adjusted, WS_BORDER, FALSE, WS_EX_CLIENTEDGE);
    // WS_BORDER adds one pixel and WS_EX_CLIENTEDGE two, so each side moves out by 3: 98 + 3 = 101
    // and 48 + 3 = 51.
    EXPECT_EQ(adjusted, (RECT{-3, -3, 101, 51}));
    EXPECT_EQ(GetDlgItem(top, 26021), host);
    EXPECT_EQ(GetDlgCtrlID(host), 26021);
    EXPECT_EQ(GetWindow(host, GW_CHILD), inner);
    EXPECT_TRUE(IsChild(top, inner));
    EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
}

TEST_F(WindowTest, SizingSendsChangingNcCalcSizeChangedThenMoveAndSize)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
    const HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, top);
    Clear();
    // MoveWindow takes a width and a height, not edges. Position and size both change here, so the
    // full sequence is sent.
    MoveWindow(child, 5, 5, 60, 70, TRUE);
    EXPECT_EQ(Messages(child),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    EXPECT_EQ(Entries(child, WM_SIZE).front().lParam, MAKELPARAM(60, 70));
    Clear();
    MoveWindow(child, 9, 9, 60, 70, FALSE);  // a move keeps the size
    // With the size unchanged there is no new client area to compute, so WM_NCCALCSIZE and WM_SIZE
    // are both absent.
    EXPECT_EQ(Messages(child), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    Clear();
    MoveWindow(child, 9, 9, 60, 70, TRUE);  // nothing changes
    // WM_WINDOWPOSCHANGING comes before the outcome is known, since the window may still alter the
    // request; the later messages need a real change.
    EXPECT_EQ(Messages(child), (std::vector<UINT>{WM_WINDOWPOSCHANGING}));
    // A window that handles WM_WINDOWPOSCHANGED itself gets no WM_SIZE.
    Handle(child, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The default processing of WM_WINDOWPOSCHANGED is what sends WM_MOVE and WM_SIZE, so
        // answering it here suppresses both.
        if (m == WM_WINDOWPOSCHANGED)
            return 0;
        return std::nullopt;
    });
    Clear();
    MoveWindow(child, 0, 0, 10, 10, TRUE);
    EXPECT_EQ(Messages(child), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
}

TEST_F(WindowTest, ZOrderNewChildrenGoBelowAndSetWindowPosRaises)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
    const HWND a = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top, 1);
    const HWND b = Make(WS_CHILD | WS_VISIBLE, RECT{50, 50, 150, 150}, top, 2);
    const HWND c = Make(WS_CHILD | WS_VISIBLE, RECT{60, 60, 70, 70}, top, 3);
    // GW_CHILD gives the topmost child and GW_HWNDNEXT walks downwards, so the order is a, b, c
    // from the top.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    // The point lies in a and b but outside c, and a is the higher of the two. The parent sits at
    // (0, 0), so screen and child coordinates agree.
    EXPECT_EQ(WindowFromPoint(POINT{75, 75}), a);
    // The two flags make the zero position and size ignored; the Z order alone changes.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    EXPECT_EQ(WindowFromPoint(POINT{65, 65}), c);
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    // The second argument is the window to be placed behind, so the order becomes a, c, b.
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);

    // Topmost windows stay above the others.
    const HWND plain = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10});
    const HWND topmost = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0, WS_EX_TOPMOST);
    // HWND_TOP raises a plain window to the top of the non-topmost ones, directly under the
    // topmost window.
    SetWindowPos(plain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), plain);
}

TEST_F(WindowTest, FindWindowExMatchesClassAndTextAmongChildrenAndMessageOnlyWindows)
{
    const HWND shell = Make(WS_POPUP, RECT{0, 0, 100, 100});
    const HWND first = Make(WS_CHILD, RECT{0, 0, 1, 1}, shell);
    const HWND ladder = Make(WS_CHILD, RECT{0, 0, 1, 1}, shell);
    SetWindowTextW(ladder, L"Trelvo::ZGrid");
    // The class name is given in lower case on purpose: it matches without regard to case.
    EXPECT_EQ(FindWindowExW(shell, nullptr, L"logged", L"Trelvo::ZGrid"), ladder);
    EXPECT_EQ(FindWindowExW(shell, nullptr, L"Logged", nullptr), first);
    // The search starts after the given child in Z order, so passing the last result steps through
    // the matches until null.
    EXPECT_EQ(FindWindowExW(shell, first, L"Logged", nullptr), ladder);
    EXPECT_EQ(FindWindowExW(shell, ladder, L"Logged", nullptr), nullptr);
    EXPECT_EQ(FindWindowExW(shell, nullptr, L"Other", nullptr), nullptr);

    const HWND messageOnly = Make(0, RECT{0, 0, 0, 0}, HWND_MESSAGE);
    ASSERT_TRUE(messageOnly);
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"Logged", nullptr), messageOnly);
    // A null parent searches the top-level windows, and message-only windows are not among them.
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"Logged", nullptr), shell);
    EXPECT_FALSE(IsWindowVisible(messageOnly));
    ShowWindow(messageOnly, SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(messageOnly));  // never visible
    // HWND_MESSAGE was passed as the parent, yet it is not reported as one.
    EXPECT_EQ(GetParent(messageOnly), nullptr);
}

TEST_F(WindowTest, WindowValuesTextAndProperties)
{
    const HWND top = Make(WS_POPUP, RECT{0, 0, 100, 100});
    const HWND w = Make(WS_CHILD, RECT{0, 0, 10, 10}, top, 5);
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
    Clear();
    // Writing the style bits bypasses ShowWindow, so the style pair is logged but no
    // WM_SHOWWINDOW.
    SetWindowLongW(w, GWL_STYLE, GetWindowLongW(w, GWL_STYLE) | WS_CLIPSIBLINGS | WS_VISIBLE);
    EXPECT_EQ(Messages(w), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_CLIPSIBLINGS);
    // Setting WS_VISIBLE directly shows no window messages and needs a visible parent to count.
    EXPECT_FALSE(IsWindowVisible(w));
    // Nothing is done to w itself: its own bit was already set, and showing the parent completes
    // the condition.
    ShowWindow(top, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(w));
    // The setters return the value they replace: here the id given to Make, below the initial zero
    // of the user data.
    EXPECT_EQ(SetWindowLongPtrW(w, GWLP_ID, 26026), 5);
    EXPECT_EQ(GetDlgCtrlID(w), 26026);
    EXPECT_EQ(SetWindowLongPtrW(w, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    // The class was registered without extra window bytes, so offset 8 lies out of range.
    EXPECT_EQ(GetWindowLongW(w, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

    SetWindowTextW(w, L">>");
    wchar_t text[2];
    // Two characters of buffer hold one of text and the terminator, so ">>" is cut to ">". The
    // length query still reports the full 2.
    EXPECT_EQ(GetWindowTextW(w, text, 2), 1);
    EXPECT_STREQ(text, L">");
    EXPECT_EQ(GetWindowTextLengthW(w), 2);

    int object = 0;
    EXPECT_TRUE(SetPropW(w, L"@@PROP_MENUTHIS", &object));
    EXPECT_EQ(GetPropW(w, L"@@PROP_MENUTHIS"), &object);
    EXPECT_EQ(RemovePropW(w, L"@@PROP_MENUTHIS"), &object);
    EXPECT_EQ(GetPropW(w, L"@@PROP_MENUTHIS"), nullptr);
}

TEST_F(WindowTest, SetParentMovesTheWindowKeepingItsCoordinates)
{
    const HWND a = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND b = Make(WS_POPUP | WS_VISIBLE, RECT{200, 200, 300, 300});
    const HWND row = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 20, 20}, a);
    // The old parent is returned, as a null result would mean failure.
    EXPECT_EQ(SetParent(row, b), a);
    EXPECT_EQ(GetParent(row), b);
    RECT r;
    GetWindowRect(row, &r);
    // The row keeps (10, 10) relative to its parent, now at (200, 200), so it lands at (210, 210)
    // with its size of 10 x 10.
    EXPECT_EQ(r, (RECT{210, 210, 220, 220}));
    EXPECT_EQ(GetWindow(b, GW_CHILD), row);
    EXPECT_TRUE(IsWindowVisible(row));
    EXPECT_EQ(SetParent(row, row), nullptr);
    EXPECT_EQ(SetParent(b, row), nullptr);  // a window cannot go below its own descendant
}

TEST_F(WindowTest, SubclassingChainsThroughThePreviousProcedure)
{
    const HWND w = Make(WS_POPUP, RECT{0, 0, 10, 10});
    // Both are static because a lambda with captures cannot become a plain WNDPROC. The list is
    // therefore cleared first, in case the test runs more than once in a process.
    static WNDPROC previous = nullptr;
    static std::vector<int> calls;
    calls.clear();
    // The previous procedure is stored when the call returns, so no message may reach the lambda
    // before then.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER)
                calls.push_back(1);
            return CallWindowProcW(previous, h, m, wp, lp);
        })));
    int bound = 0;
    const WNDPROC beforeThunk = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
    // The thunk gives a lambda with captures the form of a WNDPROC. It refers to locals of this
    // test, so it must not be called after they are gone.
    const WNDPROC thunk = platform::CreateWindowProcThunk([&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER)
            calls.push_back(2 + bound++);
        return CallWindowProcW(beforeThunk, h, m, wp, lp);
    });
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk));
    Clear();
    SendMessageW(w, WM_USER, 0, 0);
    // The newest procedure runs first and records 2 + 0 = 2, then passes the message down to the
    // first subclass, which records 1.
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    EXPECT_EQ(Messages(w), (std::vector<UINT>{WM_USER}));  // the class procedure ran last
    // The window must let go of the thunk before it is destroyed, or its next message would call a
    // dead procedure.
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(beforeThunk));
    platform::DestroyWindowProcThunk(thunk);
}

TEST_F(WindowTest, ClassesAreFoundWithoutCaseAndCannotGoWhileTheyHaveWindows)
{
    WNDCLASSEXW wc{sizeof(wc)};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    // Room for one pointer-sized value at offset 0 in a 64-bit build, used further down.
    wc.cbWndExtra = 8;
    wc.lpszClassName = L"Strip";
    const ATOM atom = RegisterClassExW(&wc);
    ASSERT_TRUE(atom);
    // The atom from the registration stands in for the class name.
    const HWND w = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    wchar_t name[16];
    EXPECT_EQ(GetClassNameW(w, name, 16), 5);
    EXPECT_STREQ(name, L"Strip");
    EXPECT_EQ(GetClassLongW(w, GCL_STYLE), CS_DBLCLKS);
    // The call goes through a window but changes the class itself, so the class query below reads
    // the new style.
    SetClassLongW(w, GCL_STYLE, 0);
    WNDCLASSEXW read{};
    EXPECT_TRUE(GetClassInfoExW(nullptr, L"STRIP", &read));
    EXPECT_EQ(read.style, 0u);
    // Extra window bytes start at zero, which is the previous value returned here.
    EXPECT_EQ(SetWindowLongPtrW(w, 0, 77), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, 0), 77);
    EXPECT_FALSE(UnregisterClassW(L"Strip", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    // Once its last window is gone the class can be unregistered, which also frees the name.
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(L"Strip", nullptr));
}

}  // namespace
}  // namespace vexa::test
