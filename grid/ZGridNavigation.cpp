// Navigation of the ladder: its row count, the current cell, scrolling a price into view and centring a
// row; and the drag controller, through which a press that leaves its start rectangle becomes a drag of
// the current mode.
#include <algorithm>

#include "grid/CCellRow.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"

namespace {

// The icon of an order type in the drag images: plain.
int DragIcon(const ZOrderType& type) { return GetOrderTypeIcon(type, false, false).index; }

}  // namespace

// Rows are refilled from the top down, so the whole change comes down to choosing the price of row
// 0. Normally that price is kept; only when the current row no longer exists is it moved so that
// the current price stays on screen.
void ZGrid::SetRowCount(int rows)
{
    if (rows <= 0 || rows == rowCount_ || !grid_)
        return;
    // Read before the resize, because the current row may be among those removed.
    const double price = GetCurrentRowPrice();
    HighlightOff();
    ResizeRows(rows);
    const PriceScale* scale = GetPriceScale();
    double top = GetRowPrice(0);
    if (currentRow_ >= rows && IsPrice(price) && scale && scale->IsUsable()) {
        // A positive offset goes up the ladder. Shrinking to 10 rows with row 12 current puts the
        // top 9 steps above the current price, so that price lands in row 9, the new last row.
        top = scale->PriceAtOffset(price, rows - 1);
        currentRow_ = rows - 1;
    }
    FillRowsFromPrice(0, rows - 1, top);
    RefreshFromHub();
    InvalidateAll();
    HighlightOn();
}

// The result tells whether the click replaced the mode object, not whether the mode handled the
// click. The old pointer is only compared afterwards, never dereferenced, since its mode may be
// gone.
bool ZGrid::ClickMode(EColumnType type, int row)
{
    const IZGridMode* before = modes_.Get();
    modes_.Run([&](IZGridMode& mode) { return mode.OnCellClick(type, row); });
    return modes_.Get() != before;
}

void ZGrid::SelectRowByPrice(double price)
{
    HighlightOff();
    // A price that is not on the ladder gives a negative row, which becomes row 0.
    currentRow_ = std::max(rows_.FindRowByPrice(price), 0);
    if (currentColumn_ == -1)
        currentColumn_ = GetColumnIndex(ePrice);
    HighlightOn();
}

// Offers the click to the requested column, then to the price column, then to eDOM, taking the
// first that is enabled in this row. The current cell is not written here; that is left to the
// mode's click handling.
void ZGrid::SelectCell(int row, int column)
{
    if (row < 0 || column < 0 || column >= ColumnCount() || row >= rows_.Count())
        return;
    HighlightOff();
    const auto enabled = [this, row](int c) { return c >= 0 && GetCellEnabledAt(row, c); };
    if (!enabled(column))
        column = GetColumnIndex(ePrice);
    if (!enabled(column))
        column = GetColumnIndex(eDOM);
    // The mode id is read after the click, so the callback learns about the new mode, and only
    // when the mode did change.
    if (enabled(column) && ClickMode(GetColumnType(column), row)) {
        callbacks_.trading->OnModifyModeChanged(IsModifyModeId(GetModeId()));
    }
    HighlightOn();
}

void ZGrid::ScrollToPrice(double price)
{
    const PriceScale* scale = GetPriceScale();
    if (!IsPrice(price) || !scale || !scale->IsUsable())
        return;
    ScrollTo(scale->PointOfPrice(price));
}

void ZGrid::ScrollToPriceAtBottom(double price)
{
    const PriceScale* scale = GetPriceScale();
    if (!IsPrice(price) || !scale || !scale->IsUsable())
        return;
    ScalePoint point = scale->PointOfPrice(price);
    // With 20 rows the top becomes 19 steps above the price, which leaves the price itself in row
    // 19.
    ScrollTo(scale->Offset(point, rowCount_ - 1));
}

// The current row keeps its index, not its price: after a scroll the same row shows another price.
// Nothing is refilled when the top already equals the requested price.
void ZGrid::ScrollTo(const ScalePoint& top)
{
    if (!top.IsValid() || rows_.Count() == 0 || GetRowPrice(0) == top.price)
        return;
    HighlightOff();
    FillRowsFromPrice(0, rows_.Count() - 1, top.price);
    RefreshFromHub();
    InvalidateAll();
    if (currentRow_ >= rowCount_)
        currentRow_ = rowCount_ - 1;
    HighlightOn();
}

void ZGrid::CenterRow(int row)
{
    const PriceScale* scale = GetPriceScale();
    if (row < 0 || row >= rows_.Count())
        return;
    RefreshBatch batch(*this);
    HighlightOff();
    const int half = rows_.Count() / 2;
    // With 21 rows half is 10, so the top lies 10 steps above the row's price and that price moves
    // to row 10. It must be worked out before the refill overwrites the row.
    const double top = scale && scale->IsUsable() ? scale->PriceAtOffset(GetRowPrice(row), half) : OM_NO_PRICE;
    HoverReset();
    if (IsPrice(top)) {
        FillRowsFromPrice(0, rows_.Count() - 1, top);
        RefreshFromHub();
    }
    InvalidateAll();
    if (currentColumn_ == -1)
        currentColumn_ = GetColumnIndex(ePrice);
    currentRow_ = half;
    HighlightOn();
}

bool ZGrid::MoveCurrentRow(int n)
{
    return modes_.Call([n](IZGridMode& mode) { return mode.MoveCurrentRow(n); });
}

bool ZGrid::StepCurrentOrder(int direction, bool wrap)
{
    return modes_.Call([&](IZGridMode& mode) { return mode.StepCurrentOrder(direction, wrap); });
}

// The drag controller.

void ZGrid::StartDrag(int column, int row)
{
    // A drag starts only from the current cell, so a press that did not make its cell current
    // cannot become one.
    if (!modes_.Get() || !grid_ || callbacks_.dragging->IsDragDisabled(GetModeId()) || column != currentColumn_ ||
        row != currentRow_)
        return;
    ZOrderType limit = ZOrderType::Limit(false, false, false), stop = ZOrderType::Stop(false, false);
    int quantity = quantity_;
    if (!callbacks_.dragging->CanStartDrag(GetColumnType(column), limit, stop, quantity))
        return;
    modes_.Call([&](IZGridMode& mode) { mode.BeginDrag(DragIcon(limit), DragIcon(stop), quantity); });
    const HWND flex = GetFlexWindow();
    // Mouse capture keeps the move and release messages coming to the grid window when the pointer
    // leaves it.
    if (flex && ::GetCapture() != flex && callbacks_.dragging->IsOrderEntryActive())
        ::SetCapture(flex);
    dragging_ = true;
    ::InvalidateRect(hostWindow_, nullptr, TRUE);
    ::UpdateWindow(hostWindow_);
}

void ZGrid::DragOver(int column, int row)
{
    UpdateHover();
    modes_.Call([&](IZGridMode& mode) { mode.DragOver(column, row); });
    // A -1 means the pointer is over no cell, and the timer then takes over the scrolling.
    if (column == -1 || row == -1)
        SetTimerDragScroll();
}

void ZGrid::Drop(int column, int)
{
    // Cleared first, so the mode and the drop callback already see the drag as finished.
    dragging_ = false;
    modes_.Call([](IZGridMode& mode) { mode.EndDrag(); });
    if (grid_)
        callbacks_.dragging->OnDrop(column == -1 ? Z_NO_COLUMN : GetColumnType(column));
    // A batcher found disabled is switched on again, and the full redraw brings the screen up to
    // date.
    if (batcher_ && !batcher_->IsEnabled()) {
        batcher_->SetEnabled(true);
        Redraw();
    }
}

void ZGrid::CancelDrag()
{
    // A cancelled drag never drops: a drop would move or cancel the dragged orders.
    dragStart_ = RECT{};
    // The mode gets EndDrag only for a drag that had begun, while the callback below is told in
    // either case.
    if (dragging_) {
        modes_.Call([](IZGridMode& mode) { mode.EndDrag(); });
        dragging_ = false;
    }
    callbacks_.dragging->OnDragCancelled();
}

void ZGrid::SetDragOrderTypes(const ZOrderType& first, const ZOrderType& second, int quantity)
{
    modes_.Call([&](IZGridMode& mode) { mode.SetDragOrderTypes(DragIcon(first), DragIcon(second), quantity); });
}

void ZGrid::RepeatDragOver() { MouseMove(1, 0.0, 0.0); }
