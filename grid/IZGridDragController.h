// IZGridDragController: the ladder's drag face, through which its mouse handling and the trading view
// start, track, drop and cancel a drag; the current interaction mode carries the drag out. Cells are
// (column, row) of the ladder; -1 for either is off the ladder.
#pragma once

class IZGridDragController {
public:
    virtual ~IZGridDragController() = default;

    virtual void StartDrag(int column, int row) = 0;
    virtual void DragOver(int column, int row) = 0;
    virtual void Drop(int column, int row) = 0;
    // Ends a drag without dropping it: nothing is placed, moved or cancelled.
    virtual void CancelDrag() = 0;
};
