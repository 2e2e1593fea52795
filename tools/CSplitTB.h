// CSplitTB: CSplitLR's vertical sibling: a bar over a dialog's static control between the controls
// above and below it. Its drag starts only from a press inside the bar and tells the dialog directly.
#pragma once

#include "tools/CSplitBar.h"

class CSplitTB : public CSplitBar {
public:
    CSplitTB();

    void AddTopControl(UINT id) { AddFirstControl(id); }
    void AddBottomControl(UINT id) { AddSecondControl(id); }

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
