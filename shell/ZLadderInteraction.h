// The trader's interaction with the shell's main ladder as one state machine: what a press, the start
// of a drag, a drop, a cancelled drag and the CTRL key do in the ladder's mode, and the state they leave
// for the next event: the column a drag started from and whether CTRL was down then, the sweep-limit
// flag of a sweep drag, whether the last press was a fast click, and whether CTRL served another key or
// a click since it went down. It reads only what it is given (the press rules decide the press); the
// shell gathers the answers, asks it and carries out what it answers.
#pragma once

#include "grid/ZGridColumn.h"
#include "module/typelib/VexaAxEnums.h"
#include "shell/ZLadderEvents.h"
#include "shell/ZLadderPressRules.h"

// How a drag the ladder starts from a column goes on.
enum class EZDragStart {
    eRefused,       // no drag from the column: the ladder's drag does not start
    eNoContract,    // the instrument has no valid contract type: no drag, and no order types
    eNewOrder,      // a new order from the price or the volume column: the drag's types follow
    eSweep,         // a new order swept from the depth column: its sweep quantity, then its types
    eModifyOrders,  // the working orders of an order column start the modify mode
};

// What a drop does in the ladder's mode.
enum class EZDropAction {
    eNothing,
    ePlaceNewOrder,  // eDragNewOrderMode: the new order on the target order column
    eModifyOrders,   // eModifyMode: the working orders to the drop's price, or cancelled off the ladder
};

// What a CTRL tap browses.
enum class EZCtrlTap {
    eNothing,      // CTRL served another key or a click, or the mode browses nothing
    eFirstOrders,  // from the market and browse-prices modes: the left order column's top order
    eNextOrder,    // in the browse-orders modes: the next order below, else the other column's
};

class ZLadderInteraction {
public:
    // A key pressed: a key other than CTRL while CTRL is down keeps CTRL's release from browsing.
    void KeyDown(const ZLadderKeyEvent& event);
    // CTRL released in the ladder's mode: what the tap browses; a CTRL that served another key or a
    // click browses nothing, and the next tap counts again.
    EZCtrlTap CtrlReleased(int modeId);
    // The browse-orders mode of the left order column, and of the other column than the mode's.
    static int LeftOrdersMode(bool buyFirst);
    static int RightOrdersMode(bool buyFirst);
    static int OtherOrdersMode(int browseOrdersModeId);
    // A fast click or a command marks CTRL, when down, as used.
    void SetCtrlUsed(bool used) { ctrlUsed_ = used; }
    bool IsCtrlUsed() const { return ctrlUsed_; }

    // A press on the main ladder with the shell's answers: what it does. A press inside the ladder is
    // remembered as a fast click or not, for the double click that may follow.
    ZPressOutcome Press(const ZLadderPress& press);
    bool IsFastClickInProgress() const { return fastClickInProgress_; }

    // A drag starting from a column of the main ladder in the mode; sweepOption is the sweep trading
    // option, invalidContract the instrument's lack of a valid contract type. The column and CTRL at
    // the drag's start are kept for the drop.
    EZDragStart StartDrag(EColumnType column, const ZModifierKeys& keys, int modeId, bool invalidContract,
                          bool sweepOption);
    void SetSweepLimit(bool limit) { sweepLimit_ = limit; }
    // The drop in the ladder's mode. A drop of working orders ends the drag at once; a new order's drop
    // ends it with EndNewOrderDrop once the order is placed, which reads the drag's state.
    EZDropAction Drop(int modeId);
    void EndNewOrderDrop();
    // A drag that ends without a drop.
    void CancelDrag() { dragSourceColumn_ = Z_NO_COLUMN; }

    // Z_NO_COLUMN while no drag runs.
    EColumnType GetDragSourceColumn() const { return dragSourceColumn_; }
    bool IsCtrlAtDragStart() const { return ctrlAtDragStart_; }
    bool IsSweepLimit() const { return sweepLimit_; }
    bool IsSweepDrag(bool sweepOption) const { return dragSourceColumn_ == eDOM && sweepOption; }

private:
    EColumnType dragSourceColumn_ = Z_NO_COLUMN;
    bool ctrlAtDragStart_ = false;
    bool sweepLimit_ = false;
    bool fastClickInProgress_ = false;
    bool ctrlUsed_ = false;
};
