// Geometry, z-order and visibility of windows, and hit testing.
#include <algorithm>

#include "platform/core/last_error.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace {

using platform::WindowObject;
using platform::WindowSystem;
namespace internal = platform::internal;

// Where a window would go in its sibling list; answers false when it stays where it is.
bool ChangesZOrder(WindowSystem& ws, const WindowObject& w, HWND insertAfter)
{
    // Only answers the question and leaves the list alone; SetWindowPos turns a false into
    // SWP_NOZORDER. A window without a parent, or one to be put after itself, counts as unmoved.
    const WindowObject* parent = ws.Find(w.parent);
    if (!parent || insertAfter == w.handle)
        return false;
    const auto& list = parent->children;
    auto self = std::find(list.begin(), list.end(), w.handle);
    // A window not yet in its parent's list counts as a change, so that ApplyZOrder gets to link
    // it.
    if (self == list.end())
        return true;
    if (insertAfter == HWND_TOPMOST)
        return !(w.exStyle & WS_EX_TOPMOST) || self != list.begin();
    if (insertAfter == HWND_NOTOPMOST)
        return (w.exStyle & WS_EX_TOPMOST) != 0;
    if (insertAfter == HWND_TOP) {
        if (self == list.begin())
            return false;
        // With T topmost and A and B plain in the list T, A, B, HWND_TOP leaves A where it is,
        // because a plain window cannot pass T, while B has the plain A above it and moves.
        const WindowObject* above = ws.Find(*(self - 1));
        // Already the top of its band.
        return !(ws.IsTopLevel(w) && above && (above->exStyle & WS_EX_TOPMOST) && !(w.exStyle & WS_EX_TOPMOST));
    }
    if (insertAfter == HWND_BOTTOM)
        return self + 1 != list.end();
    // After a named sibling, the order stays only when that sibling is already directly in front.
    return !(self != list.begin() && *(self - 1) == insertAfter);
}

void ApplyZOrder(WindowSystem& ws, WindowObject& w, HWND insertAfter)
{
    // The style bit has to change before Link runs, because Link reads WS_EX_TOPMOST to choose the
    // band the window goes into.
    if (ws.IsTopLevel(w)) {
        if (insertAfter == HWND_TOPMOST)
            w.exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST)
            w.exStyle &= ~WS_EX_TOPMOST;
    }
    ws.Link(w, insertAfter);
    // Owned windows stay above their owner.
    if (ws.IsTopLevel(w) && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
        // The handles are collected first, since Link edits the very children list this loop
        // walks.
        std::vector<HWND> owned;
        for (HWND h : ws.Find(w.parent)->children)
            if (const WindowObject* o = ws.Find(h); o && o->owner == w.handle)
                owned.push_back(h);
        // Going backwards keeps the owned windows' own order: with P before Q, Q is put on top
        // first and P then goes in front of it, giving P, Q, owner when all share a band.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            ws.Link(*ws.Find(*it), HWND_TOP);
    }
}

// Searches depth first and front to back, children before the window itself. A hit with a null
// hwnd means that the caller goes on to the next window beneath.
internal::Hit HitWindow(WindowSystem& ws, const WindowObject& w, POINT pt)
{
    if (!(w.style & WS_VISIBLE))
        return {};
    const RECT window = ws.ScreenWindowRect(w);
    if (!PtInRect(&window, pt))
        return {};
    // The region is tested in window coordinates, so the window's screen position is taken off the
    // point.
    if (w.windowRegion && !w.windowRegion->Contains(pt.x - window.left, pt.y - window.top))
        return {};
    if ((w.exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT))
        return {};
    // Colour-keyed and fully transparent pixels of a layered window let the mouse through.
    if ((w.exStyle & WS_EX_LAYERED) && ws.IsTopLevel(w) &&
        platform::compositor::LetsMouseThrough(w.handle, POINT{pt.x - window.left, pt.y - window.top}))
        return {};
    const bool child = ws.IsChildWindow(w);
    // A disabled child gives no hit, so its parent gets to answer for the point. A disabled
    // top-level window ends the search with HTERROR, before its children are tried.
    if (w.style & WS_DISABLED) {
        if (child)
            return {};
        return {w.handle, HTERROR};
    }
    const RECT client = ws.ScreenClientRect(w);
    if (PtInRect(&client, pt)) {
        // A WM_NCHITTEST handler may create, destroy or reorder windows during the search, so the
        // loop walks a copy and looks up each handle again.
        const std::vector<HWND> children = w.children;
        for (HWND h : children)
            if (const WindowObject* c = ws.Find(h))
                if (internal::Hit hit = HitWindow(ws, *c, pt); hit.hwnd)
                    return hit;
    }
    // MAKELPARAM keeps the low 16 bits of each coordinate, so x = -5 travels as 0xFFFB and the
    // receiver must read it as signed. HTTRANSPARENT becomes an empty hit, which lets the search
    // continue behind this window.
    const LRESULT code = SendMessageW(w.handle, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (code == HTTRANSPARENT || !ws.Find(w.handle))
        return {};
    return {w.handle, code};
}

// Shows or hides through SetWindowPos, or only flips WS_VISIBLE under a hidden parent.
void SetVisibility(WindowSystem& ws, WindowObject& w, bool show, UINT flags)
{
    // IsVisible is false for the message root, so the IsRoot test is what keeps its direct
    // children on the SetWindowPos path. Under a hidden ordinary parent there is nothing to
    // repaint or activate, and the style bit is enough.
    const WindowObject* parent = ws.Find(w.parent);
    if (parent && !ws.IsRoot(parent->handle) && !ws.IsVisible(*parent)) {
        if (show)
            w.style |= WS_VISIBLE;
        else
            w.style &= ~WS_VISIBLE;
        return;
    }
    SetWindowPos(w.handle, HWND_TOP, 0, 0, 0, 0, flags);
}

}  // namespace

namespace platform {

// One thickness serves all four sides: the first matching frame style sets it and the edge styles
// add to it. Only the caption makes the top differ.
RECT NonClientInsets(DWORD style, DWORD exStyle)
{
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        frame += GetSystemMetrics(SM_CXBORDER);
    RECT insets{frame, frame, frame, frame};
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME together, so the whole mask is compared; a
    // plain bit test would give a caption to a window with only a border. With a frame of 4 and a
    // caption of 23, the insets are 4, 27, 4, 4.
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    return insets;
}

namespace internal {

Hit HitTestScreen(POINT screen)
{
    WindowSystem& ws = WindowSystem::Get();
    // The desktop's children are in z-order, so the first hit is the frontmost one. Message-only
    // windows hang under the other root and are not searched. The copy guards the loop against
    // handlers that change the list.
    const std::vector<HWND> topLevel = ws.Find(ws.Desktop())->children;
    for (HWND h : topLevel)
        if (const WindowObject* w = ws.Find(h))
            if (Hit hit = HitWindow(ws, *w, screen); hit.hwnd)
                return hit;
    return {};
}

}  // namespace internal

}  // namespace platform

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    WindowObject* w = internal::Window(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = WindowSystem::Get().ScreenWindowRect(*w);
    return TRUE;
}

// clientRect is stored in the parent's client coordinates; only its size is used here, so the
// answer starts at (0, 0).
BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    WindowObject* w = internal::Window(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    WindowObject* w = internal::Window(hwnd);
    if (!w || !point)
        return FALSE;
    const POINT origin = WindowSystem::Get().ClientOrigin(*w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    WindowObject* w = internal::Window(hwnd);
    if (!w || !point)
        return FALSE;
    const POINT origin = WindowSystem::Get().ClientOrigin(*w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null window stands for the screen, with its origin at (0, 0). From a client origin of (100,
// 50) to one of (30, 20), each point moves by (70, 30).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    WindowSystem& ws = WindowSystem::Get();
    POINT a{0, 0}, b{0, 0};
    if (from) {
        WindowObject* w = internal::Window(from);
        if (!w)
            return 0;
        a = ws.ClientOrigin(*w);
    }
    if (to) {
        WindowObject* w = internal::Window(to);
        if (!w)
            return 0;
        b = ws.ClientOrigin(*w);
    }
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Equal origins give 0, the same value as a failure, so the cleared error code lets the caller
    // tell the two apart.
    SetLastError(0);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // With insets of 4, 27, 4, 4, a client rectangle of 0, 0, 100, 50 grows to -4, -27, 104, 54.
    // The menu argument has no influence on this.
    const RECT insets = platform::NonClientInsets(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    // The shared pointer keeps the object alive while messages run handlers that may destroy the
    // window; the later ws.Find checks tell whether it still exists.
    auto w = ws.FindShared(hwnd);
    if (!w || ws.IsRoot(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool topLevel = ws.IsTopLevel(*w);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (!topLevel)
        flags |= SWP_NOACTIVATE;
    if ((flags & SWP_SHOWWINDOW) && wasVisible)
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !wasVisible)
        flags &= ~SWP_HIDEWINDOW;
    // Turns requests that change nothing into SWP_NO* flags and fills in the current values where
    // such a flag is set. A WM_WINDOWPOSCHANGING handler that wants another size must therefore
    // clear SWP_NOSIZE too, or the second pass restores the old cx and cy; the same goes for
    // SWP_NOMOVE.
    auto normalise = [&](WINDOWPOS& pos) {
        const RECT& r = w->windowRect;
        if (pos.flags & SWP_NOSIZE) {
            pos.cx = r.right - r.left;
            pos.cy = r.bottom - r.top;
        }
        if (pos.flags & SWP_NOMOVE) {
            pos.x = r.left;
            pos.y = r.top;
        }
        pos.cx = std::max(pos.cx, 0);
        pos.cy = std::max(pos.cy, 0);
        if (pos.cx == r.right - r.left && pos.cy == r.bottom - r.top)
            pos.flags |= SWP_NOSIZE;
        if (pos.x == r.left && pos.y == r.top)
            pos.flags |= SWP_NOMOVE;
        if (!(pos.flags & SWP_NOZORDER) && !ChangesZOrder(ws, *w, pos.hwndInsertAfter))
            pos.flags |= SWP_NOZORDER;
    };
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    normalise(pos);
    if (!(pos.flags & SWP_NOSENDCHANGING)) {
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!ws.Find(hwnd))
            return FALSE;
        normalise(pos);
    }

    // Taken after WM_WINDOWPOSCHANGING, whose handler may itself have moved the window, and before
    // the fields are overwritten.
    const RECT oldWindow = w->windowRect;
    const RECT oldClient = w->clientRect;
    const RECT oldScreen = ws.ScreenWindowRect(*w);
    RECT newWindow{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    RECT newClient = oldClient;
    if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
        // rgrc[0] goes in as the new window rectangle and comes back as the new client rectangle.
        // A pure move skips the message and shifts the client area along: a window going from left
        // 10 to 15 takes its client left from 14 to 19.
        NCCALCSIZE_PARAMS params{{newWindow, oldWindow, oldClient}, &pos};
        SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!ws.Find(hwnd))
            return FALSE;
        newClient = params.rgrc[0];
    } else {
        OffsetRect(&newClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
    }
    if (newClient.right - newClient.left == oldClient.right - oldClient.left &&
        newClient.bottom - newClient.top == oldClient.bottom - oldClient.top)
        pos.flags |= SWP_NOCLIENTSIZE;
    if (newClient.left == oldClient.left && newClient.top == oldClient.top)
        pos.flags |= SWP_NOCLIENTMOVE;

    // The new state is stored before painting and activation, so that handlers run by them see the
    // window in its new place.
    w->windowRect = newWindow;
    w->clientRect = newClient;
    if (!(pos.flags & SWP_NOZORDER))
        ApplyZOrder(ws, *w, pos.hwndInsertAfter);
    if (pos.flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;

    // The fields already hold the new geometry, so hiding and moving pass on the old screen
    // rectangle, which tells what area the window used to cover.
    if (!(pos.flags & SWP_NOREDRAW)) {
        if (pos.flags & SWP_HIDEWINDOW)
            internal::WindowHidden(*w, oldScreen);
        else if (pos.flags & SWP_SHOWWINDOW)
            internal::WindowShown(*w);
        else if ((w->style & WS_VISIBLE) &&
                 !((pos.flags & SWP_NOSIZE) && (pos.flags & SWP_NOMOVE) && !(pos.flags & SWP_FRAMECHANGED)))
            internal::WindowMovedOrSized(*w, oldScreen, oldClient, pos.flags);
    }

    if (topLevel && !(pos.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && (w->style & WS_VISIBLE))
        internal::ActivateWindow(hwnd, false, true);
    // The change has been made by now, so losing the window during activation still answers TRUE,
    // unlike the earlier exits.
    if (!ws.Find(hwnd))
        return TRUE;

    // Nothing has changed only when all five bits are set; a frame change, a show or a hide sends
    // the message regardless.
    constexpr UINT kNoChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE;
    const bool changed = (pos.flags & kNoChange) != kNoChange ||
                         (pos.flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW));
    if (changed) {
        // The handler gets a copy, so its edits cannot alter the flags tested below.
        WINDOWPOS done = pos;
        SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    }
    if ((pos.flags & SWP_HIDEWINDOW) && topLevel && GetActiveWindow() == hwnd)
        internal::ActivateOtherWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Answers whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowSystem& ws = WindowSystem::Get();
    auto w = ws.FindShared(hwnd);
    if (!w || ws.IsRoot(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool child = ws.IsChildWindow(*w);
    UINT flags = SWP_NOSIZE | SWP_NOMOVE;
    bool show = true;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        show = false;
        flags |= SWP_HIDEWINDOW | (child ? SWP_NOACTIVATE | SWP_NOZORDER : 0);
        break;
    case SW_SHOWNA:
        flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE | (child ? SWP_NOZORDER : 0);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMINNOACTIVE:
        flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    default:
        // A visible top-level window goes on from here, because SetWindowPos may still raise and
        // activate it. Commands without a case of their own also show the window at its present
        // size and place.
        if (wasVisible && child)
            return TRUE;
        flags |= SWP_SHOWWINDOW | (child ? SWP_NOACTIVATE | SWP_NOZORDER : 0);
        break;
    }
    // SW_SHOWNA sends WM_SHOWWINDOW even to a window that is already visible; the other commands
    // send it only when visibility changes.
    if (show != wasVisible || command == SW_SHOWNA) {
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!ws.Find(hwnd))
            return wasVisible;
    }
    SetVisibility(ws, *w, show, flags);
    if (!show && ws.Find(hwnd))
        internal::RevertFocusFromHidden(hwnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    return w && WindowSystem::Get().IsVisible(*w);
}

// SWP_NOACTIVATE is not passed, so a visible top-level window is activated as well as raised.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

HWND WindowFromPoint(POINT point)
{
    const internal::Hit hit = internal::HitTestScreen(point);
    return hit.code == HTERROR ? nullptr : hit.hwnd;
}

// Looks at direct children by their rectangles only, front to back; hidden and disabled ones
// count, and no WM_NCHITTEST is sent. A point on no child answers the parent itself.
HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* p = internal::Window(parent);
    if (!p)
        return nullptr;
    RECT client{0, 0, p->clientRect.right - p->clientRect.left, p->clientRect.bottom - p->clientRect.top};
    if (!ws.IsRoot(parent) && !PtInRect(&client, point))
        return nullptr;
    const POINT origin = ws.ClientOrigin(*p);
    const POINT screen{point.x + origin.x, point.y + origin.y};
    for (HWND h : p->children) {
        const WindowObject* c = ws.Find(h);
        const RECT r = ws.ScreenWindowRect(*c);
        if (PtInRect(&r, screen))
            return h;
    }
    return parent;
}
