/*
 * Keeps the pending paint work of windows and turns it into messages. Invalidation and validation
 * go through Apply, which edits a window's UpdateState and descends to its children; hides, moves
 * and region changes reach it through Expose. PaintNow and EraseNow send messages at once,
 * NextPaintMessage makes a WM_PAINT for the queue, and TakeUpdate hands the state over and clears
 * it. VisibleRegion and CompositionOrder read the same window tree to tell what shows and in which
 * order. The locked window is shared state that holds back painting but not invalidation.
 */
#include "platform/window/paint.h"

#include <vector>

#include "platform/core/clock.h"
#include "platform/core/last_error.h"
#include "platform/core/winerror.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_dc.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

struct PaintState {
    // May outlive its window, so LockedWindow and LockWindowUpdate test it with IsWindow before
    // relying on it.
    HWND locked = nullptr;
};

PaintState& State()
{
    static PaintState state;
    return state;
}

// Moves the client rectangle to the origin: {10, 20, 110, 70} becomes {0, 0, 100, 50}.
RECT ClientBox(const WindowObject& w)
{
    return RECT{0, 0, w.clientRect.right - w.clientRect.left, w.clientRect.bottom - w.clientRect.top};
}

// WM_SETREDRAW off on the window or an ancestor.
bool RedrawOff(WindowSystem& ws, const WindowObject& w)
{
    for (const WindowObject* o = &w; o && !ws.IsRoot(o->handle); o = ws.Find(o->parent))
        if (!o->redrawEnabled)
            return true;
    return false;
}

// The lock is not tested here, so Apply still records invalidations of a locked window and they
// wait for the unlock.
bool Drawable(WindowSystem& ws, const WindowObject& w) { return ws.IsVisible(w) && !RedrawOff(ws, w); }

bool Locked(WindowSystem& ws, HWND hwnd)
{
    const HWND locked = State().locked;
    return locked && (hwnd == locked || ws.IsDescendant(locked, hwnd));
}

// An internal paint asks for WM_PAINT even when the update region is empty.
bool NeedsPaint(const WindowObject& w) { return !w.update.region.IsEmpty() || w.update.internalPaint; }

int Kind(const Region& r)
{
    if (r.IsEmpty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Applies RedrawWindow's invalidate/validate flags to a window and, by the child rule, its children.
// area is in the window's client coordinates (null: all of it).
void Apply(WindowSystem& ws, WindowObject& w, const Region* area, UINT flags)
{
    // Returning here skips the children too, and drops validation as well as invalidation.
    if (!Drawable(ws, w))
        return;
    const Region client(ClientBox(w));
    // Cutting to the client box keeps the update region inside the client area, whatever rectangle
    // the caller passed.
    const Region part = area ? area->Intersect(client) : client;
    UpdateState& u = w.update;
    if ((flags & RDW_INVALIDATE) && !part.IsEmpty()) {
        u.region = u.region.Union(part);
        if (flags & RDW_ERASE)
            u.erase = true;
    }
    // The frame is marked even when part is empty: it lies outside the client area, so a window
    // without any client area can still need it.
    if ((flags & RDW_INVALIDATE) && (flags & RDW_FRAME))
        u.frame = true;
    if (flags & RDW_INTERNALPAINT)
        u.internalPaint = true;
    // Runs after the invalidation above, so a call with both flags ends with the area valid. Once
    // the region is empty nothing is left to erase, and the pending erase lapses.
    if (flags & RDW_VALIDATE) {
        u.region = u.region.Subtract(part);
        if ((flags & RDW_NOERASE) || u.region.IsEmpty())
            u.erase = false;
        if (flags & RDW_NOFRAME)
            u.frame = false;
    }
    if (flags & RDW_NOINTERNALPAINT)
        u.internalPaint = false;
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w.style & WS_CLIPCHILDREN));
    if (!children || part.IsEmpty())
        return;
    // The frames of the children, which lie in this window's client area, only when every child is
    // asked for: after a frozen pass the children's frames are stale where they moved.
    const UINT childFlags = (flags & RDW_ALLCHILDREN) ? flags : flags & ~RDW_FRAME;
    const std::vector<HWND> list = w.children;
    for (HWND h : list) {
        WindowObject* c = ws.Find(h);
        if (!c)
            continue;
        // Child client rectangles are in the parent's client coordinates. For a child at (10, 20),
        // the area {15, 25, 40, 60} becomes {5, 5, 30, 40}; the nested call then cuts it to the
        // child's own box.
        Region inChild = part;
        inChild.Offset(-c->clientRect.left, -c->clientRect.top);
        Apply(ws, *c, &inChild, childFlags);
    }
}

// Paints now every window of the subtree (parents first) that needs it.
void PaintNow(WindowSystem& ws, HWND hwnd, bool children)
{
    // The shared reference keeps the object alive if the WM_PAINT handler destroys the window; the
    // handle is looked up again before the children are visited.
    auto w = ws.FindShared(hwnd);
    if (!w)
        return;
    // Nothing is cleared here. The window stays due until its update is taken or validated, which
    // is left to the handler.
    if (NeedsPaint(*w) && Drawable(ws, *w) && !Locked(ws, hwnd))
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    if (!children || !ws.Find(hwnd))
        return;
    // A copy, because the handlers run below can create, destroy or reorder children. A child that
    // has gone is skipped by its own lookup.
    const std::vector<HWND> list = w->children;
    for (HWND h : list)
        PaintNow(ws, h, true);
}

// RDW_ERASENOW: the pending frame and erase of every window of the subtree (parents first), without
// the WM_PAINT.
void EraseNow(WindowSystem& ws, HWND hwnd, bool children)
{
    auto w = ws.FindShared(hwnd);
    if (!w)
        return;
    if (Drawable(ws, *w) && !Locked(ws, hwnd)) {
        if (w->update.frame) {
            // Cleared before sending, so a frame request made by the handler is kept and a nested
            // pass does not send the message twice.
            w->update.frame = false;
            SendMessageW(hwnd, WM_NCPAINT, 1, 0);
        }
        // The WM_NCPAINT handler may have destroyed the window or validated it, so both are
        // checked afresh.
        if (ws.Find(hwnd) && w->update.erase && !w->update.region.IsEmpty()) {
            w->update.erase = false;
            const HRGN clip = gdi::CreateRegionHandle(w->update.region);
            // Clipped to the update region, so the erase leaves the still valid pixels alone.
            const HDC dc = GetDCEx(hwnd, clip, DCX_INTERSECTRGN);
            SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(hwnd, dc);
            DeleteObject(clip);
        }
    }
    if (!children || !ws.Find(hwnd))
        return;
    const std::vector<HWND> list = w->children;
    for (HWND h : list)
        EraseNow(ws, h, true);
}

// Invalidates what a window covered (screen coordinates) on its parent, or on the top-level windows
// beneath a top-level window.
void Expose(WindowSystem& ws, const WindowObject& w, const RECT& screen)
{
    WindowObject* parent = ws.Find(w.parent);
    if (!parent)
        return;
    // Turns the screen rectangle into the target's client coordinates: with the client origin at
    // (100, 50), the point (120, 60) becomes (20, 10).
    auto expose = [&](WindowObject& target) {
        Region r{screen};
        const POINT origin = ws.ClientOrigin(target);
        r.Offset(-origin.x, -origin.y);
        Apply(ws, target, &r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    };
    // A child uncovers its parent, and RDW_ALLCHILDREN carries the area on to the siblings that
    // lie in it.
    if (!ws.IsRoot(parent->handle)) {
        expose(*parent);
        return;
    }
    // Every other top-level window is offered the area, whether above or below; Apply keeps only
    // what falls in its client area.
    for (HWND h : parent->children)
        if (WindowObject* other = ws.Find(h); other && h != w.handle)
            expose(*other);
}

// The update of a region argument in a window's client coordinates; false for a bad handle.
bool RegionArgument(HRGN handle, const RECT* rect, Region& out, const Region*& area)
{
    // A null area means the whole client area. A region handle wins over a rectangle when both are
    // given. Otherwise area points at out, so out must live as long as area is used.
    area = nullptr;
    if (handle) {
        const Region* r = gdi::RegionOf(handle);
        if (!r)
            return false;
        out = *r;
        area = &out;
    } else if (rect) {
        out = Region(*rect);
        area = &out;
    }
    return true;
}

// A window's rectangle in screen coordinates, cut to its window region.
Region Shape(WindowSystem& ws, const WindowObject& w)
{
    const RECT screen = ws.ScreenWindowRect(w);
    Region shape(screen);
    if (w.windowRegion) {
        // The window region is relative to the window's top left corner, so it is shifted to the
        // screen before the cut.
        Region r = *w.windowRegion;
        r.Offset(screen.left, screen.top);
        shape = shape.Intersect(r);
    }
    return shape;
}

// Removes from region the visible siblings above w in its parent's list.
void ClipSiblingsAbove(WindowSystem& ws, const WindowObject& w, Region& region)
{
    const WindowObject* parent = ws.Find(w.parent);
    if (!parent)
        return;
    // The list runs from the top of the z-order down, so what comes before w lies above it.
    for (HWND h : parent->children) {
        if (h == w.handle)
            break;
        if (const WindowObject* s = ws.Find(h); s && (s->style & WS_VISIBLE))
            region = region.Subtract(Shape(ws, *s));
    }
}

}  // namespace

namespace internal {

// Nothing drawn earlier is relied on: the window and all its descendants get erase, frame and full
// client area pending.
void WindowShown(WindowObject& w)
{
    Apply(WindowSystem::Get(), w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void WindowHidden(WindowObject& w, const RECT& oldScreenRect) { Expose(WindowSystem::Get(), w, oldScreenRect); }

void WindowMovedOrSized(WindowObject& w, const RECT& oldScreenRect, const RECT& oldClient, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    // What the window no longer covers is exposed on its parent.
    const RECT now = ws.ScreenWindowRect(w);
    // The window already has its new place here. One that moved from {0, 0, 100, 100} to {30, 0,
    // 130, 100} exposes {0, 0, 30, 100}.
    const Region uncovered = Region(oldScreenRect).Subtract(Region(now));
    for (const RECT& r : uncovered.Rects())
        Expose(ws, w, r);
    const int oldWidth = oldClient.right - oldClient.left;
    const int oldHeight = oldClient.bottom - oldClient.top;
    const int width = w.clientRect.right - w.clientRect.left;
    const int height = w.clientRect.bottom - w.clientRect.top;
    const UINT classStyle = w.windowClass->style;
    // CS_HREDRAW and CS_VREDRAW count only when that dimension of the client area changed, so a
    // plain move does not trigger them.
    const bool redrawAll = (flags & SWP_NOCOPYBITS) || (flags & SWP_FRAMECHANGED) ||
                           (width != oldWidth && (classStyle & CS_HREDRAW)) ||
                           (height != oldHeight && (classStyle & CS_VREDRAW));
    if (redrawAll) {
        Apply(ws, w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        return;
    }
    // A move without a size change keeps the frame that was drawn.
    if (!(flags & SWP_NOSIZE))
        w.update.frame = true;
    // The window's surface keeps what was drawn; only the parts that grew need painting.
    const Region grown = Region(ClientBox(w)).Subtract(Region(RECT{0, 0, oldWidth, oldHeight}));
    // Growing from 100 x 50 to 120 x 50 invalidates only {100, 0, 120, 50}; shrinking leaves grown
    // empty and invalidates nothing.
    if (!grown.IsEmpty())
        Apply(ws, w, &grown, RDW_INVALIDATE | RDW_ERASE);
}

// Answers the first window in walk order that is due and passes the filter. The update stays in
// place, so the same window is found again until its update is taken or validated.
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
    if (!w)
        return pending;
    UpdateState& u = w->update;
    pending.update = u.region;
    pending.erase = u.erase;
    pending.frame = u.frame;
    // The whole state is reset, internal paint included, so whatever is invalidated from now on
    // counts as new work.
    u = UpdateState{};
    return pending;
}

bool IsPaintSuppressed(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    // A window that does not exist counts as suppressed. Being hidden is not tested here, unlike
    // in Drawable.
    return !w || RedrawOff(ws, *w) || Locked(ws, hwnd);
}

HWND LockedWindow() { return IsWindow(State().locked) ? State().locked : nullptr; }

Region VisibleRegion(HWND hwnd, bool clientOnly, bool clipChildren, bool clipTopLevelSiblings)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    if (!w || ws.IsRoot(hwnd) || !ws.IsVisible(*w))
        return Region{};
    Region visible = Shape(ws, *w);
    if (clientOnly)
        visible = visible.Intersect(Region(ws.ScreenClientRect(*w)));
    // Climbs from the window to its top-level window. Each level first loses the siblings above
    // it, then is cut to its parent's client area and shape; the desktop itself does not cut.
    for (const WindowObject* o = w; o && !ws.IsRoot(o->handle); o = ws.Find(o->parent)) {
        if (ws.IsTopLevel(*o) ? clipTopLevelSiblings : (o->style & WS_CLIPSIBLINGS) != 0)
            ClipSiblingsAbove(ws, *o, visible);
        const WindowObject* parent = ws.Find(o->parent);
        if (parent && !ws.IsRoot(parent->handle))
            visible = visible.Intersect(Region(ws.ScreenClientRect(*parent))).Intersect(Shape(ws, *parent));
    }
    if (clipChildren) {
        // The children's shapes come out in one subtraction of their union.
        std::vector<RECT> children;
        for (HWND h : w->children)
            if (const WindowObject* c = ws.Find(h); c && (c->style & WS_VISIBLE)) {
                const Region shape = Shape(ws, *c);
                children.insert(children.end(), shape.Rects().begin(), shape.Rects().end());
            }
        if (!children.empty())
            visible = visible.Subtract(Region::FromRects(children));
    }
    return visible;
}

Region WindowShape(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    return w ? Shape(ws, *w) : Region{};
}

// The pointer leads into the window object, so it is good only until the window region is changed
// or the window goes away.
const Region* WindowRegion(HWND hwnd)
{
    const WindowObject* w = WindowSystem::Get().Find(hwnd);
    return w && w->windowRegion ? &*w->windowRegion : nullptr;
}

std::vector<HWND> CompositionOrder()
{
    WindowSystem& ws = WindowSystem::Get();
    std::vector<HWND> order;
    std::function<void(const WindowObject&)> walk = [&](const WindowObject& parent) {
        // Children are stored top first, so the reverse walk gives bottom to top. A skipped window
        // takes its whole subtree with it.
        for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
            const WindowObject* c = ws.Find(*it);
            // A window whose redraw is off lost WS_VISIBLE but stays on the screen as it was.
            if (!c || (!(c->style & WS_VISIBLE) && c->redrawEnabled))
                continue;
            order.push_back(c->handle);
            walk(*c);
        }
    };
    walk(*ws.Find(ws.Desktop()));
    return order;
}

}  // namespace platform

using platform::Region;
using platform::WindowObject;
using platform::WindowSystem;

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    const HWND target = hwnd ? hwnd : ws.Desktop();
    auto w = ws.FindShared(target);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Region storage;
    const Region* area = nullptr;
    if (!platform::RegionArgument(region, rect, storage, area)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A null window means the desktop, and the request must then reach every window below it.
    if (!hwnd)
        flags |= RDW_ALLCHILDREN;
    // The bookkeeping comes first, then erase, then paint, so the messages sent below already see
    // the new update. RDW_ERASE or RDW_FRAME without one of these four flags changes nothing.
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT))
        platform::Apply(ws, *w, area, flags);
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (flags & RDW_ERASENOW)
        platform::EraseNow(ws, target, children);
    if (flags & RDW_UPDATENOW)
        platform::PaintNow(ws, target, children);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // Without erase, an erase that is already pending stays pending.
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!hwnd)
        return TRUE;
    // Children keep their updates. Validating everything also drops the pending erase, frame and
    // internal paint; validating a part leaves frame and internal paint alone.
    return RedrawWindow(hwnd, rect, nullptr,
                        RDW_VALIDATE | RDW_NOCHILDREN | (rect ? 0 : RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT));
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    if (!hwnd)
        return TRUE;
    return RedrawWindow(hwnd, nullptr, region,
                        RDW_VALIDATE | RDW_NOCHILDREN | (region ? 0 : RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT));
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    WindowObject* w = platform::internal::Window(hwnd);
    if (!w)
        return FALSE;
    const RECT box = w->update.region.Bounds();
    if (rect)
        *rect = box;
    // A window waiting only for an internal paint answers FALSE, since its region is empty.
    return IsRectEmpty(&box) ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL)
{
    WindowObject* w = platform::internal::Window(hwnd);
    Region* out = platform::gdi::RegionOf(region);
    if (!w || !out)
        return ERROR;
    *out = w->update.region;
    return platform::Kind(*out);
}

BOOL UpdateWindow(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    if (!ws.Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only this window is painted, not its children, and the answer is TRUE even when nothing was
    // due.
    platform::PaintNow(ws, hwnd, false);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd)
{
    HWND& locked = platform::State().locked;
    // Unlocking sends nothing; the updates gathered meanwhile become visible to NextPaintMessage
    // again.
    if (!hwnd) {
        locked = nullptr;
        return TRUE;
    }
    // A lock whose window was destroyed does not block a new one, and locking the same window
    // again succeeds.
    if ((locked && IsWindow(locked) && locked != hwnd) || !IsWindow(hwnd))
        return FALSE;
    locked = hwnd;
    return TRUE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = platform::internal::Window(hwnd);
    if (!w)
        return 0;
    // Taken before the region changes, to find below what the window stops covering.
    const Region before = platform::Shape(ws, *w);
    if (region) {
        const Region* r = platform::gdi::RegionOf(region);
        if (!r) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // The region is copied before its handle is deleted. With a bad handle the function has
        // already returned and the old window region stands.
        w->windowRegion = *r;
        DeleteObject(region);  // the window owns it now
    } else {
        w->windowRegion.reset();
    }
    if (redraw && ws.IsVisible(*w)) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        // A 100 x 100 window cut to its left 60 columns exposes the 40 columns on the right.
        const Region uncovered = before.Subtract(platform::Shape(ws, *w));
        for (const RECT& r : uncovered.Rects())
            platform::Expose(ws, *w, r);
    }
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    WindowObject* w = platform::internal::Window(hwnd);
    Region* out = platform::gdi::RegionOf(region);
    // A bad window, a bad destination handle and a window without a region all give the same
    // answer.
    if (!w || !out || !w->windowRegion)
        return ERROR;
    *out = *w->windowRegion;
    return platform::Kind(*out);
}
