/*
 * Follows the order cell under the mouse through a clone, so its order ids can still be read when
 * the rows move or refill. Update takes, keeps or drops the tracked cell, AfterMove looks the
 * remembered price up again, and OnOrderUpdate renews the clone from the live cell. row_ and
 * column_ name the cell under the mouse, while hotRow_ names the row that carries the faded mark;
 * after a move the two rows can differ. Reset ends the hover and clears this state together.
 */
#include "grid/ZGridHoverTracker.h"

#include <algorithm>

#include "grid/COrderCell.h"
#include "grid/ZGrid.h"
#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OrderPricing.h"

ZGridHoverTracker::ZGridHoverTracker(ZGrid& grid) : grid_(grid) {}

ZGridHoverTracker::~ZGridHoverTracker() = default;

bool ZGridHoverTracker::IsHoverMode(int id)
{
    switch (id) {
    case eMarketMode:
    case eBrowsePricesMode:
    case eDynamicMarketMode:
    case eDynamicBrowsePricesMode:
    case eTrelvoMode:
    case eTrelvoDynamicMode:
        return true;
    default:
        return false;
    }
}

bool ZGridHoverTracker::IsActive() const { return !suspended_ && IsHoverMode(grid_.CurrentModeId()); }

bool ZGridHoverTracker::ColumnIsBuy() const { return column_ >= 0 && grid_.GetColumnType(column_) == eBuy; }

void ZGridHoverTracker::Update()
{
    if (!IsActive())
        return;
    // Both stay -1 when leave tracking is not armed; then no cell is found and the hover ends.
    int column = -1, row = -1;
    if (grid_.IsLeaveTrackingArmed())
        grid_.GetMouseCell(column, row);
    COrderCell* cell = grid_.OrderCellAt(row, column);
    if (!cell) {
        Reset();
        return;
    }
    if (IsTracked(row, column)) {
        RecomputeHot();
        return;
    }
    // The old hover ends before the test for orders, so moving onto an order cell without orders
    // leaves nothing tracked.
    Reset();
    if (cell->GetOrderIds().empty())
        return;
    copy_ = cell->Clone();
    price_ = grid_.GetRowPrice(row);
    row_ = row;
    column_ = column;
    RecomputeHot();
}

void ZGridHoverTracker::ClearHighlight()
{
    if (COrderCell* cell = grid_.OrderCellAt(hotRow_, column_)) {
        cell->SetFaded(false);
        grid_.Invalidate(hotRow_, column_, 1, 1);
    }
}

void ZGridHoverTracker::Reset()
{
    // This needs hotRow_ and column_, and the callback below needs price_ and the column's side,
    // so the fields are cleared last.
    ClearHighlight();
    // Only a hover that was there ends: the owner hears nothing while nothing is hovered.
    if (column_ >= 0 && grid_.CurrentModeId() != eMarketWindowMode)
        grid_.GetCallbacks().ui->OnHoverChanged(price_, ColumnIsBuy(), false);
    price_ = OM_NO_PRICE;
    row_ = column_ = hotRow_ = -1;
    copy_.reset();
}

void ZGridHoverTracker::OnModeSwitched()
{
    if (!IsHoverMode(grid_.CurrentModeId()))
        Reset();
}

void ZGridHoverTracker::RecomputeHot()
{
    if (copy_)
        copy_->SetPointerOverBand(grid_.IsOrderCellHot(row_, column_, *copy_));
}

void ZGridHoverTracker::AfterMove()
{
    if (!IsActive())
        return;
    // The mark is taken off while hotRow_ still names its row, and price, column and row are saved
    // because Update may reset them. Example: the mouse rests on row 5 over an order at 100.25 and
    // the rows shift down by two. The price is found on row 7, so hotRow_ becomes 7 and the copy
    // comes from there, while row_ stays 5.
    ClearHighlight();
    const double price = price_;
    const int column = column_, tracked = row_;
    Update();
    if (!IsPrice(price) || column < 0)
        return;
    const int row = grid_.GetRows().FindRowByPrice(price);
    // A price that left the rows, or did not change its row, keeps what Update decided.
    if (row < 0 || row == tracked)
        return;
    COrderCell* cell = grid_.OrderCellAt(row, column);
    if (!cell)
        return;
    if (!cell->GetOrderIds().empty()) {
        cell->SetFaded(true);
        grid_.Invalidate(row, column, 1, 1);
    }
    // The mouse's cell stays the tracked one; the order's new row carries the highlight.
    price_ = price;
    column_ = column;
    row_ = tracked;
    if (grid_.CurrentModeId() != eMarketWindowMode) {
        copy_ = cell->Clone();
        hotRow_ = row;
        RecomputeHot();
    }
    grid_.GetCallbacks().ui->OnHoverChanged(price_, ColumnIsBuy(), true);
}

void ZGridHoverTracker::OnOrderUpdate(const ZOrderStatus& order)
{
    if (!copy_ || !order.status || !IsPrice(price_))
        return;
    const int column = grid_.GetColumnIndex(ZGrid::OrderColumnOf(order));
    if (column != column_)
        return;
    // The order is now at the tracked price, or it left it.
    const bool arrived = ComparePrices(grid_.DisplayPriceOf(order), price_) == 0;
    const bool left = IsPrice(order.previousPrice) &&
                      ComparePrices(grid_.GetRowMapping().GetDisplayPriceOfOrder(order.previousPrice, *order.status),
                                    price_) == 0;
    if (!arrived && !left)
        return;
    const int row = grid_.GetRows().FindRowByPrice(price_);
    if (COrderCell* live = grid_.OrderCellAt(row, column_)) {
        grid_.RefreshOrderCell(*live);
        grid_.Invalidate(row, column_, 1, 1);
        // The copy is taken again from the live cell, so the hovered cell shows the orders' present
        // quantities, fills and states; the mouse's place on the cell is kept.
        const bool hot = copy_->IsPointerOverBand();
        copy_ = live->Clone();
        copy_->SetPointerOverBand(hot);
        grid_.Invalidate(row_, column_, 1, 1);
    } else if (IsOrderInactive(*order.status)) {
        // Off the rows only an order that ended leaves the copy; a working one, replayed when the rows
        // are refilled, stays.
        copy_->GetOrderIds().remove(OrderGuidKey(order).str());
    }
    // The order that left may have been the last one in the cell, and a hover without orders is
    // not kept.
    if (copy_->GetOrderIds().empty())
        Reset();
}

void ZGridHoverTracker::SetOrderPrice(double price, bool buyColumn)
{
    const int row = grid_.GetRows().FindRowByPrice(price);
    const int column = grid_.GetColumnIndex(buyColumn ? eBuy : eSell);
    COrderCell* cell = grid_.OrderCellAt(row, column);
    if (!cell || cell->GetOrderIds().empty())
        return;
    cell->SetFaded(true);
    grid_.Invalidate(row, column, 1, 1);
    // row_ and copy_ stay as they were; just the price, the column and the highlighted row go to
    // the order's cell.
    price_ = price;
    column_ = column;
    hotRow_ = row;
}

void ZGridHoverTracker::ShiftHotRow(int n)
{
    // A row pushed off the top becomes -1, meaning none: row 1 shifted by -3 gives -1, not -2.
    // There is no upper limit here.
    if (hotRow_ >= 0)
        hotRow_ = std::max(hotRow_ + n, -1);
    if (row_ >= 0)
        row_ = std::max(row_ + n, -1);
}

bool ZGridHoverTracker::IsTracked(int row, int column) const
{
    return row >= 0 && column >= 0 && row == row_ && column == column_;
}

bool ZGridHoverTracker::IsTrackedHot(int row, int column) const
{
    return IsTracked(row, column) && copy_ && copy_->IsPointerOverBand();
}

std::list<std::wstring> ZGridHoverTracker::GetOrders(int row, int column) const
{
    if (!IsTracked(row, column) || !copy_)
        return {};
    return copy_->GetOrderIds();
}
