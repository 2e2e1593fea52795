// The shell's handlers of its ladders', tab row's and position row's events behind the face the adapters
// call: each event is the shell's handler of it.
#pragma once

#include "shell/IZShellGridEvents.h"

// Module-local, as the shell is.
#pragma GCC visibility push(hidden)

class ZShell;

// Lets the adapters reach the shell through the interface alone. The forward declaration of ZShell
// is enough here because the header only binds a reference; the calls that need the full class are
// in the .cpp file.
class ZShellLadderEvents final : public IZShellGridEvents {
public:
    // Stores the reference and calls nothing on the shell, so the shell may still be under
    // construction at this point.
    explicit ZShellLadderEvents(ZShell& shell) : shell_(shell) {}
    // Copying is ruled out, so the handler keeps one identity; assignment could not rebind the
    // reference member in any case.
    ZShellLadderEvents(const ZShellLadderEvents&) = delete;
    ZShellLadderEvents& operator=(const ZShellLadderEvents&) = delete;

    void OnGridKeyDown(const ZLadderKeyEvent& event) override;
    void OnGridKeyUp(const ZLadderKeyEvent& event) override;
    void ScrollLadder(int notches) override;
    bool CanAcceptTypedKey(const ZLadderKeyEvent& event) override;
    void OnMainGridMouseDown(const ZLadderPointerEvent& press) override;
    void OnMarketWindowMouseDown(const ZLadderPointerEvent& press) override;
    void OnMainGridDoubleClick(int row, int column) override;
    void OnMainGridMouseUp(const ZLadderPointerEvent& release) override;
    void OnMarketWindowMouseUp(const ZLadderPointerEvent& release) override;
    void OnGridMouseMove(const ZLadderPointerEvent& move) override;
    // Takes a bare POINT where the other mouse handlers take a pointer event or a cell; the
    // coordinates are passed on without conversion.
    void OnGridNcLButtonDown(POINT point) override;
    void OnGridNcMouseMove(POINT point) override;
    void OnGridModeChanged(bool relayout) override;
    void FocusMainGrid(bool focus) override;
    void OnGridFocusLost() override;
    ZCellLayoutSettingsPtr MakeCellLayoutSettings(FontHeightSource fontHeight) override;
    bool FindDropTarget(const ZLadderDropEvent& drop, int& column, int& row) override;
    void GetClickOrderTypes(double& price, double& reference, double& bid, double& ask, ZOrderType& buy,
                            ZOrderType& sell) override;
    bool IsActionCell(int row, int column) override;
    void MirrorHoverToMarketWindow(double price, bool columnIsBuy, bool flag) override;
    bool IsOrderEntryActive() override;
    bool CanDragCell(const ZLadderPointerEvent& start, EColumnType column, ZOrderType& left, ZOrderType& right,
                     int& quantity) override;
    void OnDragDropOrder(const ZLadderDropEvent& drop) override;
    void OnDragCancelled() override;
    void CollectActionOrders(std::list<std::wstring>& orders) override;
    void OnModifyModeChanged(bool modify) override;
    bool IsFastClickCell(int row, int column, int button) override;
    void ChangeViewSymbol(const std::wstring& symbol) override;
    void OnTabSwitching() override;

private:
    // Not owned, never null and fixed for life: the shell must outlive this object, or later
    // events would go through a dangling reference.
    ZShell& shell_;
};

#pragma GCC visibility pop
