/*
 * Routes activation and key-up messages to virtual hooks and paints the background itself, with
 * the hook's answer deciding whether a key release still gets default processing.
 */
#include "panel/CPopupPanel.h"

CPopupPanel::CPopupPanel(COLORREF backgroundColor) : background(backgroundColor) {}

HWND CPopupPanel::Create(HWND parent, const RECT& screenRect)
{
    RECT rect = screenRect;
    return ATL::CWindowImpl<CPopupPanel>::Create(parent, &rect, nullptr, kStyle, kExStyle);
}

LRESULT CPopupPanel::OnActivateMessage(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    handled = FALSE;
    OnActivationChanged(LOWORD(wParam));
    return 0;
}

LRESULT CPopupPanel::OnKeyUpMessage(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    handled = OnKeyReleased(wParam) ? TRUE : FALSE;
    return 0;
}

LRESULT CPopupPanel::OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    RECT clip{};
    GetClipBox(dc, &clip);
    const HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &clip, brush);
    DeleteObject(brush);
    // Nonzero tells Windows the background is already erased, so the class brush is not used.
    return 1;
}
