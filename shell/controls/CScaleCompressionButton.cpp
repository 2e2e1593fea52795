/*
 * Reports each completed click to the owner with the new check state, and takes its colour and
 * hint from the button's current state.
 */
#include "shell/controls/CScaleCompressionButton.h"

#include "controls/ButtonDrawState.h"
#include "shell/controls/CheckedButtonColor.h"
#include "shell/controls/CompressionButtonTexts.h"

CScaleCompressionButton::CScaleCompressionButton(std::function<void(bool)> callback)
    : ZHintedIconButton(true, false, kEnabledIcon, kDisabledIcon), callback(std::move(callback))
{
}

COLORREF CScaleCompressionButton::GetColor(int role) { return CheckedButtonColor(*this, role); }

std::wstring CScaleCompressionButton::HintText(UINT drawState)
{
    return drawState & eBtnStateDisabled ? CompressionButtonTexts::ScaleCompressionDisabledHint()
                                         : CompressionButtonTexts::ScaleCompressionHint();
}

// The test is for a result being present, not for its value: a release that completes no click
// gives none and stays silent, while a click that unchecks the button still calls callback(false).
LRESULT CScaleCompressionButton::OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The button's own release toggles the check state of a completed click.
    if (const auto checked = OnToggleRelease(message, wParam, lParam, bHandled); checked && callback)
        callback(*checked);
    return 0;
}
