// CGXGridWnd: the grid kit's grid as a class-library window. The window (the class library's default
// class: double clicks, no background brush) paints the grid, and passes the mouse, keys, focus and
// capture on to CGXGridCore, whose notifications derived grids override; derived windows add their own
// message-map entries and call these handlers for the kit's handling.
#pragma once

#include "platform/gridkit/grid_core.h"
#include "platform/mfc/msg_map.h"
#include "platform/mfc/wnd.h"

class CGXGridWnd : public CWnd, public CGXGridCore {
public:
    CGXGridWnd() = default;
    ~CGXGridWnd() override;

    // Creates the window; the grid is initialised afterwards with CGXGridCore::Initialize.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    HWND GetGridWindow() const override { return m_hWnd; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    // Keeps the rows in view after a size change.
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    // A double click is a press for the kit.
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    // The kit scrolls nothing by itself: the default processing (the parent gets the wheel).
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnCaptureChanged(CWnd* newCapture);

    DECLARE_MESSAGE_MAP()

private:
    // A key message to the kit's hooks; the default processing when none takes it.
    void KeyMessage(UINT message, UINT key, UINT repeat, UINT flags);
};
