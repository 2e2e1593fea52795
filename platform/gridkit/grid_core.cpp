/*
 * Holds the grid's rows, columns and cell styles, and answers what a cell looks like, which
 * control serves it and which cell is current. Row 0 and column 0 exist in the tables beside the
 * counted ones, so an index addresses its entry directly. A cell stores only what was set on it;
 * ComposeStyleRowCol builds the full style on demand, and reading values, choosing controls and
 * fitting sizes all go through it. Changes to the row and column tables must keep each row's cells
 * as long as m_cols and the current cell in range.
 */
#include "platform/gridkit/grid_core.h"

#include <algorithm>

#include "platform/gdi/gdi.h"

namespace {

LOGFONTW DefaultGuiFont()
{
    // Zeroed first, because LookupFont compares all the structure's bytes, those after the face
    // name included.
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

// A scratch DC for measuring: text measures the same in every DC.
class MeasuringDC {
public:
    MeasuringDC() { dc_.Attach(CreateCompatibleDC(nullptr)); }
    CDC* operator->() { return &dc_; }
    CDC* get() { return &dc_; }

private:
    CDC dc_;
};

}  // namespace

CGXGridCore::CGXGridCore() : m_param(std::make_unique<CGXGridParam>())
{
    // The base under each cell: whatever a cell doesn't set itself comes from here, so a control
    // id, font, interior, colour and value are all given.
    m_standard.SetControl(GX_IDS_CTRL_STATIC)
        .SetFont(CGXFont(DefaultGuiFont()))
        .SetInterior(CGXBrush(GXSysColor(COLOR_WINDOW)))
        .SetTextColor(GXSysColor(COLOR_WINDOWTEXT))
        .SetValue(CString());
    m_rows.push_back(NewRow());
    m_cols.emplace_back();
    // Row 0 was made while m_cols was still empty and so has no cells; this gives it the one for
    // column 0.
    m_rows[0].cells.resize(1);
}

CGXGridCore::~CGXGridCore()
{
    // The controls go first, while the grid they point to still has its other members. The cached
    // fonts follow, so a handle from LookupFont must not be used after the grid is gone.
    m_controls.clear();
    for (auto& [key, font] : m_fonts)
        DeleteObject(font);
}

void CGXGridCore::Initialize()
{
    m_rows.clear();
    m_cols.clear();
    // Column 0 must exist before NewRow, which sizes a row's cells by m_cols. The standard style,
    // the registered controls and the cached fonts are kept.
    m_cols.emplace_back();
    m_rows.push_back(NewRow());
    m_nTopRow = 1;
    m_currentRow = m_currentCol = GX_INVALID;
    m_leftPressed = false;
    m_pressRow = m_pressCol = m_rightRow = m_rightCol = GX_INVALID;
    OnGridInitialized();
}

CGXGridCore::Row CGXGridCore::NewRow() const
{
    Row row;
    row.height = m_defaultRowHeight;
    row.cells.resize(m_cols.size());
    return row;
}

// ---- Rows and columns ----

BOOL CGXGridCore::SetRowCount(ROWCOL rows)
{
    const ROWCOL count = GetRowCount();
    // Rows are added and removed at the end: going from 5 rows to 3 removes rows 4 to 5.
    if (rows < count)
        return RemoveRows(rows + 1, count);
    if (rows > count)
        return InsertRows(count + 1, rows - count);
    return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL cols)
{
    Col col;
    col.width = m_defaultColWidth;
    // One more than cols, for column 0. Columns that stay keep their width; only new ones take the
    // default.
    m_cols.resize(static_cast<std::size_t>(cols) + 1, col);
    for (Row& row : m_rows)
        row.cells.resize(m_cols.size());
    if (m_currentCol != GX_INVALID && m_currentCol > cols)
        ResetCurrentCell();
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::InsertRows(ROWCOL row, ROWCOL count)
{
    // One past the last row is allowed and appends. Row 0 can't be pushed down.
    if (row < 1 || row > GetRowCount() + 1 || count == 0)
        return FALSE;
    std::vector<Row> added;
    added.reserve(count);
    for (ROWCOL i = 0; i < count; ++i)
        added.push_back(NewRow());
    // Rows are moved, not copied, because their cells own their styles through unique pointers.
    m_rows.insert(m_rows.begin() + row, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    // The current cell stays with its content: with row 5 current, inserting 2 rows at 3 makes it
    // row 7.
    if (m_currentRow != GX_INVALID && m_currentRow >= row)
        m_currentRow += count;
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::RemoveRows(ROWCOL from, ROWCOL to)
{
    to = std::min(to, GetRowCount());
    if (from < 1 || from > to)
        return FALSE;
    // Settled before the erase, as ResetCurrentCell still needs the cell to find and hide its
    // control. A current row below the removed ones moves up: removing 2 to 4 turns row 6 into 3.
    if (m_currentRow != GX_INVALID && m_currentRow >= from) {
        if (m_currentRow <= to)
            ResetCurrentCell();
        else
            m_currentRow -= to - from + 1;
    }
    m_rows.erase(m_rows.begin() + from, m_rows.begin() + to + 1);
    // Fewer rows may leave the top row beyond the last useful one, so it is pulled back, but not
    // above row 1.
    m_nTopRow = std::max<ROWCOL>(1, std::min(m_nTopRow, MaxTopRow()));
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::HideRows(ROWCOL from, ROWCOL to, BOOL hide)
{
    to = std::min(to, GetRowCount());
    if (from > to)
        return FALSE;
    // Only the flag changes; the stored height stays and counts again once the row is shown. Row 0
    // may be hidden too.
    for (ROWCOL r = from; r <= to; ++r)
        m_rows[r].hidden = hide != FALSE;
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::HideCols(ROWCOL from, ROWCOL to, BOOL hide)
{
    to = std::min(to, GetColCount());
    if (from > to)
        return FALSE;
    for (ROWCOL c = from; c <= to; ++c)
        m_cols[c].hidden = hide != FALSE;
    Redraw();
    return TRUE;
}

BOOL CGXGridCore::IsRowHidden(ROWCOL row) const { return row < m_rows.size() && m_rows[row].hidden; }
BOOL CGXGridCore::IsColHidden(ROWCOL col) const { return col < m_cols.size() && m_cols[col].hidden; }

// ---- Sizes ----

BOOL CGXGridCore::SetRowHeight(ROWCOL from, ROWCOL to, int height)
{
    to = std::min(to, GetRowCount());
    if (from > to || height < 0)
        return FALSE;
    for (ROWCOL r = from; r <= to; ++r)
        m_rows[r].height = height;
    Redraw();
    return TRUE;
}

int CGXGridCore::GetRowHeight(ROWCOL row) const
{
    // A hidden row or one past the end counts as 0 high, so sums and positions need no check of
    // their own.
    if (row >= m_rows.size() || m_rows[row].hidden)
        return 0;
    return m_rows[row].height;
}

BOOL CGXGridCore::SetColWidth(ROWCOL from, ROWCOL to, int width)
{
    to = std::min(to, GetColCount());
    if (from > to || width < 0)
        return FALSE;
    for (ROWCOL c = from; c <= to; ++c)
        m_cols[c].width = width;
    Redraw();
    return TRUE;
}

int CGXGridCore::GetColWidth(ROWCOL col) const
{
    if (col >= m_cols.size() || m_cols[col].hidden)
        return 0;
    return m_cols[col].width;
}

int CGXGridCore::CalcSumOfRowHeights(ROWCOL from, ROWCOL to) const
{
    int sum = 0;
    // An end past the last row is cut off, and a start after the end gives 0.
    for (ROWCOL r = from; r <= std::min(to, GetRowCount()); ++r)
        sum += GetRowHeight(r);
    return sum;
}

int CGXGridCore::CalcSumOfColWidths(ROWCOL from, ROWCOL to) const
{
    int sum = 0;
    for (ROWCOL c = from; c <= std::min(to, GetColCount()); ++c)
        sum += GetColWidth(c);
    return sum;
}

BOOL CGXGridCore::ResizeRowHeightsToFit(const CGXRange& range) { return ResizeToFit(range, true); }

BOOL CGXGridCore::ResizeColWidthsToFit(const CGXRange& range) { return ResizeToFit(range, false); }

BOOL CGXGridCore::ResizeToFit(const CGXRange& range, bool rows)
{
    CGXRange cells;
    if (!range.Resolve(GetRowCount(), GetColCount(), cells))
        return FALSE;
    // Each line (a row, or a column) of the range takes the largest size its visible cells across
    // the range need.
    const ROWCOL first = rows ? cells.top : cells.left, last = rows ? cells.bottom : cells.right;
    const ROWCOL acrossFirst = rows ? cells.left : cells.top, acrossLast = rows ? cells.right : cells.bottom;
    MeasuringDC dc;
    for (ROWCOL line = first; line <= last; ++line) {
        // Hidden lines keep their stored size.
        if (rows ? m_rows[line].hidden : m_cols[line].hidden)
            continue;
        int size = 0;
        for (ROWCOL across = acrossFirst; across <= acrossLast; ++across) {
            const ROWCOL r = rows ? line : across, c = rows ? across : line;
            if (m_rows[r].hidden || m_cols[c].hidden)
                continue;
            CGXStyle style;
            ComposeStyleRowCol(r, c, style);
            // Measured with the composed style, so content supplied by OnQueryCellStyle counts as
            // well as stored values.
            const SIZE need = GetRegisteredControl(style.GetControl())->CalcSize(dc.get(), r, c, style);
            size = std::max<int>(size, rows ? need.cy : need.cx);
        }
        if (rows)
            m_rows[line].height = size;
        else
            m_cols[line].width = size;
    }
    Redraw();
    return TRUE;
}

// ---- Styles ----

CGXStyle& CGXGridCore::CellStyle(ROWCOL row, ROWCOL col)
{
    auto& cell = m_rows[row].cells[col];
    if (!cell)
        cell = std::make_unique<CGXStyle>();
    return *cell;
}

template <typename Op>
bool CGXGridCore::ForEachCell(const CGXRange& range, Op op)
{
    CGXRange cells;
    // Resolve turns the range into actual row and column numbers; if it fails, no cell has been
    // touched.
    if (!range.Resolve(GetRowCount(), GetColCount(), cells))
        return false;
    for (ROWCOL r = cells.top; r <= cells.bottom; ++r)
        for (ROWCOL c = cells.left; c <= cells.right; ++c)
            op(r, c);
    return true;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mode)
{
    const bool done = ForEachCell(range, [&](ROWCOL r, ROWCOL c) { CellStyle(r, c).ChangeStyle(style, mode); });
    if (done)
        RedrawRowCol(range);
    return done;
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, const CString& value)
{
    const bool done = ForEachCell(range, [&](ROWCOL r, ROWCOL c) { CellStyle(r, c).SetValue(value); });
    if (done)
        RedrawRowCol(range);
    return done;
}

// The value as composed, so one supplied by OnQueryCellStyle or the standard style is returned
// even when the cell stores none. Outside the grid the text is empty.
CString CGXGridCore::GetValueRowCol(ROWCOL row, ROWCOL col)
{
    if (!IsCell(row, col))
        return CString();
    CGXStyle style;
    ComposeStyleRowCol(row, col, style);
    return style.GetValue();
}

void CGXGridCore::ComposeStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style)
{
    // Assigned whole, so nothing the caller's style held before remains. The cell's own settings
    // then override the standard ones, and OnQueryCellStyle comes last and has the final word.
    style = m_standard;
    if (!IsCell(row, col))
        return;
    if (const auto& cell = m_rows[row].cells[col])
        style.ChangeStyle(*cell, gxOverride);
    OnQueryCellStyle(row, col, style);
}

HFONT CGXGridCore::LookupFont(const CGXFont& font)
{
    const LOGFONTW& lf = font.GetLogFont();
    // The key is the structure's raw bytes, so fonts share a handle only when they match byte for
    // byte.
    std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
    HFONT& handle = m_fonts[key];
    if (!handle)
        handle = CreateFontIndirectW(&lf);
    return handle;
}

// ---- Controls ----

void CGXGridCore::RegisterControl(WORD id, CGXControl* control) { m_controls[id].reset(control); }

CGXControl* CGXGridCore::GetRegisteredControl(WORD id)
{
    auto it = m_controls.find(id);
    if (it != m_controls.end() && it->second)
        return it->second.get();
    // An id with no control falls back to the static one, which is created here if none was
    // registered, so callers get a control for any id.
    auto& fallback = m_controls[GX_IDS_CTRL_STATIC];
    if (!fallback)
        fallback = std::make_unique<CGXStatic>(this);
    return fallback.get();
}

CGXControl* CGXGridCore::GetControl(ROWCOL row, ROWCOL col)
{
    CGXStyle style;
    ComposeStyleRowCol(row, col, style);
    return GetRegisteredControl(style.GetControl());
}

// ---- Selection and the current cell ----

BOOL CGXGridCore::SelectRows(ROWCOL from, ROWCOL to, BOOL select, BOOL redraw)
{
    to = std::min(to, GetRowCount());
    // Row 0 can't be selected, and the other selection loops start at row 1 to match.
    if (from < 1 || from > to)
        return FALSE;
    for (ROWCOL r = from; r <= to; ++r)
        m_rows[r].selected = select != FALSE;
    if (redraw)
        RedrawRowCol(CGXRange().SetRows(from, to));
    return TRUE;
}

void CGXGridCore::DeselectAll(BOOL redraw)
{
    for (ROWCOL r = 1; r <= GetRowCount(); ++r)
        if (m_rows[r].selected) {
            // Only rows that were selected are redrawn.
            m_rows[r].selected = false;
            if (redraw)
                RedrawRowCol(CGXRange().SetRows(r));
        }
}

BOOL CGXGridCore::IsRowSelected(ROWCOL row) const { return row < m_rows.size() && m_rows[row].selected; }

ROWCOL CGXGridCore::GetSelectedRows(std::vector<ROWCOL>& rows) const
{
    rows.clear();
    for (ROWCOL r = 1; r <= GetRowCount(); ++r)
        if (m_rows[r].selected)
            rows.push_back(r);
    return static_cast<ROWCOL>(rows.size());
}

void CGXGridCore::HideControlOf(ROWCOL row, ROWCOL col)
{
    if (IsCell(row, col))
        GetControl(row, col)->Hide();
}

BOOL CGXGridCore::SetCurrentCell(ROWCOL row, ROWCOL col)
{
    if (!IsCell(row, col))
        return FALSE;
    // Choosing the current cell again doesn't initialise its control anew, so the modified flag
    // survives.
    if (IsCurrentCell(row, col))
        return TRUE;
    const ROWCOL oldRow = m_currentRow, oldCol = m_currentCol;
    // The old cell's control is hidden before Init, because one control object may serve both
    // cells and would otherwise already be set to the new one. With no old cell, IsCell inside
    // turns this into nothing.
    HideControlOf(oldRow, oldCol);
    m_currentRow = row;
    m_currentCol = col;
    GetControl(row, col)->Init(row, col);
    if (IsCell(oldRow, oldCol))
        RedrawRowCol(oldRow, oldCol);
    RedrawRowCol(row, col);
    return TRUE;
}

BOOL CGXGridCore::GetCurrentCell(ROWCOL& row, ROWCOL& col) const
{
    // Both are written even when there is no current cell; they then hold GX_INVALID and the
    // result is FALSE.
    row = m_currentRow;
    col = m_currentCol;
    return m_currentRow != GX_INVALID;
}

BOOL CGXGridCore::IsCurrentCell(ROWCOL row, ROWCOL col) const
{
    return m_currentRow != GX_INVALID && row == m_currentRow && col == m_currentCol;
}

void CGXGridCore::ResetCurrentCell()
{
    if (m_currentRow == GX_INVALID)
        return;
    // Copied because the members are cleared before the redraw, which must already find the cell
    // no longer current.
    const ROWCOL row = m_currentRow, col = m_currentCol;
    HideControlOf(row, col);
    m_currentRow = m_currentCol = GX_INVALID;
    RedrawRowCol(row, col);
}
