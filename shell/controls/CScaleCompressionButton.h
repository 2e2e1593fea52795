// CScaleCompressionButton: switches the current symbol's scale compression (one ladder row worth several
// ticks). It is checkable; its check state is the compression's, which the owner sets with SetCheck when
// it refreshes the button, and a completed click passes the new state to the owner. Checked, the face
// takes an orange tint. Its hint differs for the enabled and the disabled button.
#pragma once

#include <functional>

#include "shell/controls/ZHintedIconButton.h"

class CScaleCompressionButton : public ZHintedIconButton {
public:
    static constexpr UINT kEnabledIcon = 26460;
    static constexpr UINT kDisabledIcon = 26461;

    // callback(on) is told the new check state of each completed click; may be empty.
    explicit CScaleCompressionButton(std::function<void(bool)> callback);

    COLORREF GetColor(int role) override;

    BEGIN_MSG_MAP(CScaleCompressionButton)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        CHAIN_MSG_MAP(ZHintedIconButton)
    END_MSG_MAP()

private:
    std::wstring HintText(UINT drawState) override;
    LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    std::function<void(bool)> callback;
};
