/*
 * Replaces the tint roles of a checked button and leaves the rest to ZButton.
 */
#include "shell/controls/CheckedButtonColor.h"

#include "controls/ButtonDrawState.h"
#include "controls/ZButtonStyle.h"
#include "shell/controls/CompressionButtonTexts.h"

COLORREF CheckedButtonColor(ZButton& button, int role)
{
    if (IsCompressionTintRole(role) && (button.GetDrawState() & eBtnStateChecked)) {
        static const COLORREF base = CompressionTintBase(0x2366F1);  // RGB(241, 102, 35)
        return GetStyleColor(role, base);
    }
    // The qualified call bypasses virtual dispatch; CScaleCompressionButton::GetColor forwards
    // here, so a virtual call would recurse without end.
    return button.ZButton::GetColor(role);
}
