/*
 * Routes a window's messages to the C++ object that owns it. Creation puts the object on a waiting
 * stack; the class procedure pops it at the first message, binds it to the window and installs a
 * procedure of its own, while subclassing installs that procedure directly. Dispatch then tries
 * the message map and falls back to the superclass procedure. State shared between the object and
 * its bound procedure lets the procedure outlive the object. The rest reflects notifications to
 * child controls and registers window classes on demand.
 */
#include "platform/atl/atl_window_impl.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/window/window_class.h"

namespace ATL {

CAtlBaseModule _AtlBaseModule;

// Answers the previous instance so that a caller can put it back. Classes already registered keep
// the instance they were registered with.
HINSTANCE CAtlBaseModule::SetModuleInstance(HINSTANCE instance)
{
    const HINSTANCE previous = instance_;
    instance_ = instance;
    return previous;
}

HINSTANCE CAtlBaseModule::SetResourceInstance(HINSTANCE instance)
{
    const HINSTANCE previous = resourceInstance_;
    resourceInstance_ = instance;
    return previous;
}

namespace detail {
namespace {

// Used as a stack because creations nest: a handler running during one window's creation may
// create another, whose first message comes first.
std::vector<WindowImplCore*>& Creating()
{
    static std::vector<WindowImplCore*> creating;
    return creating;
}

// The copied class's procedure of every superclass, for windows of it that no object creates.
std::map<ATOM, WNDPROC>& SuperProcedures()
{
    static std::map<ATOM, WNDPROC> procedures;
    return procedures;
}

}  // namespace

void PushCreating(WindowImplCore* object) { Creating().push_back(object); }

void RemoveCreating(WindowImplCore* object)
{
    auto& creating = Creating();
    for (auto it = creating.rbegin(); it != creating.rend(); ++it) {
        if (*it == object) {
            // A reverse iterator's base() lies one past its element, so it is advanced first.
            // Removing A from [A, B, A] finds index 2, erases exactly that entry and leaves [A,
            // B].
            creating.erase(std::next(it).base());
            return;
        }
    }
}

// Null means that no object is waiting, so the window was created by a plain call.
WindowImplCore* PopCreating()
{
    auto& creating = Creating();
    if (creating.empty())
        return nullptr;
    WindowImplCore* object = creating.back();
    creating.pop_back();
    return object;
}

void MakeAutoClassName(WCHAR (&name)[24])
{
    static unsigned counter = 0;
    // The counter is raised first, so the first name is ATL:00000001; 12 characters and the
    // terminator fit the buffer.
    std::swprintf(name, 24, L"ATL:%08X", ++counter);
}

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowImplCore* object = PopCreating();
    if (!object) {
        // A window of the class that no object creates gets the class's default processing.
        const auto atom = static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM));
        const auto it = SuperProcedures().find(atom);
        return it != SuperProcedures().end() ? CallWindowProcW(it->second, hwnd, message, wParam, lParam)
                                             : DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const WNDPROC procedure = object->BindCreated(hwnd);
    // From here on messages reach the bound procedure directly, and the class procedure is out of
    // the path for this window.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    // The first message has already been delivered here, so it is passed on by hand; otherwise the
    // object would miss it.
    return CallWindowProcW(procedure, hwnd, message, wParam, lParam);
}

// What the bound procedure calls: the object while it holds the window, afterwards the superclass
// procedure it had (the procedure goes with the window).
struct ThunkState {
    WindowImplCore* owner = nullptr;
    WNDPROC super = nullptr;
    WNDPROC self = nullptr;
};

WindowImplCore::~WindowImplCore()
{
    RemoveCreating(this);
    if (thunk_)
        thunk_->owner = nullptr;
}

// Ends the binding in one of three ways: put the superclass procedure back, drop the binding of a
// dead window, or leave a forwarder behind. Handle() is virtual, so this has to run while the
// class that implements it still exists, before the base destructor.
void WindowImplCore::LeaveWindow()
{
    RemoveCreating(this);
    if (!thunk_)
        return;
    const HWND hwnd = Handle();
    // The old procedure may only be put back while ours is the installed one; otherwise a
    // procedure layered on top would be cut out of the chain.
    if (IsWindow(hwnd) && GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(thunk_->self) &&
        m_pfnSuperWindowProc) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        Unbind();
        return;
    }
    if (!IsWindow(hwnd)) {
        Unbind();
        return;
    }
    // Another procedure sits on top of ours (or the window is a dialog): ours stays as a forwarder.
    thunk_->owner = nullptr;
    thunk_->super = m_pfnSuperWindowProc;
    thunk_.reset();
}

WNDPROC WindowImplCore::GetWindowProc() { return thunk_ ? thunk_->self : nullptr; }

WNDPROC WindowImplCore::Bind(HWND hwnd)
{
    // An object serves one window at a time, so an earlier binding is dropped first.
    Unbind();
    auto state = std::make_shared<ThunkState>();
    state->owner = this;
    // The closure captures the shared state and not the object, which is why it can still run
    // after the object has gone.
    state->self = platform::CreateWindowProcThunk([state](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (WindowImplCore* owner = state->owner)
            return owner->Dispatch(h, m, w, l);
        const LRESULT result = CallWindowProcW(state->super, h, m, w, l);
        // A forwarder has no object left to free it, so it frees itself after the window's last
        // message.
        if (m == WM_NCDESTROY)
            platform::DestroyWindowProcThunk(state->self);
        return result;
    });
    thunk_ = state;
    // Set before any message is dispatched, so handlers of the very first message already see the
    // handle.
    Handle() = hwnd;
    return state->self;
}

void WindowImplCore::Unbind()
{
    if (!thunk_)
        return;
    thunk_->owner = nullptr;
    platform::DestroyWindowProcThunk(thunk_->self);
    thunk_.reset();
}

LRESULT WindowImplCore::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Needs the handle to be still set, which is why a destroyed window is released only after its
    // default processing.
    return CallWindowProcW(m_pfnSuperWindowProc, Handle(), message, wParam, lParam);
}

LRESULT WindowImplCore::DefWindowProc()
{
    // Outside message handling there is nothing to repeat, so the answer is 0.
    if (!m_pCurrentMsg)
        return 0;
    return DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

LRESULT WindowImplCore::ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    return ReflectNotification(Handle(), message, wParam, lParam, bHandled);
}

BOOL WindowImplCore::DefaultReflectionHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return DefaultReflection(hwnd, message, wParam, lParam, result);
}

HWND WindowImplCore::CreateOfClass(ATOM atom, HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                   HMENU menuOrId, LPVOID createParam)
{
    // Must come before CreateWindowExW, which sends the first messages before it returns.
    PushCreating(this);
    const HWND hwnd = CreateWindowExW(exStyle, MAKEINTATOM(atom), name, style, rect.left, rect.top,
                                      Extent(rect.left, rect.right), Extent(rect.top, rect.bottom), parent, menuOrId,
                                      _AtlBaseModule.GetModuleInstance(), createParam);
    RemoveCreating(this);  // still waiting when the creation failed before the first message
    return hwnd;
}

BOOL WindowImplCore::Subclass(HWND hwnd)
{
    // An object that already holds a handle is refused, whether it got it by creation, subclassing
    // or attachment.
    if (!IsWindow(hwnd) || Handle())
        return FALSE;
    const WNDPROC procedure = Bind(hwnd);
    // The procedure replaced here becomes the object's default processing.
    m_pfnSuperWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    return TRUE;
}

// Without force, a procedure layered over ours makes this fail and changes nothing. With force the
// object lets go, but its procedure stays in the chain as a forwarder.
HWND WindowImplCore::Unsubclass(BOOL force)
{
    const HWND hwnd = Handle();
    if (!thunk_ || !IsWindow(hwnd))
        return nullptr;
    const bool ours = GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(thunk_->self);
    if (!ours && !force)
        return nullptr;
    if (ours) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        Unbind();
    } else {
        // The procedure installed over ours still calls it: it forwards from now on.
        thunk_->owner = nullptr;
        thunk_->super = m_pfnSuperWindowProc;
        thunk_.reset();
    }
    // Back to the initial values, so the object can subclass or create another window.
    m_pfnSuperWindowProc = ::DefWindowProcW;
    Handle() = nullptr;
    return hwnd;
}

// Messages nest when a handler sends another one; the caller keeps the returned pointer on its
// stack and gives it back to LeaveMessage. Null marks the outermost message.
const MSG* WindowImplCore::EnterMessage(MSG& message)
{
    const MSG* outer = m_pCurrentMsg;
    m_pCurrentMsg = &message;
    return outer;
}

void WindowImplCore::FinishIfDestroyed(const MSG* outer)
{
    // If a handler calls DestroyWindow, WM_NCDESTROY is dispatched inside it with a non-null outer
    // and stops here; the release happens when the outer message finishes.
    if (!(m_dwState & WINSTATE_DESTROYED) || outer)
        return;
    const HWND hwnd = destroyed_;
    destroyed_ = nullptr;
    // A handler may have stored a different handle meanwhile; that one is kept.
    if (Handle() == hwnd)
        Handle() = nullptr;
    m_dwState &= ~WINSTATE_DESTROYED;
    Unbind();
    // Has to be the last step: flag, handle and binding are settled before it, and no member may
    // be touched after it.
    OnFinalMessage(hwnd);  // may delete the object
}

LRESULT WindowImplCore::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG current{hwnd, message, wParam, lParam, 0, {0, 0}};
    const MSG* outer = EnterMessage(current);
    LRESULT result = 0;
    const BOOL handled = ProcessWindowMessage(hwnd, message, wParam, lParam, result, 0);
    LeaveMessage(outer);
    if (message == WM_NCDESTROY) {
        if (!handled) {
            // Remembered so that a procedure changed during the default processing is noticed and
            // not overwritten below.
            const LONG_PTR procedure = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
            result = DefWindowProc(message, wParam, lParam);
            // A subclassed window gets its previous procedure back for what follows.
            if (m_pfnSuperWindowProc != ::DefWindowProcW && GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == procedure)
                SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        }
        // Even a map that takes WM_NCDESTROY itself lets go of the window: it is gone after this.
        MarkDestroyed(hwnd);
    } else if (!handled) {
        result = DefWindowProc(message, wParam, lParam);
    }
    // The object may be gone after this call, so only the local result is used.
    FinishIfDestroyed(outer);
    return result;
}

// Finds the control a notification came from; null means there is nothing to reflect to.
HWND ReflectionTarget(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Menu and accelerator commands carry no control handle, so they yield null.
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_PARENTNOTIFY:
        switch (LOWORD(wParam)) {
        case WM_CREATE:
        case WM_DESTROY:
            return reinterpret_cast<HWND>(lParam);
        default:
            // Other events name the child by the id in the high word, not by handle.
            return GetDlgItem(parent, HIWORD(wParam));
        }
    case WM_DRAWITEM:
        // wParam is the control's id and 0 for a menu, so owner-drawn menu items are not
        // reflected.
        return wParam && lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        // MEASUREITEMSTRUCT has no window handle, so the control is looked up by its id.
        return wParam && lParam
                   ? GetDlgItem(parent, static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID))
                   : nullptr;
    case WM_COMPAREITEM:
        return wParam && lParam ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return wParam && lParam ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        // The WM_CTLCOLOR messages are numbered consecutively, so one range check covers them;
        // each carries the control in lParam.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

LRESULT ReflectNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    const HWND child = ReflectionTarget(parent, message, wParam, lParam);
    // With no target the message is marked unhandled, so the 1 is not taken as an answer. When
    // there is a target, bHandled is left as the caller set it.
    if (!child || !IsWindow(child)) {
        bHandled = FALSE;
        return 1;
    }
    return SendMessageW(child, OCM__BASE + message, wParam, lParam);
}

BOOL DefaultReflection(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    switch (message) {
    case OCM_COMMAND:
    case OCM_NOTIFY:
    case OCM_PARENTNOTIFY:
    case OCM_DRAWITEM:
    case OCM_MEASUREITEM:
    case OCM_COMPAREITEM:
    case OCM_DELETEITEM:
    case OCM_VKEYTOITEM:
    case OCM_CHARTOITEM:
    case OCM_HSCROLL:
    case OCM_VSCROLL:
    case OCM_CTLCOLORBTN:
    case OCM_CTLCOLORDLG:
    case OCM_CTLCOLOREDIT:
    case OCM_CTLCOLORLISTBOX:
    case OCM_CTLCOLORMSGBOX:
    case OCM_CTLCOLORSCROLLBAR:
    case OCM_CTLCOLORSTATIC:
        // Subtracting the base restores the original number: OCM_COMMAND becomes WM_COMMAND and
        // gets the system's default handling in the control.
        lResult = DefWindowProcW(hwnd, message - OCM__BASE, wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

void RegisterSuperProcedure(ATOM atom, WNDPROC procedure) { SuperProcedures()[atom] = procedure; }

}  // namespace detail

// The stored atom makes later calls skip registration. A failure leaves it 0, so the next call
// tries again.
ATOM CWndClassInfo::Register(WNDPROC* superProcedure)
{
    if (m_atom == 0) {
        const HINSTANCE instance = _AtlBaseModule.GetModuleInstance();
        if (m_lpszOrigName) {
            WNDCLASSEXW original{};
            original.cbSize = sizeof(original);
            // The module's own classes are searched first, then the system's, such as the standard
            // controls.
            if (!GetClassInfoExW(instance, m_lpszOrigName, &original) &&
                !GetClassInfoExW(nullptr, m_lpszOrigName, &original))
                return 0;
            pWndProc = original.lpfnWndProc;
            // Saved because copying the original description overwrites the declared name.
            const LPCWSTR name = m_wc.lpszClassName;
            m_wc = original;
            m_wc.cbSize = sizeof(m_wc);
            m_wc.lpszClassName = name;
            m_wc.lpfnWndProc = detail::StartWindowProc;
            m_wc.hInstance = instance;
        } else {
            m_wc.hInstance = instance;
            if (m_lpszCursorID && !m_wc.hCursor)
                m_wc.hCursor = LoadCursorW(m_bSystemCursor ? nullptr : instance, m_lpszCursorID);
        }
        if (!m_wc.lpszClassName) {
            detail::MakeAutoClassName(m_szAutoName);
            // Points into this same structure, so a copied structure would still refer to the
            // first one's buffer.
            m_wc.lpszClassName = m_szAutoName;
        }
        m_atom = RegisterClassExW(&m_wc);
        if (m_atom && m_lpszOrigName)
            detail::RegisterSuperProcedure(m_atom, pWndProc);
    }
    // Done on each call, not just the registering one, since every object needs the procedure. For
    // a class of its own the caller's value stays as it is.
    if (m_lpszOrigName && superProcedure)
        *superProcedure = pWndProc;
    return m_atom;
}

}  // namespace ATL
