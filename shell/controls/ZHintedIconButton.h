// ZHintedIconButton: an icon button with a hint balloon of its own and an icon for each of its enabled
// and disabled states. The hint shows after the mouse has rested on the hot button for two seconds with
// no mouse button held, and goes when the mouse leaves or a button is pressed. Every message it handles
// goes on to the button's own handling.
#pragma once

#include <string>

#include "controls/ZIconButton.h"
#include "tools/TextBalloon.h"

class ZHintedIconButton : public ZIconButton {
public:
    static constexpr UINT kHintDelay = 2000;

    ZHintedIconButton(bool checkable, bool rightClickEnabled, UINT enabledIcon, UINT disabledIcon);

    // When the enabled state changes, the icon of the new state first; then the button's own.
    void Enable(bool enable) override;

    bool IsHintShown() const { return hint.IsShown(); }
    const std::wstring& GetHintText() const { return hint.text; }

    BEGIN_MSG_MAP(ZHintedIconButton)
        MESSAGE_HANDLER(WM_CREATE, OnCreateHint)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMoveHint)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnHideHint)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnHideHint)
        CHAIN_MSG_MAP(ZIconButton)
    END_MSG_MAP()

protected:
    // The hint's text for the button's current draw state.
    virtual std::wstring HintText(UINT drawState) = 0;

    LRESULT OnHideHint(UINT, WPARAM, LPARAM, BOOL& bHandled);

    TextBalloonW hint;

private:
    LRESULT OnCreateHint(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnMouseMoveHint(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    UINT enabledIcon;
    UINT disabledIcon;
    bool iconEnabled = true;
};
