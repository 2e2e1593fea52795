/*
 * Turns grid rows into menu items by keeping a map from row number to window message beside the
 * rows. AddItem appends a row and then records its message; SetItemText fills the cells
 * afterwards. Mouse press and Enter both end in ExecuteRow, which looks the selected row up in the
 * map and sends with SendMessage, so the owner has finished handling the choice before the popup
 * is asked to close. The map is keyed by row number, so rows and entries must change together.
 */
#include "popups/ZMenuGrid.h"

BEGIN_MESSAGE_MAP(ZMenuGrid, ZColoredGrid)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

ZMenuGrid::ZMenuGrid(int columnCount) : ZColoredGrid(columnCount)
{
    LOGFONTW font{};
    SetGridFont(MakeFont(font, kFontPointSize));
}

BOOL ZMenuGrid::Create(CWnd* parent, const RECT& rect, HWND owner)
{
    const BOOL made = ZColoredGrid::Create(parent, rect, owner);
    // The first owner window given stays: a later Create with another owner does not replace it.
    if (!ownerWindow_)
        ownerWindow_ = owner;
    return made;
}

void ZMenuGrid::InitializeGrid()
{
    ZColoredGrid::InitializeGrid();
    RegisterControl(GX_IDS_CTRL_STATIC, new CGXStatic(this));
}

int ZMenuGrid::AddItem(UINT message, bool reuse)
{
    if (!::IsWindow(GetGridWindow()))
        return 0;
    // The map is ordered by row, so the lowest row that sends the message is found.
    if (reuse)
        for (const auto& [row, itemMessage] : itemMessages_)
            if (itemMessage == message)
                return static_cast<int>(row);
    if (!InsertRows(GetRowCount() + 1, 1))
        return -1;
    const int row = static_cast<int>(GetRowCount());
    if (!ApplyRowStyle(row))
        return -1;
    // Recorded last, so a row that could not be styled has no message and ExecuteRow ignores it.
    itemMessages_[static_cast<unsigned>(row)] = message;
    return row;
}

int ZMenuGrid::SetItemText(unsigned row, unsigned column, const std::wstring& text)
{
    // Row 0 and column 0 are the hidden headers, no item's cells.
    if (GetRowCount() == 0 || row < 1 || row > GetRowCount() || column < 1 || column > GetColCount())
        return -1;
    SetValueRange(CGXRange(row, column), CString(text.c_str()));
    RedrawRow(static_cast<int>(row));
    UpdateLayout();
    return static_cast<int>(column);
}

UINT ZMenuGrid::GetItemMessage(unsigned row) const
{
    const auto found = itemMessages_.find(row);
    return found == itemMessages_.end() ? 0 : found->second;
}

void ZMenuGrid::ExecuteRow(int row)
{
    if (!ownerWindow_ || row == -1)
        return;
    const auto found = itemMessages_.find(static_cast<unsigned>(row));
    if (found == itemMessages_.end())
        return;
    ::SendMessageW(ownerWindow_, found->second, 0, 0);
    if (HWND parent = ::GetParent(GetGridWindow()))
        ::SendMessageW(parent, WM_CLOSE_REQUEST, 0, 0);
}

void ZMenuGrid::OnQueryCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style)
{
    ZColoredGrid::OnQueryCellStyle(row, col, style);
    if (row == 0 || col == 0)
        return;
    // Selection is tested before hover, so a row that is both is drawn as selected.
    if (IsRowSelected(row))
        ApplyColorSet(style, 1, PS_SOLID);
    else if (static_cast<int>(row) == GetHoverRow())
        ApplyColorSet(style, 2, PS_SOLID);
    else
        ApplyColorSet(style, 0, PS_NULL);
}

void ZMenuGrid::StepSelection(bool up)
{
    // With three rows, Down goes 1, 2, 3, none, 1. From no selection either key selects row 1.
    const int current = GetSelectedRow();
    const int end = up ? 1 : static_cast<int>(GetRowCount());
    if (current == -1)
        SelectRow(1);
    else if (current == end)
        ClearSelection();
    else
        SelectRow(up ? current - 1 : current + 1);
}

BOOL ZMenuGrid::OnGridKeyDown(UINT key, UINT repeat, UINT flags)
{
    switch (key) {
    case VK_RETURN:
    case VK_EXECUTE:
        ExecuteRow(GetSelectedRow());
        ZColoredGrid::OnGridKeyDown(key, repeat, flags);
        break;
    case VK_UP:
        StepSelection(true);
        break;
    case VK_DOWN:
        StepSelection(false);
        break;
    default:
        ZColoredGrid::OnGridKeyDown(key, repeat, flags);
        break;
    }
    return TRUE;
}

void ZMenuGrid::OnGridKillFocus(HWND)
{
    ClearSelection();
    if (HWND hwnd = GetGridWindow(); ::IsWindow(hwnd))
        ::PostMessageW(::GetParent(hwnd), WM_CLOSE_REQUEST, 0, 0);
}

void ZMenuGrid::OnDestroy()
{
    // The rows go with the window: so do the items, and rows and messages stay in step.
    itemMessages_.clear();
    Default();
}

void ZMenuGrid::OnLButtonDown(UINT flags, CPoint point)
{
    // The press must come first: it moves the selection that ExecuteRow then reads. With nothing
    // selected the row is -1 and nothing is sent.
    CGXGridWnd::OnLButtonDown(flags, point);
    ExecuteRow(GetSelectedRow());
}
