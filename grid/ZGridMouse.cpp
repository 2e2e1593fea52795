// The mouse road of the ladder: the grid's presses, moves and releases turned into cells, handed to the
// current mode and then to the owner; a left press arms the drag start; the hover over the cells with
// its tracking of the mouse leaving and resting; and the dialog's wheel and focus messages.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/window/desktop.h"
#include "platform/window/mouse.h"

// Points to cells.

namespace {

// The first index from first to last whose span holds the point (both ends counted), the spans laid
// end to end from 0; -1 beyond the last.
template <class Size>
int Walk(double point, LONG first, LONG last, Size size)
{
    // A point on a shared edge belongs to the earlier span. With sizes 100 and 50, point 100 gives
    // the first index, 120 the second and 151 gives -1; a negative point also gives -1.
    double start = 0.0;
    for (LONG index = first; index <= last; ++index) {
        const double end = start + size(index);
        if (point >= start && point <= end)
            return index;
        start = end;
    }
    return -1;
}

}  // namespace

int ZGrid::ColumnOfX(double x) const
{
    if (!grid_)
        return -1;
    // Starts at the leftmost scrolled column, since x counts from there. A hidden column gets
    // width 0 so that it does not shift the columns after it.
    return Walk(x, grid_.GetLeftCol(), grid_.GetRightCol(), [this](LONG column) {
        return grid_.GetColHidden(column) ? 0.0 : static_cast<double>(grid_.GetColWidth(column));
    });
}

int ZGrid::RowOfY(double y) const
{
    if (!grid_)
        return -1;
    return Walk(y, grid_.GetTopRow(), grid_.GetBottomRow(),
                [this](LONG row) { return static_cast<double>(grid_.GetRowHeight(row)); });
}

void ZGrid::CellOfPoint(double x, double y, int& column, int& row) const
{
    column = ColumnOfX(x);
    row = RowOfY(y);
}

// The grid's mouse events. A failed grid call ends the event there.

void ZGrid::OnFlexMouseDown(short button, short shift, float x, float y)
{
    // Declared outside the try, so it lives until the handler returns, even when a _com_error cuts
    // the press short.
    const ZGridPointerRecord::Scope handling(pointer_, PointerOf(button, shift, x, y));
    try {
        MouseDown(button, x, y);
    } catch (const _com_error&) {
    }
}

void ZGrid::OnFlexMouseMove(short button, short shift, float x, float y)
{
    const ZGridPointerRecord::Scope handling(pointer_, PointerOf(button, shift, x, y));
    InBatch([&] { MouseMove(button, x, y); });
}

void ZGrid::OnFlexMouseUp(short button, short shift, float x, float y)
{
    const ZGridPointerRecord::Scope handling(pointer_, PointerOf(button, shift, x, y));
    try {
        MouseUp(button);
    } catch (const _com_error&) {
    }
}

ZGridPointer ZGrid::PointerOf(short button, short shift, float x, float y) const
{
    ZGridPointer pointer;
    pointer.button = button;
    pointer.shift = shift;
    // The events bring twips, the record holds screen pixels. With 15 twips per pixel, 1499
    // divides to 99.93 and rounds to pixel 100. Without a grid window the point stays relative to
    // the grid.
    pointer.screen = POINT{static_cast<LONG>(std::lround(x / twipsPerPixel_)),
                           static_cast<LONG>(std::lround(y / twipsPerPixel_))};
    if (const HWND flex = GetFlexWindow())
        ::ClientToScreen(flex, &pointer.screen);
    return pointer;
}

void ZGrid::MouseDown(int button, double x, double y)
{
    int column = -1, row = -1;
    CellOfPoint(x, y, column, row);
    const int mode = GetModeId();
    // Taken before ClickMode can switch modes, so it holds the mode that the press met.
    modeAtMouseDown_ = mode;
    bool enabled = true, consulted = false, notHoverClick = true;
    // The market-window mode skips all cell checks: the owner gets the press even with column or
    // row -1, with enabled true and consulted false.
    if (mode != eMarketWindowMode) {
        // These presses end here and the owner hears nothing. The range tests stand first because
        // GetColumnType needs a real column.
        if (column < 0 || row < 0 || row >= rowCount_ || GetColumnType(column) == Z_NO_COLUMN || !modes_.Get() ||
            keyPending_ || disabledClickPending_ || dragging_)
            return;
        // A press on the tracked hot cell follows the tracked price, not the pressed row. The
        // tracker is reset only after KeepPriceUnderCursor, which reads the price from it.
        if (hover_.IsTrackedHot(row, column)) {
            row = KeepPriceUnderCursor(column, row);
            hover_.Reset();
            notHoverClick = false;
        } else if (!GetCellEnabledAt(row, column)) {
            enabled = false;
            // Blocks further presses outside the market-window mode until the button is released
            // or the focus is lost.
            disabledClickPending_ = true;
        }
        if (enabled) {
            // A press on the cell that is already current does not reach the mode, and consulted
            // stays false.
            if (column != currentColumn_ || row != currentRow_) {
                ClickMode(GetColumnType(column), row);
                ::UpdateWindow(GetFlexWindow());
                callbacks_.ui->OnGridStateChanged(true);
                consulted = true;
            }
            // The mode and the owner have run since the first range test, and either may have left
            // fewer rows.
            if (row >= rowCount_)
                return;
        }
        if (button == 1)
            ArmDragStart();
    }
    callbacks_.mouse->OnMouseDown(row, column, button, enabled, consulted, notHoverClick);
}

// Finds the row that now shows the price the hover tracked, asking for a scroll if no row does,
// and moves the cursor along with it. The press thus acts on the price pointed at, even if the
// rows have moved. Without a valid price, an order cell or a usable scale the pressed row is kept.
int ZGrid::KeepPriceUnderCursor(int column, int row)
{
    const double price = hover_.GetPrice();
    const PriceScale* scale = GetPriceScale();
    if (!IsPrice(price) || !OrderCellAt(row, column) || !scale || !scale->IsUsable())
        return row;
    int tracked = rows_.FindRowByPrice(price);
    if (tracked == -1) {
        // One scroll request: an owner that does not scroll leaves a plain press on the pressed row.
        const ScalePoint target = scale->PointOfPrice(price), pressed = scale->PointOfPrice(GetRowPrice(row));
        // Both scale points are read before this request and the scroll, as either may change
        // which price the pressed row shows. The distance is target minus pressed: indexes 120 and
        // 100 ask for a scroll of 20.
        SetMode(eBrowsePricesMode);
        // Two scale indexes can lie further apart than an int counts: the scroll goes as far as one can.
        if (target.IsValid() && pressed.IsValid())
            callbacks_.ui->ScrollLadder(static_cast<int>(std::clamp<std::int64_t>(
                                            std::int64_t{target.index} - pressed.index, -INT_MAX, INT_MAX)),
                                        true);
        tracked = rows_.FindRowByPrice(price);
        if (tracked == -1)
            return row;
    }
    if (tracked != row) {
        // The cursor moves by the distance between the two cells' corners, so it keeps its place
        // inside the cell: with tops at 200 and 260, a cursor at 207 goes to 267.
        RECT from{}, to{};
        GetCellScreenRect(from, column, row);
        GetCellScreenRect(to, column, tracked);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::SetCursorPos(cursor.x + to.left - from.left, cursor.y + to.top - from.top);
    }
    return tracked;
}

// Builds the rectangle, in twips like the mouse events, that the pointer must leave before
// MouseMove starts a drag. The system's hover size is applied on each side of the cursor: at 15
// twips per pixel, a cursor at pixel 100 and a width of 4 give 1500 - 60 to 1500 + 60.
void ZGrid::ArmDragStart()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(GetFlexWindow(), &cursor);
    // If a system query fails its size stays 0, the rectangle is empty and MouseMove starts no
    // drag from it.
    UINT width = 0, height = 0;
    SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &width, 0);
    SystemParametersInfoW(SPI_GETMOUSEHOVERHEIGHT, 0, &height, 0);
    const LONG x = Twips(cursor.x), y = Twips(cursor.y);
    const LONG dx = Twips(static_cast<int>(width)), dy = Twips(static_cast<int>(height));
    dragStart_ = RECT{x - dx, y - dy, x + dx, y + dy};
}

void ZGrid::MouseMove(int button, double x, double y)
{
    if (button & 1) {
        int column = -1, row = -1;
        GetMouseCell(column, row);
        // Outside the cells the owner may name a drop target; the last argument is false during a
        // move and true at the release. If it finds none, both values become -1, so half a cell is
        // never passed on.
        if ((column == -1 || row == -1) && !callbacks_.ui->FindDropTarget(column, row, false))
            column = row = -1;
        if (!dragging_) {
            const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
            // An empty rectangle means that no press armed a drag, so moving with the button held
            // starts nothing.
            if (!::IsRectEmpty(&dragStart_) && !::PtInRect(&dragStart_, point)) {
                // The centre is the point of the press. The drag starts from the cell pressed
                // there, not from the one the pointer has reached by now.
                const double cx = (dragStart_.left + dragStart_.right) / 2.0;
                const double cy = (dragStart_.top + dragStart_.bottom) / 2.0;
                StartDrag(ColumnOfX(cx), RowOfY(cy));
            }
        } else {
            DragOver(column, row);
        }
    } else {
        UpdateHover();
    }
    callbacks_.mouse->OnMouseMove();
}

void ZGrid::MouseUp(int button)
{
    disabledClickPending_ = false;
    // Disarms the drag start, so a later move cannot start a drag from this press.
    dragStart_ = RECT{};
    if ((button & 1) && dragging_) {
        int column = -1, row = -1;
        GetMouseCell(column, row);
        if ((column < 0 || row < 0) && !callbacks_.ui->FindDropTarget(column, row, true))
            column = row = -1;
        Drop(column, row);
    }
    callbacks_.mouse->OnMouseUp(button);
}

// The hover.

bool ZGrid::RetrackFlex(DWORD add, DWORD hoverTime, bool cancel)
{
    const HWND flex = GetFlexWindow();
    if (!flex)
        return false;
    // The query reads the tracking already in force, so that adding a flag keeps the others: with
    // TME_LEAVE active, adding TME_HOVER asks for both. It overwrites the struct, hence the window
    // and time are set again below.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_QUERY, flex, 0};
    ::TrackMouseEvent(&track);
    track.hwndTrack = flex;
    track.dwHoverTime = hoverTime;
    track.dwFlags = cancel ? (TME_CANCEL | add) : ((track.dwFlags & ~TME_QUERY) | add);
    return ::TrackMouseEvent(&track) != FALSE;
}

void ZGrid::TrackHover(bool arm)
{
    if (arm)
        RetrackFlex(TME_HOVER | TME_LEAVE, HOVER_DEFAULT, false);
    else
        RetrackFlex(TME_HOVER, HOVER_DEFAULT, true);
}

bool ZGrid::IsOrderCellHot(int row, int column, const COrderCell& cell) const
{
    // When the owner does not limit this cell to a hot spot, the whole cell counts as hot.
    if (!callbacks_.trading->IsOrderHotSpot(row, column, 0))
        return true;
    if (cell.IsEmpty())
        return false;
    RECT screen{};
    GetCellScreenRect(screen, column, row);
    const RECT& area = cell.GetHotArea();
    // The area's right and bottom are inclusive while PtInRect leaves those edges out, hence the +
    // 1: an area from 2 to 9 in a cell at 100 becomes 102 to 110, and pixel 109 still hits.
    const RECT hot{screen.left + area.left, screen.top + area.top, screen.left + area.right + 1,
                   screen.top + area.bottom + 1};
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return ::PtInRect(&hot, cursor) != FALSE;
}

// A cell's hover flag is what its last paint drew (or a clearing that asked for a paint); only the cells
// whose flag differs from what they should show are drawn again, so a move that changes no cell's hover
// look draws nothing.
void ZGrid::ClearHoverRow(int row)
{
    // The last hovered row may be -1 after a reset, or gone since the rows changed.
    if (!IsRow(row))
        return;
    CCellRow& cells = RowAt(row);
    for (int column = 0; column < cells.GetCellCount(); ++column) {
        CCell& cell = *cells.GetCellAt(column);
        if (cell.IsHovered()) {
            cell.SetHover(*this, false);
            Invalidate(row, column, 1, 1);
        }
    }
}

void ZGrid::InvalidateHoverChanges(int row, int mouseColumn)
{
    if (!IsRow(row))
        return;
    // Only the cell under the mouse can be hot: IsActionCellUnderMouse answers 2 for that cell alone.
    const bool mouseCellHot = mouseColumn >= 0 && IsHotCell(row, mouseColumn);
    CCellRow& cells = RowAt(row);
    for (int column = 0; column < cells.GetCellCount(); ++column)
        if (cells.GetCellAt(column)->IsHovered() != (mouseCellHot && column == mouseColumn))
            Invalidate(row, column, 1, 1);
}

// Moves the hover look to the cell under the mouse. The old row is cleared first and the last row
// and column are stored at the end, because the clearing needs the previous values.
void ZGrid::UpdateHover()
{
    int column = -1, row = -1;
    GetMouseCell(column, row);
    if (row != lastHoverRow_)
        ClearHoverRow(lastHoverRow_);
    // Windows reports a leave once per request, so it is armed once and again only after
    // HoverReset. If arming fails the flag stays false and the next move tries again.
    if (IsRow(row) && !leaveArmed_)
        leaveArmed_ = RetrackFlex(TME_LEAVE, 10, false);
    if (COrderCell* cell = OrderCellAt(row, column)) {
        const bool band = cell->IsPointerOverBand();
        cell->SetPointerOverBand(IsOrderCellHot(row, column, *cell));
        if (cell->IsPointerOverBand() != band)
            Invalidate(row, column, 1, 1);
    }
    // The tracked cell paints from the tracker's copy: a new copy, none, or its hot flag changed.
    // A new copy is always of another cell than the one tracked before (or there was none).
    const bool hadCopy = hover_.GetCopy() != nullptr;
    // These values are taken before Update, which may replace the copy, so that old and new can be
    // compared afterwards.
    const bool copyBand = hadCopy && hover_.GetCopy()->IsPointerOverBand();
    const int trackedRow = hover_.GetRow(), trackedColumn = hover_.GetColumn();
    hover_.Update();
    const COrderCell* copy = hover_.GetCopy();
    if ((copy != nullptr) != hadCopy || hover_.GetRow() != trackedRow || hover_.GetColumn() != trackedColumn ||
        (copy && copy->IsPointerOverBand() != copyBand)) {
        // The old and the new cell are both redrawn, each only if it exists; with no earlier
        // tracking there is no old one.
        if (IsRow(trackedRow) && trackedColumn >= 0)
            Invalidate(trackedRow, trackedColumn, 1, 1);
        if (IsRow(hover_.GetRow()) && hover_.GetColumn() >= 0)
            Invalidate(hover_.GetRow(), hover_.GetColumn(), 1, 1);
    }
    InvalidateHoverChanges(row, column);
    UpdateHotSpotPrice();
    lastHoverRow_ = row;
    lastHoverColumn_ = column;
}

void ZGrid::HoverReset()
{
    hover_.Reset();
    ClearHoverRow(lastHoverRow_);
    // Must come before the price is forgotten, since the price tells which row to unmark.
    MarkHotSpotRow(hotSpotPrice_, 0);
    hotSpotPrice_ = OM_NO_PRICE;
    hotSpotSide_ = 0;
    hotSpotText_.clear();
    lastHoverRow_ = lastHoverColumn_ = -1;
    leaveArmed_ = false;
}

// Answers 2 for the cell under the mouse, 1 for the other cells of its row and 0 elsewhere,
// provided the mouse is over an action column. With the mouse on the price column 3 in row 7, cell
// (3, 7) gives 2, (5, 7) gives 1 and (3, 8) gives 0.
int ZGrid::IsActionCellUnderMouse(int column, int row) const
{
    if (dragging_ || CurrentModeId() == eMarketWindowMode)
        return 0;
    int mouseColumn = -1, mouseRow = -1;
    GetMouseCell(mouseColumn, mouseRow);
    if (mouseRow != row || mouseColumn < 0 || mouseColumn >= ColumnCount())
        return 0;
    const std::int32_t kind = columns_.GetColumn(mouseColumn).actionKind;
    // A price column always counts as an action column; an order column counts only if the owner
    // agrees for that row.
    if (kind == ZGridColumn::kPriceColumn ||
        (kind == ZGridColumn::kOrderColumn && callbacks_.ui->IsActionCell(row, mouseColumn)))
        return mouseColumn == column ? 2 : 1;
    return 0;
}

// The grid window's and the host's intercepted messages.

LRESULT ZGrid::OnFlexDblClick(LPARAM lParam, BOOL& handled)
{
    try {
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        int column = -1, row = -1;
        // The message brings pixels, while CellOfPoint measures in twips.
        CellOfPoint(Twips(x), Twips(y), column, row);
        if (column >= 0 && row >= 0 && column < ColumnCount() && row < rowCount_) {
            callbacks_.mouse->OnCellDoubleClick(row, column);
            handled = TRUE;
        }
    } catch (const _com_error&) {
    }
    return 0;
}

LRESULT ZGrid::OnFlexMouseHover(BOOL&)
{
    try {
        TrackHover(false);
        int column = -1, row = -1;
        GetMouseCell(column, row);
        if (column < 0 || row < 0)
            return 0;
        ShowDomTip(column, row);
        ShowOrderTipAt(column, row, true);
        ShowStudyBoxAt(column, row, true);
    } catch (const _com_error&) {
    }
    return 0;
}

LRESULT ZGrid::OnFlexNcMouseMove(LPARAM lParam, BOOL& handled)
{
    handled = TRUE;
    // The words are cast to short to keep their sign: screen coordinates are negative on a monitor
    // left of or above the primary one.
    callbacks_.mouse->OnNcMouseMove(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    return 0;
}

LRESULT ZGrid::OnFlexNcLButtonDown(LPARAM lParam, BOOL& handled)
{
    handled = TRUE;
    callbacks_.mouse->OnNcLButtonDown(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    return 0;
}

// The dialog's messages.

LRESULT ZGrid::OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // One notch is 120 and the high word is signed: 240 gives 2, -120 gives -1, and a delta
    // smaller than 120 gives 0.
    callbacks_.keyboard->OnMouseWheel(static_cast<short>(HIWORD(wParam)) / 120);
    return 0;
}

LRESULT ZGrid::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    InBatch([&] { HoverReset(); });
    return 0;
}

LRESULT ZGrid::OnKillFocus(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // The dialog hands its focus on to the grid's window: the ladder keeps the focus.
    const HWND next = reinterpret_cast<HWND>(wParam);
    if (next && (next == m_hWnd || next == GetFlexWindow()))
        return 0;
    // The release may go to another window, so what MouseUp would clear is cleared here; otherwise
    // later presses would be refused.
    keyPending_ = false;
    disabledClickPending_ = false;
    // Going through Call keeps the mode alive until EndDrag returns, even if it is replaced
    // meanwhile. dragging_ is still true while EndDrag runs.
    if (dragging_)
        modes_.Call([](IZGridMode& mode) { mode.EndDrag(); });
    dragging_ = false;
    callbacks_.ui->OnFocusLost();
    return 0;
}

LRESULT ZGrid::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    // Outside the two modes handled by the owner the focus goes on to the grid's window. The
    // dialog then gets OnKillFocus with that window as the next one, which returns early and
    // leaves the pending state alone.
    const int mode = GetModeId();
    if (mode == eMarketWindowMode)
        callbacks_.ui->OnFocusInMarketWindow(0);
    else if (mode == eTrelvoMode)
        callbacks_.ui->OnFocusInTrelvoMode();
    else if (const HWND flex = GetFlexWindow())
        ::SetFocus(flex);
    return 0;
}
