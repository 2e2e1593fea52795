/*
 * Turns a press or a mode request into the ladder's next mode. The transition tables choose a step
 * for the current mode id; ChangeMode then removes the old highlight, builds the next mode, sets
 * the column that mode works in and enters it. The answer is this mode when it stays, a new object
 * that the caller must own, or null when there is nothing to install. The current row and column
 * live in the ladder, not in the mode, so the order of highlight and index changes matters
 * throughout.
 */
#include "grid/CZGridMode.h"

#include <climits>
#include <memory>
#include <new>

#include "grid/CCellRow.h"
#include "grid/ZGrid.h"
#include "grid/ZGridModeTables.h"
#include "ordermodel/OrderPricing.h"

IZGridMode* CZGridMode::OnCellClick(EColumnType type, int row)
{
    // Must precede SetCurrentRow: the highlight is removed from whatever row is current, so moving
    // first would leave the old row lit.
    Highlight(false);
    ladder_.SetCurrentRow(row);
    const ClickTransition step = CellClickTransition(GetModeId(), type);
    switch (step.kind) {
    case ClickTransition::To:
        return ChangeMode(step.target);
    case ClickTransition::Drag:
        // A refused drag still keeps the pressed row, which Stay then highlights.
        if (!ladder_.GetCallbacks().dragging->CanDragNewOrder())
            return Stay();
        return RequestDrag(type);
    case ClickTransition::DragWithoutAsking:
        return RequestDrag(type);
    case ClickTransition::Stay:
        break;
    }
    return Stay();
}

IZGridMode* CZGridMode::RequestDrag(EColumnType type)
{
    // Stored before the request because ChangeMode reads it back in its PendingColumn case.
    ladder_.SetPendingColumn(ladder_.GetColumnIndex(type));
    return ChangeMode(eDragNewOrderMode);
}

IZGridMode* CZGridMode::ChangeMode(int id)
{
    const ModeTransition step = ChangeModeTransition(GetModeId(), id);
    // Returns before the highlight is touched, so asking for the mode already running repaints
    // nothing here.
    if (step.kind == ModeTransition::Itself)
        return this;
    Highlight(false);
    // Done while the old column is still current; after the switch below only the new column could
    // be found.
    InvalidateCurrentColumn();
    if (step.kind == ModeTransition::Stay)
        return Stay();
    if (step.kind == ModeTransition::NewIfOrders && !ladder_.HasOrdersOnSide(SideOfModeId(step.target)))
        return Stay();
    std::unique_ptr<CZGridMode> next;
    try {
        next = MakeNormalMode(step.target, ladder_);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // An id whose mode is not built stays.
    if (!next)
        return Stay();
    // The column has to be set before Enter, whose first highlight acts on the current cell.
    switch (step.column) {
    case ModeTransition::PriceColumn:
        SetCurrentColumnType(ePrice);
        break;
    case ModeTransition::BuyColumn:
        SetCurrentColumnType(eBuy);
        break;
    case ModeTransition::SellColumn:
        SetCurrentColumnType(eSell);
        break;
    case ModeTransition::PendingColumn:
        ladder_.SetCurrentColumn(ladder_.GetPendingColumn());
        break;
    case ModeTransition::KeepColumn:
        break;
    }
    const IZGridMode* maker = ladder_.GetMode();
    next->Enter();
    // The new mode's first highlight switched the ladder itself (a browse-orders mode whose row shows no
    // order asks for browse prices): the mode that switch installed stays, and the new one goes unused.
    if (ladder_.GetMode() != maker)
        return nullptr;
    return next.release();
}

IZGridMode* CZGridMode::Stay()
{
    Highlight(true);
    return this;
}

void CZGridMode::RefillFrom(double topPrice)
{
    if (!IsPrice(topPrice) || ladder_.GetRows().Count() == 0)
        return;
    // The count check above also keeps LastRow() from being -1 here.
    ladder_.RebuildRowsFrom(0);
    ladder_.FillRowsFromPrice(0, LastRow(), topPrice);
    ladder_.RefreshFromHub();
}

void CZGridMode::ScrollBy(int n)
{
    const PriceScale* scale = ladder_.GetPriceScale();
    // -n of the lowest int has no int.
    if (!scale || n == INT_MIN)
        return;
    // Rows run from high to low prices, so the sign flips: with steps of 0.25 and 100.00 in row 0,
    // n = 2 asks for offset -2 and puts 99.50 on top.
    RefillFrom(scale->PriceAtOffset(RowPrice(0), -n));
}

CCell* CZGridMode::CurrentCell() const
{
    const int column = ladder_.CurrentColumn();
    const int row = ladder_.CurrentRow();
    // IsInside takes the column first, whereas Invalidate takes the row first.
    if (!ladder_.IsInside(column, row))
        return nullptr;
    return ladder_.GetRows().As<CCellRow>(row).GetCellAt(column);
}

void CZGridMode::SetCurrentActive()
{
    if (CCell* cell = CurrentCell()) {
        cell->SetActive();
        InvalidateRow(ladder_.CurrentRow());
    }
}

void CZGridMode::ClearCurrentActive()
{
    // Only a cell whose look changes is repainted: the market modes clear on every change of the data.
    CCell* cell = CurrentCell();
    if (cell && cell->TestAndClearActive())
        InvalidateRow(ladder_.CurrentRow());
}

void CZGridMode::InvalidateCurrentColumn()
{
    const int column = ladder_.CurrentColumn();
    // The last two arguments are counts: column 3 of a 40-row ladder gives (0, 3, 40, 1).
    if (column >= 0 && column < ladder_.ColumnCount())
        ladder_.Invalidate(0, column, ladder_.GetRows().Count(), 1);
}

void CZGridMode::InvalidateRow(int row)
{
    if (IsRowInside(row))
        ladder_.Invalidate(row, 0, 1, ladder_.ColumnCount());
}

void CZGridMode::SetCurrentColumnType(EColumnType type) { ladder_.SetCurrentColumn(ladder_.GetColumnIndex(type)); }

EColumnType CZGridMode::CurrentColumnType() const { return ladder_.GetColumnType(ladder_.CurrentColumn()); }

double CZGridMode::RowPrice(int row) const
{
    return IsRowInside(row) ? ladder_.GetRows().At(row).GetPrice() : OM_NO_PRICE;
}

double CZGridMode::CurrentRowPrice() const { return RowPrice(ladder_.CurrentRow()); }

// Gives -1 for a ladder without rows.
int CZGridMode::LastRow() const { return ladder_.GetRows().Count() - 1; }

bool CZGridMode::IsRowInside(int row) const { return row >= 0 && row < ladder_.GetRows().Count(); }
