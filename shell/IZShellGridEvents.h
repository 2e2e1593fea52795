// The shell's handlers of what its ladders, its tab row and its position row report, as the adapters
// that those parts call reach them: keys, presses, releases, moves and drops as event values. The shell
// implements it; the adapters only build the values and forward.
#pragma once

#include <list>
#include <string>

#include "controls/ZCellLayoutSettings.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/ZOrderType.h"
#include "platform/core/geometry.h"
#include "shell/ZLadderEvents.h"

class IZShellGridEvents {
public:
    virtual ~IZShellGridEvents() = default;

    // Keyboard trading, from the main ladder and the tab row.
    virtual void OnGridKeyDown(const ZLadderKeyEvent& event) = 0;
    virtual void OnGridKeyUp(const ZLadderKeyEvent& event) = 0;
    // The wheel and the ladder's own scroll requests: notches toward lower prices are negative.
    virtual void ScrollLadder(int notches) = 0;
    // Whether a typed letter is a quantity key of the parser for the ladder's mode; feeds nothing.
    virtual bool CanAcceptTypedKey(const ZLadderKeyEvent& event) = 0;

    virtual void OnMainGridMouseDown(const ZLadderPointerEvent& press) = 0;
    virtual void OnMarketWindowMouseDown(const ZLadderPointerEvent& press) = 0;
    virtual void OnMainGridDoubleClick(int row, int column) = 0;
    virtual void OnMainGridMouseUp(const ZLadderPointerEvent& release) = 0;
    virtual void OnMarketWindowMouseUp(const ZLadderPointerEvent& release) = 0;
    virtual void OnGridMouseMove(const ZLadderPointerEvent& move) = 0;
    // The non-client area between the ladders holds the splitter.
    virtual void OnGridNcLButtonDown(POINT point) = 0;
    virtual void OnGridNcMouseMove(POINT point) = 0;

    virtual void OnGridModeChanged(bool relayout) = 0;
    virtual void FocusMainGrid(bool focus) = 0;
    virtual void OnGridFocusLost() = 0;
    virtual ZCellLayoutSettingsPtr MakeCellLayoutSettings(FontHeightSource fontHeight) = 0;
    // The cell a drag that left the ladder drops on (the drop's target is not known yet).
    virtual bool FindDropTarget(const ZLadderDropEvent& drop, int& column, int& row) = 0;
    // The order types a click at the prices places, buy and sell.
    virtual void GetClickOrderTypes(double& price, double& reference, double& bid, double& ask, ZOrderType& buy,
                                    ZOrderType& sell) = 0;
    virtual bool IsActionCell(int row, int column) = 0;
    virtual void MirrorHoverToMarketWindow(double price, bool columnIsBuy, bool flag) = 0;

    virtual bool IsOrderEntryActive() = 0;
    // A drag starts from a cell of the column: the types of the left and right order columns and the
    // quantity it carries; false cancels it.
    virtual bool CanDragCell(const ZLadderPointerEvent& start, EColumnType column, ZOrderType& left, ZOrderType& right,
                             int& quantity) = 0;
    virtual void OnDragDropOrder(const ZLadderDropEvent& drop) = 0;
    virtual void OnDragCancelled() = 0;
    // The working orders that an action at the ladder's current cell applies to.
    virtual void CollectActionOrders(std::list<std::wstring>& orders) = 0;

    virtual void OnModifyModeChanged(bool modify) = 0;
    virtual bool IsFastClickCell(int row, int column, int button) = 0;
    // A symbol typed into the ladder or chosen on the tab row.
    virtual void ChangeViewSymbol(const std::wstring& symbol) = 0;
    virtual void OnTabSwitching() = 0;
};
