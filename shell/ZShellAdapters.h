// The four adapters through which the shell's ladders, tab row and position row call the shell: each
// holds the shell's handlers and forwards every operation to one of them, deciding nothing.
#pragma once

#include "grid/ZGridCallbacks.h"
#include "shell/IZShellGridEvents.h"
#include "shell/faces/IZPositionInformationControlOperations.h"
#include "shell/faces/IZUpperTabOperations.h"

// The main ladder's five callback faces.
class CMainGridOperImpl final : public IZGridKeyboardEvents,
                                public IZGridMouseEvents,
                                public IZGridUIOperations,
                                public IZGridDraggingOperations,
                                public IZGridTradingOperations {
public:
    explicit CMainGridOperImpl(IZShellGridEvents& shell) : shell_(shell) {}
    CMainGridOperImpl(const CMainGridOperImpl&) = delete;
    CMainGridOperImpl& operator=(const CMainGridOperImpl&) = delete;

    // All five faces, for ZGrid::SetCallbacks.
    ZGridCallbacks GetCallbacks();

    void OnKeyDown(int keyCode, int shift) override;
    void OnKeyUp(int keyCode, int shift) override;
    void OnMouseWheel(int notches) override;
    bool OnTypedChar(int keyCode, int shift) override;

    void OnMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted,
                     bool notHoverClick) override;
    void OnNcLButtonDown(POINT point) override;
    void OnCellDoubleClick(int row, int column) override;
    void OnMouseUp(int button) override;
    void OnMouseMove() override;
    void OnNcMouseMove(POINT point) override;

    void OnGridStateChanged(bool changed) override;
    void OnRowsRefilled(double& bottomPrice, double& topPrice) override;
    void OnFocusInTrelvoMode() override;
    void OnFocusInMarketWindow(int flag) override;
    void OnFocusLost() override;
    void ScrollLadder(int steps, bool flag) override;
    ZCellLayoutSettingsPtr GetCellLayoutSettings(FontHeightSource fontHeight) override;
    bool FindDropTarget(int& column, int& row, bool outside) override;
    void GetClickOrderTypes(double& rowPrice, double& lastTradePrice, double& bestBid, double& bestAsk, ZOrderType& buy,
                            ZOrderType& sell) override;
    bool IsActionCell(int row, int column) override;
    void OnHoverChanged(double price, bool columnIsBuy, bool flag) override;

    bool CanDragNewOrder() override;
    bool IsDragDisabled(int modeId) override;
    bool IsOrderEntryActive() override;
    bool CanStartDrag(EColumnType column, ZOrderType& first, ZOrderType& second, int& quantity) override;
    void OnDrop(EColumnType target) override;
    void OnDragCancelled() override;
    bool CanDragOrder() override;
    std::list<std::wstring> GetDraggedOrderIds() override;

    void OnModifyModeChanged(bool modify) override;
    bool IsOrderHotSpot(int row, int column, int flags) override;
    void ChangeSymbol(const std::wstring& symbol) override;

private:
    IZShellGridEvents& shell_;
};

// The market-window ladder's mouse and user-interface faces; it has no keyboard, dragging or trading
// face, and every operation not listed here keeps the stub's answer.
class CMarketWindowOperImpl final : public IZGridMouseEvents, public IZGridUIOperations {
public:
    explicit CMarketWindowOperImpl(IZShellGridEvents& shell) : shell_(shell) {}
    CMarketWindowOperImpl(const CMarketWindowOperImpl&) = delete;
    CMarketWindowOperImpl& operator=(const CMarketWindowOperImpl&) = delete;

    // The mouse and user-interface faces; the ladder's stubs stand for the others.
    ZGridCallbacks GetCallbacks();

    void OnMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted,
                     bool notHoverClick) override;
    void OnNcLButtonDown(POINT point) override;
    void OnCellDoubleClick(int row, int column) override;
    void OnMouseUp(int button) override;
    void OnMouseMove() override;
    void OnNcMouseMove(POINT point) override;

    void OnGridStateChanged(bool changed) override;
    void OnRowsRefilled(double& bottomPrice, double& topPrice) override;
    void OnFocusInTrelvoMode() override;
    void OnFocusInMarketWindow(int flag) override;
    void OnFocusLost() override;
    void ScrollLadder(int steps, bool flag) override;
    ZCellLayoutSettingsPtr GetCellLayoutSettings(FontHeightSource fontHeight) override;
    bool FindDropTarget(int& column, int& row, bool outside) override;
    void GetClickOrderTypes(double& rowPrice, double& lastTradePrice, double& bestBid, double& bestAsk, ZOrderType& buy,
                            ZOrderType& sell) override;
    bool IsActionCell(int row, int column) override;
    void OnHoverChanged(double price, bool columnIsBuy, bool flag) override;

private:
    IZShellGridEvents& shell_;
};

// The upper tab row's calls.
class CUpperTabOperImpl final : public IZUpperTabOperations {
public:
    explicit CUpperTabOperImpl(IZShellGridEvents& shell) : shell_(shell) {}
    CUpperTabOperImpl(const CUpperTabOperImpl&) = delete;
    CUpperTabOperImpl& operator=(const CUpperTabOperImpl&) = delete;

    void OnKeyDown(int key, bool flag) override;
    void OnKeyUp(int key, bool flag) override;
    void ReturnFocus(bool flag) override;
    void ChangeSymbol(const std::wstring& symbol) override;
    void OnTabSwitching() override;

private:
    IZShellGridEvents& shell_;
};

// The position row's call.
class CControlOperImpl final : public IZPositionInformationControlOperations {
public:
    explicit CControlOperImpl(IZShellGridEvents& shell) : shell_(shell) {}
    CControlOperImpl(const CControlOperImpl&) = delete;
    CControlOperImpl& operator=(const CControlOperImpl&) = delete;

    void OnPositionClicked(bool clicked) override;

private:
    IZShellGridEvents& shell_;
};
