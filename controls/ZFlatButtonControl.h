// ZFlatButtonControl: a grid-kit cell control that shows a cell as a flat push button, drawn by a real
// owner-drawn button window in the colours and font of the cell's style. The button window is moved
// over each cell it draws and painted there; unless the cell is the control's active current cell it
// is then parked out of sight, and the picture it painted stays in the grid. While the grid prints,
// the button draws straight into the grid's DC.
#pragma once

#include "platform/gridkit/grid_window.h"
#include "platform/mfc/controls.h"
#include "platform/mfc/gdi_objects.h"

class ZFlatButtonControl : public CButton, public CGXControl {
public:
    // The control id under which a grid registers the control (text 26084).
    static constexpr WORD kControlId = 26084;

    ZFlatButtonControl(CGXGridCore* grid, UINT id);
    ~ZFlatButtonControl() override;

    // Creates the button window: no text, style | WS_CHILD | BS_OWNERDRAW, (0, 0, 1, 1), a child of the
    // grid window with the control's window id. FALSE when the grid has no window or creation fails.
    virtual BOOL CreateControl(DWORD style);

    // CGXControl
    void Init(ROWCOL row, ROWCOL col) override;
    void SetActive(BOOL active) override;
    // Active only while the button window exists.
    BOOL IsActive() override { return m_bActive && ::IsWindow(m_hWnd); }
    CString GetCurrentText() override;
    void SetCurrentText(const CString& text) override;
    void Hide() override;
    void Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;

    // CButton
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    UINT GetControlId() const { return m_controlId; }

protected:
    afx_msg void OnKillFocus(CWnd* newFocus);
    DECLARE_MESSAGE_MAP()

private:
    HWND GridWindow() const { return m_pGrid ? m_pGrid->GetGridWindow() : nullptr; }

    UINT m_controlId;
    HBRUSH m_brush = nullptr;
    CFont m_font;
    COLORREF m_textColor = 0;
};
