// The modify-order mode of the second family (id 13): the trader moves working orders to another price.
// The current row is the target: its order cell previews the orders as they would be after the move (one
// order with the ladder's quantity, several as one entry of their summed quantities), its price cell is
// marked active, and the cell the orders stand in now is drawn in edit. A drag moves the target with the
// cursor and scrolls the ladder at its margins; the floating picture shows only while the cursor is beside
// the ladder (for trailing orders, whenever it is off the starting cell). The preview changes clones of
// the orders' statuses, never the hub's orders.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "grid/COrderMoveDrag.h"
#include "grid/CZGridTrelvoFamilyMode.h"
#include "module/hub/ZOrderStatus.h"

class COrderCell;

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridTrelvoModifyOrderMode : public CZGridTrelvoFamilyMode {
public:
    // Takes the owner's dragged order keys.
    explicit CZGridTrelvoModifyOrderMode(ZGrid& ladder);
    // Ends a running drag, which clears the starting cell's edit mark.
    ~CZGridTrelvoModifyOrderMode() override;

    // The preview, and the current cell repainted.
    void Enter() override;
    // The preview goes, the row becomes current; eSell asks for 12, eBuy for 11, any other for 9.
    IZGridMode* OnCellClick(EColumnType type, int row) override;
    IZGridMode* ChangeMode(int id) override;
    // When a moved order is gone from the hub the mode leaves as a press on the current cell would, else
    // the preview again.
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eTrelvoModifyOrderMode; }
    // Moves the target n rows inside the rows around the fixed offset; beyond them the ladder scrolls (by
    // the owner, else by itself) and the target row stays. Always true, but false for a call the owner
    // makes while it is asked to scroll, which does nothing.
    bool MoveCurrentRow(int n) override;
    // The move preview shown or removed.
    void Highlight(bool on) override;
    void BeginDrag(int firstIcon, int secondIcon, int quantity) override;
    void EndDrag() override;
    void DragOver(int column, int row) override;

    // The drag-over throttle is shared by every modify-order mode of the process (not with the normal
    // family's modify mode): the same cell again within 250 ms is skipped while the picture is hidden.
    // Tests start it fresh.
    static void ResetDragOverThrottle();

    const std::list<std::wstring>& GetDraggedOrderKeys() const { return drag_.GetKeys(); }
    const CDragImages& GetDragImages() const { return drag_.GetImages(); }
    bool IsAllTrailing() const { return drag_.IsAllTrailing(); }
    double GetStartPrice() const { return drag_.GetStartPrice(); }
    int GetStartColumn() const { return drag_.GetStartColumn(); }

private:
    void ShowMovePreview();
    void HideMovePreview();
    void BuildDragImage(const ZOrderStatus& first);
    // Asks the owner to scroll n rows; when it does not (row 0 shows the same price after), the ladder is
    // scrolled here.
    void ScrollAtMargin(int n);

    // A row's order cell: only in an order column.
    static COrderCell* OrderCellAt(ZGrid& ladder, int row, int column);

    COrderMoveDrag drag_;
    // The owner is being asked to scroll.
    bool scrolling_ = false;
};

#pragma GCC visibility pop
