/*
 * Connects window handles to CWnd objects and routes window messages to them. SubclassWindow
 * enters the object in the handle map and installs AfxWndProc, which looks the object up, records
 * the message in the shared state and calls WindowProc; that tries OnWndMsg and falls back to
 * DefWindowProc. Notifications that controls send to their parent are first offered back to the
 * control's own object, using the recorded message. CreateEx attaches the object through a hook,
 * before the window's first message, and WM_NCDESTROY ends the link, after which the object may
 * delete itself.
 */
#include "platform/mfc/wnd.h"

#include "platform/mfc/app.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/gdi_objects.h"
#include "platform/mfc/handle_maps.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/msg_map.h"

namespace {

struct WindowTraits {
    static bool Alive(HWND hwnd) { return IsWindow(hwnd) != 0; }
    // Sets the handle directly instead of through Attach, so the object is not entered as the
    // permanent one. ~CWnd therefore leaves the window alone when such an object goes.
    static std::unique_ptr<CWnd> Make(HWND hwnd)
    {
        auto wnd = std::make_unique<CWnd>();
        wnd->m_hWnd = hwnd;
        return wnd;
    }
    static void Release(CWnd& wnd) { wnd.m_hWnd = nullptr; }
};

using WindowMap = platform::mfc::HandleMap<HWND, CWnd, WindowTraits>;

// What the class library keeps for the thread: the windows' objects, the message being handled (for
// Default) and the object whose window is being created.
struct ThreadState {
    WindowMap windows;
    // Valid while AfxWndProc is dispatching: Default and the reflection methods read it instead of
    // taking the message as arguments.
    MSG lastSent{};
    // Set by CreateEx and cleared by CreationHook when it takes the object, so CreateEx can tell
    // afterwards whether a window ever appeared.
    CWnd* creating = nullptr;
    HHOOK hook = nullptr;
    bool preTranslateInstalled = false;
};

ThreadState& State()
{
    static ThreadState state;
    return state;
}

const wchar_t kDefaultClass[] = L"AfxWnd";

void EnsureDefaultClass() { platform::RegisterSystemClass(kDefaultClass, CS_DBLCLKS, DefWindowProcW); }

// The platform's loops offer every message to PreTranslateMessage of the objects of its window and of
// the window's parents (owners for popups), innermost first.
void EnsurePreTranslate()
{
    ThreadState& s = State();
    if (s.preTranslateInstalled)
        return;
    // The flag keeps later Attach calls from adding the handler again, which would offer each
    // message to the same objects more than once.
    s.preTranslateInstalled = true;
    platform::AddPreTranslateHandler([](MSG& msg) {
        for (HWND hwnd = msg.hwnd; hwnd; hwnd = GetParent(hwnd))
            if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(&msg))
                return true;
        return false;
    });
}

// Subclasses the window being created before its first message.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& s = State();
    if (code == HCBT_CREATEWND && s.creating) {
        CWnd* wnd = s.creating;
        // Cleared before subclassing because PreSubclassWindow may create windows of its own; the
        // hook would otherwise try to give those to the same object.
        s.creating = nullptr;
        wnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(s.hook, code, wParam, lParam);
}

BOOL Modify(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, index));
    // Removal comes first, so a bit named in both masks ends up set: style 6 with remove 2 and add
    // 3 becomes 7.
    const DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    SetWindowLongW(hwnd, index, static_cast<LONG>(changed));
    // Non-zero flags make the window take notice of the new style, for example SWP_FRAMECHANGED to
    // recompute its frame; size, position, order and activation stay as they are.
    if (flags)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd || wnd->m_hWnd != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    ThreadState& s = State();
    // Handlers often send further messages, which come through here again. Saving the outer
    // message and putting it back afterwards means that a handler calling Default after a nested
    // send still gets its own message.
    const MSG outer = s.lastSent;
    s.lastSent = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    s.lastSent = outer;
    // A window object whose map kept WM_NCDESTROY from CWnd still lets go of the window.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
        // In the usual case OnNcDestroy has already detached the object and the lookup above finds
        // nothing. That matters because PostNcDestroy may have deleted wnd: until the lookup
        // matches, the pointer is compared but not followed.
        s.windows.Remove(hwnd, wnd);
        wnd->m_hWnd = nullptr;
    }
    return result;
}

// The entries here are messages that a control sends to its parent. Each is offered to the
// control's object first and goes to default handling if that declines. Scroll messages from the
// window's own scroll bars carry a null handle, so no child is found and they take the default
// path.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_NCDESTROY()
    AFX_WM_(WM_COMPAREITEM, result_ = self_->ReflectOrDefault(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem);)
    AFX_WM_(WM_DELETEITEM, result_ = self_->ReflectOrDefault(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem);)
    AFX_WM_(WM_VKEYTOITEM, result_ = self_->ReflectOrDefault(reinterpret_cast<HWND>(lParam));)
    AFX_WM_(WM_CHARTOITEM, result_ = self_->ReflectOrDefault(reinterpret_cast<HWND>(lParam));)
    AFX_WM_(WM_HSCROLL, result_ = self_->ReflectOrDefault(reinterpret_cast<HWND>(lParam));)
    AFX_WM_(WM_VSCROLL, result_ = self_->ReflectOrDefault(reinterpret_cast<HWND>(lParam));)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // A temporary object fails this test and leaves its window alive. For a permanent one,
    // WM_NCDESTROY normally detaches during DestroyWindow, hence the second look at m_hWnd; if the
    // handle is still there, Detach keeps the map from holding a pointer to a dead object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        if (IsWindow(m_hWnd))
            DestroyWindow();
        if (m_hWnd)
            Detach();
    }
}

CWnd* CWnd::FromHandle(HWND hwnd) { return State().windows.Temporary(hwnd); }

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? State().windows.Permanent(hwnd) : nullptr; }

// Links object and handle without touching the window procedure, so messages do not reach the
// object through this alone; SubclassWindow adds that. It fails if the object already has a
// window, the handle is dead or the map refuses the pair.
BOOL CWnd::Attach(HWND hwnd)
{
    if (m_hWnd || !IsWindow(hwnd) || !State().windows.Add(hwnd, this))
        return FALSE;
    m_hWnd = hwnd;
    EnsurePreTranslate();
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hwnd = m_hWnd;
    if (hwnd)
        State().windows.Remove(hwnd, this);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    // The object must be in the map before the procedure changes, since AfxWndProc finds it by
    // handle. PreSubclassWindow runs between the two, with m_hWnd valid but messages still going
    // to the old procedure.
    PreSubclassWindow();
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If AfxWndProc was already installed it must not be kept as the previous procedure:
    // DefWindowProc would call it, and it would dispatch to this object again without end.
    if (previous != &AfxWndProc)
        m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return SubclassWindow(::GetDlgItem(SafeHandle(parent), static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // The old procedure goes back before Detach. In the other order a message could reach
    // AfxWndProc with no object in the map and get DefWindowProcW instead of the control's own
    // handling.
    if (m_pfnSuper)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        EnsureDefaultClass();
        cs.lpszClass = kDefaultClass;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTW cs{param, AfxGetInstanceHandle(),   menuOrId,   parent,    height, width, y,
                     x,     static_cast<LONG>(style), windowName, className, exStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    ThreadState& s = State();
    // Creation can nest, as when a WM_CREATE handler creates children. Each call saves the outer
    // object and hook and restores them, so the outer call still unhooks its own hook.
    CWnd* const outerCreating = s.creating;
    const HHOOK outerHook = s.hook;
    s.creating = this;
    s.hook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, 0);
    const HWND hwnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                      cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    UnhookWindowsHookEx(s.hook);
    // Compares the pointer and nothing more. If the window came and was destroyed again during
    // creation, OnNcDestroy has already called PostNcDestroy and the object may be gone, so from
    // here on no member may be touched unless hooked is false.
    const bool hooked = s.creating != this;
    s.creating = outerCreating;
    s.hook = outerHook;
    if (!hooked)
        PostNcDestroy();  // the window never came: the object is told as if it had gone
    return hwnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    // Turns edges into extents: {10, 20, 110, 70} becomes position (10, 20), width 100, height 50.
    // The id travels in the menu argument, which Windows reads as the control id for child
    // windows.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHandle(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    param);
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    const HWND hwnd = m_hWnd;
    // Asked before the call because a permanent object may delete itself in PostNcDestroy while
    // the window is destroyed. Afterwards the local is tested first, so m_hWnd is read for
    // temporary objects alone.
    const bool permanent = FromHandlePermanent(hwnd) == this;
    const BOOL destroyed = ::DestroyWindow(hwnd);
    if (!permanent && m_hWnd == hwnd)
        m_hWnd = nullptr;  // a temporary object lets go itself
    return destroyed;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means handled, with the answer in result, which may be null; FALSE sends WindowProc on to
// the default procedure. Commands and notifications take their own routes, everything else is
// looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    LRESULT& out = result ? *result : local;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        out = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return header && header->hwndFrom && OnNotify(wParam, lParam, &out);
    }
    // The whole range of WM_CTLCOLOR* messages shares one map entry. The handler still receives
    // the original message, so it can tell which kind of control is asking.
    const UINT lookup = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), lookup, 0, 0);
    return entry && entry->handler(this, message, wParam, lParam, out);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        if (id == 0)
            return FALSE;
        // Without a control the command comes from a menu or an accelerator, whose high words are
        // 0 and 1. Both become CN_COMMAND: an accelerator for id 100 arrives as 0x00010064 and is
        // routed just like the menu item.
        code = CN_COMMAND;
    } else if (ReflectLastMsg(control)) {
        return TRUE;  // the control took its own notification
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(header->hwndFrom, result))
        return TRUE;
    AFX_NOTIFY notify{result, header};
    // The id is read from the sending window, not from wParam. The code keeps its low 16 bits and
    // WM_NOTIFY goes above them, so NM_CLICK (-2) becomes 0x004EFFFE and cannot be mistaken for a
    // command code.
    return OnCmdMsg(static_cast<UINT>(::GetDlgCtrlID(header->hwndFrom)),
                    MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Adding WM_REFLECT_BASE separates a control's own returned message from the same message
        // sent by a child of that control. The qualified call goes straight to the map lookup,
        // past overrides of OnWndMsg.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    case WM_COMMAND:
        // The qualified call uses the base routing, so an override of OnCmdMsg that passes
        // commands on to other objects does not see a reflected one. The id is 0 because the
        // control is handling its own notification.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (result)
                *result = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{result, header};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(static_cast<WORD>(header->code), WM_REFLECT_BASE + WM_NOTIFY), &notify,
                                    nullptr);
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The offset from the first message of the range is the control type: WM_CTLCOLORSTATIC
        // (0x138) minus WM_CTLCOLORMSGBOX (0x132) gives 6, CTLCOLOR_STATIC. The struct lives on
        // the stack, so a handler must not keep its address.
        AFX_CTLCOLOR color{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&color), result);
    }
    return FALSE;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    // Only a permanent object can take a message back. A null handle or a control without such an
    // object gives FALSE, and the parent goes on handling the message itself.
    CWnd* wnd = FromHandlePermanent(child);
    return wnd && wnd->SendChildNotifyLastMsg(result);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result)
{
    const MSG& msg = State().lastSent;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Uses the message as it arrived, so changes a handler made to its own copies of the
    // parameters have no effect here.
    const MSG& msg = State().lastSent;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

void CWnd::OnNcDestroy()
{
    // Noted before Default runs, since the previous procedure may install another one during this
    // message. The old procedure is put back only if the value is still the same.
    const auto procedure = GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    Default();
    // The window goes back to its previous procedure for what follows, unless another took over.
    if (m_pfnSuper && GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == procedure)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // Detach clears m_hWnd, so it has to follow Default and the procedure restore, which both need
    // the handle. PostNcDestroy comes last because no member may be used after it.
    Detach();
    PostNcDestroy();  // may delete the object
}

LRESULT CWnd::ReflectOrDefault(HWND child)
{
    LRESULT result = 0;
    if (ReflectLastMsg(child, &result))
        return result;
    return Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* control, UINT)
{
    LRESULT result = 0;
    if (control && control->SendChildNotifyLastMsg(&result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw)
{
    // For menus hwndItem holds the menu handle, not a window, so it is looked up among the menus;
    // for controls it names the child to reflect to.
    if (draw->CtlType == ODT_MENU) {
        if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem))) {
            menu->DrawItem(draw);
            return;
        }
    } else if (ReflectLastMsg(draw->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT measure)
{
    if (measure->CtlType == ODT_MENU) {
        // The message carries no handle: a menu has to be found by the item id, and a control by
        // its id among this window's children.
        if (CMenu* menu = CMenu::FindPermanentOwnerDrawn(measure->itemID)) {
            menu->MeasureItem(measure);
            return;
        }
    } else if (CWnd* child = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(measure->CtlID)));
               child && child->SendChildNotifyLastMsg()) {
        return;
    }
    Default();
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hwnd = m_hWnd;
    // GetParent gives the owner for a popup, so the climb passes through owners as well and ends
    // at the outermost window.
    for (HWND parent = ::GetParent(hwnd); parent; parent = ::GetParent(hwnd))
        hwnd = parent;
    return FromHandle(hwnd);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, SafeHandle(insertAfter), x, y, cx, cy, flags);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return Modify(m_hWnd, GWL_STYLE, remove, add, flags); }

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return Modify(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

void CWnd::GetWindowText(CString& text) const
{
    // One extra character leaves room for the terminator: a length of 5 needs a buffer of 6. The
    // reported length can exceed the real one, so the buffer is cut to the count actually copied.
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLength()) + 1, L'\0');
    buffer.resize(static_cast<std::size_t>(::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()))));
    text = buffer.c_str();
}

// A null font asks the window for the system font. The window does not take ownership of the
// handle, so the font must stay alive while the window uses it.
void CWnd::SetFont(CFont* font, BOOL redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr),
                   MAKELPARAM(redraw, 0));
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

// Pairs with GetDC and GetWindowDC and must be called on the same window, as its handle goes
// along. A null dc gives 0, the value for not released.
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
