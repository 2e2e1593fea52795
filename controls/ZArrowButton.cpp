#include "controls/ZArrowButton.h"

#include "controls/ButtonDrawState.h"
#include "controls/ShowByStyle.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

ZArrowButton::ZArrowButton() : visual(std::make_shared<ZArrowFlatVisual>()) {}

ZArrowButton::~ZArrowButton() { ReleaseSurface(); }

void ZArrowButton::ReleaseSurface()
{
    if (memoryDC)
        DeleteDC(memoryDC);
    if (bitmap)
        DeleteObject(bitmap);
    memoryDC = nullptr;
    bitmap = nullptr;
}

void ZArrowButton::Move(const RECT& rect)
{
    if (!m_hWnd)
        return;
    MoveWindow(&rect, FALSE);
    if (HWND parentWindow = ::GetParent(m_hWnd))
        ::RedrawWindow(parentWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void ZArrowButton::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    ATL::CWindowImpl<ZArrowButton>::Create(parentWindow, rect, nullptr, kStyle, 0, id);
}

void ZArrowButton::Destroy()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_hWnd = nullptr;
}

void ZArrowButton::Show(bool show) { ShowByStyle(m_hWnd, show); }

void ZArrowButton::Enable(bool enable)
{
    if (m_hWnd && (IsWindowEnabled() != FALSE) != enable)
        EnableWindow(enable);
}

void ZArrowButton::Invalidate()
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ZArrowButton::SetChecked(bool value)
{
    if (checked == value)
        return;
    checked = value;
    // Invalidated first, so that the update paints the new arrow at once.
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow();
    }
}

BOOL ZArrowButton::SubclassWindow(HWND hwnd)
{
    if (!ATL::CWindowImpl<ZArrowButton>::SubclassWindow(hwnd))
        return FALSE;
    const DWORD style = GetStyle();
    if ((style & BS_OWNERDRAW) != BS_OWNERDRAW)
        SetWindowLong(GWL_STYLE, static_cast<LONG>(style | BS_OWNERDRAW));
    visual->SetWindow(&m_hWnd);
    return TRUE;
}

UINT ZArrowButton::GetDrawState()
{
    const LRESULT system = SendMessage(BM_GETSTATE);
    UINT state = 0;
    if (system & BST_PUSHED)
        state |= eBtnStatePressed;
    if (hovering)
        state |= eBtnStateHot;
    if (system & BST_FOCUS)
        state |= eBtnStateFocused;
    if (GetStyle() & WS_DISABLED)
        state |= eBtnStateDisabled;
    state |= checked ? eBtnStateChecked : eBtnStateUnchecked;
    return state;
}

void ZArrowButton::Render(HDC target, const RECT& rect, UINT state)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    ReleaseSurface();
    memoryDC = CreateCompatibleDC(target);
    bitmap = CreateCompatibleBitmap(target, width, height);
    SelectObject(memoryDC, bitmap);
    SetBkMode(memoryDC, TRANSPARENT);
    // A visual that had to change the window's shape stops without painting; the repaint that change
    // asks for may even have rendered the button already and replaced the surface. The face is then
    // drawn on the surface held now, so that what is copied is always a finished picture.
    if (!visual->Draw(colors, memoryDC, rect, state)) {
        SetBkMode(memoryDC, TRANSPARENT);
        visual->Draw(colors, memoryDC, rect, state);
    }
    BitBlt(target, 0, 0, width, height, memoryDC, rect.left, rect.top, SRCCOPY);
}

LRESULT ZArrowButton::OnCreateOrSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    visual->SetWindow(&m_hWnd);
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    if (dc)
        Render(dc, client, GetDrawState());
    EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT ZArrowButton::OnSetFocus(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    focusOwner = reinterpret_cast<HWND>(wParam);
    return 0;
}

LRESULT ZArrowButton::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    Invalidate();
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    Invalidate();
    if (GetDrawState() & eBtnStatePressed) {
        checked = !checked;
        if (toggleHandler)
            toggleHandler(checked);
    }
    if (m_hWnd && ::GetFocus() == m_hWnd) {
        ::SetFocus(focusOwner);
        focusOwner = nullptr;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (!tracking) {
        tracking = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        Invalidate();
    } else {
        RECT client{};
        GetClientRect(&client);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool over = PtInRect(&client, point) != FALSE;
        if (over != hovering) {
            hovering = over;
            Invalidate();
        }
    }
    // The system button follows the mouse too (it stops showing itself pushed outside).
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    tracking = false;
    hovering = false;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_CANCEL, m_hWnd, HOVER_DEFAULT};
    TrackMouseEvent(&track);
    Invalidate();
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    UINT state = 0;
    if (item->itemState & ODS_SELECTED)
        state |= eBtnStatePressed;
    if (item->itemState & ODS_DEFAULT)
        state |= eBtnStateDefault;
    if (item->itemState & ODS_FOCUS)
        state |= eBtnStateFocused;
    if (item->itemState & ODS_DISABLED)
        state |= eBtnStateDisabled;
    if (hovering)
        state |= eBtnStateHot;
    state |= checked ? eBtnStateChecked : eBtnStateUnchecked;
    RECT client{};
    GetClientRect(&client);
    Render(item->hDC, client, state);
    return TRUE;
}

LRESULT ZArrowButton::OnDrawToDC(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    RenderToCallerDC(m_hWnd, wParam, lParam,
                     [this](HDC dc, const RECT& client) { Render(dc, client, GetDrawState()); });
    return 1;
}
