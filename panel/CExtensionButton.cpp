/*
 * Adds to ZIconButton a callback that reports the new checked state.
 */
#include "panel/CExtensionButton.h"

#include "shell/controls/CheckedButtonColor.h"

CExtensionButton::CExtensionButton(std::function<void(bool)> callback)
    : ZIconButton(true, false), callback(std::move(callback))
{
    SetIcon(kIcon);
}

COLORREF CExtensionButton::GetColor(int role) { return CheckedButtonColor(*this, role); }

LRESULT CExtensionButton::OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // No value means no completed click; an empty callback is skipped, as calling it would throw.
    if (const auto checked = OnToggleRelease(message, wParam, lParam, bHandled); checked && callback)
        callback(*checked);
    return 0;
}
