/*
 * Carries what a button does around its own drawing. A paint makes a fresh surface with Make,
 * draws into its DC and copies the result out, while DrawItemStateBits turns a draw record into
 * the bits the drawing takes. HoverTracking keeps its flags between mouse messages and needs both
 * of its handlers called, since the leave is what resets tracking.
 */
#include "controls/ButtonWindow.h"

#include "controls/ButtonDrawState.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

// A DC or bitmap handle taken from the surface earlier is dead after this call. The new DC's first
// bitmap is not kept, because Release deletes the DC before the bitmap and nothing has to be
// selected back.
void OffscreenSurface::Make(HDC target, int width, int height)
{
    Release();
    bitmap = CreateCompatibleBitmap(target, width, height);
    dc = CreateCompatibleDC(target);
    SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
}

void OffscreenSurface::Release()
{
    // The DC first: a bitmap selected into a DC cannot be deleted.
    if (dc)
        DeleteDC(dc);
    if (bitmap)
        DeleteObject(bitmap);
    dc = nullptr;
    bitmap = nullptr;
}

UINT DrawItemStateBits(const DRAWITEMSTRUCT& item)
{
    UINT state = 0;
    if (item.itemState & ODS_SELECTED)
        state |= eBtnStatePressed;
    if (item.itemState & ODS_FOCUS)
        state |= eBtnStateFocused;
    if (item.itemState & ODS_DEFAULT)
        state |= eBtnStateDefault;
    if (item.itemState & ODS_DISABLED)
        state |= eBtnStateDisabled;
    return state;
}

// On entering, the first move returns true with hot still false, the second one inside sets hot
// and returns true, and a third changes nothing and returns false.
bool HoverTracking::OnMouseMove(HWND window, LPARAM lParam)
{
    if (!tracking) {
        tracking = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        return true;
    }
    RECT client{};
    GetClientRect(window, &client);
    const bool over = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
    if (over == hot)
        return false;
    hot = over;
    return true;
}

void HoverTracking::OnMouseLeave(HWND window)
{
    tracking = false;
    hot = false;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_CANCEL, window, HOVER_DEFAULT};
    TrackMouseEvent(&track);
}

void MoveControlWindow(HWND window, const RECT& rect)
{
    if (!window)
        return;
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    if (HWND parent = GetParent(window))
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void EnableControlWindow(HWND window, bool enable)
{
    if (window && (IsWindowEnabled(window) != FALSE) != enable)
        EnableWindow(window, enable);
}

void MakeOwnerDrawn(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    // BS_OWNERDRAW is 0xB, several bits at once, so the whole mask is compared; a test for any bit
    // would take a default push button (1) for an owner-drawn one.
    if ((style & BS_OWNERDRAW) != BS_OWNERDRAW)
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style | BS_OWNERDRAW));
}

void ReturnFocus(HWND window, HWND& previous)
{
    if (window && GetFocus() == window) {
        SetFocus(previous);
        previous = nullptr;
    }
}
