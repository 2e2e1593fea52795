#include "shell/controls/CScaleCompressionButton.h"

#include "controls/ButtonDrawState.h"
#include "controls/ZButtonStyle.h"
#include "shell/controls/CompressionButtonTexts.h"

CScaleCompressionButton::CScaleCompressionButton(std::function<void(bool)> callback)
    : ZHintedIconButton(true, false, kEnabledIcon, kDisabledIcon), callback(std::move(callback))
{
}

COLORREF CScaleCompressionButton::GetColor(int role)
{
    if (IsCompressionTintRole(role) && (GetDrawState() & eBtnStateChecked))
        return GetStyleColor(role, CompressionTintBase(0x2366F1));  // RGB(241, 102, 35)
    return ZHintedIconButton::GetColor(role);
}

std::wstring CScaleCompressionButton::HintText(UINT drawState)
{
    return drawState & eBtnStateDisabled ? CompressionButtonTexts::ScaleCompressionDisabledHint()
                                         : CompressionButtonTexts::ScaleCompressionHint();
}

LRESULT CScaleCompressionButton::OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    const UINT before = GetDrawState();
    const HWND window = m_hWnd;
    // The button's own release toggles the check state of a completed click.
    const LRESULT result = OnButtonUp(message, wParam, lParam, bHandled);
    bHandled = TRUE;
    if ((before & eBtnStatePressed) && callback && ::IsWindow(window))
        callback(!(before & eBtnStateChecked));
    return result;
}
