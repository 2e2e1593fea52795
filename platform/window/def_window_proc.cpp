// The default window procedure: the behaviours that windows get unless they handle a message.
#include <algorithm>
#include <cwchar>

#include "platform/window/control_colors.h"
#include "platform/window/focus.h"
#include "platform/window/mouse.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_dc.h"
#include "platform/window/window_internal.h"

namespace {

using platform::WindowObject;
using platform::WindowSystem;

// The client rectangle inside a window rectangle (both in the parent's coordinates).
void CalcClient(const WindowObject& w, RECT& r)
{
    const RECT insets = platform::NonClientInsets(w.style, w.exStyle);
    r.left += insets.left;
    r.top += insets.top;
    r.right -= insets.right;
    r.bottom -= insets.bottom;
    // A window smaller than its frame gets an empty client area, not an inverted one: 5 wide with
    // insets of 4 gives left 4 and right 1, raised to 4.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
}

LRESULT HitTest(WindowSystem& ws, const WindowObject& w, POINT pt)
{
    const RECT window = ws.ScreenWindowRect(w);
    if (!PtInRect(&window, pt))
        return HTNOWHERE;
    const RECT client = ws.ScreenClientRect(w);
    if (PtInRect(&client, pt))
        return HTCLIENT;
    // WS_CAPTION is two bits, so both must be set; WS_BORDER alone makes no caption.
    if ((w.style & WS_CAPTION) == WS_CAPTION && pt.y < client.top && pt.x >= client.left && pt.x < client.right) {
        // Insets without the caption bits leave the frame above the caption; a point in that strip
        // falls through to HTBORDER.
        const RECT frame = platform::NonClientInsets(w.style & ~WS_CAPTION, w.exStyle);
        if (pt.y >= window.top + frame.top)
            return HTCAPTION;
    }
    return HTBORDER;
}

// WM_SETCURSOR: the parent decides first; over the client area the class cursor is set.
LRESULT SetCursorDefault(WindowSystem& ws, const WindowObject& w, WPARAM wParam, LPARAM lParam)
{
    // A parent with the default procedure asks its own parent in turn, so the outermost window
    // answers first and a nonzero answer ends the search.
    if (ws.IsChildWindow(w) && SendMessageW(w.parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The cast keeps the sign: HTERROR is -2, which LOWORD alone would give as 65534.
    const auto hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (w.windowClass->cursor) {
            SetCursor(w.windowClass->cursor);
            return TRUE;
        }
        return FALSE;
    }
    if (hit != HTERROR && hit != HTNOWHERE)
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return FALSE;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = ws.Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // An atom is a number in a pointer's place and cannot be read as text.
        if (cs && cs->lpszName && !platform::IsAtomArgument(cs->lpszName))
            w->text = cs->lpszName;
        // A 0 here would make CreateWindowExW discard the window.
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // wParam tells which structure lParam points to; in both, the window rectangle is turned
        // into the client rectangle in place.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (r)
            CalcClient(*w, *r);
        return 0;
    }
    case WM_NCHITTEST:
        // The macros sign-extend, so points on a monitor left of or above the primary stay
        // negative.
        return HitTest(ws, *w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCACTIVATE:
        return TRUE;
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        // A size of 0 has to stop here, or wParam - 1 would wrap round to a huge count.
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminator: a buffer of 4 takes three characters of a five-letter text
        // and 3 is returned.
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::wmemcpy(buffer, w->text.data(), n);
        buffer[n] = L'\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Copied first, because the WM_MOVE handler can destroy the window and leave w dangling. A
        // window that handles this message without passing it on gets no WM_MOVE or WM_SIZE from
        // here.
        const RECT client = w->clientRect;
        if (pos && !(pos->flags & SWP_NOCLIENTMOVE))
            SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
        if (pos && !(pos->flags & SWP_NOCLIENTSIZE) && ws.Find(hwnd))
            SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(client.right - client.left, client.bottom - client.top));
        return 0;
    }
    case WM_SETCURSOR:
        return SetCursorDefault(ws, *w, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // The first nonzero answer up the parent chain wins; otherwise the top-level window's
        // WS_EX_NOACTIVATE counts for its children too.
        if (ws.IsChildWindow(*w))
            if (LRESULT answer = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        if (const WindowObject* top = ws.Find(reinterpret_cast<HWND>(wParam)); top && (top->exStyle & WS_EX_NOACTIVATE))
            return MA_NOACTIVATE;
        return (w->exStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_MOUSEWHEEL:
        // Climbs parent by parent until a window handles the wheel or a non-child is reached.
        if (ws.IsChildWindow(*w))
            return SendMessageW(w->parent, message, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(hwnd);
        return 0;
    case WM_SETREDRAW:
        // As on Windows, redraw off clears WS_VISIBLE (the window's pixels stay where they are; the mouse
        // and painting pass it by) and redraw on sets it, even on a window that was hidden before.
        w->redrawEnabled = wParam != 0;
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_PAINT:
        platform::DefaultPaint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return platform::DefaultEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
        platform::DefaultPaintNonClient(hwnd);
        return 0;
    case WM_PRINT:
        platform::DefaultPrint(hwnd, reinterpret_cast<HDC>(wParam), lParam);
        return 0;
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<LRESULT>(platform::DefaultControlColor(message, reinterpret_cast<HDC>(wParam)));
        return 0;
    }
}
