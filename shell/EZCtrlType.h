// The six kinds of part that the shell's font fitter measures.
#pragma once

enum EZCtrlType : int {
    eLadderCtrl = 0,       // the main ladder, measured with the base font
    eTabRowCtrl = 1,       // the tab row, which never limits the width
    eEntryPanelCtrl = 2,   // the first order-entry panel (buy/sell and special-properties rows)
    eCancelPanelCtrl = 3,  // the second order-entry panel (cancel and quantity rows)
    eSplitter1Ctrl = 4,
    eSplitter2Ctrl = 5,
};
