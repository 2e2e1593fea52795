/*
 * Creates and destroys the wrapped window, finds its topmost ancestor, maps rectangles and edits
 * style bits. The mapping pair and the style pair each share one helper, so both members of a pair
 * check and answer alike.
 */
#include "platform/atl/atl_window.h"

namespace ATL {
namespace {

BOOL Modify(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    const auto style = static_cast<DWORD>(::GetWindowLongW(hwnd, index));
    // Bits are cleared before they are set, so a bit in both masks ends up set: style 5, remove 1,
    // add 3 gives 4 | 3 = 7.
    const DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    ::SetWindowLongW(hwnd, index, static_cast<LONG>(changed));
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL MapRect(HWND window, bool toScreen, LPRECT rect)
{
    // A null window would mean the screen to MapWindowPoints, so it is refused here.
    if (!::IsWindow(window) || !rect)
        return FALSE;
    ::MapWindowPoints(toScreen ? window : nullptr, toScreen ? nullptr : window, reinterpret_cast<LPPOINT>(rect), 2);
    return TRUE;
}

}  // namespace

HWND CWindow::Create(LPCWSTR className, HWND parent, _U_RECT rect, LPCWSTR windowName, DWORD style, DWORD exStyle,
                     _U_MENUorID menuOrId, LPVOID createParam)
{
    const RECT& r = rect.m_lpRect ? *rect.m_lpRect : rcDefault;
    m_hWnd = ::CreateWindowExW(exStyle, className, windowName, style, r.left, r.top, detail::Extent(r.left, r.right),
                               detail::Extent(r.top, r.bottom), parent, menuOrId.m_hMenu,
                               _AtlBaseModule.GetModuleInstance(), createParam);
    return m_hWnd;
}

BOOL CWindow::DestroyWindow()
{
    if (!::DestroyWindow(m_hWnd))
        return FALSE;
    // Cleared only on success; after a failure the wrapper still names the living window.
    m_hWnd = nullptr;
    return TRUE;
}

HWND CWindow::GetTopLevelParent() const
{
    HWND hwnd = m_hWnd;
    // GetParent also answers the owner of a popup, so the climb passes through owners too. A null
    // handle gives null.
    for (HWND parent = hwnd; parent; parent = ::GetParent(hwnd))
        hwnd = parent;
    return hwnd;
}

BOOL CWindow::ClientToScreen(LPRECT rect) const { return MapRect(m_hWnd, true, rect); }

BOOL CWindow::ScreenToClient(LPRECT rect) const { return MapRect(m_hWnd, false, rect); }

BOOL CWindow::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return Modify(m_hWnd, GWL_STYLE, remove, add, flags); }

BOOL CWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return Modify(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

}  // namespace ATL
