/*
 * Turns clicks into chain commands for the owner's callback and keeps the check mark in step with
 * the answers. The constructor installs a command thunk that runs after a release has toggled the
 * check state, so OnCommand reads the new state to tell a start from a submit or cancel.
 * Right-button messages are filtered by the check state before they reach the base class. Lost
 * enablements end a chain through CancelChain, the same path the owner uses.
 */
#include "panel/ZChainButton.h"

#include <memory>

#include "controls/ButtonDrawState.h"
#include "ordermodel/IOrderOptionsEnablements.h"
#include "panel/PanelTexts.h"
#include "shell/controls/CheckedButtonColor.h"

namespace {

constexpr eOEFGeneralFlag kChainGeneralFlag = static_cast<eOEFGeneralFlag>(4);
constexpr unsigned int kChainSmartOrderBit = 2;  // SMART_OE_OCO_OPO and SMART_OE_ALL have it

}  // namespace

ZChainButton::ZChainButton(Callback callback)
    : ZHintedIconButton(true, true, kIcon, kIcon), callback(std::move(callback))
{
    auto thunk = std::make_unique<ZCommandThunk>();
    thunk->function = [this](int message) { OnCommand(message); };
    SetCommand(std::move(thunk));
}

void ZChainButton::OnCommand(int message)
{
    // Checked after the toggle means the click found the button unchecked, so this is a start; a
    // missing callback counts as a refusal.
    if (GetDrawState() & eBtnStateChecked) {
        if (!callback || !callback(kChainStart))
            Uncheck();
        return;
    }
    if (callback)
        callback(message == kLeftClickArgument ? kChainSubmit : kChainCancel);
}

void ZChainButton::Uncheck()
{
    checked = false;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ZChainButton::CancelChain()
{
    if (!checked)
        return;
    // Unchecked before the call, so a callback that leads back to CancelChain returns at once.
    Uncheck();
    if (callback)
        callback(kChainCancel);
}

void ZChainButton::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    const bool enabled = enablements.IsAnyEnabled() &&
                         (static_cast<unsigned int>(enablements.GetSmartOrderEnablements()) & kChainSmartOrderBit) &&
                         enablements.IsGeneralFlagEnabled(kChainGeneralFlag);
    allowedByEnablements = enabled;
    Enable(enabled);
    if (!enabled)
        CancelChain();
}

COLORREF ZChainButton::GetColor(int role) { return CheckedButtonColor(*this, role); }

std::wstring ZChainButton::HintText(UINT drawState)
{
    return drawState & eBtnStateChecked ? PanelTexts::Format(234, {L"\n"}) : PanelTexts::Text(233);
}

LRESULT ZChainButton::OnRButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    OnHideHint(message, wParam, lParam, bHandled);
    if (checked)
        ZButton::OnRButtonDown(message, wParam, lParam, bHandled);
    bHandled = TRUE;
    return 0;
}

LRESULT ZChainButton::OnRButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (checked) {
        OnButtonUp(message, wParam, lParam, bHandled);
    } else if (rightPressed) {
        // The chain ended between press and release: the press is finished here, capture included,
        // and no command is sent.
        rightPressed = false;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        Invalidate();
    }
    bHandled = TRUE;
    return 0;
}
