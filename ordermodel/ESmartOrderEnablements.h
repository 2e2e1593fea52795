// The host's smart-order level: which of the smart order kinds the current account may use.
// Names and numbers are those of the control's type library.
#pragma once

enum ESmartOrderEnablements : int {
    SMART_OE_NONE = 0,
    SMART_OE_ICBG_QTS_TSTP = 1,  // icebergs, quantity-triggered and trailing stops
    SMART_OE_OCO_OPO = 2,        // OCO and OPO chains
    SMART_OE_ALL = 3,
};
