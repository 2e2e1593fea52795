// ZMenuGrid: the grid of a grid popup menu. Each row is an item mapped to a window message; choosing an
// item (Enter, or a single press on its row) sends that message to the owner window and then asks the
// popup to close (WM_CLOSE_REQUEST to the parent). Up and Down step through the items and pass through
// a state with no selected item at either end; the selection goes whenever the grid loses the focus,
// which also asks the popup to close (posted, so that the focus change completes first).
//
// The rows are plain static text in the grid font (11 points of face text 256); a selected row is drawn
// in colour set 1, the hovered row in set 2, the others in set 0 without border lines.
#pragma once

#include <map>
#include <string>

#include "controls/ZColoredGrid.h"

class ZMenuGrid : public ZColoredGrid {
public:
    static constexpr UINT WM_CLOSE_REQUEST = WM_USER + 2;
    static constexpr int kFontPointSize = 11;

    explicit ZMenuGrid(int columnCount);

    // The grid window of the parent; the owner window, when none is set yet, receives the item messages.
    // A window starts without rows and so without items; the items go when the window does.
    using ZColoredGrid::Create;
    BOOL Create(CWnd* parent, const RECT& rect, HWND owner = nullptr) override;
    // The row of a new item sending message (with reuse, the first row that sends it already): 0
    // without a grid window, -1 when the row cannot be added or styled.
    virtual int AddItem(UINT message, bool reuse);
    // Sets a cell's text, redraws its row and lays the grid out (the popup fits it); answers the column,
    // or -1 for a row or column outside the data rows and columns.
    virtual int SetItemText(unsigned row, unsigned column, const std::wstring& text);
    // Sends the row's message to the owner window, then WM_CLOSE_REQUEST to the parent window. An
    // unmapped row, -1 or a grid without an owner window sends nothing.
    void ExecuteRow(int row);

    // The base, then the kit's static-text control under the id every row style names.
    void InitializeGrid() override;
    void OnQueryCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style) override;
    // Enter and Execute run the selected row; Up and Down step. Every key counts as handled.
    BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Clears the selection and asks the popup to close.
    void OnGridKillFocus(HWND newFocus) override;

    HWND GetOwnerWindow() const { return ownerWindow_; }
    // The message of a row; 0 when the row is not an item.
    UINT GetItemMessage(unsigned row) const;

protected:
    // The kit's press (which selects the row), then the row runs at once.
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    // A press that arrives as a double click (a menu shown again at once) chooses as well.
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    // The items go with the rows.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void StepSelection(bool up);

    std::map<unsigned, UINT> itemMessages_;
    HWND ownerWindow_ = nullptr;
};
