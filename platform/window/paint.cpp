#include "platform/window/paint.h"

#include <vector>

#include "platform/core/clock.h"
#include "platform/core/last_error.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform {

// The update state of one window (client coordinates).
class UpdateRegion {
public:
    void Add(const RECT& r)
    {
        if (!IsRectEmpty(&r))
            UnionRect(&box_, &box_, &r);
    }
    void Subtract(const RECT& r)
    {
        RECT rest;
        RECT common;
        if (!IntersectRect(&common, &box_, &r))
            return;
        if (EqualRect(&common, &box_))
            SetRectEmpty(&box_);
        else if (SubtractRect(&rest, &box_, &r))
            box_ = rest;
    }
    void Clear() { SetRectEmpty(&box_); }
    bool IsEmpty() const { return IsRectEmpty(&box_) != FALSE; }
    const RECT& Box() const { return box_; }

    bool erase = false;
    bool frame = false;
    bool internalPaint = false;

private:
    RECT box_{};
};

namespace {

struct PaintState {
    HWND locked = nullptr;
};

PaintState& State()
{
    static PaintState state;
    return state;
}

UpdateRegion& Update(WindowObject& w)
{
    if (!w.update)
        w.update = std::make_shared<UpdateRegion>();
    return *w.update;
}

RECT ClientBox(const WindowObject& w)
{
    return RECT{0, 0, w.clientRect.right - w.clientRect.left, w.clientRect.bottom - w.clientRect.top};
}

// Painting is off for a window whose WM_SETREDRAW is off or that is hidden (on it or an ancestor).
bool Drawable(WindowSystem& ws, const WindowObject& w)
{
    if (!ws.IsVisible(w))
        return false;
    for (const WindowObject* o = &w; o && !ws.IsRoot(o->handle); o = ws.Find(o->parent))
        if (!o->redrawEnabled)
            return false;
    return true;
}

bool Locked(WindowSystem& ws, HWND hwnd)
{
    const HWND locked = State().locked;
    return locked && (hwnd == locked || ws.IsDescendant(locked, hwnd));
}

bool NeedsPaint(const WindowObject& w)
{
    return w.update && (!w.update->IsEmpty() || w.update->internalPaint);
}

// Applies RedrawWindow's invalidate/validate flags to a window and, by the child rule, its children.
// area is in the window's client coordinates (null: all of it).
void Apply(WindowSystem& ws, WindowObject& w, const RECT* area, UINT flags)
{
    if (!Drawable(ws, w))
        return;
    const RECT client = ClientBox(w);
    RECT part = client;
    if (area && !IntersectRect(&part, area, &client) && !(flags & RDW_VALIDATE) && !(flags & RDW_FRAME))
        return;
    UpdateRegion& u = Update(w);
    if (flags & RDW_INVALIDATE) {
        u.Add(part);
        if (flags & RDW_ERASE)
            u.erase = true;
        if (flags & RDW_FRAME)
            u.frame = true;
    }
    if (flags & RDW_INTERNALPAINT)
        u.internalPaint = true;
    if (flags & RDW_VALIDATE) {
        u.Subtract(area ? part : client);
        if (flags & RDW_NOERASE)
            u.erase = false;
        if (flags & RDW_NOFRAME)
            u.frame = false;
        if (u.IsEmpty())
            u.erase = false;
    }
    if (flags & RDW_NOINTERNALPAINT)
        u.internalPaint = false;
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w.style & WS_CLIPCHILDREN));
    if (!children)
        return;
    const std::vector<HWND> list = w.children;
    for (HWND h : list) {
        WindowObject* c = ws.Find(h);
        if (!c)
            continue;
        RECT inChild = area ? part : client;
        OffsetRect(&inChild, -(c->clientRect.left), -(c->clientRect.top));
        Apply(ws, *c, &inChild, flags & ~RDW_FRAME);
    }
}

// Paints now every window of the subtree (parents first) that needs it.
void PaintNow(WindowSystem& ws, HWND hwnd, bool children)
{
    auto w = ws.FindShared(hwnd);
    if (!w)
        return;
    if (NeedsPaint(*w) && Drawable(ws, *w) && !Locked(ws, hwnd))
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    if (!children || !ws.Find(hwnd))
        return;
    const std::vector<HWND> list = w->children;
    for (HWND h : list)
        PaintNow(ws, h, true);
}

// Invalidates what a window covered on its parent (and the siblings there), in screen coordinates.
void Expose(WindowSystem& ws, const WindowObject& w, const RECT& screen)
{
    WindowObject* parent = ws.Find(w.parent);
    if (!parent)
        return;
    if (ws.IsRoot(parent->handle)) {
        for (HWND h : parent->children) {
            WindowObject* other = ws.Find(h);
            if (!other || h == w.handle)
                continue;
            RECT r = screen;
            const POINT origin = ws.ClientOrigin(*other);
            OffsetRect(&r, -origin.x, -origin.y);
            Apply(ws, *other, &r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        return;
    }
    RECT r = screen;
    const POINT origin = ws.ClientOrigin(*parent);
    OffsetRect(&r, -origin.x, -origin.y);
    Apply(ws, *parent, &r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

namespace internal {

void WindowShown(WindowObject& w)
{
    Apply(WindowSystem::Get(), w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void WindowHidden(WindowObject& w, const RECT& oldScreenRect) { Expose(WindowSystem::Get(), w, oldScreenRect); }

void WindowMovedOrSized(WindowObject& w, const RECT& oldScreenRect, const RECT& oldClient, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    Expose(ws, w, oldScreenRect);
    const int oldWidth = oldClient.right - oldClient.left;
    const int oldHeight = oldClient.bottom - oldClient.top;
    const int width = w.clientRect.right - w.clientRect.left;
    const int height = w.clientRect.bottom - w.clientRect.top;
    const UINT classStyle = w.windowClass->style;
    const bool redrawAll = (flags & SWP_NOCOPYBITS) || (width != oldWidth && (classStyle & CS_HREDRAW)) ||
                           (height != oldHeight && (classStyle & CS_VREDRAW)) || (flags & SWP_FRAMECHANGED);
    if (redrawAll) {
        Apply(ws, w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        return;
    }
    if (!(flags & SWP_NOSIZE))
        Update(w).frame = true;
    // The surface keeps what was drawn; only the parts that grew need painting.
    const RECT right{oldWidth, 0, width, height};
    const RECT bottom{0, oldHeight, width, height};
    if (width > oldWidth)
        Apply(ws, w, &right, RDW_INVALIDATE | RDW_ERASE);
    if (height > oldHeight)
        Apply(ws, w, &bottom, RDW_INVALIDATE | RDW_ERASE);
}

bool NextPaintMessage(const MessageFilter& filter, MSG* out)
{
    WindowSystem& ws = WindowSystem::Get();
    HWND found = nullptr;
    ws.ForEachDescendant(ws.Desktop(), [&](WindowObject& w) {
        if (!found && NeedsPaint(w) && Drawable(ws, w) && !Locked(ws, w.handle) && filter.Matches(w.handle, WM_PAINT))
            found = w.handle;
    });
    if (!found)
        return false;
    *out = MSG{found, WM_PAINT, 0, 0, GetTickCount(), POINT{0, 0}};
    return true;
}

}  // namespace internal

PendingPaint TakeUpdate(HWND hwnd)
{
    PendingPaint pending;
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    if (!w || !w->update)
        return pending;
    UpdateRegion& u = *w->update;
    pending.update = u.Box();
    pending.erase = u.erase;
    pending.frame = u.frame;
    u.Clear();
    u.erase = u.frame = u.internalPaint = false;
    return pending;
}

bool IsPaintSuppressed(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    if (!w)
        return true;
    for (const WindowObject* o = w; o && !ws.IsRoot(o->handle); o = ws.Find(o->parent))
        if (!o->redrawEnabled)
            return true;
    return Locked(ws, hwnd);
}

HWND LockedWindow() { return IsWindow(State().locked) ? State().locked : nullptr; }

}  // namespace platform

using platform::WindowObject;
using platform::WindowSystem;

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    if (region) {
        SetLastError(87);  // regions arrive with the drawing facility's region handles
        return FALSE;
    }
    const HWND target = hwnd ? hwnd : ws.Desktop();
    auto w = ws.FindShared(target);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!hwnd)
        flags |= RDW_ALLCHILDREN;
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT))
        platform::Apply(ws, *w, rect, flags);
    if (flags & RDW_UPDATENOW) {
        const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
        platform::PaintNow(ws, target, children);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!hwnd)
        return TRUE;
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN | (rect ? 0 : RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT));
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    WindowObject* w = platform::internal::Window(hwnd);
    if (!w)
        return FALSE;
    RECT box{};
    if (w->update)
        box = w->update->Box();
    if (rect)
        *rect = box;
    return IsRectEmpty(&box) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    if (!ws.Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    platform::PaintNow(ws, hwnd, false);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd)
{
    HWND& locked = platform::State().locked;
    if (!hwnd) {
        locked = nullptr;
        return TRUE;
    }
    if ((locked && IsWindow(locked) && locked != hwnd) || !IsWindow(hwnd))
        return FALSE;
    locked = hwnd;
    return TRUE;
}
