/*
 * Makes the device contexts through which windows are drawn and supplies the default erasing,
 * frame painting and printing. A window has no surface of its own unless it is top-level:
 * MakeWindowDC finds the root's surface, shifts the origin to the window and clips to its visible
 * part. GetDC, GetWindowDC, GetDCEx and BeginPaint all go through it, and each DC must be given
 * back by ReleaseDC or EndPaint, which delete it. BeginPaint takes the pending update and sends
 * the frame and erase messages before the caller draws.
 */
#include "platform/window/window_dc.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/device_context.h"
#include "platform/text/fonts.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_object.h"

namespace platform {
namespace {

HDC ScreenDC()
{
    // A screen DC reads and draws the composed desktop, composing it when it does (measuring through it
    // composes nothing); it spans the monitors from the start.
    FitScreenToMonitors();
    return gdi::CreateScreenDC();
}

// Locking a window also locks its descendants.
bool IsLockedOut(WindowSystem& ws, HWND hwnd)
{
    const HWND locked = LockedWindow();
    return locked && (hwnd == locked || ws.IsDescendant(locked, hwnd));
}

// A DC on a window's part of its top-level window's surface. extra, when given, is in the DC's device
// coordinates and is intersected with (or, with exclude, taken out of) the visible part.
HDC MakeWindowDC(HWND hwnd, DWORD flags, const Region* extra, bool exclude)
{
    WindowSystem& ws = WindowSystem::Get();
    // The screen DC ignores flags and extra.
    if (!hwnd || hwnd == ws.Desktop())
        return ScreenDC();
    WindowObject* w = ws.Find(hwnd);
    if (!w)
        return nullptr;
    const bool whole = flags & DCX_WINDOW;
    const HWND root = ws.Root(hwnd);
    const WindowObject* r = ws.Find(root);
    std::shared_ptr<gdi::Surface> surface = compositor::SurfaceOf(root);
    const RECT windowOnScreen = ws.ScreenWindowRect(*w);
    // The screen position that becomes (0, 0) of the DC: the window's corner with DCX_WINDOW,
    // otherwise the client area's.
    const POINT origin = whole ? POINT{windowOnScreen.left, windowOnScreen.top} : ws.ClientOrigin(*w);
    const RECT rootOnScreen = r ? ws.ScreenWindowRect(*r) : RECT{};
    const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
    Region visible;
    // Without a surface, or under a lock that DCX_LOCKWINDOWUPDATE does not override, visible
    // stays empty. The caller still gets a DC, but it has no area to draw on.
    if (surface && !(IsLockedOut(ws, hwnd) && !(flags & DCX_LOCKWINDOWUPDATE))) {
        // Other top-level windows do not clip: each has its own surface.
        visible = VisibleRegion(hwnd, !whole, clipChildren, false);
        if ((flags & DCX_CLIPSIBLINGS) && !ws.IsTopLevel(*w))
            if (const WindowObject* parent = ws.Find(w->parent))
                for (HWND h : parent->children) {
                    // The children are listed from top to bottom, so only siblings before this
                    // window can cover it.
                    if (h == hwnd)
                        break;
                    if (const WindowObject* s = ws.Find(h); s && (s->style & WS_VISIBLE))
                        visible = visible.Subtract(WindowShape(h));
                }
    }
    // The region was built in screen coordinates and extra is in device coordinates, so the shift
    // must come before the two are combined.
    visible.Offset(-origin.x, -origin.y);
    if (extra)
        visible = exclude ? visible.Subtract(*extra) : visible.Intersect(*extra);
    // The surface starts at the root's corner: with the root at (100, 100) and the client area at
    // (108, 130), the DC's origin lies at (8, 30) on the surface.
    HDC dc = gdi::CreateSurfaceDC(surface, POINT{origin.x - rootOnScreen.left, origin.y - rootOnScreen.top}, visible);
    gdi::DeviceContext* c = gdi::FindDC(dc);
    c->window = hwnd;
    if (surface) {
        compositor::DcOpened(root);
        // Balances DcOpened when the DC is deleted. The root is captured by value, so the callback
        // does not depend on the window object still existing.
        c->onDelete = [root] { compositor::DcClosed(root); };
    }
    return dc;
}

// The window's borders and caption, drawn on a DC whose (0, 0) is the window's top-left corner.
void DrawNonClient(HWND hwnd, HDC dc)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    if (!w)
        return;
    const RECT window = ws.ScreenWindowRect(*w), client = ws.ScreenClientRect(*w);
    RECT r{0, 0, window.right - window.left, window.bottom - window.top};
    const RECT inner{client.left - window.left, client.top - window.top, client.right - window.left,
                     client.bottom - window.top};
    const DWORD style = w->style, ex = w->exStyle;
    const bool frame = (style & WS_THICKFRAME) || (style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME);
    if (frame) {
        // A raised edge, then the face colour out to the frame's width.
        const int width = (style & WS_THICKFRAME) ? 4 : 3;
        RECT face = r;
        DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_ADJUST);
        HRGN ring = CreateRectRgnIndirect(&face);
        RECT hole = face;
        // The raised edge has already used 2 pixels, so the ring is 2 wide for a thick frame and 1
        // for the others, making 4 and 3 in all.
        InflateRect(&hole, -(width - 2), -(width - 2));
        HRGN inside = CreateRectRgnIndirect(&hole);
        CombineRgn(ring, ring, inside, RGN_DIFF);
        FillRgn(dc, ring, GetSysColorBrush(COLOR_3DFACE));
        DeleteObject(ring);
        DeleteObject(inside);
        r = hole;
    } else if (style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    // WS_CAPTION combines WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a test for
    // non-zero would give a caption to a window with just one of them.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        RECT caption{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYCAPTION)};
        const bool active = GetActiveWindow() == hwnd;
        FillRect(dc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        // Moved only after the fill, so the text is indented while the colour reaches the edge.
        caption.left += 2;
        DrawTextW(dc, w->text.c_str(), static_cast<int>(w->text.size()), &caption,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, old);
    }
    // The client edges sit right around the client area.
    if (ex & WS_EX_CLIENTEDGE) {
        RECT edge = inner;
        InflateRect(&edge, 2, 2);
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    } else if (ex & WS_EX_STATICEDGE) {
        RECT edge = inner;
        InflateRect(&edge, 1, 1);
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
}

}  // namespace

std::shared_ptr<gdi::Surface> WindowSurface(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    // A child answers its root's surface, so positions on it count from the top-level window's
    // corner.
    return ws.Find(hwnd) ? compositor::SurfaceOf(ws.Root(hwnd)) : nullptr;
}

LRESULT DefaultEraseBackground(HWND hwnd, HDC dc)
{
    const WindowObject* w = WindowSystem::Get().Find(hwnd);
    // Answering 0 tells the sender that nothing was erased; BeginPaint passes that on as fErase.
    if (!w || !w->windowClass || !w->windowClass->background || !dc)
        return 0;
    RECT box;
    // Filling the clip box limits the work to what the DC can show, which during BeginPaint is the
    // update region.
    GetClipBox(dc, &box);
    FillRect(dc, &box, w->windowClass->background);
    return 1;
}

void DefaultPaintNonClient(HWND hwnd)
{
    HDC dc = GetWindowDC(hwnd);
    DrawNonClient(hwnd, dc);
    ReleaseDC(hwnd, dc);
}

void DefaultPrint(HWND hwnd, HDC dc, LPARAM flags)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    if (!w || !dc || ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)))
        return;
    const int saved = SaveDC(dc);
    if (flags & PRF_NONCLIENT) {
        DrawNonClient(hwnd, dc);
        // The client area follows at its place inside the window.
        const RECT window = ws.ScreenWindowRect(*w), client = ws.ScreenClientRect(*w);
        // Done after the frame is drawn, so that the messages below find (0, 0) at the client
        // corner. A window at (100, 100) with its client area at (104, 123) shifts by (4, 23).
        OffsetViewportOrgEx(dc, client.left - window.left, client.top - window.top, nullptr);
    }
    if (flags & PRF_ERASEBKGND)
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (flags & PRF_CLIENT)
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
    if (flags & PRF_CHILDREN) {
        // Bottom to top, each at its window rectangle in this window's client coordinates.
        const std::vector<HWND> children = w->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const WindowObject* c = ws.Find(*it);
            if (!c || !(c->style & WS_VISIBLE))
                continue;
            const int inner = SaveDC(dc);
            OffsetViewportOrgEx(dc, c->windowRect.left, c->windowRect.top, nullptr);
            // PRF_NONCLIENT is added because the origin is at the child's window corner. It draws
            // the child's frame and makes its own DefaultPrint move on to the client area; without
            // it the client content would land on the frame.
            SendMessageW(*it, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags | PRF_NONCLIENT);
            RestoreDC(dc, inner);
        }
    }
    RestoreDC(dc, saved);
}

// Draws nothing itself, but BeginPaint takes the update and triggers the frame and background
// messages.
void DefaultPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

}  // namespace platform

using namespace platform;

HDC GetDC(HWND hwnd) { return MakeWindowDC(hwnd, 0, nullptr, false); }

HDC GetWindowDC(HWND hwnd) { return MakeWindowDC(hwnd, DCX_WINDOW, nullptr, false); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    // The region handle is looked at only when a flag asks for it. If both flags are set,
    // exclusion wins.
    const Region* extra = (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) ? gdi::RegionOf(clip) : nullptr;
    return MakeWindowDC(hwnd, flags, extra, (flags & DCX_EXCLUDERGN) != 0);
}

// Every request makes a new DC, so releasing means deleting, and settings made on it do not carry
// over to the next one.
int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HWND WindowFromDC(HDC dc)
{
    const gdi::DeviceContext* c = gdi::FindDC(dc);
    if (!c)
        return nullptr;
    // MakeWindowDC returns screen DCs before it records a window, so they are answered as the
    // desktop.
    return c->IsScreen() ? GetDesktopWindow() : c->window;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = ws.Find(hwnd);
    if (!w || !paint)
        return nullptr;
    ++w->paintCount;
    const PendingPaint pending = TakeUpdate(hwnd);
    if (pending.frame)
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    // The WM_NCPAINT handler may have destroyed the window, and w is used again below.
    if (!ws.Find(hwnd))
        return nullptr;
    std::memset(paint, 0, sizeof *paint);
    HDC dc = MakeWindowDC(hwnd, 0, &pending.update, false);
    paint->hdc = dc;
    RECT box = pending.update.Bounds();
    const RECT client{0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top};
    // The update may reach beyond the client area: bounds (-5, 0, 50, 300) in a 200 by 100 client
    // give (0, 0, 50, 100).
    IntersectRect(&box, &box, &client);
    paint->rcPaint = box;
    // fErase is TRUE when the handler answered 0, leaving the background to the caller. With no
    // erase pending it stays FALSE from the memset.
    if (pending.erase)
        paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

namespace platform {

int PaintCount(HWND hwnd)
{
    const WindowObject* w = WindowSystem::Get().Find(hwnd);
    return w ? w->paintCount : 0;
}

}  // namespace platform

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    // Deletes the DC that BeginPaint stored; the update itself was already taken there.
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}
