// CWindowImpl: a C++ object that is a window's procedure. The object registers its window class on the
// first Create (a class of its own with a generated name, or a superclass that copies a registered class
// and keeps its procedure as the object's default processing), and every message of its window goes to
// its message map; what the map leaves goes to the superclass procedure (DefWindowProc for a class of its
// own). SubclassWindow attaches the object to an existing window the same way, UnsubclassWindow gives the
// window back. At WM_NCDESTROY the object lets go of the window (m_hWnd becomes null, so Create works
// again) and OnFinalMessage runs.
//
// Each window object is reached through a procedure bound to it (platform::CreateWindowProcThunk): the
// class's procedure only hands the first message of a new window to the object that is creating it.
#pragma once

#include <memory>

#include "platform/atl/atl_message_map.h"
#include "platform/atl/atl_window.h"

namespace ATL {

// Styles a window gets when Create is given none.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
public:
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? t_dwStyle : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? t_dwExStyle : exStyle; }
};

// The traits' styles added to the ones given.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0, class TWinTraits = CWinTraits<>>
class CWinTraitsOR {
public:
    static DWORD GetWndStyle(DWORD style) { return style | t_dwStyle | TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle | t_dwExStyle | TWinTraits::GetWndExStyle(exStyle); }
};

using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;
using CFrameWinTraits =
    CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>;
using CNullTraits = CWinTraits<0, 0>;

// A window class as an object declares it (DECLARE_WND_CLASS...). Register registers it once and
// answers its atom (0 when registration failed) and the procedure for the object's default processing.
struct CWndClassInfo {
    WNDCLASSEXW m_wc;
    LPCWSTR m_lpszOrigName;  // the class a superclass copies; null for a class of its own
    WNDPROC pWndProc;        // the copied class's procedure
    LPCWSTR m_lpszCursorID;
    BOOL m_bSystemCursor;
    ATOM m_atom;
    WCHAR m_szAutoName[24];  // the generated name of a class declared without one

    ATOM Register(WNDPROC* superProcedure);
};

namespace detail {

// The procedure of every class the template library registers: it gives the first message of a window
// to the object creating it, which binds the window to itself.
LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct ThunkState;

// The part of a window object that does not depend on its base class.
class WindowImplCore : public CMessageMap {
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;
    const MSG* m_pCurrentMsg = nullptr;
    DWORD m_dwState = 0;
    static constexpr DWORD WINSTATE_DESTROYED = 0x00000001;

    // Runs after the window's last message (WM_NCDESTROY), when the object has let go of it.
    virtual void OnFinalMessage(HWND hwnd) {}
    // The procedure bound to this object (made when a window is bound to it).
    virtual WNDPROC GetWindowProc();

    // The default processing of a message: the superclass procedure.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT DefWindowProc();

    // Sends a child control's notification back to it as OCM__BASE + message.
    LRESULT ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    static BOOL DefaultReflectionHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    WindowImplCore(const WindowImplCore&) = delete;
    WindowImplCore& operator=(const WindowImplCore&) = delete;

protected:
    WindowImplCore() = default;
    ~WindowImplCore();
    // For the destructor of the class that holds the handle: a window still bound to the object keeps
    // working, its procedure then forwards to the superclass procedure until the window is destroyed.
    void LeaveWindow();

    virtual HWND& Handle() = 0;

    // Creation: the object waits for its window's first message (StartWindowProc).
    HWND CreateOfClass(ATOM atom, HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                       HMENU menuOrId, LPVOID createParam);
    BOOL Subclass(HWND hwnd);
    HWND Unsubclass(BOOL force);

    // Message bookkeeping for Dispatch: the message being handled (answers the outer one), and the end
    // of the object's hold on a destroyed window once the outermost message returns.
    const MSG* EnterMessage(MSG& message);
    void LeaveMessage(const MSG* outer) { m_pCurrentMsg = outer; }
    void MarkDestroyed(HWND hwnd)
    {
        m_dwState |= WINSTATE_DESTROYED;
        destroyed_ = hwnd;
    }
    void FinishIfDestroyed(const MSG* outer);

public:
    // StartWindowProc (and the dialog start): binds the new window, answers the bound procedure.
    WNDPROC BindCreated(HWND hwnd) { return Bind(hwnd); }
    // One message of the bound window: the message map, then the default processing.
    virtual LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    WNDPROC Bind(HWND hwnd);
    void Unbind();

    std::shared_ptr<ThunkState> thunk_;
    HWND destroyed_ = nullptr;  // the window whose WM_NCDESTROY came, until the object lets go of it
};

// The objects waiting for the first message of the window they create, innermost last.
void PushCreating(WindowImplCore* object);
void RemoveCreating(WindowImplCore* object);
WindowImplCore* PopCreating();

// Generated class names ("ATL:" and a number).
void MakeAutoClassName(WCHAR (&name)[24]);

}  // namespace detail

template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public detail::WindowImplCore {
protected:
    ~CWindowImplRoot() { LeaveWindow(); }
    HWND& Handle() override { return this->m_hWnd; }
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase> {
public:
    static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

    // Creates a window of a registered class atom bound to this object. A child created without an id
    // gets the object's address as its id.
    HWND Create(HWND parent, _U_RECT rect, LPCWSTR windowName, DWORD style, DWORD exStyle, _U_MENUorID menuOrId,
                ATOM atom, LPVOID createParam = nullptr)
    {
        if (atom == 0)
            return nullptr;
        HMENU id = menuOrId.m_hMenu;
        if (!id && (style & WS_CHILD))
            id = reinterpret_cast<HMENU>(this);
        const RECT& r = rect.m_lpRect ? *rect.m_lpRect : TBase::rcDefault;
        return this->CreateOfClass(atom, parent, r, windowName, style, exStyle, id, createParam);
    }

    BOOL SubclassWindow(HWND hwnd) { return this->Subclass(hwnd); }
    // Gives the window back to its previous procedure; refuses (null) when another procedure was
    // installed over the object's since, unless forced.
    HWND UnsubclassWindow(BOOL force = FALSE) { return this->Unsubclass(force); }
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    // A class of its own with the defaults: CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, the window colour as
    // background, the arrow cursor, a generated name. Derived classes declare their own.
    static CWndClassInfo& GetWndClassInfo()
    {
        static CWndClassInfo info = {
            {sizeof(WNDCLASSEXW), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, detail::StartWindowProc, 0, 0, nullptr, nullptr,
             nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr, nullptr, nullptr},
            nullptr,
            nullptr,
            IDC_ARROW,
            TRUE,
            0,
            L""};
        return info;
    }

    HWND Create(HWND parent, _U_RECT rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0, DWORD exStyle = 0,
                _U_MENUorID menuOrId = 0U, LPVOID createParam = nullptr)
    {
        const ATOM atom = T::GetWndClassInfo().Register(&this->m_pfnSuperWindowProc);
        return CWindowImplBaseT<TBase, TWinTraits>::Create(parent, rect, windowName, T::GetWndStyle(style),
                                                           T::GetWndExStyle(exStyle), menuOrId, atom, createParam);
    }
};

}  // namespace ATL

// A class of its own (null name: generated).
#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                                     \
    static ATL::CWndClassInfo& GetWndClassInfo()                                                             \
    {                                                                                                        \
        static ATL::CWndClassInfo info = {                                                                   \
            {sizeof(WNDCLASSEXW), (style), ATL::detail::StartWindowProc, 0, 0, nullptr, nullptr, nullptr,    \
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>((bkgnd) + 1)), nullptr, (WndClassName), nullptr}, \
            nullptr,                                                                                         \
            nullptr,                                                                                         \
            IDC_ARROW,                                                                                       \
            TRUE,                                                                                            \
            0,                                                                                               \
            L""};                                                                                            \
        return info;                                                                                         \
    }
#define DECLARE_WND_CLASS(WndClassName) \
    DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

// A superclass of a registered class (null name: generated): the copy keeps the class's styles, cursor
// and brush; the class's procedure does the object's default processing.
#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)                                                  \
    static ATL::CWndClassInfo& GetWndClassInfo()                                                                \
    {                                                                                                           \
        static ATL::CWndClassInfo info = {{sizeof(WNDCLASSEXW), 0, ATL::detail::StartWindowProc, 0, 0, nullptr, \
                                           nullptr, nullptr, nullptr, nullptr, (WndClassName), nullptr},        \
                                          (OrigWndClassName),                                                   \
                                          nullptr,                                                              \
                                          nullptr,                                                              \
                                          TRUE,                                                                 \
                                          0,                                                                    \
                                          L""};                                                                 \
        return info;                                                                                            \
    }
