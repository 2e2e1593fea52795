// Cell controls of the grid kit. A control draws cells whose style names its control id and measures
// them for fitting; one control object serves every such cell of its grid. The control of the current
// cell is initialised for that cell (Init) and may be activated; a control that owns a window shows it
// there, the others draw only.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/gridkit/grid_style.h"
#include "platform/mfc/dc.h"

class CGXGridCore;

class CGXControl {
public:
    explicit CGXControl(CGXGridCore* grid) : m_pGrid(grid) {}
    virtual ~CGXControl() = default;
    CGXControl(const CGXControl&) = delete;
    CGXControl& operator=(const CGXControl&) = delete;

    CGXGridCore* Grid() const { return m_pGrid; }

    // Makes the control the one of a cell (the current cell): remembers the cell and clears the
    // modified flag.
    virtual void Init(ROWCOL row, ROWCOL col);
    ROWCOL GetRow() const { return m_nRow; }
    ROWCOL GetCol() const { return m_nCol; }
    // Whether the control was initialised for the cell.
    bool IsInitFor(ROWCOL row, ROWCOL col) const { return m_nRow == row && m_nCol == col; }

    // Draws a cell. The base draws the cell's borders, which every control does last.
    virtual void Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                      const CGXStyle* standardStyle);
    // The size the cell needs for its content in its style (for fitting rows and columns).
    virtual SIZE CalcSize(CDC* dc, ROWCOL row, ROWCOL col, const CGXStyle& style);

    virtual void SetActive(BOOL active) { m_bActive = active ? TRUE : FALSE; }
    virtual BOOL IsActive() { return m_bActive; }
    // The text the control holds for its cell: the cell's value unless a derived control edits one.
    virtual CString GetCurrentText();
    virtual void SetCurrentText(const CString& text) {}
    // Takes the control's window (if any) off the grid.
    virtual void Hide() {}
    // Redraws the control's cell.
    virtual void Refresh();
    // Whether a text may become the cell's text; the kit accepts every text.
    virtual BOOL ValidateString(const CString& text) { return TRUE; }
    // Reports the control's cell as modified to the grid (CGXGridCore::OnModifyCell).
    virtual void OnModifyCell();
    void SetModify(BOOL modified) { m_bModified = modified ? TRUE : FALSE; }
    BOOL GetModify() const { return m_bModified; }
    // The kit's handling when the control's window loses the focus: the grid learns that the focus
    // left it unless it went to the grid or another of its windows.
    virtual void OnControlKillFocus(HWND newFocus);

    // Fills the cell's interior with the style's brush (resolving system colours).
    void DrawBackground(CDC* dc, const RECT& rect, const CGXStyle& style);
    // The cell rectangle less the widths of the borders the style draws.
    RECT GetInnerRect(const RECT& rect, const CGXStyle& style) const;
    void DrawBorders(CDC* dc, const RECT& rect, const CGXStyle& style);

protected:
    CGXGridCore* m_pGrid;
    ROWCOL m_nRow = 0;
    ROWCOL m_nCol = 0;
    BOOL m_bActive = FALSE;
    BOOL m_bModified = FALSE;
};

// The static-text control: the cell's value on one line, left-aligned and centred vertically, in the
// style's font and text colour over its interior, with a margin of kTextMargin pixels left and right.
class CGXStatic : public CGXControl {
public:
    static constexpr int kTextMargin = 2;

    using CGXControl::CGXControl;

    void Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;
    // The value's extent in the style's font plus the margins and borders (one pixel above and below
    // the text).
    SIZE CalcSize(CDC* dc, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
};
