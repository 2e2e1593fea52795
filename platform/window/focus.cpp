/*
 * Moves the focus, activation and mouse capture between windows by writing the shared input state
 * first and sending the notification messages afterwards. SetFocus, SetActiveWindow and
 * SetForegroundWindow lead to ActivateWindow, which in turn may set the focus. Window procedures
 * run inside SendMessageW and can change the same state or destroy windows, so the focus and
 * activation paths compare the state with what they wrote and test IsWindow again before they go
 * on.
 */
#include "platform/window/focus.h"

#include "platform/window/input_state.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace {

using platform::WindowObject;
using platform::WindowSystem;
namespace internal = platform::internal;

internal::InputState& State() { return internal::Input(); }

// Does not check whether the window is enabled or its top-level window active; SetFocus does that
// before calling here.
HWND SetFocusWindow(HWND hwnd)
{
    const HWND previous = State().focus;
    if (previous == hwnd)
        return previous;
    State().focus = hwnd;
    if (previous && IsWindow(previous)) {
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        // A WM_KILLFOCUS handler may move the focus itself. That nested call has sent its own
        // messages, so WM_SETFOCUS from here would reach a window without the focus.
        if (State().focus != hwnd)
            return previous;  // changed by the message
    }
    if (hwnd && IsWindow(hwnd))
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

// WM_ACTIVATEAPP to every top-level window when the application becomes active or inactive.
void SetApplicationActive(bool active)
{
    // Switching between two windows of this application leaves appActive true, so no
    // WM_ACTIVATEAPP is sent.
    if (State().appActive == active)
        return;
    State().appActive = active;
    WindowSystem& ws = WindowSystem::Get();
    // A copy, because handlers may create or destroy top-level windows during the loop; IsWindow
    // skips those already gone.
    const std::vector<HWND> topLevel = ws.Find(ws.Desktop())->children;
    for (HWND h : topLevel)
        if (IsWindow(h))
            SendMessageW(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, platform::kOtherApplicationThreadId);
}

bool CanActivate(const WindowObject& w)
{
    WindowSystem& ws = WindowSystem::Get();
    return ws.IsTopLevel(w) && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) && !(w.exStyle & WS_EX_NOACTIVATE) &&
           !w.destroying;
}

}  // namespace

namespace platform::internal {

// A null hwnd deactivates the application and clears the focus. SetFocus passes giveFocus as false
// because it sets the focus itself afterwards. Disabled or hidden windows are not refused here;
// callers decide that.
void ActivateWindow(HWND hwnd, bool byMouse, bool giveFocus)
{
    WindowSystem& ws = WindowSystem::Get();
    const HWND previous = State().active;
    if (hwnd == previous)
        return;
    if (hwnd) {
        const WindowObject* w = ws.Find(hwnd);
        if (!w || !ws.IsTopLevel(*w))
            return;
    }
    State().active = hwnd;
    if (previous && IsWindow(previous)) {
        SendMessageW(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    }
    SetApplicationActive(hwnd != nullptr);
    if (!hwnd) {
        SetFocusWindow(nullptr);
        return;
    }
    // The messages above may have activated another window or destroyed this one; continuing would
    // announce an activation that no longer holds.
    if (State().active != hwnd || !IsWindow(hwnd))
        return;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, 0),
                 reinterpret_cast<LPARAM>(previous));
    // A window that handled WM_ACTIVATE itself still gets the focus unless it already holds it.
    if (giveFocus && State().active == hwnd && IsWindow(hwnd)) {
        const HWND focus = State().focus;
        // A focus on a descendant counts too, so a child that the WM_ACTIVATE handler chose keeps
        // it.
        if (!focus || ws.Root(focus) != hwnd)
            SetFocusWindow(hwnd);
    }
}

// Tries the owner first, then the desktop's children in list order, and deactivates the
// application when none qualifies.
void ActivateOtherWindow(HWND leaving)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(leaving);
    if (w && w->owner)
        if (const WindowObject* owner = ws.Find(w->owner); owner && CanActivate(*owner)) {
            ActivateWindow(owner->handle, false, true);
            return;
        }
    for (HWND h : ws.Find(ws.Desktop())->children) {
        const WindowObject* o = ws.Find(h);
        if (h != leaving && o && CanActivate(*o)) {
            // Handlers run by this call may change the list being walked, so the loop must end
            // right after it.
            ActivateWindow(h, false, true);
            return;
        }
    }
    ActivateWindow(nullptr, false, true);
}

void RevertFocusFromHidden(HWND hidden)
{
    WindowSystem& ws = WindowSystem::Get();
    const HWND focus = State().focus;
    if (!focus || (focus != hidden && !ws.IsDescendant(hidden, focus)))
        return;
    const WindowObject* w = ws.Find(hidden);
    // A child hands the focus to its parent; a window directly under a root has none to hand it
    // to, so the focus is cleared.
    SetFocus(w && !ws.IsRoot(w->parent) ? w->parent : nullptr);
}

}  // namespace platform::internal

HWND SetFocus(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    if (hwnd) {
        const WindowObject* w = ws.Find(hwnd);
        if (!w || ws.IsRoot(hwnd))
            return nullptr;
        HWND top = nullptr;
        // Climbs to the top-level window, so a disabled ancestor refuses the focus just as a
        // disabled target does.
        for (const WindowObject* o = w; o; o = ws.Find(o->parent)) {
            if (o->style & WS_DISABLED)
                return nullptr;
            if (o->parent == ws.MessageRoot())
                return nullptr;
            if (o->parent == ws.Desktop()) {
                top = o->handle;
                break;
            }
        }
        if (top != State().active) {
            internal::ActivateWindow(top, false, false);
            // Activation ran handlers that may have destroyed the target or activated something
            // else.
            if (!IsWindow(hwnd) || top != State().active)
                return nullptr;
        }
    }
    return SetFocusWindow(hwnd);
}

HWND GetFocus() { return IsWindow(State().focus) ? State().focus : nullptr; }

HWND SetActiveWindow(HWND hwnd)
{
    const HWND previous = GetActiveWindow();
    WindowSystem& ws = WindowSystem::Get();
    if (hwnd) {
        const WindowObject* w = ws.Find(hwnd);
        // A child window activates the top-level window that holds it.
        if (w && !ws.IsTopLevel(*w)) {
            hwnd = ws.Root(hwnd);
            w = ws.Find(hwnd);
        }
        // For a child, this tests its top-level window; the child's own disabled style is not
        // looked at.
        if (!w || (w->style & WS_DISABLED))
            return nullptr;
    }
    internal::ActivateWindow(hwnd, false, true);
    return previous;
}

HWND GetActiveWindow() { return IsWindow(State().active) ? State().active : nullptr; }

BOOL SetForegroundWindow(HWND hwnd)
{
    const HWND root = WindowSystem::Get().Root(hwnd);
    if (!root)
        return FALSE;
    internal::ActivateWindow(root, false, true);
    // Success is read from the resulting state, since handlers may have moved the activation on.
    return GetActiveWindow() == root;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    const HWND previous = State().capture;
    State().capture = hwnd;
    // Capturing again with the same window sends no message.
    if (previous && previous != hwnd && IsWindow(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL ReleaseCapture()
{
    const HWND previous = State().capture;
    // Cleared before the message, so GetCapture inside WM_CAPTURECHANGED answers null.
    State().capture = nullptr;
    if (previous && IsWindow(previous)) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
        internal::CaptureReleased();
    }
    return TRUE;
}

HWND GetCapture() { return IsWindow(State().capture) ? State().capture : nullptr; }

namespace platform {

void ActivateOtherApplication() { internal::ActivateWindow(nullptr, false, false); }

}  // namespace platform
