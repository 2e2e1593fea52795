// The class library's windows: creation through the map from the first message, the end of a window,
// maps that override their bases, reflection of control notifications, command routing of popup-menu
// choices, owner-drawn menu items, subclassing, and PreTranslateMessage.
#include "platform/mfc/afx.h"
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

class Tracked : public CWnd {
public:
    std::vector<UINT> seen;
    bool subclassedBeforeMessages = false;
    int postNcDestroys = 0;

    void PreSubclassWindow() override { subclassedBeforeMessages = seen.empty(); }
    void PostNcDestroy() override { ++postNcDestroys; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        created = true;
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint at)
    {
        pressedAt = at;
        CWnd::OnLButtonDown(flags, at);
    }
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }
    DECLARE_MESSAGE_MAP()

public:
    bool created = false;
    CPoint pressedAt;
};

BEGIN_MESSAGE_MAP(Tracked, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

// A class over Tracked whose map takes WM_USER first and lets the rest to Tracked's.
class Derived : public Tracked {
protected:
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 100; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Tracked)
    ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

TEST_F(WindowTest, AClassLibraryWindowGetsItsMessagesFromTheFirstOn)
{
    Tracked wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"tracked", WS_POPUP | WS_VISIBLE, CRect(10, 10, 110, 60), nullptr, 0));
    ASSERT_TRUE(wnd.m_hWnd);
    EXPECT_TRUE(wnd.subclassedBeforeMessages);
    ASSERT_FALSE(wnd.seen.empty());
    EXPECT_EQ(wnd.seen.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_TRUE(wnd.created);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    wchar_t name[32] = {};
    GetClassNameW(wnd.m_hWnd, name, 32);
    EXPECT_STREQ(name, L"AfxWnd");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, CString(L"tracked"));  // Default() of WM_NCCREATE stored it

    EXPECT_EQ(wnd.SendMessage(WM_USER, 4), 5);
    input::Click(POINT{30, 40});
    platform::PumpMessages();
    EXPECT_EQ(wnd.pressedAt, CPoint(20, 30));

    const HWND hwnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.postNcDestroys, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    // The most derived map wins; what it lacks comes from its base's.
    Derived derived;
    ASSERT_TRUE(derived.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(derived.SendMessage(WM_USER, 4), 400);
    EXPECT_TRUE(derived.created);
    HWND left = nullptr;
    {
        Tracked scoped;
        ASSERT_TRUE(scoped.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        left = scoped.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(left));  // the destructor destroyed the window still attached
}

// A bordered window that takes its non-client messages and WM_PRINTCLIENT through its map.
class Framed : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> ncMouse;  // (message, hit-test code)
    CPoint ncPoint;
    int ncPaints = 0;
    int ncLeaves = 0;
    RECT calculated{};
    HDC printed = nullptr;
    UINT printFlags = 0;

protected:
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
    {
        CWnd::OnNcCalcSize(FALSE, params);
        calculated = params->rgrc[0];
    }
    afx_msg void OnNcPaint()
    {
        ++ncPaints;
        CWnd::OnNcPaint();
    }
    afx_msg void OnNcMouseMove(UINT hit, CPoint at) { Record(WM_NCMOUSEMOVE, hit, at); }
    afx_msg void OnNcLButtonDown(UINT hit, CPoint at) { Record(WM_NCLBUTTONDOWN, hit, at); }
    afx_msg void OnNcLButtonUp(UINT hit, CPoint at) { Record(WM_NCLBUTTONUP, hit, at); }
    afx_msg void OnNcLButtonDblClk(UINT hit, CPoint at) { Record(WM_NCLBUTTONDBLCLK, hit, at); }
    afx_msg void OnNcMouseLeave() { ++ncLeaves; }
    afx_msg LRESULT OnPrintClient(CDC* dc, UINT flags)
    {
        printed = dc->GetSafeHdc();
        printFlags = flags;
        return 7;
    }
    DECLARE_MESSAGE_MAP()

private:
    void Record(UINT message, UINT hit, CPoint at)
    {
        ncMouse.emplace_back(message, hit);
        ncPoint = at;
    }
};

BEGIN_MESSAGE_MAP(Framed, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCMOUSELEAVE()
    ON_WM_PRINTCLIENT()
END_MESSAGE_MAP()

TEST_F(WindowTest, NonClientMessagesAndPrintClientReachTheMap)
{
    Framed wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_CLIENTEDGE, nullptr, L"", WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 60),
                             nullptr, 0));
    // The default frame calculation ran under the map's member: a border of 1 and a client edge of 2.
    EXPECT_EQ(wnd.calculated, (RECT{13, 13, 107, 57}));
    platform::PumpMessages();
    EXPECT_GE(wnd.ncPaints, 1);
    // The mouse over the border: the hit-test code and the screen point.
    auto presses = [&wnd] {
        std::vector<UINT> out;
        for (const auto& [message, hit] : wnd.ncMouse)
            if (message != WM_NCMOUSEMOVE && hit == HTBORDER)
                out.push_back(message);
        return out;
    };
    input::MoveTo(POINT{11, 30});
    platform::PumpMessages();
    ASSERT_FALSE(wnd.ncMouse.empty());
    EXPECT_EQ(wnd.ncMouse[0], (std::pair<UINT, UINT>{WM_NCMOUSEMOVE, HTBORDER}));
    input::DoubleClick(POINT{11, 30});
    platform::PumpMessages();
    EXPECT_EQ(presses(), (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONUP}));
    EXPECT_EQ(wnd.ncPoint, CPoint(11, 30));
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, wnd.m_hWnd, HOVER_DEFAULT};
    TrackMouseEvent(&track);
    input::MoveTo(POINT{500, 500});
    platform::PumpMessages();
    EXPECT_EQ(wnd.ncLeaves, 1);

    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND), 7);
    EXPECT_EQ(wnd.printed, dc);
    EXPECT_EQ(wnd.printFlags, static_cast<UINT>(PRF_CLIENT | PRF_ERASEBKGND));
    DeleteDC(dc);
}

// A menu-command receiver in the manner of the toolkit: commands without handler info reach its handler.
class Receiver : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (!info && code == CN_COMMAND) {
            commands.push_back(id);
            return TRUE;
        }
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
};

// A menu that draws its owner-drawn items.
class DrawnMenu : public CMenu {
public:
    int measured = 0;
    int drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override
    {
        ++measured;
        measure->itemWidth = 50;
        measure->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
};

TEST_F(WindowTest, APopupMenusChoiceAndOwnerDrawnItemsReachTheClassLibraryObjects)
{
    Receiver receiver;
    ASSERT_TRUE(receiver.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    DrawnMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW | MF_DISABLED, 0, nullptr);
    menu.AppendMenu(MF_STRING, 41, L"Buy");
    menu.AppendMenu(MF_STRING, 42, L"Sell");
    bool clicked = false;
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        // Once the menu has painted itself and waits, choose "Sell".
        if (loop.kind != platform::ModalLoopKind::Menu || !loop.idle || clicked)
            return;
        clicked = true;
        RECT item;
        GetMenuItemRect(receiver, menu, 2, &item);
        input::Click(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    });
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 20, 20, &receiver));
    platform::PumpMessages();
    EXPECT_EQ(receiver.commands, std::vector<UINT>{42});
    EXPECT_EQ(menu.measured, 1);
    EXPECT_GE(menu.drawn, 1);

    // Asked with handler info the receiver answers as its base does: it has no entry for the command.
    AFX_CMDHANDLERINFO info{};
    EXPECT_FALSE(receiver.OnCmdMsg(42, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(receiver.commands.size(), 1u);
    menu.Detach();
}

// A parent that handles a button's click, and buttons that take their own notifications back.
class Parent : public CWnd {
public:
    int parentClicks = 0;
    int preTranslated = 0;
    bool swallowPresses = false;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message != WM_LBUTTONDOWN)
            return FALSE;
        ++preTranslated;
        return swallowPresses;
    }

protected:
    afx_msg void OnClicked() { ++parentClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_BN_CLICKED(7, OnClicked)
END_MESSAGE_MAP()

class SelfButton : public CButton {
public:
    int ownClicks = 0;
    int draws = 0;
    BOOL passOn = TRUE;
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        ++draws;
        lastState = draw->itemState;
    }
    UINT lastState = 0;

protected:
    afx_msg BOOL OnReflectedClick()
    {
        ++ownClicks;
        return !passOn;
    }
    afx_msg HBRUSH CtlColor(CDC* dc, UINT) { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(WindowTest, AClassLibraryParentHandsControlNotificationsBackFirst)
{
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    SelfButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 7));
    platform::PumpMessages();
    EXPECT_GE(button.draws, 1);  // WM_DRAWITEM came back as DrawItem

    input::Click(POINT{50, 25});
    platform::PumpMessages();
    EXPECT_EQ(button.ownClicks, 1);
    EXPECT_EQ(parent.parentClicks, 1);  // the _EX handler passed it on
    button.passOn = FALSE;
    clock_.Advance(1000);
    input::Click(POINT{50, 25});
    platform::PumpMessages();
    EXPECT_EQ(button.ownClicks, 2);
    EXPECT_EQ(parent.parentClicks, 1);
    EXPECT_EQ(parent.preTranslated, 2);  // presses on the child were offered to the parent

    // The control answers its own colour request.
    EXPECT_EQ(SendMessageW(parent, WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(button.m_hWnd)),
              reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)));
    // A parent's PreTranslateMessage that takes the press keeps it from the child.
    parent.swallowPresses = true;
    clock_.Advance(1000);
    input::Click(POINT{50, 25});
    platform::PumpMessages();
    EXPECT_EQ(button.ownClicks, 2);
}

TEST_F(WindowTest, SubclassingAttachesAnExistingWindowAndGivesItBack)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    const HWND item = CreateWindowExW(0, WC_STATICW, L"x", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(26020)), nullptr, nullptr);
    CWnd* temporary = CWnd::FromHandle(parent);
    ASSERT_TRUE(temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent), nullptr);
    Tracked bar;
    ASSERT_TRUE(bar.SubclassDlgItem(26020, temporary));
    EXPECT_TRUE(bar.subclassedBeforeMessages);
    EXPECT_EQ(bar.SendMessage(WM_USER, 1), 2);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST), HTTRANSPARENT);  // the static's own procedure still answers
    bar.ModifyStyle(0, SS_NOTIFY);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST), HTCLIENT);
    EXPECT_EQ(bar.UnsubclassWindow(), item);
    EXPECT_EQ(SendMessageW(item, WM_USER, 1, 0), 0);  // back to the static alone
    EXPECT_EQ(bar.m_hWnd, nullptr);
    EXPECT_TRUE(IsWindow(item));
}

}  // namespace
}  // namespace vexa::test
