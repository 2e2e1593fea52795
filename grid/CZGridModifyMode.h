// The modify mode (id 5): the trader moves working orders to another price by dragging them. The current
// row is the target: its order cell previews the orders as they would be after the move (one order with
// the ladder's quantity, several as one entry of their summed quantities), its price cell is marked, and
// the cell the orders come from is drawn in edit. A drag moves the target with the cursor and scrolls
// the ladder at its top and bottom; the floating picture shows only while the cursor is beside the
// ladder (for trailing orders, whenever it is off the starting cell). The preview holds copies of the
// orders whose statuses it cloned, so the hub's orders never change.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "grid/COrderMoveDrag.h"
#include "grid/CZGridMode.h"
#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OMOrderStatus.h"

class COrderCell;

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridModifyMode : public CZGridMode {
public:
    // Takes the owner's dragged order keys.
    explicit CZGridModifyMode(ZGrid& ladder);
    // Ends a running picture drag and clears the start cell's mark.
    ~CZGridModifyMode() override;

    // The preview and the current column repainted.
    void Enter() override;
    IZGridMode* OnCellClick(EColumnType type, int row) override;
    IZGridMode* ChangeMode(int id) override;
    // To browse prices when a dragged order is gone, else the preview again.
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eModifyMode; }
    // Moves the target n rows, scrolling the ladder when it would leave the rows; always true.
    bool MoveCurrentRow(int n) override;
    // The preview shown or removed while the current cell is in an order column.
    void Highlight(bool on) override;
    void BeginDrag(int firstIcon, int secondIcon, int quantity) override;
    void EndDrag() override;
    void DragOver(int column, int row) override;

    // A record over a clone of an order's status, which it deletes: changing it leaves the hub's order
    // as it is.
    struct OrderCopy {
        explicit OrderCopy(const ZOrderStatus& order);
        ~OrderCopy();
        OrderCopy(const OrderCopy&) = delete;
        OrderCopy& operator=(const OrderCopy&) = delete;

        std::unique_ptr<OMOrderStatus> status;
        ZOrderStatus record;
    };

    // A copy's order moved to the price, a stop-limit order keeping the distance between its prices.
    static void MoveOrderCopy(ZOrderStatus& record, double price);
    // The target cell shows the orders as they would be at the price: one order moved there with the
    // ladder's quantity and nothing filled, several as one entry of the first order's type with their
    // summed sizes and fills (a sum past the largest quantity shows as the overflow text).
    static void PreviewOrders(ZGrid& ladder, COrderCell& target,
                              const std::vector<std::unique_ptr<ZOrderStatus>>& orders, double price);
    // Trailing (the trail bit of the place order's execute instructions).
    static bool IsTrailingOrder(const ZOrderStatus& order);
    // The drag-over throttle is shared by every modify mode of the process: the same cell again within
    // 250 ms is skipped while the picture is hidden. Tests start it fresh.
    static void ResetDragOverThrottle();

    const std::list<std::wstring>& GetDraggedOrderKeys() const { return drag_.GetKeys(); }
    const std::vector<int>& GetLimitPriceRows() const { return limitPriceRows_; }
    const CDragImages& GetDragImages() const { return drag_.GetImages(); }
    bool IsAllTrailing() const { return drag_.IsAllTrailing(); }

protected:
    IZGridMode* Stay() override;

private:
    // Sets the busy flag for a scope and puts the previous value back.
    class Busy {
    public:
        explicit Busy(CZGridModifyMode& mode) : mode_(mode), previous_(mode.busy_) { mode.busy_ = true; }
        ~Busy() { mode_.busy_ = previous_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        CZGridModifyMode& mode_;
        bool previous_;
    };

    void ShowMovePreview();
    void HideMovePreview();
    void MarkLimitPriceRows(const std::vector<std::unique_ptr<ZOrderStatus>>& orders, double price);
    void BuildDragImage(const ZOrderStatus& first);
    // Any order cell inside the ladder's rows and columns.
    static COrderCell* OrderCellAt(ZGrid& ladder, int row, int column);

    COrderMoveDrag drag_;
    bool busy_ = false;
    std::vector<int> limitPriceRows_;
};

#pragma GCC visibility pop
