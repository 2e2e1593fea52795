// CExtensionButton: the two-state icon button at the right end of the special-properties row (a double
// chevron). Checking it with a click opens the popup with the properties that do not fit into the row,
// unchecking it closes the popup; the owner is told the new state of each completed click. Checked, its
// face takes the row's orange.
#pragma once

#include <functional>

#include "controls/ZIconButton.h"

class CExtensionButton : public ZIconButton {
public:
    static constexpr UINT kIcon = 26462;

    explicit CExtensionButton(std::function<void(bool)> callback);

    COLORREF GetColor(int role) override;

    BEGIN_MSG_MAP(CExtensionButton)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        CHAIN_MSG_MAP(ZIconButton)
    END_MSG_MAP()

private:
    LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    std::function<void(bool)> callback;
};
