// The grid's geometry (where rows and columns are in the client area, scrolling by rows), its
// invalidation and its drawing.
#include <algorithm>

#include "platform/gridkit/grid_core.h"
#include "platform/window/window.h"

RECT CGXGridCore::GetGridRect() const
{
    RECT rect{};
    if (HWND hwnd = GetGridWindow())
        GetClientRect(hwnd, &rect);
    return rect;
}

// Client y of a row's top edge, measured from the header's bottom edge. With a 17-pixel header,
// 17-pixel rows and top row 3, row 3 is at 17, row 4 at 34 and row 1 at 17 - 34 = -17. The top row
// itself sums an empty range, which gives 0.
int CGXGridCore::RowTop(ROWCOL row) const
{
    const int header = GetRowHeight(0);
    if (row == 0)
        return 0;
    if (row >= m_nTopRow)
        return header + CalcSumOfRowHeights(m_nTopRow, row - 1);
    return header - CalcSumOfRowHeights(row, m_nTopRow - 1);
}

int CGXGridCore::ColLeft(ROWCOL col) const { return col == 0 ? 0 : CalcSumOfColWidths(0, col - 1); }

RECT CGXGridCore::CalcRectFromRowCol(ROWCOL row, ROWCOL col) const
{
    const int top = RowTop(row);
    const int left = ColLeft(col);
    return RECT{left, top, left + GetColWidth(col), top + GetRowHeight(row)};
}

// Hidden rows measure 0 and are left out, the header row included. The last row may be cut off at
// the bottom: with height 40 and 17-pixel rows, y runs 17, 34, 51, so the header and two data rows
// are answered.
std::vector<ROWCOL> CGXGridCore::RowsInView(int height) const
{
    std::vector<ROWCOL> rows;
    int y = GetRowHeight(0);
    if (y > 0)
        rows.push_back(0);
    for (ROWCOL r = m_nTopRow; r <= GetRowCount() && y < height; ++r) {
        const int h = GetRowHeight(r);
        if (h > 0)
            rows.push_back(r);
        y += h;
    }
    return rows;
}

BOOL CGXGridCore::HitTest(POINT point, ROWCOL& row, ROWCOL& col) const
{
    row = col = GX_INVALID;
    // A height of point.y + 1 keeps exactly the data rows that start at or above the point, so
    // rows further down are not walked.
    for (ROWCOL r : RowsInView(point.y + 1)) {
        const int top = RowTop(r);
        if (point.y >= top && point.y < top + GetRowHeight(r))
            row = r;
    }
    int x = 0;
    for (ROWCOL c = 0; c <= GetColCount() && col == GX_INVALID; ++c) {
        const int w = GetColWidth(c);
        if (point.x >= x && point.x < x + w)
            col = c;
        x += w;
    }
    if (point.x < 0 || row == GX_INVALID || col == GX_INVALID) {
        row = col = GX_INVALID;
        return FALSE;
    }
    return TRUE;
}

BOOL CGXGridCore::IsCellInView(ROWCOL row, ROWCOL col) const
{
    if (!IsCell(row, col))
        return FALSE;
    const RECT client = GetGridRect();
    const RECT cell = CalcRectFromRowCol(row, col);
    RECT common;
    return IntersectRect(&common, &client, &cell);
}

ROWCOL CGXGridCore::MaxTopRow() const
{
    const ROWCOL last = GetRowCount();
    if (last == 0)
        return 1;
    // Only the space below the header row counts, because the header stays in place while the data
    // rows scroll.
    const int available = (GetRowHeight(0) > 0 ? GetGridRect().bottom - GetRowHeight(0) : GetGridRect().bottom);
    int sum = 0;
    for (ROWCOL r = last; r >= 1; --r) {
        sum += GetRowHeight(r);
        // Row r no longer fits whole, so the one after it is the limit. With 83 pixels available
        // and ten 17-pixel rows, rows 10 to 7 take 68 and row 6 makes 85, which answers 7. The min
        // covers a last row that is taller than the space by itself.
        if (sum > available)
            return std::min(r + 1, last);
    }
    return 1;
}

BOOL CGXGridCore::SetTopRow(ROWCOL row)
{
    // MaxTopRow answers at least 1, so the clamp's bounds stay in order even for a grid without
    // data rows.
    const ROWCOL top = std::clamp<ROWCOL>(row, 1, MaxTopRow());
    if (top == m_nTopRow)
        return FALSE;
    m_nTopRow = top;
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::DoScroll(GXScrollDirection direction, ROWCOL rows)
{
    // The step is capped at the row count so that a huge one cannot overflow the sum; SetTopRow
    // then clamps the result.
    if (direction == GX_DOWN)
        return SetTopRow(m_nTopRow + std::min(rows, GetRowCount()));
    // Comparing first keeps the subtraction from going below row 1: from top row 5, 3 rows up
    // gives 2, and 5 or more gives 1.
    return SetTopRow(rows >= m_nTopRow ? 1 : m_nTopRow - rows);
}

// ---- Invalidation ----

void CGXGridCore::Redraw()
{
    HWND hwnd = GetGridWindow();
    if (hwnd && !IsLockUpdate())
        InvalidateRect(hwnd, nullptr, FALSE);
}

void CGXGridCore::RedrawRowCol(const CGXRange& range)
{
    CGXRange cells;
    if (!GetGridWindow() || IsLockUpdate() || !range.Resolve(GetRowCount(), GetColCount(), cells))
        return;
    const RECT client = GetGridRect();
    // Rows scrolled off have rectangles that can overlap the header, so the rows in view are
    // walked instead of testing rectangles alone. This also keeps the cost of a large range down
    // to the visible rows.
    for (ROWCOL r : RowsInView(client.bottom)) {
        if (r < cells.top || r > cells.bottom)
            continue;
        for (ROWCOL c = cells.left; c <= cells.right; ++c) {
            const RECT rect = CalcRectFromRowCol(r, c);
            RECT common;
            // A hidden column has an empty rectangle, which intersects nothing, so it is never
            // invalidated.
            if (IntersectRect(&common, &client, &rect))
                InvalidateCell(r, c, rect);
        }
    }
}

void CGXGridCore::InvalidateCell(ROWCOL, ROWCOL, const RECT& rect)
{
    HWND hwnd = GetGridWindow();
    if (hwnd && !IsDrawingSuspended())
        InvalidateRect(hwnd, &rect, FALSE);
}

// ---- Drawing ----

void CGXGridCore::DrawGrid(CDC* dc, const RECT& area)
{
    dc->FillSolidRect(&area, GXResolveColor(m_param->GetProperties()->GetColor(GX_COLOR_BACKGROUND)));
    for (ROWCOL r : RowsInView(area.bottom - area.top)) {
        for (ROWCOL c = 0; c <= GetColCount(); ++c) {
            RECT rect = CalcRectFromRowCol(r, c);
            if (rect.right <= rect.left)
                continue;
            // Cell rectangles count from 0, 0; the shift moves them to the area's corner, so every
            // test and draw below uses device context coordinates.
            OffsetRect(&rect, area.left, area.top);
            // Columns run left to right, so once one starts beyond the right edge the rest of the
            // row does too.
            if (rect.left >= area.right)
                break;
            if (!dc->RectVisible(&rect))
                continue;
            CGXStyle style;
            ComposeStyleRowCol(r, c, style);
            // Whatever a control selects or clips in the device context is undone after its cell,
            // so it cannot affect the next one.
            const int saved = SaveDC(dc->m_hDC);
            GetRegisteredControl(style.GetControl())->Draw(dc, rect, r, c, style, &m_standard);
            RestoreDC(dc->m_hDC, saved);
        }
    }
}
