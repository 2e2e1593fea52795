/*
 * Carries working orders to a new target row. The shared drag helper finds the orders, puts their
 * preview in the current row and holds the floating picture, while the code here decides how the
 * target moves. DragOver turns the cursor position into a row step, and MoveCurrentRow takes the
 * preview away, moves the row or scrolls the ladder, and shows the preview again. That order of
 * hide, change and show also governs mode switches and data changes, because hiding repaints
 * whichever row is current at that moment.
 */
#include "grid/CZGridTrelvoModifyOrderMode.h"

#include <climits>

#include "grid/CDragCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CZGridModifyMode.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"

namespace {

constexpr DWORD kDragOverRepeat = 250;

// The last drag-over that was worked on, for every modify-order mode of the process; all 0 at start.
struct LastDragOver {
    int column = 0;
    int row = 0;
    DWORD tick = 0;
};

LastDragOver& Throttle()
{
    static LastDragOver last;
    return last;
}

POINT CursorPosition()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return cursor;
}

}  // namespace

CZGridTrelvoModifyOrderMode::CZGridTrelvoModifyOrderMode(ZGrid& ladder)
    : CZGridTrelvoFamilyMode(ladder), drag_(ladder, &OrderCellAt)
{
}

CZGridTrelvoModifyOrderMode::~CZGridTrelvoModifyOrderMode() { EndDrag(); }

void CZGridTrelvoModifyOrderMode::ResetDragOverThrottle() { Throttle() = LastDragOver{}; }

void CZGridTrelvoModifyOrderMode::Enter()
{
    Highlight(true);
    InvalidateCurrentCell();
}

IZGridMode* CZGridTrelvoModifyOrderMode::OnCellClick(EColumnType type, int row) { return PressLeavingMode(type, row); }

IZGridMode* CZGridTrelvoModifyOrderMode::ChangeMode(int id)
{
    // Taken off while the old column is still current, since SwitchTo may change it; the default
    // branch, which stays, puts it back.
    Highlight(false);
    InvalidateCurrentCell();
    switch (id) {
    case eTrelvoMode:
    case eTrelvoDynamicMode:
        return SwitchTo(id, eDOM);
    case eTrelvoBrowseBuyOrdersMode:
    case eTrelvoBrowseSellOrdersMode:
        // A side without orders in the current row falls back to the base mode.
        if (CurrentRowHoldsOrders(SideColumn(id)))
            return SwitchTo(id, SideColumn(id));
        return SwitchTo(eTrelvoMode, eDOM);
    default:
        Highlight(true);
        return this;
    }
}

IZGridMode* CZGridTrelvoModifyOrderMode::OnGridChanged()
{
    Highlight(false);
    std::vector<std::unique_ptr<ZOrderStatus>> orders;
    if (!drag_.FindOrders(orders)) {
        drag_.GetImages().DragLeave();
        // From the eSell column this asks for 12, and ChangeMode settles for the base mode if the
        // current row lists no orders there.
        return OnCellClick(CurrentColumnType(), Ladder().CurrentRow());
    }
    Highlight(true);
    return this;
}

COrderCell* CZGridTrelvoModifyOrderMode::OrderCellAt(ZGrid& ladder, int row, int column)
{
    return ladder.OrderCellAt(row, column);
}

bool CZGridTrelvoModifyOrderMode::MoveCurrentRow(int n)
{
    // The owner's own move while it is asked to scroll: the scroll is this call's.
    if (scrolling_)
        return false;
    ZGrid& ladder = Ladder();
    Highlight(false);
    int first = 0, last = 0;
    ladder.GetRowsAroundOffset(first, last);
    // Widened because the row plus n can exceed an int, for example row 5 with n = INT_MAX.
    const long long target = static_cast<long long>(ladder.CurrentRow()) + n;
    // With rows 3 to 20 allowed, row 20 and n = 1 give 21: the ladder is scrolled and the target
    // takes on a new price though its row stays 20.
    if (target < first || target > last)
        ScrollAtMargin(n);
    else
        ladder.SetCurrentRow(static_cast<int>(target));
    Highlight(true);
    ladder.GetCallbacks().ui->OnGridStateChanged(true);
    return true;
}

void CZGridTrelvoModifyOrderMode::ScrollAtMargin(int n)
{
    // -n of the lowest int has no int.
    if (n == INT_MIN)
        return;
    const double top = RowPrice(0);
    scrolling_ = true;
    Ladder().GetCallbacks().ui->ScrollLadder(-n, true);
    scrolling_ = false;
    // The price in row 0 tells whether the owner scrolled; if it did, scrolling here as well would
    // double the movement.
    if (ComparePrices(RowPrice(0), top) == 0)
        ScrollBy(n);
}

void CZGridTrelvoModifyOrderMode::Highlight(bool on)
{
    if (on)
        ShowMovePreview();
    else
        HideMovePreview();
}

void CZGridTrelvoModifyOrderMode::ShowMovePreview()
{
    // Only marked active: no bold price and no limit-price rows in this family.
    if (drag_.ShowPreview(CurrentRowPrice()).empty())
        return;
    InvalidateRow(Ladder().CurrentRow());
}

void CZGridTrelvoModifyOrderMode::HideMovePreview()
{
    const int row = Ladder().CurrentRow();
    drag_.ClearPreview();
    InvalidateRow(row);
}

void CZGridTrelvoModifyOrderMode::BeginDrag(int, int, int)
{
    drag_.Begin([this] { Highlight(false); }, [this](const ZOrderStatus& first) { BuildDragImage(first); });
}

void CZGridTrelvoModifyOrderMode::BuildDragImage(const ZOrderStatus& first)
{
    ZGrid& ladder = Ladder();
    const IZCellLayoutSettingsItf& settings = ladder.GetCellLayoutSettings();
    const int i = settings.IsSmallFont() ? 12 : 16;
    // The extra i / 2 leaves room at the left: with a small font and a column 80 wide, the bitmap
    // is 86 wide and the cell is drawn from 6 to 86.
    const SIZE size{ladder.GetColumnWidth(ladder.CurrentColumn()) + i / 2, ladder.GetRowHeight(ladder.CurrentRow())};
    const HWND flex = ladder.GetFlexWindow();
    HDC reference = ::GetDC(flex);
    const bool alpha = GetDeviceCaps(reference, BITSPIXEL) == 32;
    const COLORREF mask = alpha ? 0 : ladder.GetColorTable().colors[eMaskColor];
    if (IImageListInserter* inserter = drag_.GetImages().Create(1, size.cx, size.cy, ILC_MASK | ILC_COLORDDB, alpha,
                                                                mask)) {
        CDragCell cell(&settings);
        cell.SetAlpha(alpha);
        cell.SetBackgroundColor(mask);
        // One order fills the cell from its status; for several, the cell borrows the quantity
        // text that the current order cell shows.
        if (drag_.GetKeys().size() == 1) {
            cell.SetQuantityText(L"");
            ladder.UpdateOrderCell(cell, first, ZGrid::kOwnQuantities, ZGrid::kNoHighlight, L"");
        } else if (const COrderCell* current = ladder.OrderCellAt(ladder.CurrentRow(), ladder.CurrentColumn())) {
            cell.SetQuantityText(current->GetQuantityText());
        }
        cell.SetKindFlag(false);
        const POINT marker{0, 2};
        if (HBITMAP picture = cell.MakePicture(ladder, reference, size, RECT{i / 2, 0, size.cx, size.cy}, &marker)) {
            inserter->Add(picture);
            DeleteObject(picture);
        }
    }
    ::ReleaseDC(flex, reference);
}

void CZGridTrelvoModifyOrderMode::DragOver(int column, int row)
{
    CDragImages& images = drag_.GetImages();
    LastDragOver& last = Throttle();
    const DWORD now = GetTickCount();
    // A hidden picture needs no moving, so a quick repeat can be skipped; a shown one must follow
    // the cursor on every call. The unsigned difference stays right when the tick count wraps to
    // 0.
    if (column == last.column && row == last.row && now - last.tick < kDragOverRepeat && !images.IsShown())
        return;
    last = LastDragOver{column, row, now};

    ZGrid& ladder = Ladder();
    const bool outside = column == -1 || row == -1;
    // Looked up on each call, because a scroll can move the starting price to another row or out
    // of the ladder (-1).
    const int start = ladder.GetRows().FindRowByPrice(drag_.GetStartPrice());
    int first = 0, lastRow = 0;
    ladder.GetRowsAroundOffset(first, lastRow);
    const int current = ladder.CurrentRow();
    bool show = false;
    long long step = 0;
    // The step stays 0 in this branch, so dragging never moves the target row of trailing orders.
    if (drag_.IsAllTrailing()) {
        show = outside || start == -1 || start != row || drag_.GetStartColumn() != column;
    } else if (outside) {
        POINT cursor = CursorPosition();
        ::ScreenToClient(ladder.m_hWnd, &cursor);
        RECT client{};
        ::GetClientRect(ladder.m_hWnd, &client);
        if (cursor.x < client.left || cursor.x >= client.right) {
            // Beside the ladder the target goes back to where the drag began.
            show = true;
            // With the start in row 12 and the target in row 9 the step is 3; a start price
            // without a row gives no step.
            step = start != -1 ? start - current : 0;
        } else {
            step = cursor.y < client.top ? -1 : cursor.y >= client.bottom ? 1 : 0;
        }
    } else if (row >= first && row <= lastRow) {
        step = static_cast<long long>(row) - current;
    } else {
        // The auto-scroll timer brings the drag back every 250 ms, one row further each time.
        ladder.SetTimerDragScroll();
        step = row < first ? -1 : 1;
    }
    if (show != images.IsShown())
        images.Show(show, false);
    if (step != 0) {
        MoveCurrentRow(static_cast<int>(step));
        ::UpdateWindow(ladder.GetFlexWindow());
    }
    if (show) {
        const POINT cursor = CursorPosition();
        images.DragMove(cursor.x, cursor.y);
    }
}

void CZGridTrelvoModifyOrderMode::EndDrag() { drag_.End(); }
