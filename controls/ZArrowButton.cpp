/*
 * Runs a two-state button whose painting goes through Render from three places: WM_PAINT, the
 * reflected owner-draw message and the draw-to-DC message. Each collects the state bits and passes
 * them with the client rectangle to the visual, which draws on the surface that is then copied to
 * the target. The mouse handlers update hover and checked, invalidate the window and clear
 * bHandled, so that the system button still processes the message and keeps its own pushed state.
 * The focus taken by a click goes back on release to the window remembered in OnSetFocus.
 */
#include "controls/ZArrowButton.h"

#include "controls/ButtonDrawState.h"
#include "controls/ButtonWindow.h"
#include "controls/ControlWindowHelpers.h"
#include "controls/ShowByStyle.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

ZArrowButton::ZArrowButton() : visual(std::make_shared<ZArrowFlatVisual>()) {}

ZArrowButton::~ZArrowButton()
{
    // A window does not outlive its button.
    if (IsWindow())
        DestroyWindow();
}

void ZArrowButton::Move(const RECT& rect) { MoveControlWindow(m_hWnd, rect); }

void ZArrowButton::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    ATL::CWindowImpl<ZArrowButton>::Create(parentWindow, rect, nullptr, kStyle, 0, id);
}

void ZArrowButton::Destroy() { DestroyControlWindow(m_hWnd); }

void ZArrowButton::Show(bool show) { ShowByStyle(m_hWnd, show); }

void ZArrowButton::Enable(bool enable) { EnableControlWindow(m_hWnd, enable); }

void ZArrowButton::Invalidate()
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Does not call the toggle handler; a click is what reports to it.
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
    MakeOwnerDrawn(m_hWnd);
    // An existing window has had its WM_CREATE already, so the visual gets the handle's address
    // here rather than waiting for OnCreateOrSize.
    visual->SetWindow(&m_hWnd);
    return TRUE;
}

UINT ZArrowButton::GetDrawState()
{
    // Pushed and focus are asked of the system button, while hover and checked are kept in this
    // object. One of the checked and unchecked bits is always set, never both.
    const LRESULT system = SendMessage(BM_GETSTATE);
    UINT state = 0;
    if (system & BST_PUSHED)
        state |= eBtnStatePressed;
    if (hover.hot)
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
    surface.Make(target, width, height);
    // A visual that had to change the window's shape stops without painting; the repaint that change
    // asks for may even have rendered the button already and replaced the surface. The face is then
    // drawn on the surface held now, so that what is copied is always a finished picture.
    if (!visual->Draw(colors, surface.dc, rect, state))
        visual->Draw(colors, surface.dc, rect, state);
    BitBlt(target, 0, 0, width, height, surface.dc, rect.left, rect.top, SRCCOPY);
}

LRESULT ZArrowButton::OnCreateOrSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Passes the address of m_hWnd, not its value. Clearing bHandled lets the system button have
    // the message too, which it needs on WM_CREATE to set itself up.
    visual->SetWindow(&m_hWnd);
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PaintClient(m_hWnd, [this](HDC dc, const RECT& client) { Render(dc, client, GetDrawState()); });
    return 0;
}

LRESULT ZArrowButton::OnSetFocus(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // wParam is the window that lost the focus, or null when there was none; OnLButtonUp gives the
    // focus back to it.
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
    // Only marks the window for painting, so the WM_PAINT that follows shows the checked state as
    // flipped below.
    Invalidate();
    // The system button has not seen the release yet, so BM_GETSTATE still answers pushed if the
    // cursor is over the button. After dragging off it the answer is not pushed, and the release
    // flips nothing.
    if (GetDrawState() & eBtnStatePressed) {
        checked = !checked;
        if (toggleHandler)
            toggleHandler(checked);
    }
    ReturnFocus(m_hWnd, focusOwner);
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (hover.OnMouseMove(m_hWnd, lParam))
        Invalidate();
    // The system button follows the mouse too (it stops showing itself pushed outside).
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    hover.OnMouseLeave(m_hWnd);
    Invalidate();
    bHandled = FALSE;
    return 0;
}

LRESULT ZArrowButton::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Pressed, focus, default and disabled come from the record and not from BM_GETSTATE. The
    // record knows nothing of this object's hover and checked state, so those bits are added here.
    UINT state = DrawItemStateBits(*item);
    if (hover.hot)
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
