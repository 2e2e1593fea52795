// ZColoredGrid: the grid kit's grid window as a list of rows with a fixed number of columns, no header
// row or column, five colour sets for the styles of derived grids, a hover row that follows the mouse,
// row heights and column widths fitted to the contents, and a content-size notice (WM_USER + 1) to the
// parent window so that a popup can size itself to its grid.
//
// Columns: the column count given to the constructor counts the hidden header column 0, so the data
// columns are 1 to GetColumnCount() - 1 (a grid of 2 columns has one data column, column 1). Rows: row
// 0 is the hidden header row; the data rows are 1 to GetRowCount().
#pragma once

#include "platform/gridkit/grid_window.h"

// Colours of one look: {background, text, border}. Colours may name system colours (GXSysColor).
struct ZGridColorSet {
    ZGridColorSet() = default;
    ZGridColorSet(COLORREF bg, COLORREF text, COLORREF border) : background(bg), textColor(text), borderColor(border) {}
    ZGridColorSet(const ZGridColorSet&) = default;
    ZGridColorSet& operator=(const ZGridColorSet&) = default;

    COLORREF background = 0xFFFFFF;
    COLORREF textColor = 0x000000;
    COLORREF borderColor = 0x000000;
};

class ZColoredGrid : public CGXGridWnd {
public:
    static constexpr int kColorSetCount = 5;
    // The notice the parent window gets when the content size changed (wParam 0, lParam 0).
    static constexpr UINT WM_CONTENT_SIZE_CHANGED = WM_USER + 1;

    explicit ZColoredGrid(int columnCount);
    ~ZColoredGrid() override;

    // A rectangle of zero width or height gets 10 pixels that way; the grid window is a visible child
    // of parent; the kit is initialised with the columns and InitializeGrid runs. The owner window is
    // for derived grids; this class does not use it.
    virtual BOOL Create(CWnd* parent, const RECT& rect, HWND owner = nullptr);
    using CGXGridWnd::Create;
    // Keeps a copy; when the window exists and the grid has data rows, applies it to every data cell
    // and lays the grid out again.
    virtual void SetGridFont(const LOGFONTW& font);
    // Replaces colour set index (0 to 4); set 0's background also becomes the grid's background.
    virtual void SetColorSet(const ZGridColorSet& set, int index);
    // The first selected row, -1 when none.
    virtual int GetSelectedRow();
    virtual SIZE GetContentSize() { return m_contentSize; }
    // Hides the header row and column, forgets the hover row, sets the kit's parameters and the
    // background from set 0 (only while the window exists).
    virtual void InitializeGrid();
    // Fits the data columns to their contents and gives column 1 what is left of the client width.
    virtual void FitColumnsToWidth();
    // Fits the rows, measures the content size (sending WM_CONTENT_SIZE_CHANGED to the parent when it
    // changed) and fits the columns.
    virtual void UpdateLayout();
    // The grid font of a point size (0: 10 points) in face text 256, weight 400.
    virtual LOGFONTW& MakeFont(LOGFONTW& font, int pointSize);
    virtual int GetMinRowHeight() { return 19; }
    // The height of row 1, or the kit's default row height without rows.
    virtual int GetCurrentRowHeight();
    virtual void EnsureMinRowHeight();
    // Every data cell of the row becomes static text in the grid font; false without a window or for a
    // row beyond the last.
    virtual bool ApplyRowStyle(int row);
    // Selects one row (1 to the last); OnRowChosen runs first when another row was selected.
    virtual void SelectRow(int row);
    // Called with a row that is about to become the selected one.
    virtual void OnRowChosen(int row) {}
    // No current cell and nothing selected (only while the window exists).
    virtual void ClearSelection();
    // Fills a style from colour set index: a solid interior in its background, its text colour, and a
    // one-pixel pen of penStyle in its border colour for the top and bottom borders.
    virtual void ApplyColorSet(CGXStyle& style, int index, int penStyle = PS_SOLID);
    // True when there is a hover row; otherwise starts leave tracking of the grid window.
    virtual bool StartHoverTracking();
    virtual void SetOuterColor(COLORREF color);

    // Kit notifications.
    BOOL OnMouseOverCell(ROWCOL row, ROWCOL col, UINT flags, POINT point) override;
    BOOL OnRowClicked(ROWCOL row, ROWCOL col, UINT flags, POINT point) override;
    void InvalidateCell(ROWCOL row, ROWCOL col, const RECT& rect) override;

    // WM_MOUSELEAVE: the hover row is forgotten and redrawn.
    void ClearHoverRow();

    int GetColumnCount() const { return m_columnCount; }
    int GetHoverRow() const { return m_hoverRow; }
    const ZGridColorSet& GetColorSet(int index) const { return m_colorSets[index]; }
    const LOGFONTW& GetGridFont() const { return m_gridFont; }

protected:
    // The last data column (the column count less the header column).
    ROWCOL LastColumn() const { return m_columnCount > 1 ? static_cast<ROWCOL>(m_columnCount - 1) : 0; }
    // Redraws the data cells of a row.
    void RedrawRow(int row);
    // Fits columns first..last to their contents and widens column taker by what is left of the client
    // width (only while the window exists).
    void FitColumnsGivingRest(ROWCOL first, ROWCOL last, ROWCOL taker);
    // Stores a new content size and sends WM_CONTENT_SIZE_CHANGED to the parent; false when the grid's
    // window is gone afterwards (the parent closed it).
    bool NoteContentSize(SIZE size);

    // Without keys or buttons held the wheel scrolls |delta / 120| rows (up for a positive delta).
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // Refits the columns once a content size was measured.
    afx_msg void OnSize(UINT type, int cx, int cy);
    // Draws the whole grid into the DC of wParam in the kit's printing mode.
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseLeave() { ClearHoverRow(); }

    DECLARE_MESSAGE_MAP()

    ZGridColorSet m_colorSets[kColorSetCount];
    LOGFONTW m_gridFont{};
    int m_hoverRow = -1;
    SIZE m_contentSize{0, 0};
    int m_columnCount;
};
