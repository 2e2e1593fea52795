// An interaction mode of a ladder: what a press, a drag and a change of the ladder's data mean. A ladder
// owns exactly one mode and hands it every such event; each operation that can switch the mode answers
// the mode that is to be current next: itself, a new mode (which the ladder then owns, deleting the old
// one), or null when a nested switch replaced the mode while the operation ran (the ladder then installs
// nothing). A mode never touches its own object after a call that may have replaced it.
#pragma once

#include "grid/ZGridModeId.h"
#include "module/typelib/VexaAxEnums.h"

class IZGridMode {
public:
    virtual ~IZGridMode() = default;

    // A press on a cell other than the current one, or a programmatic selection of a cell.
    virtual IZGridMode* OnCellClick(EColumnType type, int row) = 0;
    // A request to switch to the mode of that id (an EZGridModeId).
    virtual IZGridMode* ChangeMode(int id) = 0;
    // The ladder's data or size changed.
    virtual IZGridMode* OnGridChanged() = 0;
    // The mode's EZGridModeId.
    virtual int GetModeId() = 0;
    // Moves the current position by n steps (rows or orders); negative is up, toward higher prices.
    virtual bool MoveCurrentRow(int n) = 0;
    // Steps to another order.
    virtual bool StepCurrentOrder(int direction, bool wrap) = 0;
    // Shows or removes the mode's highlight of the current cell.
    virtual void Highlight(bool on) = 0;
    // A drag starts at the current cell; the icons are order-icon indexes (31 for none).
    virtual void BeginDrag(int firstIcon, int secondIcon, int quantity) = 0;
    // The order types or the quantity of the running drag changed.
    virtual void SetDragOrderTypes(int firstIcon, int secondIcon, int quantity) = 0;
    // The drag ends: dropped, cancelled or the focus lost.
    virtual void EndDrag() = 0;
    // The cursor is over the cell during a drag; -1 for either when outside the ladder.
    virtual void DragOver(int column, int row) = 0;
};
