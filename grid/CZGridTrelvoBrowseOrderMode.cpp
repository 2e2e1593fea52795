/*
 * Keeps the highlight on a row that holds orders while one order column is browsed. Showing it can
 * move the current row to the nearest order or, when the column has none, switch the ladder to
 * eTrelvoMode in the middle of the call. Code that shows the highlight must therefore expect this
 * mode to have been replaced, and HighlightAgain reports that as null. secondPriceRow_ carries the
 * marked price row from showing to hiding.
 */
#include "grid/CZGridTrelvoBrowseOrderMode.h"

#include <list>
#include <memory>
#include <string>

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/ZGrid.h"

void CZGridTrelvoBrowseOrderMode::Enter()
{
    ZGrid& ladder = Ladder();
    const int column = ladder.CurrentColumn();
    const int row = ladder.CurrentRow();
    Highlight(true);
    // The cell as it was before the highlight, which may have replaced this mode.
    if (ladder.IsInside(column, row))
        ladder.Invalidate(row, column, 1, 1);
}

IZGridMode* CZGridTrelvoBrowseOrderMode::OnCellClick(EColumnType type, int row) { return PressLeavingMode(type, row); }

IZGridMode* CZGridTrelvoBrowseOrderMode::ChangeMode(int id)
{
    // Acts on the current cell, so it has to run before SwitchTo can change the column.
    Highlight(false);
    InvalidateCurrentCell();
    switch (id) {
    case eTrelvoMode:
    case eTrelvoDynamicMode:
        return SwitchTo(id, eDOM);
    case eTrelvoBrowseBuyOrdersMode:
    case eTrelvoBrowseSellOrdersMode:
        // A request for the other side needs orders in that side's column of this same row; with
        // only buy orders there, a request for sell orders just highlights the current cell again.
        if (id != modeId_ && CurrentRowHoldsOrders(SideColumn(id)))
            return SwitchTo(id, SideColumn(id));
        break;
    case eTrelvoModifyOrderMode: {
        std::list<std::wstring> orders;
        Ladder().GetCurrentCellOrders(orders);
        if (!orders.empty())
            return SwitchTo(eTrelvoModifyOrderMode, Z_NO_COLUMN);
        break;
    }
    default:
        break;
    }
    return HighlightAgain();
}

IZGridMode* CZGridTrelvoBrowseOrderMode::OnGridChanged()
{
    Highlight(false);
    std::list<std::wstring> orders;
    Ladder().GetCurrentCellOrders(orders);
    // An emptied cell ends browsing at once; no search for a neighbouring row is made here, unlike
    // in Highlight(true).
    if (orders.empty())
        return ChangeMode(eTrelvoMode);
    return HighlightAgain();
}

IZGridMode* CZGridTrelvoBrowseOrderMode::HighlightAgain()
{
    ZGrid& ladder = Ladder();
    // Taken before the highlight so that a switch made inside it can be seen. Afterwards only
    // locals and the value of the this pointer are used.
    const IZGridMode* before = ladder.GetMode();
    Highlight(true);
    return ladder.GetMode() == before ? this : nullptr;
}

void CZGridTrelvoBrowseOrderMode::Highlight(bool on)
{
    ZGrid& ladder = Ladder();
    const int column = ladder.CurrentColumn();
    // The negative test keeps a missing current column from matching a side column whose index is
    // negative too.
    if (!IsRowInside(ladder.CurrentRow()) || column < 0 ||
        (column != ladder.GetColumnIndex(eBuy) && column != ladder.GetColumnIndex(eSell)))
        return;
    if (!on) {
        HideOrderCell();
        return;
    }
    // Runs before ShowOrderCell, which reads the current row anew.
    if (!HoldsOrders(ladder.CurrentRow()))
        MoveToNearestOrderRow();
    ShowOrderCell();
}

bool CZGridTrelvoBrowseOrderMode::HoldsOrders(int row) const
{
    const COrderCell* cell = Ladder().OrderCellAt(row, Ladder().CurrentColumn());
    return cell && !cell->GetOrderIds().empty();
}

void CZGridTrelvoBrowseOrderMode::MoveToNearestOrderRow()
{
    ZGrid& ladder = Ladder();
    const int row = ladder.CurrentRow();
    // Searches outward one row at a time, the upper row first, so a tie goes up: from row 10 with
    // orders in rows 8 and 12, row 8 wins. With 20 rows and row 5 current, the search gives up at
    // k = 15, when both sides are outside, and leaves the current row as it was.
    for (int k = 1;; ++k) {
        const bool aboveInside = row - k >= 0;
        const bool belowInside = row + k < ladder.GetRows().Count();
        if (!aboveInside && !belowInside)
            return;
        if (aboveInside && HoldsOrders(row - k)) {
            ladder.SetCurrentRow(row - k);
            return;
        }
        if (belowInside && HoldsOrders(row + k)) {
            ladder.SetCurrentRow(row + k);
            return;
        }
    }
}

int CZGridTrelvoBrowseOrderMode::RowOfSecondPrice() const
{
    ZGrid& ladder = Ladder();
    const COrderCell* cell = ladder.OrderCellAt(ladder.CurrentRow(), ladder.CurrentColumn());
    const IZShellMgr* hub = ladder.GetDataSource();
    if (!cell || cell->GetOrderIds().empty() || !hub)
        return -1;
    // Only the first order of the cell decides the marked row, even when it holds several.
    const std::unique_ptr<ZOrderStatus> order = hub->FindOrder(cell->GetOrderIds().front());
    if (!order)
        return -1;
    return ladder.GetRowMapping().RowOfStopLimitSecondPrice(*order);
}

void CZGridTrelvoBrowseOrderMode::ShowOrderCell()
{
    ZGrid& ladder = Ladder();
    const COrderCell* cell = ladder.OrderCellAt(ladder.CurrentRow(), ladder.CurrentColumn());
    const std::size_t n = cell ? cell->GetOrderIds().size() : 0;
    if (n != 1) {
        ladder.HideOrderTip();
        ladder.HideStudyBox();
    }
    // Reached when the search found no row with orders in the column.
    if (n == 0) {
        // Replaces this mode: nothing of it is touched after.
        ladder.SetMode(eTrelvoMode);
        return;
    }
    SetCurrentActive();
    // Stored even when it is -1, which replaces an older row and makes the mark below do nothing.
    secondPriceRow_ = RowOfSecondPrice();
    SetLimitPriceMark(true);
}

void CZGridTrelvoBrowseOrderMode::HideOrderCell()
{
    if (CCell* cell = CurrentCell())
        cell->TestAndClearActive();
    // Repaints the row even if the active flag was already clear, unlike ClearCurrentActive.
    InvalidateRow(Ladder().CurrentRow());
    SetLimitPriceMark(false);
}

void CZGridTrelvoBrowseOrderMode::SetLimitPriceMark(bool on)
{
    ZGrid& ladder = Ladder();
    // Covers both -1 and a remembered row that is past the end because the ladder now has fewer
    // rows.
    if (!IsRowInside(secondPriceRow_))
        return;
    if (auto* price = ladder.GetRows().As<CCellRow>(secondPriceRow_).GetCellAs<CPriceCell>(ePrice)) {
        price->SetLimitPrice(on);
        ladder.Invalidate(secondPriceRow_, ladder.GetColumnIndex(ePrice), 1, 1);
    }
}
