// CWindow: the template library's thin wrapper of a window handle. It owns nothing: destroying the
// wrapper leaves the window alone. Every member calls the window call of the same name on m_hWnd.
#pragma once

#include "platform/atl/atl_base.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace ATL {

namespace detail {
// A rectangle's width or height as creation takes it: computed with wrap-around, so the default
// rectangle's CW_USEDEFAULT left and top give CW_USEDEFAULT sizes.
inline int Extent(LONG from, LONG to)
{
    // Unsigned subtraction keeps the wrap defined: from 0x80000000 (CW_USEDEFAULT) to 0 gives
    // 0x80000000 again, and from 10 to 110 gives a plain 100.
    return static_cast<int>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}
}  // namespace detail

// The handle converts both ways without a cast, so a wrapper can stand wherever an HWND is
// expected. Copies share the same handle, and clearing one copy does not clear the others.
class CWindow {
public:
    // The default rectangle of Create: CW_USEDEFAULT position, no size.
    static inline RECT rcDefault{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

    // Public and replaceable at any time; it can also go stale, because nothing here resets it
    // when the window is destroyed by other means.
    HWND m_hWnd = nullptr;

    CWindow(HWND hwnd = nullptr) : m_hWnd(hwnd) {}
    // Replaces the handle only; the window held before is neither destroyed nor told.
    CWindow& operator=(HWND hwnd)
    {
        m_hWnd = hwnd;
        return *this;
    }
    operator HWND() const { return m_hWnd; }

    void Attach(HWND hwnd) { m_hWnd = hwnd; }
    // Hands the handle to the caller and leaves the wrapper empty; the window itself lives on.
    HWND Detach()
    {
        HWND hwnd = m_hWnd;
        m_hWnd = nullptr;
        return hwnd;
    }

    // Creates a window of a registered class; a child without an id gets none (0).
    HWND Create(LPCWSTR className, HWND parent, _U_RECT rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, _U_MENUorID menuOrId = 0U, LPVOID createParam = nullptr);
    // On success m_hWnd becomes null; on failure it is kept. Windows lets only the thread that
    // created a window destroy it.
    BOOL DestroyWindow();

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    // Returns after the window's procedure has handled the message, so handlers may run, and even
    // destroy the window, before this comes back.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    // Only queues the message, so pointers passed in the parameters must still be valid when it is
    // finally handled. The result tells about the queueing, not the handling.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }

    // Tree
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    HWND SetParent(HWND parent) { return ::SetParent(m_hWnd, parent); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Answers the previous id, cut down to int; an id that holds a pointer-sized value does not
    // survive that on 64-bit.
    int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }
    HWND GetWindow(UINT command) const { return ::GetWindow(m_hWnd, command); }
    HWND GetTopLevelParent() const;
    BOOL IsChild(HWND hwnd) const { return ::IsChild(m_hWnd, hwnd); }

    // Geometry
    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
    // Converts both corners in place. FALSE for a null rectangle or a handle that is not a window,
    // with the rectangle left as it was.
    BOOL ClientToScreen(LPRECT rect) const;
    BOOL ScreenToClient(LPPOINT point) const { return ::ScreenToClient(m_hWnd, point); }
    BOOL ScreenToClient(LPRECT rect) const;
    // The result packs the horizontal and vertical shift into its low and high words, so 0 can
    // also mean that the two origins coincide.
    int MapWindowPoints(HWND to, LPPOINT points, UINT count) const
    {
        return ::MapWindowPoints(m_hWnd, to, points, count);
    }
    // A RECT is laid out as two POINTs, left/top and right/bottom, hence the cast and the count of
    // 2.
    int MapWindowPoints(HWND to, LPRECT rect) const
    {
        return ::MapWindowPoints(m_hWnd, to, reinterpret_cast<LPPOINT>(rect), 2);
    }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    // Takes edges and passes sizes: {10, 20, 110, 70} moves the window to 10, 20 with width 100
    // and height 50. The rectangle must not be null.
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    // The rectangle is read even when the flags tell the system to ignore position or size, so it
    // must not be null here either.
    BOOL SetWindowPos(HWND insertAfter, LPCRECT rect, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top, flags);
    }
    BOOL BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }
    // After a successful call the system owns the region: the caller must neither use nor delete
    // it any more.
    int SetWindowRgn(HRGN region, BOOL redraw = FALSE) { return ::SetWindowRgn(m_hWnd, region, redraw); }
    // Copies into a region the caller has already created and continues to own.
    int GetWindowRgn(HRGN region) const { return ::GetWindowRgn(m_hWnd, region); }

    // State
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    // Also depends on the ancestors: a window with WS_VISIBLE set still counts as hidden while a
    // parent is hidden.
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    // Answers whether the window was disabled before the call, not whether the call succeeded.
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    // Removes then adds style bits; with flags, SetWindowPos(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
    // SWP_NOACTIVATE | flags) follows. FALSE when nothing changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    // Same rules as ModifyStyle, applied to the extended style bits.
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    LONG GetWindowLong(int index) const { return ::GetWindowLongW(m_hWnd, index); }
    LONG SetWindowLong(int index, LONG value) { return ::SetWindowLongW(m_hWnd, index, value); }
    // Pointer-sized slots such as GWLP_WNDPROC need this form; the 32-bit GetWindowLong cannot
    // hold them on 64-bit.
    LONG_PTR GetWindowLongPtr(int index) const { return ::GetWindowLongPtrW(m_hWnd, index); }
    LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) { return ::SetWindowLongPtrW(m_hWnd, index, value); }

    // Text and font
    BOOL SetWindowText(LPCWSTR text) { return ::SetWindowTextW(m_hWnd, text); }
    int GetWindowText(LPWSTR buffer, int maxCount) const { return ::GetWindowTextW(m_hWnd, buffer, maxCount); }
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    // The window does not take ownership of the font: the caller keeps it alive while the window
    // uses it and deletes it afterwards.
    void SetFont(HFONT font, BOOL redraw = TRUE)
    {
        ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
    }
    // Null means the control draws with the system font.
    HFONT GetFont() const { return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)); }
    BOOL SetDlgItemText(int id, LPCWSTR text) const { return ::SetWindowTextW(GetDlgItem(id), text); }

    // Focus, capture, timers
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    // Static because focus belongs to the calling thread's message queue, not to this window.
    static HWND GetFocus() { return ::GetFocus(); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }
    // Without a procedure the timer arrives as WM_TIMER with the id in wParam. Setting an id
    // already in use on this window replaces that timer.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    // Painting
    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL InvalidateRgn(HRGN region, BOOL erase = TRUE) { return ::InvalidateRgn(m_hWnd, region, erase); }
    BOOL ValidateRect(LPCRECT rect) { return ::ValidateRect(m_hWnd, rect); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    // The default flags invalidate, erase and paint before returning; with neither rectangle nor
    // region the whole client area is taken.
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    // Turning redraw back on does not repaint what changed meanwhile; callers normally invalidate
    // the window afterwards.
    void SetRedraw(BOOL redraw = TRUE) { ::SendMessageW(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(redraw), 0); }
};

}  // namespace ATL
