// ZHandButton: the two-state icon button of the special-properties row that switches manual-fill mode
// on and off. Its icon shows the state: an open hand while unchecked, a closed hand while checked. The
// owner is told the new state of each completed click; SetCheck changes state and icon without telling.
// Checked, its face takes the row's orange.
#pragma once

#include <functional>

#include "controls/ZIconButton.h"

class ZHandButton : public ZIconButton {
public:
    static constexpr UINT kCheckedIcon = 26410;
    static constexpr UINT kUncheckedIcon = 26411;

    explicit ZHandButton(std::function<void(bool)> callback);

    // 0 or 1; the icon of the new state first. Any other value changes nothing.
    void SetCheck(int value) override;
    COLORREF GetColor(int role) override;

    BEGIN_MSG_MAP(ZHandButton)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        CHAIN_MSG_MAP(ZIconButton)
    END_MSG_MAP()

private:
    LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    std::function<void(bool)> callback;
};
