// The working orders a modify mode moves: their keys, the floating picture, and the cell the drag began
// in. Both modify modes hold one and share its steps: finding the orders in the hub, taking a move
// preview down again, beginning and ending the picture drag. Each mode names how it finds a row's order
// cell, and keeps what it does beyond these steps (mode 5's bold price and limit-price rows).
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "grid/CDragImages.h"
#include "module/hub/ZOrderStatus.h"

class COrderCell;
class CPriceCell;

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class ZGrid;

class COrderMoveDrag {
public:
    // The order cell at a row and column of the ladder, or null.
    using OrderCellLookup = COrderCell* (*)(ZGrid& ladder, int row, int column);

    // Takes the owner's dragged order keys.
    COrderMoveDrag(ZGrid& ladder, OrderCellLookup orderCellAt);

    // The hub's records of the dragged orders; false when one is gone (or there is no hub).
    bool FindOrders(std::vector<std::unique_ptr<ZOrderStatus>>& orders) const;
    // The preview's marks cleared: the source cell out of edit, the current price cell neither active
    // nor bold, the target cell active no more and showing its own orders. The current row is left for
    // the caller to repaint.
    void ClearPreview();
    // The preview's marks for the current cell: the cell the orders stand in put in edit, the current
    // price cell active, the target order cell active, without its secondary icon and showing the orders
    // moved to price. Answers the orders, none when one is gone. The current row is left for the caller
    // to repaint.
    std::vector<std::unique_ptr<ZOrderStatus>> ShowPreview(double price);
    // Begins a drag of the orders: nothing without keys; when one of the orders is gone, hide() takes
    // the preview down and there is no picture (the ladder's next change leaves the mode); else
    // picture(first order) makes the mode's picture and the drag starts.
    template <class Hide, class Picture>
    void Begin(Hide hide, Picture picture)
    {
        if (keys_.empty())
            return;
        std::vector<std::unique_ptr<ZOrderStatus>> orders;
        if (!FindOrders(orders)) {
            hide();
            return;
        }
        picture(*orders.front());
        Start(orders);
    }
    // Ends the picture drag, lets the order group change again and takes the start cell out of edit.
    void End();

    COrderCell* OrderCellAt(int row, int column) const { return orderCellAt_(ladder_, row, column); }
    CPriceCell* PriceCellAt(int row) const;
    // Repaints one cell; nothing outside the ladder.
    void InvalidateCell(int row, int column);

    const std::list<std::wstring>& GetKeys() const { return keys_; }
    CDragImages& GetImages() { return images_; }
    const CDragImages& GetImages() const { return images_; }
    double GetStartPrice() const { return startPrice_; }
    int GetStartColumn() const { return startColumn_; }
    bool IsAllTrailing() const { return allTrailing_; }

private:
    // Notes whether all the orders trail, starts the picture drag hidden (the marked order group frozen
    // meanwhile) and remembers the start cell.
    void Start(const std::vector<std::unique_ptr<ZOrderStatus>>& orders);

    ZGrid& ladder_;
    OrderCellLookup orderCellAt_;
    std::list<std::wstring> keys_;
    CDragImages images_;
    double startPrice_;
    int startColumn_ = -1;
    bool allTrailing_ = false;
};

#pragma GCC visibility pop
