// ZBuySellCtrlRowButton: the trading button of the buy/sell row, a ZButton with narrower content
// margins (3 pixels across, 2 down) so that large captions fit small rows.
#pragma once

#include "controls/ZButton.h"

class ZBuySellCtrlRowButton : public ZButton {
public:
    static constexpr SIZE kMargins{3, 2};

    ZBuySellCtrlRowButton() : ZButton(false, false) { SetMargins(kMargins); }
};
