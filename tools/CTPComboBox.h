// CTPComboBox: the class library's drop-down list painted by a TPComboVisual in the flat or gradient
// look, lighting up while the mouse is over it. Without a background colour the window takes the
// visual's chamfered outline. The parent still receives every notification.
#pragma once

#include <memory>

#include "platform/mfc/afx.h"
#include "tools/CGradientControl.h"
#include "tools/TPComboVisual.h"

class CTPComboBox : public CComboBox, public CGradientControl {
public:
    CTPComboBox();
    ~CTPComboBox() override;

    // Stores the look and answers the window to repaint.
    HWND OnGradientModeChanged(bool gradient) override;

    const TPControlFlags& GetFlags() const { return flags_; }

    // The colour of every such combo box's open list (the brush is made once, from it).
    static constexpr COLORREF kListColor = 0x000000;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnRepaintingNotification();
    afx_msg BOOL OnDropDown();
    DECLARE_MESSAGE_MAP()

private:
    void ShapeWithoutBackground();

    std::unique_ptr<TPComboVisual> visual_;
    TPControlFlags flags_;
    COLORREF background_ = 0xFFFFFFFF;
    CBrush listBrush_;
};
