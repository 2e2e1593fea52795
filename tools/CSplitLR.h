// CSplitLR: a bar over a dialog's static control that moves the boundary between the controls on its
// left and on its right. Dragging it shows a halftone feedback window; when the drag ends the bar and
// the controls move and the dialog is told (CSplitBar::kMovedMessage through OnSplitterMoved).
#pragma once

#include "tools/CSplitBar.h"

class CSplitLR : public CSplitBar {
public:
    CSplitLR();

    void AddLeftControl(UINT id) { AddFirstControl(id); }
    void AddRightControl(UINT id) { AddSecondControl(id); }

    // Called with the stored minimums before each drag; an override may change them for good.
    virtual void AdjustLimits(int& leftMinimum, int& rightMinimum) {}
    // Sends the move message to the dialog.
    virtual void OnSplitterMoved(int distance);

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
