/*
 * Runs a grid window as a list of selectable rows with a hover row. UpdateLayout fits the rows,
 * measures the contents, tells the parent about a new size and then fits the columns to the client
 * width. This work runs under the kit's update lock, and only the outermost holder redraws. Mouse
 * movement sets the hover row and leaving the window drops it; the leave notice has to be
 * requested anew for each hover. Colour sets and the font are kept in the object, so they may be
 * given before the window exists.
 */
#include "controls/ZColoredGrid.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window/window.h"
#include "resources/library/Fonts.h"

BEGIN_MESSAGE_MAP(ZColoredGrid, CGXGridWnd)
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

ZColoredGrid::ZColoredGrid(int columnCount) : m_columnCount(columnCount) {}

ZColoredGrid::~ZColoredGrid() = default;

BOOL ZColoredGrid::Create(CWnd* parent, const RECT& rect, HWND)
{
    RECT r = rect;
    if (r.right == r.left)
        r.right = r.left + 10;
    if (r.bottom == r.top)
        r.bottom = r.top + 10;
    if (!CGXGridWnd::Create(WS_CHILD | WS_VISIBLE, r, parent, 0))
        return FALSE;
    Initialize();
    // A constructor count of 5 gives 4 here, since that count includes header column 0.
    SetColCount(LastColumn());
    InitializeGrid();
    return TRUE;
}

void ZColoredGrid::InitializeGrid()
{
    if (!::IsWindow(GetGridWindow()))
        return;
    HideRows(0, 0);
    HideCols(0, 0);
    m_hoverRow = -1;
    // A list of read-only text rows: a press selects its whole row, the mouse selection is on.
    GetParam()->EnableSelection(TRUE);
    // SetOuterColor does nothing while the kit has no parameters, so a set 0 given before that
    // takes effect here.
    SetOuterColor(m_colorSets[0].background);
}

void ZColoredGrid::SetGridFont(const LOGFONTW& font)
{
    // Kept even without a window or rows; ApplyRowStyle gives it to each row it styles later.
    m_gridFont = font;
    if (!::IsWindow(GetGridWindow()) || GetRowCount() < 1 || LastColumn() < 1)
        return;
    CGXStyle style;
    style.SetFont(CGXFont(m_gridFont));
    SetStyleRange(CGXRange(1, 1, GetRowCount(), LastColumn()), style);
    UpdateLayout();
}

LOGFONTW& ZColoredGrid::MakeFont(LOGFONTW& font, int pointSize)
{
    font = LOGFONTW{};
    SetLogFontFaceName(font, GetColoredGridFontFace());
    font.lfWeight = FW_NORMAL;
    HWND hwnd = GetGridWindow();
    HDC dc = ::GetDC(::IsWindow(hwnd) ? hwnd : nullptr);
    // A negative height asks for a character height: 10 points at 96 dots per inch give -13.
    font.lfHeight = -MulDiv(pointSize ? pointSize : 10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ::ReleaseDC(::IsWindow(hwnd) ? hwnd : nullptr, dc);
    return font;
}

void ZColoredGrid::SetColorSet(const ZGridColorSet& set, int index)
{
    if (index < 0 || index >= kColorSetCount)
        return;
    m_colorSets[index] = set;
    if (index == 0)
        SetOuterColor(set.background);
}

void ZColoredGrid::SetOuterColor(COLORREF color)
{
    if (CGXGridParam* param = GetParam())
        if (CGXProperties* properties = param->GetProperties())
            properties->SetColor(GX_COLOR_BACKGROUND, color);
}

void ZColoredGrid::ApplyColorSet(CGXStyle& style, int index, int penStyle)
{
    if (index < 0 || index >= kColorSetCount)
        return;
    const ZGridColorSet& set = m_colorSets[index];
    const CGXPen pen(penStyle, 1, set.borderColor);
    style.SetInterior(CGXBrush(set.background))
        .SetTextColor(set.textColor)
        .SetBorders(gxBorderTop, pen)
        .SetBorders(gxBorderBottom, pen);
}

bool ZColoredGrid::ApplyRowStyle(int row)
{
    if (!::IsWindow(GetGridWindow()) || row < 0 || static_cast<ROWCOL>(row) > GetRowCount() || LastColumn() < 1)
        return false;
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_STATIC).SetFont(CGXFont(m_gridFont));
    return SetStyleRange(CGXRange(static_cast<ROWCOL>(row), 1, static_cast<ROWCOL>(row), LastColumn()), style) != FALSE;
}

int ZColoredGrid::GetSelectedRow()
{
    std::vector<ROWCOL> rows;
    if (GetRowCount() == 0 || GetSelectedRows(rows) == 0)
        return -1;
    return static_cast<int>(rows.front());
}

void ZColoredGrid::RedrawRow(int row)
{
    if (row >= 1 && LastColumn() >= 1)
        RedrawRowCol(CGXRange(static_cast<ROWCOL>(row), 1, static_cast<ROWCOL>(row), LastColumn()));
}

void ZColoredGrid::SelectRow(int row)
{
    if (row <= 0 || static_cast<ROWCOL>(row) > GetRowCount())
        return;
    const int old = GetSelectedRow();
    if (old == row)
        return;
    if (old != -1) {
        // The old row is still selected here, so an override of OnRowChosen can read it through
        // GetSelectedRow. With no old row the call is left out.
        OnRowChosen(row);
        SelectRows(static_cast<ROWCOL>(old), static_cast<ROWCOL>(old), FALSE);
        if (old == m_hoverRow)
            RedrawRow(old);
    }
    SelectRows(static_cast<ROWCOL>(row), static_cast<ROWCOL>(row), TRUE);
    if (row == m_hoverRow)
        RedrawRow(row);
}

void ZColoredGrid::ClearSelection()
{
    if (!::IsWindow(GetGridWindow()))
        return;
    ResetCurrentCell();
    DeselectAll();
}

int ZColoredGrid::GetCurrentRowHeight() { return GetRowCount() >= 1 ? GetRowHeight(1) : GetDefaultRowHeight(); }

void ZColoredGrid::EnsureMinRowHeight()
{
    // Row 1 stands for all rows: with a minimum of 19, a row 1 of 16 pixels sets rows 0 to the
    // last to 19, while one of 22 changes none, however low the others are.
    const int minimum = GetMinRowHeight();
    if (GetCurrentRowHeight() < minimum)
        SetRowHeight(0, GetRowCount(), minimum);
}

bool ZColoredGrid::StartHoverTracking()
{
    // A leave request is used up by one WM_MOUSELEAVE; a hover row means that a request is still
    // pending.
    if (m_hoverRow != -1)
        return true;
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = GetGridWindow();
    return TrackMouseEvent(&tme) != FALSE;
}

void ZColoredGrid::FitColumnsToWidth()
{
    HWND hwnd = GetGridWindow();
    if (!::IsWindow(hwnd))
        return;
    const BOOL wasLocked = SetLockUpdate(TRUE);
    if (LastColumn() >= 1)
        FitColumnsGivingRest(1, LastColumn(), 1);
    SetLockUpdate(wasLocked);
    // Under a caller's lock, as in UpdateLayout, the redraw is left to the caller.
    if (!wasLocked)
        Redraw();
}

void ZColoredGrid::FitColumnsGivingRest(ROWCOL first, ROWCOL last, ROWCOL taker)
{
    HWND hwnd = GetGridWindow();
    if (!::IsWindow(hwnd))
        return;
    ResizeColWidthsToFit(CGXRange().SetCols(first, last));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int sum = CalcSumOfColWidths(0, static_cast<ROWCOL>(m_columnCount - 1));
    // With a client width of 200 and columns adding up to 150, a taker of 60 becomes 110. Columns
    // that are too wide together are not narrowed here.
    if (sum < client.right)
        SetColWidth(taker, taker, GetColWidth(taker) + client.right - sum);
}

bool ZColoredGrid::NoteContentSize(SIZE size)
{
    if (size == m_contentSize)
        return true;
    // Stored before the notice, so that the parent can read it through GetContentSize and a nested
    // layout with the same size sends no second notice.
    m_contentSize = size;
    if (HWND parent = ::GetParent(GetGridWindow()))
        SendMessageW(parent, WM_CONTENT_SIZE_CHANGED, 0, 0);
    return ::IsWindow(GetGridWindow()) != FALSE;
}

void ZColoredGrid::UpdateLayout()
{
    HWND hwnd = GetGridWindow();
    if (!::IsWindow(hwnd))
        return;
    const BOOL wasLocked = SetLockUpdate(TRUE);
    const ROWCOL rows = GetRowCount();
    if (rows >= 1)
        ResizeRowHeightsToFit(CGXRange().SetRows(1, rows));
    EnsureMinRowHeight();

    // The width is measured on the screen's DC in its default font.
    SIZE size{0, CalcSumOfRowHeights(1, rows)};
    HDC screen = ::GetDC(nullptr);
    for (ROWCOL c = 0; c <= LastColumn(); ++c) {
        const int w = GetColWidth(c);
        if (w == 0)
            continue;
        int m = w;
        for (ROWCOL r = 1; r <= rows; ++r) {
            const CString text = GetValueRowCol(r, c);
            SIZE extent{0, 0};
            GetTextExtentPoint32W(screen, text, text.GetLength(), &extent);
            m = std::max<int>(m, extent.cx);
        }
        // A column 50 wide whose longest text takes 40 counts 50; with a text of 70 it counts 70 +
        // 50 = 120.
        size.cx += m;
        if (m > w)
            size.cx += w;
    }
    ::ReleaseDC(nullptr, screen);

    // The notice comes before the column fit, so when the parent resizes the grid in answer, the
    // columns are fitted to the final client width.
    if (!NoteContentSize(size)) {
        // The parent closed the grid: no window to lay out any more. The lock goes back so that a new
        // window of this grid draws.
        SetLockUpdate(wasLocked);
        return;
    }
    FitColumnsToWidth();
    SetLockUpdate(wasLocked);
    if (!wasLocked)
        Redraw();
}

// ---- Hover row and kit notifications ----

BOOL ZColoredGrid::OnMouseOverCell(ROWCOL row, ROWCOL col, UINT flags, POINT point)
{
    // The selected row is taken before the selection is cleared: the mouse over it shows no hover.
    const int selected = GetSelectedRow();
    ClearSelection();
    // Without a hover row StartHoverTracking cannot return early, so each call here makes a new
    // leave request.
    m_hoverRow = -1;
    const int hovered = static_cast<int>(row);
    const bool tracking = StartHoverTracking();
    m_hoverRow = hovered;
    if (hovered == selected || !tracking)
        m_hoverRow = -1;
    else
        RedrawRow(hovered);
    return CGXGridWnd::OnMouseOverCell(row, col, flags, point);
}

void ZColoredGrid::ClearHoverRow()
{
    if (m_hoverRow == -1)
        return;
    const int row = m_hoverRow;
    // Cleared before the redraw, so that drawing code which asks GetHoverRow no longer finds the
    // row.
    m_hoverRow = -1;
    RedrawRow(row);
}

BOOL ZColoredGrid::OnRowClicked(ROWCOL row, ROWCOL, UINT, POINT)
{
    if (static_cast<int>(row) == m_hoverRow)
        RedrawRow(m_hoverRow);
    // A click on the row that is already selected reports no new choice.
    if (static_cast<int>(row) != GetSelectedRow())
        OnRowChosen(static_cast<int>(row));
    return TRUE;
}

void ZColoredGrid::InvalidateCell(ROWCOL, ROWCOL, const RECT& rect)
{
    HWND hwnd = GetGridWindow();
    if (hwnd && !IsDrawingSuspended())
        ::InvalidateRect(hwnd, &rect, TRUE);
}

// ---- Messages ----

BOOL ZColoredGrid::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (flags != 0)
        return CGXGridWnd::OnMouseWheel(flags, delta, point);
    // The division drops the remainder: a delta of 60 scrolls nothing and is not saved up, and
    // -240 scrolls two rows down.
    const int rows = std::abs(delta / WHEEL_DELTA);
    if (rows > 0)
        DoScroll(delta > 0 ? GX_UP : GX_DOWN, static_cast<ROWCOL>(rows));
    return TRUE;
}

void ZColoredGrid::OnSize(UINT type, int cx, int cy)
{
    CGXGridWnd::OnSize(type, cx, cy);
    if (m_contentSize.cx != 0 || m_contentSize.cy != 0)
        FitColumnsToWidth();
}

LRESULT ZColoredGrid::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    RECT client;
    ::GetClientRect(GetGridWindow(), &client);
    SetPrinting(TRUE);
    DrawGrid(&dc, client);
    SetPrinting(FALSE);
    // The DC belongs to the sender of the message; without Detach the CDC destructor would delete
    // it.
    dc.Detach();
    return result;
}
