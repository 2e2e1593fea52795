/*
 * Moves the ladder between the modes of one family. A cell press sets the current row first and
 * then asks the virtual ChangeMode, so that its order checks see the pressed row. A switch hands
 * the caller a new, already entered mode to own, while a mode answers itself to stay. Null means
 * that no new mode could be made.
 */
#include "grid/CZGridTrelvoFamilyMode.h"

#include <memory>
#include <new>

#include "grid/COrderCell.h"
#include "grid/ZGrid.h"
#include "grid/ZGridModeTables.h"
#include "platform/window/window.h"

IZGridMode* CZGridTrelvoFamilyMode::OnCellClick(EColumnType type, int row)
{
    Ladder().SetCurrentRow(row);
    switch (type) {
    case eSell:
        return ChangeMode(eTrelvoBrowseSellOrdersMode);
    case eBuy:
        return ChangeMode(eTrelvoBrowseBuyOrdersMode);
    case ePrice:
    case eDOM:
        SetCurrentColumnType(type);
        return this;
    default:
        return this;
    }
}

EColumnType CZGridTrelvoFamilyMode::SideColumn(int id)
{
    return id == eTrelvoBrowseBuyOrdersMode ? eBuy : id == eTrelvoBrowseSellOrdersMode ? eSell : Z_NO_COLUMN;
}

void CZGridTrelvoFamilyMode::AnnounceFocus()
{
    const HWND held = ::GetCapture();
    Ladder().GetCallbacks().ui->OnFocusInTrelvoMode();
    if (held)
        ::SetCapture(held);
}

bool CZGridTrelvoFamilyMode::CurrentRowHoldsOrders(EColumnType type) const
{
    ZGrid& ladder = Ladder();
    const COrderCell* cell = ladder.OrderCellAt(ladder.CurrentRow(), ladder.GetColumnIndex(type));
    return cell && !cell->GetOrderIds().empty();
}

IZGridMode* CZGridTrelvoFamilyMode::SwitchTo(int id, EColumnType column)
{
    std::unique_ptr<CZGridMode> next;
    try {
        next = MakeTrelvoMode(id, Ladder());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!next)
        return nullptr;
    // Set only once the new mode exists, so a failed allocation leaves the current column as it
    // was, and before Enter, since a mode that highlights on entering works on the current cell.
    if (column != Z_NO_COLUMN)
        SetCurrentColumnType(column);
    next->Enter();
    return next.release();
}

void CZGridTrelvoFamilyMode::EnterRestingMode()
{
    SetCurrentColumnType(eDOM);
    AnnounceFocus();
}

IZGridMode* CZGridTrelvoFamilyMode::ChangeRestingMode(int id, int otherRestingId)
{
    if (id == otherRestingId)
        return SwitchTo(id, Z_NO_COLUMN);
    if (id == eTrelvoBrowseBuyOrdersMode || id == eTrelvoBrowseSellOrdersMode) {
        const EColumnType side = SideColumn(id);
        return CurrentRowHoldsOrders(side) ? SwitchTo(id, side) : this;
    }
    AnnounceFocus();
    return this;
}

IZGridMode* CZGridTrelvoFamilyMode::PressLeavingMode(EColumnType type, int row)
{
    // The highlight belongs to the old current cell, so it has to go before the row changes.
    Highlight(false);
    Ladder().SetCurrentRow(row);
    return ChangeMode(type == eSell  ? eTrelvoBrowseSellOrdersMode
                      : type == eBuy ? eTrelvoBrowseBuyOrdersMode
                                     : eTrelvoMode);
}

void CZGridTrelvoFamilyMode::InvalidateCurrentCell()
{
    ZGrid& ladder = Ladder();
    // The current column can be -1 while a drag is outside the ladder, hence the check before
    // repainting.
    if (ladder.IsInside(ladder.CurrentColumn(), ladder.CurrentRow()))
        ladder.Invalidate(ladder.CurrentRow(), ladder.CurrentColumn(), 1, 1);
}
