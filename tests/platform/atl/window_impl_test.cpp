// The template library's window objects: classes of their own and superclasses, message maps with the
// handled flag, chains and alternate maps, reflection of notifications, subclassing, the end of a window.
#include "platform/atl/atl.h"
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

using Log = std::vector<UINT>;

// A window object of a class of its own whose map takes WM_CREATE (and lets the default go on),
// consumes WM_USER and chains WM_USER + 1 to a base map with an alternate map 1.
class BaseMap {
public:
    Log* log = nullptr;
    BEGIN_MSG_MAP(BaseMap)
        MESSAGE_HANDLER(WM_USER + 1, OnBase)
        ALT_MSG_MAP(1)
        MESSAGE_HANDLER(WM_USER + 2, OnAlternate)
    END_MSG_MAP()
    LRESULT OnBase(UINT, WPARAM, LPARAM, BOOL&) { return 11; }
    LRESULT OnAlternate(UINT, WPARAM, LPARAM, BOOL&) { return 12; }
};

class Plain : public CWindowImpl<Plain>, public BaseMap {
public:
    Log seen;
    int finalCalls = 0;
    HWND finalWindow = nullptr;
    BOOL passUser3 = FALSE;

    BEGIN_MSG_MAP(Plain)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_USER, OnUser)
        MESSAGE_HANDLER(WM_USER + 3, OnUser3)
        MESSAGE_RANGE_HANDLER(WM_USER + 3, WM_USER + 4, OnRange)
        CHAIN_MSG_MAP(BaseMap)
        CHAIN_MSG_MAP_ALT(BaseMap, 1)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        seen.push_back(WM_CREATE);
        handled = FALSE;  // the default processing goes on
        return 0;
    }
    LRESULT OnUser(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) * 2; }
    LRESULT OnUser3(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        handled = passUser3;
        return 3;
    }
    LRESULT OnRange(UINT message, WPARAM, LPARAM, BOOL&) { return static_cast<LRESULT>(message - WM_USER) * 10; }
    void OnFinalMessage(HWND hwnd) override
    {
        ++finalCalls;
        finalWindow = hwnd;
    }
};

TEST_F(WindowTest, AWindowObjectRegistersItsClassAndReceivesItsMessagesFromCreationOn)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    Plain window;
    const HWND hwnd = window.Create(parent, RECT{10, 10, 60, 40}, L"plain", WS_CHILD | WS_VISIBLE);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(window.m_hWnd, hwnd);
    EXPECT_EQ(window.seen, Log{WM_CREATE});
    // The class: a generated name with the defaults.
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    EXPECT_EQ(std::wstring(name).rfind(L"ATL:", 0), 0u);
    EXPECT_EQ(GetClassLongW(hwnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    // A child created without an id gets the object's address.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_ID), reinterpret_cast<LONG_PTR>(&window));
    // The default processing ran for WM_CREATE's neighbours: the text is there.
    wchar_t text[16] = {};
    GetWindowTextW(hwnd, text, 16);
    EXPECT_STREQ(text, L"plain");

    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 21, 0), 42);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 0, 0), 11);  // chained map
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 2, 0, 0), 12);  // the chained map's alternate map 1
    // A handler that clears the handled flag lets the next entry have the message.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 3, 0, 0), 30);
    window.passUser3 = TRUE;
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 3, 0, 0), 3);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 4, 0, 0), 40);

    // The object lets go of its window at WM_NCDESTROY; it can create again.
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(window.finalCalls, 1);
    EXPECT_EQ(window.finalWindow, hwnd);
    const HWND again = window.Create(parent, RECT{0, 0, 10, 10}, nullptr, WS_CHILD, 0, 7);
    ASSERT_TRUE(again);
    EXPECT_NE(again, hwnd);
    EXPECT_EQ(GetDlgCtrlID(again), 7);
    DestroyWindow(parent);  // the child goes with its parent
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(window.finalCalls, 2);

    // Without styles the traits give the control's: child, visible, clipping siblings and children.
    const HWND top = Make(WS_POPUP, RECT{0, 0, 50, 50});
    Plain defaults;
    ASSERT_TRUE(defaults.Create(top));
    EXPECT_EQ(defaults.GetStyle() & 0xFFFF0000u, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

// A superclass of a registered class whose procedure counts what reaches it.
int g_originalCalls = 0;
LRESULT CALLBACK OriginalProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 9) {
        ++g_originalCalls;
        return 99;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Super : public CWindowImpl<Super> {
public:
    DECLARE_WND_SUPERCLASS(nullptr, L"AtlTestOriginal")
    BEGIN_MSG_MAP(Super)
        MESSAGE_HANDLER(WM_USER, OnUser)
    END_MSG_MAP()
    LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL&) { return DefWindowProc(WM_USER + 9, 0, 0) + 1; }
};

TEST_F(WindowTest, ASuperclassCopiesTheClassAndLeavesTheRestToItsProcedure)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = OriginalProcedure;
    wc.cbWndExtra = 16;
    wc.lpszClassName = L"AtlTestOriginal";
    RegisterClassExW(&wc);

    const HWND parent = Make(WS_POPUP, RECT{0, 0, 100, 100});
    Super window;
    const HWND hwnd = window.Create(parent, RECT{0, 0, 10, 10});
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(window.m_pfnSuperWindowProc, &OriginalProcedure);
    EXPECT_EQ(GetClassLongW(hwnd, GCL_STYLE), CS_DBLCLKS | CS_PARENTDC);
    EXPECT_EQ(GetClassLongW(hwnd, GCL_CBWNDEXTRA), 16u);
    g_originalCalls = 0;
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 9, 0, 0), 99);  // not in the map: the original procedure
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 100);     // the map's handler calls it itself
    EXPECT_EQ(g_originalCalls, 2);

    // A change of the superclass's style is the superclass's alone.
    SetClassLongW(hwnd, GCL_STYLE, CS_PARENTDC);
    Super second;
    const HWND other = second.Create(parent, RECT{0, 0, 10, 10});
    EXPECT_EQ(GetClassLongW(other, GCL_STYLE), static_cast<DWORD>(CS_PARENTDC));
    WNDCLASSEXW original{};
    original.cbSize = sizeof(original);
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"AtlTestOriginal", &original));
    EXPECT_EQ(original.style, CS_DBLCLKS | CS_PARENTDC);
}

// A parent that reflects its children's notifications, and a child that takes some of them back.
class Reflector : public CWindowImpl<Reflector> {
public:
    BEGIN_MSG_MAP(Reflector)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

class Reflected : public CWindowImpl<Reflected> {
public:
    Log seen;
    BEGIN_MSG_MAP(Reflected)
        REFLECTED_COMMAND_CODE_HANDLER(5, OnCode5)
        MESSAGE_HANDLER(OCM_DRAWITEM, OnReflected)
        MESSAGE_HANDLER(OCM_MEASUREITEM, OnReflected)
        MESSAGE_HANDLER(OCM_NOTIFY, OnReflected)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()
    LRESULT OnCode5(WORD code, WORD id, HWND control, BOOL&)
    {
        seen.push_back(OCM_COMMAND);
        return code + id;
    }
    LRESULT OnReflected(UINT message, WPARAM, LPARAM, BOOL&)
    {
        seen.push_back(message);
        return 1;
    }
};

TEST_F(WindowTest, AParentReflectsNotificationsToTheControlTheyConcern)
{
    Reflector parent;
    ASSERT_TRUE(parent.Create(nullptr, RECT{0, 0, 100, 100}, nullptr, WS_POPUP));
    Reflected child;
    const HWND hwnd = child.Create(parent, RECT{0, 0, 10, 10}, nullptr, WS_CHILD, 0, 4);
    ASSERT_TRUE(hwnd);

    EXPECT_EQ(SendMessageW(parent, WM_COMMAND, MAKEWPARAM(4, 5), reinterpret_cast<LPARAM>(hwnd)), 9);
    DRAWITEMSTRUCT draw{ODT_BUTTON, 4, 0, ODA_DRAWENTIRE, 0, hwnd, nullptr, RECT{}, 0};
    EXPECT_EQ(SendMessageW(parent, WM_DRAWITEM, 4, reinterpret_cast<LPARAM>(&draw)), 1);
    MEASUREITEMSTRUCT measure{ODT_BUTTON, 4, 0, 0, 0, 0};
    EXPECT_EQ(SendMessageW(parent, WM_MEASUREITEM, 4, reinterpret_cast<LPARAM>(&measure)), 1);
    NMHDR notify{hwnd, 4, 77};
    EXPECT_EQ(SendMessageW(parent, WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&notify)), 1);
    EXPECT_EQ(child.seen, (Log{OCM_COMMAND, OCM_DRAWITEM, OCM_MEASUREITEM, OCM_NOTIFY}));

    // A reflected message without a handler: the default processing of the original message.
    EXPECT_EQ(SendMessageW(hwnd, OCM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(hwnd)),
              DefWindowProcW(hwnd, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(hwnd)));
    // Notifications without a control are not reflected: a menu's owner-draw record (wParam 0), a
    // command from a menu (lParam 0).
    child.seen.clear();
    DRAWITEMSTRUCT menu{ODT_MENU, 0, 3, ODA_DRAWENTIRE, 0, reinterpret_cast<HWND>(hwnd), nullptr, RECT{}, 0};
    SendMessageW(parent, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menu));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(4, 5), 0);
    EXPECT_TRUE(child.seen.empty());
}

class Hook : public CWindowImpl<Hook> {
public:
    int users = 0;
    BEGIN_MSG_MAP(Hook)
        MESSAGE_HANDLER(WM_USER, OnUser)
    END_MSG_MAP()
    LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        ++users;
        handled = FALSE;
        return 0;
    }
};

TEST_F(WindowTest, SubclassingPutsTheObjectBeforeTheWindowsProcedureUntilItGivesTheWindowBack)
{
    const HWND hwnd = Make(WS_POPUP, RECT{0, 0, 10, 10});
    Hook hook;
    ASSERT_TRUE(hook.SubclassWindow(hwnd));
    EXPECT_FALSE(hook.SubclassWindow(hwnd));  // one window at a time
    Clear();
    SendMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(hook.users, 1);
    EXPECT_EQ(Messages(hwnd), Log{WM_USER});  // then the logging procedure

    // Another procedure installed over the object's: the object refuses to give the window back
    // unless forced, and the window keeps working either way.
    const WNDPROC over = platform::CreateWindowProcThunk(
        [previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC))](
            HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(previous, h, m, w, l); });
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(over));
    EXPECT_EQ(hook.UnsubclassWindow(), nullptr);
    EXPECT_EQ(hook.UnsubclassWindow(TRUE), hwnd);
    EXPECT_EQ(hook.m_hWnd, nullptr);
    Clear();
    SendMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(hook.users, 1);
    EXPECT_EQ(Messages(hwnd), Log{WM_USER});
    DestroyWindow(hwnd);
    platform::DestroyWindowProcThunk(over);
}

TEST_F(WindowTest, AWindowOutlivingItsObjectKeepsItsDefaultProcessing)
{
    const HWND hwnd = Make(WS_POPUP, RECT{0, 0, 10, 10});
    {
        Hook hook;
        ASSERT_TRUE(hook.SubclassWindow(hwnd));
        const WNDPROC bound = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
        // Someone subclasses over the object, so its procedure must stay callable after it is gone.
        static WNDPROC s_previous;
        s_previous = bound;
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                              return CallWindowProcW(s_previous, h, m, w, l);
                          }));
    }
    Clear();
    SendMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(Messages(hwnd), Log{WM_USER});
    EXPECT_TRUE(DestroyWindow(hwnd));
}

class SelfDestroying : public CWindowImpl<SelfDestroying> {
public:
    int finals = 0;
    HWND finalWindow = nullptr;
    BEGIN_MSG_MAP(SelfDestroying)
        MESSAGE_HANDLER(WM_USER, OnUser)
    END_MSG_MAP()
    LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL&)
    {
        DestroyWindow();
        // Still inside one of the window's messages: the final message waits until it returns.
        return finals == 0 ? 5 : -1;
    }
    void OnFinalMessage(HWND hwnd) override
    {
        ++finals;
        finalWindow = hwnd;
    }
};

TEST_F(WindowTest, AWindowDestroyedInsideItsOwnMessageEndsWhenThatMessageReturns)
{
    SelfDestroying window;
    const HWND hwnd = window.Create(nullptr, RECT{0, 0, 10, 10}, nullptr, WS_POPUP);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.finals, 1);
    EXPECT_EQ(window.finalWindow, hwnd);
    EXPECT_EQ(window.m_hWnd, nullptr);
}

}  // namespace
}  // namespace vexa::test
