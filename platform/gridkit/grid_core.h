// CGXGridCore: the grid kit's grid without its window. It holds the rows and columns (row 0 and column 0
// are the header row and column, data from 1), their heights, widths and hidden flags, the cells'
// styles, the registered cell controls, the selected rows, the current cell and the first data row
// shown (scrolling by rows; columns do not scroll). It draws itself into a device context through the
// cells' controls, fits rows and columns to their contents, sorts rows stably, and turns the input its
// window passes on into the notifications below, which derived grids override.
//
// The window is CGXGridWnd's: GetGridWindow answers it (null before it exists); without a window the
// grid invalidates nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/gridkit/grid_control.h"
#include "platform/gridkit/grid_param.h"
#include "platform/gridkit/grid_style.h"
#include "platform/mfc/dc.h"

// One key of a sort: a column, how its keys compare and the order.
struct CGXSortInfo {
    enum SortType { text, numeric, date };
    enum SortOrder { ascending, descending };

    ROWCOL col = 1;
    SortType type = text;
    SortOrder order = ascending;
};

class CGXGridCore {
public:
    static constexpr int kDefaultRowHeight = 17;
    static constexpr int kDefaultColWidth = 64;

    CGXGridCore();
    virtual ~CGXGridCore();
    CGXGridCore(const CGXGridCore&) = delete;
    CGXGridCore& operator=(const CGXGridCore&) = delete;

    // The window the grid draws in; null while there is none.
    virtual HWND GetGridWindow() const { return nullptr; }

    // The kit's initialisation for a (new) window: no rows and no columns beyond the headers, nothing
    // selected, no current cell, scrolled to the top; the parameters, the standard style and the
    // registered controls stay. Ends with OnGridInitialized.
    void Initialize();
    // Called at the end of the kit's initialisation.
    virtual void OnGridInitialized() {}

    CGXGridParam* GetParam() { return m_param.get(); }
    const CGXGridParam* GetParam() const { return m_param.get(); }
    // The style every cell starts from: the static-text control, the default GUI font, the window
    // colour inside and the window-text colour, no borders.
    CGXStyle& StandardStyle() { return m_standard; }

    // ---- Rows and columns (the counts leave out the header row and column) ----
    BOOL SetRowCount(ROWCOL rows);
    ROWCOL GetRowCount() const { return static_cast<ROWCOL>(m_rows.size() - 1); }
    BOOL SetColCount(ROWCOL cols);
    ROWCOL GetColCount() const { return static_cast<ROWCOL>(m_cols.size() - 1); }
    // Inserts count empty rows before row (1 to the row count + 1); FALSE for another row.
    BOOL InsertRows(ROWCOL row, ROWCOL count);
    // Removes rows from..to (data rows only); FALSE when the range holds none.
    BOOL RemoveRows(ROWCOL from, ROWCOL to);
    BOOL HideRows(ROWCOL from, ROWCOL to, BOOL hide = TRUE);
    BOOL HideCols(ROWCOL from, ROWCOL to, BOOL hide = TRUE);
    BOOL IsRowHidden(ROWCOL row) const;
    BOOL IsColHidden(ROWCOL col) const;

    // ---- Sizes in pixels; a hidden row or column measures 0 ----
    BOOL SetRowHeight(ROWCOL from, ROWCOL to, int height);
    int GetRowHeight(ROWCOL row) const;
    BOOL SetColWidth(ROWCOL from, ROWCOL to, int width);
    int GetColWidth(ROWCOL col) const;
    // The height of new rows and the width of new columns.
    int GetDefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height) { m_defaultRowHeight = height; }
    int GetDefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int width) { m_defaultColWidth = width; }
    // Sums over from..to (cut to the grid); 0 for an empty range.
    int CalcSumOfRowHeights(ROWCOL from, ROWCOL to) const;
    int CalcSumOfColWidths(ROWCOL from, ROWCOL to) const;
    // Each row (column) of the range gets the largest size that its visible cells in the range need
    // (CGXControl::CalcSize); hidden rows and columns are left alone.
    BOOL ResizeRowHeightsToFit(const CGXRange& range);
    BOOL ResizeColWidthsToFit(const CGXRange& range);

    // ---- Styles and values ----
    // Merges the style into every cell of the range; FALSE when the range holds no cell.
    BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mode = gxOverride);
    // Sets only the value of the cells.
    BOOL SetValueRange(const CGXRange& range, const CString& value);
    CString GetValueRowCol(ROWCOL row, ROWCOL col);
    // The style a cell is drawn with: the standard style, the cell's stored style over it, then
    // OnQueryCellStyle.
    void ComposeStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style);
    // Lets a derived grid change the composed style of a cell (after the kit's own answer).
    virtual void OnQueryCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style) {}
    // The grid's font object for a style font (made once, deleted with the grid).
    HFONT LookupFont(const CGXFont& font);

    // ---- Cell controls ----
    // The grid owns the control from then on; a control registered before under the id is deleted.
    void RegisterControl(WORD id, CGXControl* control);
    // The control of an id; the kit's static-text control serves ids that nobody registered.
    CGXControl* GetRegisteredControl(WORD id);
    CGXControl* GetControl(ROWCOL row, ROWCOL col);

    // ---- Selection (whole rows) and the current cell ----
    BOOL SelectRows(ROWCOL from, ROWCOL to, BOOL select = TRUE, BOOL redraw = TRUE);
    void DeselectAll(BOOL redraw = TRUE);
    BOOL IsRowSelected(ROWCOL row) const;
    // The selected rows in order; answers their count.
    ROWCOL GetSelectedRows(std::vector<ROWCOL>& rows) const;
    // The current cell's control is initialised for it (the previous one is hidden); both cells are
    // redrawn. FALSE for a cell outside the grid.
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col);
    BOOL GetCurrentCell(ROWCOL& row, ROWCOL& col) const;
    BOOL IsCurrentCell(ROWCOL row, ROWCOL col) const;
    void ResetCurrentCell();

    // ---- Drawing ----
    // Invalidate the whole window, or the cells of a range that are in view (through InvalidateCell);
    // nothing while the update lock is set.
    void Redraw();
    void RedrawRowCol(const CGXRange& range);
    void RedrawRowCol(ROWCOL row, ROWCOL col) { RedrawRowCol(CGXRange(row, col)); }
    BOOL SetLockUpdate(BOOL lock) { return m_param->SetLockUpdate(lock); }
    BOOL IsLockUpdate() const { return m_param->IsLockUpdate(); }
    // Whether the grid's drawing is suspended (the update lock is set).
    BOOL IsDrawingSuspended() const { return IsLockUpdate(); }
    // Invalidates a cell's rectangle (client coordinates) unless drawing is suspended; derived grids
    // may invalidate otherwise.
    virtual void InvalidateCell(ROWCOL row, ROWCOL col, const RECT& rect);
    // Draws the grid as it shows in a client area: the background colour, then every cell in view
    // through its control.
    void DrawGrid(CDC* dc, const RECT& area);
    // While printing, window-based controls draw their picture into the DC instead of placing their
    // window.
    void SetPrinting(BOOL printing) { m_bPrinting = printing ? TRUE : FALSE; }
    BOOL IsPrinting() const { return m_bPrinting; }

    // ---- Geometry (client coordinates) ----
    // The window's client rectangle; empty without a window.
    RECT GetGridRect() const;
    // Where a cell is drawn (outside the client area when it is scrolled out of view).
    RECT CalcRectFromRowCol(ROWCOL row, ROWCOL col) const;
    // The cell under a point; FALSE (and GX_INVALID) outside every cell.
    BOOL HitTest(POINT point, ROWCOL& row, ROWCOL& col) const;
    // Whether a cell is at least partly inside the client area.
    BOOL IsCellInView(ROWCOL row, ROWCOL col) const;
    // The first data row below the header row.
    ROWCOL GetTopRow() const { return m_nTopRow; }
    // Scrolls so that row comes first, as far as the rows below fill the client area; redraws.
    BOOL SetTopRow(ROWCOL row);
    BOOL DoScroll(GXScrollDirection direction, ROWCOL rows);
    // The rows and columns that stay in place while the rest scrolls, beside the headers: none.
    ROWCOL GetFrozenRows() const { return 0; }
    ROWCOL GetFrozenCols() const { return 0; }

    // ---- Sorting ----
    // Sorts rows first..last by the keys, stably (rows with equal keys keep their order); the
    // selection and the current cell move with their rows. FALSE for an empty or bad range.
    BOOL SortRows(ROWCOL first, ROWCOL last, const std::vector<CGXSortInfo>& keys);
    // The text a cell sorts by: its value unless a derived grid answers otherwise. Numeric keys are
    // decimal numbers, date keys OLE dates written as numbers; a key that does not read as one sorts
    // before all that do.
    virtual CString GetSortKey(ROWCOL row, ROWCOL col);

    // ---- Input from the window (client coordinates, MK_ flags) ----
    void OnGridMouseMove(UINT flags, POINT point);
    void OnGridLButtonDown(UINT flags, POINT point);
    void OnGridLButtonUp(UINT flags, POINT point);
    void OnGridRButtonDown(UINT flags, POINT point);
    void OnGridRButtonUp(UINT flags, POINT point);
    // The capture went elsewhere: a press in progress ends without its release.
    void OnGridCaptureLost();
    // A key message of the grid or of one of its controls' windows; TRUE when a hook took it.
    BOOL OnGridKeyMessage(HWND sender, UINT message, WPARAM wParam, LPARAM lParam);
    // The grid window or a control's window lost the focus to newFocus.
    void OnGridFocusLost(HWND newFocus);

    // ---- Notifications for derived grids ----
    // The mouse moved over a cell with no button held.
    virtual BOOL OnMouseOverCell(ROWCOL row, ROWCOL col, UINT flags, POINT point) { return FALSE; }
    // A press on a cell starts a selection there; FALSE keeps the selection as it is.
    virtual BOOL OnRowClicked(ROWCOL row, ROWCOL col, UINT flags, POINT point) { return TRUE; }
    // The left button went down on a cell (start), moved while held (move; the cell under the point
    // or GX_INVALID) and came up (end). TRUE lets the kit go on with its own handling (a press selects
    // the cell's row and makes the cell current).
    virtual BOOL OnLeftButtonHit(ROWCOL row, ROWCOL col, POINT point, UINT flags, GXHitState state) { return TRUE; }
    // The right button was pressed and released over the same cell.
    virtual BOOL OnRightClickCell(ROWCOL row, ROWCOL col, UINT flags, POINT point) { return FALSE; }
    // Offered every key message first (key = wParam, repeat and flags from lParam); TRUE takes it.
    virtual BOOL ProcessKeys(HWND sender, UINT message, UINT key, UINT repeat, UINT flags) { return FALSE; }
    // A WM_KEYDOWN that ProcessKeys left; TRUE takes it.
    virtual BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) { return FALSE; }
    // The focus left the grid and its controls' windows.
    virtual void OnGridKillFocus(HWND newFocus) {}
    // A control reported its cell as modified.
    virtual void OnModifyCell(ROWCOL row, ROWCOL col) {}

private:
    struct Row {
        int height = kDefaultRowHeight;
        bool hidden = false;
        bool selected = false;
        std::vector<std::unique_ptr<CGXStyle>> cells;  // index = column; null: nothing stored
    };
    struct Col {
        int width = kDefaultColWidth;
        bool hidden = false;
    };

    Row NewRow() const;
    BOOL ResizeToFit(const CGXRange& range, bool rows);
    CGXStyle& CellStyle(ROWCOL row, ROWCOL col);
    bool IsCell(ROWCOL row, ROWCOL col) const { return row < m_rows.size() && col < m_cols.size(); }
    // Applies an operation to every cell of a range cut to the grid; false when it holds none.
    template <typename Op>
    bool ForEachCell(const CGXRange& range, Op op);
    // The top of a row in client coordinates (rows above the top row are above the header).
    int RowTop(ROWCOL row) const;
    int ColLeft(ROWCOL col) const;
    ROWCOL MaxTopRow() const;
    // The rows drawn in a client area, top to bottom.
    std::vector<ROWCOL> RowsInView(int height) const;
    void HideControlOf(ROWCOL row, ROWCOL col);

    std::unique_ptr<CGXGridParam> m_param;
    CGXStyle m_standard;
    std::vector<Row> m_rows;
    std::vector<Col> m_cols;
    int m_defaultRowHeight = kDefaultRowHeight;
    int m_defaultColWidth = kDefaultColWidth;
    ROWCOL m_nTopRow = 1;
    ROWCOL m_currentRow = GX_INVALID;
    ROWCOL m_currentCol = GX_INVALID;
    BOOL m_bPrinting = FALSE;
    std::map<WORD, std::unique_ptr<CGXControl>> m_controls;
    std::map<std::string, HFONT> m_fonts;  // by the LOGFONTW's bytes
    // A left press in progress and the cell it started on; the cell of a right press.
    bool m_leftPressed = false;
    ROWCOL m_pressRow = GX_INVALID;
    ROWCOL m_pressCol = GX_INVALID;
    ROWCOL m_rightRow = GX_INVALID;
    ROWCOL m_rightCol = GX_INVALID;
};
