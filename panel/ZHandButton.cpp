/*
 * Keeps a two-state button's icon in step with its check state on two paths: SetCheck, which stays
 * silent, and the left release, which swaps the icon, lets the base toggle and reports the result.
 */
#include "panel/ZHandButton.h"

#include "controls/ButtonDrawState.h"
#include "shell/controls/CheckedButtonColor.h"

ZHandButton::ZHandButton(std::function<void(bool)> callback) : ZIconButton(true, false), callback(std::move(callback))
{
    SetIcon(kUncheckedIcon);
}

void ZHandButton::SetCheck(int value)
{
    if (value == 1 && !IsChecked())
        SetIcon(kCheckedIcon);
    else if (value == 0 && IsChecked())
        SetIcon(kUncheckedIcon);
    ZIconButton::SetCheck(value);
}

COLORREF ZHandButton::GetColor(int role) { return CheckedButtonColor(*this, role); }

LRESULT ZHandButton::OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // A completed click shows the icon of the state it is about to enter.
    if (GetDrawState() & eBtnStatePressed)
        SetIcon(IsChecked() ? kUncheckedIcon : kCheckedIcon);
    // An empty result means the release toggled nothing, so the owner is not called.
    if (const auto checked = OnToggleRelease(message, wParam, lParam, bHandled); checked && callback)
        callback(*checked);
    return 0;
}
