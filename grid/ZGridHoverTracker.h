// The ladder's hover over its order cells: which order cell the mouse rests on, a copy of it (so the
// hovered orders stay readable while the rows move under the mouse), the price of its row and whether
// the mouse is on the cell's hot area. The owner learns every change of the hovered price.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "ordermodel/OMTypes.h"

class COrderCell;
struct ZOrderStatus;

// Module-local, as the ladder that holds it.
#pragma GCC visibility push(hidden)

class ZGrid;

class ZGridHoverTracker {
public:
    explicit ZGridHoverTracker(ZGrid& grid);
    ~ZGridHoverTracker();
    ZGridHoverTracker(const ZGridHoverTracker&) = delete;
    ZGridHoverTracker& operator=(const ZGridHoverTracker&) = delete;

    // The modes in which the ladder tracks the hover: the market and browse-prices modes, dynamic or
    // not, and the second family's base and dynamic modes.
    static bool IsHoverMode(int id);

    // The cell under the mouse becomes the tracked one (a new copy), stays (its hot flag again) or none.
    void Update();
    // Nothing tracked any more; the owner hears that no price is hovered.
    void Reset();
    // The ladder's mode was switched, by whatever road: outside the hover modes nothing stays tracked.
    void OnModeSwitched();
    // After the rows were refilled or shifted: the tracked price is followed to its row.
    void AfterMove();
    // An order changed: the copy of the tracked cell drops it and the live cell is refreshed.
    void OnOrderUpdate(const ZOrderStatus& order);
    // The hover put on the order cell of the price, in the buy or the sell column.
    void SetOrderPrice(double price, bool buyColumn);
    void ShiftHotRow(int n);
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool IsSuspended() const { return suspended_; }

    bool IsTracked(int row, int column) const;
    bool IsTrackedHot(int row, int column) const;
    // The copy's order keys for the tracked cell; empty for any other.
    std::list<std::wstring> GetOrders(int row, int column) const;
    double GetPrice() const { return price_; }
    int GetRow() const { return row_; }
    int GetColumn() const { return column_; }
    int GetHotRow() const { return hotRow_; }
    // Null while nothing is tracked.
    COrderCell* GetCopy() const { return copy_.get(); }

private:
    bool IsActive() const;
    bool ColumnIsBuy() const;
    void ClearHighlight();
    void RecomputeHot();

    ZGrid& grid_;
    double price_ = OM_NO_PRICE;
    int row_ = -1;
    int column_ = -1;
    int hotRow_ = -1;
    bool suspended_ = false;
    std::unique_ptr<COrderCell> copy_;
};

#pragma GCC visibility pop
