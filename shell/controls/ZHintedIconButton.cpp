/*
 * Gives an icon button a delayed hint and an icon per enabled state. The balloon is created with
 * the button's window, filled and shown on mouse moves and hidden by OnHideHint; the handlers
 * leave bHandled FALSE so that ZIconButton gets the messages too.
 */
#include "shell/controls/ZHintedIconButton.h"

#include "controls/ButtonDrawState.h"
#include "platform/window/window.h"

ZHintedIconButton::ZHintedIconButton(bool checkable, bool rightClickEnabled, UINT enabledIcon, UINT disabledIcon)
    : ZIconButton(checkable, rightClickEnabled), enabledIcon(enabledIcon), disabledIcon(disabledIcon)
{
    SetIcon(enabledIcon);
}

void ZHintedIconButton::Enable(bool enable)
{
    // Only the icon change is skipped for a repeated state; the base gets every call.
    if (enable != iconEnabled) {
        iconEnabled = enable;
        SetIcon(enable ? enabledIcon : disabledIcon);
    }
    ZIconButton::Enable(enable);
}

LRESULT ZHintedIconButton::OnCreateHint(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    hint.Create(m_hWnd);
    bHandled = FALSE;
    return 0;
}

LRESULT ZHintedIconButton::OnMouseMoveHint(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    // wParam also carries Shift and Ctrl, so holding either keeps the hint from starting.
    if (wParam != 0 || hint.IsShown())
        return 0;
    const UINT state = GetDrawState();
    if (!(state & eBtnStateHot))
        return 0;
    POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&cursor);
    RECT keep{};
    GetWindowRect(&keep);
    hint.text = HintText(state);
    // The anchor is an empty rectangle at the cursor, in screen coordinates like the window
    // rectangle.
    hint.ShowAt(RECT{cursor.x, cursor.y, cursor.x, cursor.y}, keep, 0, kHintDelay);
    return 0;
}

LRESULT ZHintedIconButton::OnHideHint(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    hint.Hide();
    bHandled = FALSE;
    return 0;
}
