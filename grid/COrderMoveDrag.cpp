/*
 * Carries dragged orders from start to finish by key: the steps ask the hub for the orders again,
 * so one that has vanished meanwhile is noticed. ShowPreview and ClearPreview both work on the
 * ladder's current cell, so a preview has to be cleared before the current cell moves, or its
 * marks stay behind. Start remembers the first cell by price and column, and End finds its row
 * again from that price.
 */
#include "grid/COrderMoveDrag.h"

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CZGridModifyMode.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/window/window.h"

COrderMoveDrag::COrderMoveDrag(ZGrid& ladder, OrderCellLookup orderCellAt)
    : ladder_(ladder), orderCellAt_(orderCellAt), keys_(ladder.GetCallbacks().dragging->GetDraggedOrderIds()),
      startPrice_(OM_NO_PRICE)
{
}

// Orders come out in key order. On false the vector may already hold those found before the
// missing one, so callers must not use it; with no keys the answer is true and nothing is added.
bool COrderMoveDrag::FindOrders(std::vector<std::unique_ptr<ZOrderStatus>>& orders) const
{
    const IZShellMgr* hub = ladder_.GetDataSource();
    if (!hub)
        return false;
    for (const std::wstring& key : keys_) {
        std::unique_ptr<ZOrderStatus> order = hub->FindOrder(key);
        if (!order)
            return false;
        orders.push_back(std::move(order));
    }
    return true;
}

CPriceCell* COrderMoveDrag::PriceCellAt(int row) const
{
    if (row < 0 || row >= ladder_.GetRows().Count())
        return nullptr;
    return ladder_.GetRows().As<CCellRow>(row).GetCellAs<CPriceCell>(ePrice);
}

void COrderMoveDrag::InvalidateCell(int row, int column)
{
    // IsInside takes the column first, Invalidate the row first.
    if (ladder_.IsInside(column, row))
        ladder_.Invalidate(row, column, 1, 1);
}

std::vector<std::unique_ptr<ZOrderStatus>> COrderMoveDrag::ShowPreview(double price)
{
    std::vector<std::unique_ptr<ZOrderStatus>> orders;
    if (!FindOrders(orders) || orders.empty())
        return {};
    const int column = ladder_.CurrentColumn();
    const int row = ladder_.CurrentRow();
    // The first order stands for the whole group: no other order's cell is put in edit.
    const int source = ladder_.GetRowMapping().RowOfOrder(*orders.front(), false);
    if (COrderCell* cell = OrderCellAt(source, column)) {
        cell->SetInEdit(true);
        InvalidateCell(source, column);
    }
    if (CPriceCell* priceCell = PriceCellAt(row))
        priceCell->SetActive();
    if (COrderCell* target = OrderCellAt(row, column)) {
        CZGridModifyMode::PreviewOrders(ladder_, *target, orders, price);
        target->SetActive();
        target->SetKindFlag(false);
    }
    return orders;
}

void COrderMoveDrag::ClearPreview()
{
    const int column = ladder_.CurrentColumn();
    const int row = ladder_.CurrentRow();
    const IZShellMgr* hub = ladder_.GetDataSource();
    // If the first order is gone its row cannot be found, so the source cell is left alone while
    // the current row is still cleared below.
    if (!keys_.empty() && hub)
        if (const std::unique_ptr<ZOrderStatus> first = hub->FindOrder(keys_.front())) {
            const int sourceRow = ladder_.GetRowMapping().RowOfOrder(*first, false);
            if (COrderCell* source = OrderCellAt(sourceRow, column)) {
                source->SetInEdit(false);
                ladder_.RefreshOrderCell(*source);
                InvalidateCell(sourceRow, column);
            }
        }
    if (CPriceCell* price = PriceCellAt(row)) {
        price->TestAndClearActive();
        price->SetBold(false);
    }
    if (COrderCell* target = OrderCellAt(row, column)) {
        target->TestAndClearActive();
        target->SetKindFlag(true);
        ladder_.RefreshOrderCell(*target);
    }
}

void COrderMoveDrag::Start(const std::vector<std::unique_ptr<ZOrderStatus>>& orders)
{
    std::size_t trailing = 0;
    for (const std::unique_ptr<ZOrderStatus>& order : orders)
        trailing += CZGridModifyMode::IsTrailingOrder(*order) ? 1 : 0;
    allTrailing_ = trailing == orders.size();
    IMAGEINFO info{};
    if (const IImageList* list = images_.GetImageList(); list && list->GetImageInfo(0, &info)) {
        // The shell cannot change the marked order group while the orders are dragged.
        ladder_.GetOrderFilter().SetFrozen(true);
        // The hot spot lies 4 pixels inside the bottom right corner: a 60 by 20 picture is held at
        // (56, 16).
        images_.Begin(0, info.rcImage.right - 4, info.rcImage.bottom - 4);
        ::UpdateWindow(ladder_.GetFlexWindow());
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // Relative to the desktop window the drag takes screen coordinates, which is what
        // GetCursorPos gives.
        images_.DragEnter(cursor.x, cursor.y, ::GetDesktopWindow());
        // The picture starts hidden: the mode's drag-over shows it.
        images_.Show(false, CDragImages::kNotForPainting);
    }
    const int row = ladder_.CurrentRow();
    if (PriceCellAt(row)) {
        startPrice_ = ladder_.GetRows().At(row).GetPrice();
        startColumn_ = ladder_.CurrentColumn();
    } else {
        startPrice_ = OM_NO_PRICE;
        startColumn_ = -1;
    }
}

void COrderMoveDrag::End()
{
    ladder_.GetOrderFilter().SetFrozen(false);
    images_.DragLeave();
    images_.End();
    images_.Reset();
    if (startColumn_ == -1)
        return;
    // The ladder may have shifted since Start, so the row is looked up afresh.
    const int startRow = ladder_.GetRows().FindRowByPrice(startPrice_);
    if (COrderCell* start = OrderCellAt(startRow, startColumn_)) {
        start->SetInEdit(false);
        InvalidateCell(startRow, startColumn_);
    }
}
