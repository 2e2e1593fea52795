/*
 * Passes ladder input, drag and drop, mode changes and layout questions on to the shell, one call
 * for one call, keeping and deciding nothing itself. A call arrives through the IZShellGridEvents
 * interface, goes to the shell's method of the same name on the reference taken at construction,
 * and returns when that method does. Answers come back as return values or through reference
 * parameters handed on untouched, so a caller reads exactly what the shell wrote.
 */
#include "shell/ZShellLadderEvents.h"

#include "shell/ZShell.h"

void ZShellLadderEvents::OnGridKeyDown(const ZLadderKeyEvent& event) { shell_.OnGridKeyDown(event); }

void ZShellLadderEvents::OnGridKeyUp(const ZLadderKeyEvent& event) { shell_.OnGridKeyUp(event); }

void ZShellLadderEvents::ScrollLadder(int notches) { shell_.ScrollLadder(notches); }

bool ZShellLadderEvents::CanAcceptTypedKey(const ZLadderKeyEvent& event) { return shell_.CanAcceptTypedKey(event); }

void ZShellLadderEvents::OnMainGridMouseDown(const ZLadderPointerEvent& press) { shell_.OnMainGridMouseDown(press); }

void ZShellLadderEvents::OnMarketWindowMouseDown(const ZLadderPointerEvent& press)
{
    shell_.OnMarketWindowMouseDown(press);
}

void ZShellLadderEvents::OnMainGridDoubleClick(int row, int column) { shell_.OnMainGridDoubleClick(row, column); }

void ZShellLadderEvents::OnMainGridMouseUp(const ZLadderPointerEvent& release) { shell_.OnMainGridMouseUp(release); }

void ZShellLadderEvents::OnMarketWindowMouseUp(const ZLadderPointerEvent& release)
{
    shell_.OnMarketWindowMouseUp(release);
}

void ZShellLadderEvents::OnGridMouseMove(const ZLadderPointerEvent& move) { shell_.OnGridMouseMove(move); }

void ZShellLadderEvents::OnGridNcLButtonDown(POINT point) { shell_.OnGridNcLButtonDown(point); }

void ZShellLadderEvents::OnGridNcMouseMove(POINT point) { shell_.OnGridNcMouseMove(point); }

void ZShellLadderEvents::OnGridModeChanged(bool relayout) { shell_.OnGridModeChanged(relayout); }

void ZShellLadderEvents::FocusMainGrid(bool focus) { shell_.FocusMainGrid(focus); }

void ZShellLadderEvents::OnGridFocusLost() { shell_.OnGridFocusLost(); }

ZCellLayoutSettingsPtr ZShellLadderEvents::MakeCellLayoutSettings(FontHeightSource fontHeight)
{
    // The parameter is this function's own and is not needed again, so it is moved on to the
    // shell; a line added after the call must not read it.
    return shell_.MakeCellLayoutSettings(std::move(fontHeight));
}

bool ZShellLadderEvents::FindDropTarget(const ZLadderDropEvent& drop, int& column, int& row)
{
    // Column comes before row here, the reverse of IsActionCell. Both are int, so swapping them
    // would still compile.
    return shell_.FindDropTarget(drop, column, row);
}

void ZShellLadderEvents::GetClickOrderTypes(double& price, double& reference, double& bid, double& ask, ZOrderType& buy,
                                            ZOrderType& sell)
{
    // Four doubles in a row are told apart by position only. Nothing is preset here: a value the
    // shell does not write keeps what the caller had in it.
    shell_.GetClickOrderTypes(price, reference, bid, ask, buy, sell);
}

bool ZShellLadderEvents::IsActionCell(int row, int column) { return shell_.IsActionCell(row, column); }

void ZShellLadderEvents::MirrorHoverToMarketWindow(double price, bool columnIsBuy, bool flag)
{
    shell_.MirrorHoverToMarketWindow(price, columnIsBuy, flag);
}

bool ZShellLadderEvents::IsOrderEntryActive() { return shell_.IsOrderEntryActive(); }

bool ZShellLadderEvents::CanDragCell(const ZLadderPointerEvent& start, EColumnType column, ZOrderType& left,
                                     ZOrderType& right, int& quantity)
{
    // The outputs are not cleared when the answer is false, so they mean only what the shell left
    // in them.
    return shell_.CanDragCell(start, column, left, right, quantity);
}

void ZShellLadderEvents::OnDragDropOrder(const ZLadderDropEvent& drop) { shell_.OnDragDropOrder(drop); }

void ZShellLadderEvents::OnDragCancelled() { shell_.OnDragCancelled(); }

// The list is not emptied first; whatever the caller already had in it reaches the shell too.
void ZShellLadderEvents::CollectActionOrders(std::list<std::wstring>& orders) { shell_.CollectActionOrders(orders); }

void ZShellLadderEvents::OnModifyModeChanged(bool modify) { shell_.OnModifyModeChanged(modify); }

bool ZShellLadderEvents::IsFastClickCell(int row, int column, int button)
{
    return shell_.IsFastClickCell(row, column, button);
}

void ZShellLadderEvents::ChangeViewSymbol(const std::wstring& symbol) { shell_.ChangeViewSymbol(symbol); }

void ZShellLadderEvents::OnTabSwitching() { shell_.OnTabSwitching(); }
