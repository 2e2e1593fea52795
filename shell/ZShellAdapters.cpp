#include "shell/ZShellAdapters.h"

ZGridCallbacks CMainGridOperImpl::GetCallbacks() { return {this, this, this, this, this}; }

void CMainGridOperImpl::OnKeyDown(int keyCode, int shift) { shell_.OnGridKeyDown(keyCode, shift); }

void CMainGridOperImpl::OnKeyUp(int keyCode, int shift) { shell_.OnGridKeyUp(keyCode, shift); }

void CMainGridOperImpl::OnMouseWheel(int notches) { shell_.ScrollLadder(notches); }

bool CMainGridOperImpl::OnTypedChar(int keyCode, int shift) { return shell_.CanAcceptTypedKey(keyCode, shift); }

void CMainGridOperImpl::OnMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted,
                                    bool notHoverClick)
{
    shell_.OnMainGridMouseDown(row, column, button, cellEnabled, modeConsulted, notHoverClick);
}

void CMainGridOperImpl::OnNcLButtonDown(POINT point) { shell_.OnGridNcLButtonDown(point); }

void CMainGridOperImpl::OnCellDoubleClick(int row, int column) { shell_.OnMainGridDoubleClick(row, column); }

void CMainGridOperImpl::OnMouseUp(int button) { shell_.OnMainGridMouseUp(button); }

void CMainGridOperImpl::OnMouseMove() { shell_.OnGridMouseMove(EZShellLadder::eMain); }

void CMainGridOperImpl::OnNcMouseMove(POINT point) { shell_.OnGridNcMouseMove(point); }

void CMainGridOperImpl::OnGridStateChanged(bool changed) { shell_.OnGridModeChanged(changed); }

// Neither ladder's refill concerns the shell.
void CMainGridOperImpl::OnRowsRefilled(double&, double&) {}

void CMainGridOperImpl::OnFocusInTrelvoMode() {}

void CMainGridOperImpl::OnFocusInMarketWindow(int flag) { shell_.FocusMainGrid(flag != 0); }

void CMainGridOperImpl::OnFocusLost() { shell_.OnGridFocusLost(); }

void CMainGridOperImpl::ScrollLadder(int steps, bool) { shell_.ScrollLadder(steps); }

ZCellLayoutSettingsPtr CMainGridOperImpl::GetCellLayoutSettings(FontHeightSource fontHeight)
{
    return shell_.MakeCellLayoutSettings(std::move(fontHeight));
}

bool CMainGridOperImpl::FindDropTarget(int& column, int& row, bool outside)
{
    return shell_.FindDropTarget(column, row, outside);
}

void CMainGridOperImpl::GetClickOrderTypes(double& rowPrice, double& lastTradePrice, double& bestBid, double& bestAsk,
                                           ZOrderType& buy, ZOrderType& sell)
{
    shell_.GetClickOrderTypes(rowPrice, lastTradePrice, bestBid, bestAsk, buy, sell);
}

bool CMainGridOperImpl::IsActionCell(int row, int column) { return shell_.IsActionCell(row, column); }

void CMainGridOperImpl::OnHoverChanged(double price, bool columnIsBuy, bool flag)
{
    shell_.MirrorHoverToMarketWindow(price, columnIsBuy, flag);
}

bool CMainGridOperImpl::CanDragNewOrder() { return true; }

bool CMainGridOperImpl::IsDragDisabled(int) { return false; }

bool CMainGridOperImpl::IsOrderEntryActive() { return shell_.IsOrderEntryActive(); }

bool CMainGridOperImpl::CanStartDrag(EColumnType column, ZOrderType& first, ZOrderType& second, int& quantity)
{
    return shell_.CanDragCell(column, first, second, quantity);
}

void CMainGridOperImpl::OnDrop(EColumnType target) { shell_.OnDragDropOrder(target); }

void CMainGridOperImpl::OnDragCancelled() { shell_.OnDragCancelled(); }

bool CMainGridOperImpl::CanDragOrder() { return true; }

std::list<std::wstring> CMainGridOperImpl::GetDraggedOrderIds()
{
    std::list<std::wstring> orders;
    shell_.CollectActionOrders(orders);
    return orders;
}

void CMainGridOperImpl::OnModifyModeChanged(bool modify) { shell_.OnModifyModeChanged(modify); }

bool CMainGridOperImpl::IsOrderHotSpot(int row, int column, int flags)
{
    return shell_.IsFastClickCell(row, column, flags);
}

void CMainGridOperImpl::ChangeSymbol(const std::wstring& symbol) { shell_.ChangeViewSymbol(symbol); }

ZGridCallbacks CMarketWindowOperImpl::GetCallbacks()
{
    ZGridCallbacks callbacks;
    callbacks.mouse = this;
    callbacks.ui = this;
    return callbacks;
}

void CMarketWindowOperImpl::OnMouseDown(int row, int column, int, bool, bool, bool)
{
    shell_.OnMarketWindowMouseDown(row, column);
}

void CMarketWindowOperImpl::OnNcLButtonDown(POINT point) { shell_.OnGridNcLButtonDown(point); }

void CMarketWindowOperImpl::OnCellDoubleClick(int, int) {}

void CMarketWindowOperImpl::OnMouseUp(int button) { shell_.OnMarketWindowMouseUp(button); }

void CMarketWindowOperImpl::OnMouseMove() { shell_.OnGridMouseMove(EZShellLadder::eMarketWindow); }

void CMarketWindowOperImpl::OnNcMouseMove(POINT point) { shell_.OnGridNcMouseMove(point); }

void CMarketWindowOperImpl::OnGridStateChanged(bool) {}

void CMarketWindowOperImpl::OnRowsRefilled(double&, double&) {}

void CMarketWindowOperImpl::OnFocusInTrelvoMode() {}

void CMarketWindowOperImpl::OnFocusInMarketWindow(int flag) { shell_.FocusMainGrid(flag != 0); }

void CMarketWindowOperImpl::OnFocusLost() { shell_.OnGridFocusLost(); }

void CMarketWindowOperImpl::ScrollLadder(int, bool) {}

ZCellLayoutSettingsPtr CMarketWindowOperImpl::GetCellLayoutSettings(FontHeightSource fontHeight)
{
    return shell_.MakeCellLayoutSettings(std::move(fontHeight));
}

bool CMarketWindowOperImpl::FindDropTarget(int& column, int& row, bool outside)
{
    return ZGridStub<ZGridUIOperationsStub>().FindDropTarget(column, row, outside);
}

void CMarketWindowOperImpl::GetClickOrderTypes(double& rowPrice, double& lastTradePrice, double& bestBid,
                                               double& bestAsk, ZOrderType& buy, ZOrderType& sell)
{
    shell_.GetClickOrderTypes(rowPrice, lastTradePrice, bestBid, bestAsk, buy, sell);
}

bool CMarketWindowOperImpl::IsActionCell(int, int) { return false; }

void CMarketWindowOperImpl::OnHoverChanged(double, bool, bool) {}

void CUpperTabOperImpl::OnKeyDown(int key, bool flag) { shell_.OnGridKeyDown(key, flag ? 1 : 0); }

void CUpperTabOperImpl::OnKeyUp(int key, bool flag) { shell_.OnGridKeyUp(key, flag ? 1 : 0); }

void CUpperTabOperImpl::ReturnFocus(bool flag) { shell_.FocusMainGrid(flag); }

void CUpperTabOperImpl::ChangeSymbol(const std::wstring& symbol) { shell_.ChangeViewSymbol(symbol); }

void CUpperTabOperImpl::OnTabSwitching() { shell_.OnTabSwitching(); }

void CControlOperImpl::OnPositionClicked(bool clicked) { shell_.FocusMainGrid(clicked); }
