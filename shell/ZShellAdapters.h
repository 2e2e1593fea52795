// The four adapters through which the shell's ladders, tab row and position row call the shell: each
// holds the shell's handlers and forwards every operation to one of them, deciding nothing.
#pragma once

#include "grid/ZGridCallbacks.h"
#include "shell/IZShellGridEvents.h"
#include "shell/faces/IZPositionInformationControlOperations.h"
#include "shell/faces/IZUpperTabOperations.h"

// A ladder's callback faces, for the main ladder or the market-window ladder: each face call becomes
// the handler's call, the pointer events built from the face's arguments and the ladder's record of
// the mouse message it is handling. The market-window ladder hands over only its mouse and
// user-interface faces (the ladder's stubs stand for the others), and of those it forwards only its
// share: its presses and releases, moves, the splitter, focus, the cell settings and the click types.
template <EZShellLadder Ladder>
class CGridOperImpl final : public IZGridKeyboardEvents,
                            public IZGridMouseEvents,
                            public IZGridUIOperations,
                            public IZGridDraggingOperations,
                            public IZGridTradingOperations {
public:
    static constexpr bool kMain = Ladder == EZShellLadder::eMain;

    CGridOperImpl(IZShellGridEvents& shell, const ZGridPointerRecord& pointer) : shell_(shell), pointer_(pointer) {}
    CGridOperImpl(const CGridOperImpl&) = delete;
    CGridOperImpl& operator=(const CGridOperImpl&) = delete;

    // The faces the ladder takes, for ZGrid::SetCallbacks.
    ZGridCallbacks GetCallbacks()
    {
        ZGridCallbacks callbacks;
        callbacks.mouse = this;
        callbacks.ui = this;
        if constexpr (kMain) {
            callbacks.keyboard = this;
            callbacks.dragging = this;
            callbacks.trading = this;
        }
        return callbacks;
    }

    void OnKeyDown(int keyCode, int shift) override { shell_.OnGridKeyDown(KeyEvent(keyCode, shift)); }
    void OnKeyUp(int keyCode, int shift) override { shell_.OnGridKeyUp(KeyEvent(keyCode, shift)); }
    void OnMouseWheel(int notches) override { shell_.ScrollLadder(notches); }
    bool OnTypedChar(int keyCode, int shift) override { return shell_.CanAcceptTypedKey(KeyEvent(keyCode, shift)); }

    void OnMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted, bool notHoverClick) override
    {
        const ZLadderPointerEvent press = ZLadderPointerEvent::Press(Ladder, pointer_.Current(), row, column, button,
                                                                     cellEnabled, modeConsulted, notHoverClick);
        if constexpr (kMain)
            shell_.OnMainGridMouseDown(press);
        else
            shell_.OnMarketWindowMouseDown(press);
    }
    void OnNcLButtonDown(POINT point) override { shell_.OnGridNcLButtonDown(point); }
    void OnCellDoubleClick(int row, int column) override
    {
        if constexpr (kMain)
            shell_.OnMainGridDoubleClick(row, column);
    }
    void OnMouseUp(int button) override
    {
        ZLadderPointerEvent release = Pointer();
        release.button = button;
        if constexpr (kMain)
            shell_.OnMainGridMouseUp(release);
        else
            shell_.OnMarketWindowMouseUp(release);
    }
    void OnMouseMove() override { shell_.OnGridMouseMove(Pointer()); }
    void OnNcMouseMove(POINT point) override { shell_.OnGridNcMouseMove(point); }

    void OnGridStateChanged(bool changed) override
    {
        if constexpr (kMain)
            shell_.OnGridModeChanged(changed);
    }
    // Neither ladder's refill concerns the shell.
    void OnRowsRefilled(double&, double&) override {}
    void OnFocusInTrelvoMode() override {}
    void OnFocusInMarketWindow(int flag) override { shell_.FocusMainGrid(flag != 0); }
    void OnFocusLost() override { shell_.OnGridFocusLost(); }
    void ScrollLadder(int steps, bool) override
    {
        if constexpr (kMain)
            shell_.ScrollLadder(steps);
    }
    ZCellLayoutSettingsPtr GetCellLayoutSettings(FontHeightSource fontHeight) override
    {
        return shell_.MakeCellLayoutSettings(std::move(fontHeight));
    }
    bool FindDropTarget(int& column, int& row, bool outside) override
    {
        if constexpr (kMain) {
            ZLadderDropEvent drop = ZLadderDropEvent::Of(pointer_.Current());
            drop.atRelease = outside;
            return shell_.FindDropTarget(drop, column, row);
        } else {
            return ZGridStub<ZGridUIOperationsStub>().FindDropTarget(column, row, outside);
        }
    }
    void GetClickOrderTypes(double& rowPrice, double& lastTradePrice, double& bestBid, double& bestAsk, ZOrderType& buy,
                            ZOrderType& sell) override
    {
        shell_.GetClickOrderTypes(rowPrice, lastTradePrice, bestBid, bestAsk, buy, sell);
    }
    bool IsActionCell(int row, int column) override
    {
        if constexpr (kMain)
            return shell_.IsActionCell(row, column);
        else
            return false;
    }
    void OnHoverChanged(double price, bool columnIsBuy, bool flag) override
    {
        if constexpr (kMain)
            shell_.MirrorHoverToMarketWindow(price, columnIsBuy, flag);
    }

    bool CanDragNewOrder() override { return true; }
    bool IsDragDisabled(int) override { return false; }
    bool IsOrderEntryActive() override { return shell_.IsOrderEntryActive(); }
    bool CanStartDrag(EColumnType column, ZOrderType& first, ZOrderType& second, int& quantity) override
    {
        return shell_.CanDragCell(Pointer(), column, first, second, quantity);
    }
    void OnDrop(EColumnType target) override
    {
        ZLadderDropEvent drop = ZLadderDropEvent::Of(pointer_.Current());
        drop.target = target;
        drop.atRelease = true;
        shell_.OnDragDropOrder(drop);
    }
    void OnDragCancelled() override { shell_.OnDragCancelled(); }
    bool CanDragOrder() override { return true; }
    std::list<std::wstring> GetDraggedOrderIds() override
    {
        std::list<std::wstring> orders;
        shell_.CollectActionOrders(orders);
        return orders;
    }

    void OnModifyModeChanged(bool modify) override { shell_.OnModifyModeChanged(modify); }
    bool IsOrderHotSpot(int row, int column, int flags) override { return shell_.IsFastClickCell(row, column, flags); }
    void ChangeSymbol(const std::wstring& symbol) override { shell_.ChangeViewSymbol(symbol); }

private:
    ZLadderPointerEvent Pointer() const { return ZLadderPointerEvent::Of(Ladder, pointer_.Current()); }
    // The ladder passes its grid's shift mask with each key.
    static ZLadderKeyEvent KeyEvent(int key, int shift) { return {key, ZModifierKeys::FromShiftMask(shift)}; }

    IZShellGridEvents& shell_;
    const ZGridPointerRecord& pointer_;
};

// The main ladder's five faces and the market-window ladder's two.
using CMainGridOperImpl = CGridOperImpl<EZShellLadder::eMain>;
using CMarketWindowOperImpl = CGridOperImpl<EZShellLadder::eMarketWindow>;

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
