// ZChainButton: the two-state icon button of the special-properties row with which the trader builds a
// one-cancels-other chain. A left click on the unchecked button asks to start a chain (a refusal
// unchecks it again), a left click on the checked button submits the chain, a right click on the checked
// button cancels it; a right click on the unchecked button is swallowed. Checked means a chain is being
// built. Every decision goes to the owner through one callback. The button is disabled, and a running
// chain cancelled, while the enablements do not allow OCO/OPO chains. Resting on the button shows a tip
// after two seconds. Checked, its face takes the row's orange.
#pragma once

#include <functional>
#include <string>

#include "shell/controls/ZHintedIconButton.h"
#include "shell/faces/ZChainCommand.h"

class ZChainButton : public ZHintedIconButton {
public:
    using Command = ZChainCommand;
    // Answers whether the command was carried out.
    using Callback = std::function<bool(Command)>;

    static constexpr UINT kIcon = 26412;

    explicit ZChainButton(Callback callback);

    // While checked: unchecks the button and sends the cancel command; nothing while unchecked.
    void CancelChain();
    // Enabled exactly when any order is enabled, the smart-order level allows OCO/OPO chains and the
    // general flag 4 is set; a disabled button cancels its chain.
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    // What the last enablements allowed (true before any).
    bool IsAllowedByEnablements() const { return allowedByEnablements; }
    COLORREF GetColor(int role) override;

    BEGIN_MSG_MAP(ZChainButton)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(WM_RBUTTONUP, OnRButtonUp)
        CHAIN_MSG_MAP(ZHintedIconButton)
    END_MSG_MAP()

private:
    // The button's command: the check state has already been toggled by the release of message.
    void OnCommand(int message);
    std::wstring HintText(UINT drawState) override;
    LRESULT OnRButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // A right release after a right press the button took always ends that press; it toggles and
    // commands only while the button is still checked.
    LRESULT OnRButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    void Uncheck();

    Callback callback;
    bool allowedByEnablements = true;
};
