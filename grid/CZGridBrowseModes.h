// The browse-prices modes: a highlighted cursor in the price column that the owner's keys move row by
// row (MoveCurrentRow), scrolling the ladder at its ends.
//
// CZGridBrowsePricesMode (id 1) never moves the ladder by itself; after a move it tells the owner the
// state changed with true. CZGridDynBrowsePricesMode (id 8) keeps the ladder centred on the market while
// the browsed price stays inside the centred rows, and holds still when following would scroll the
// browsed price away; after a move it tells the owner with false (no re-alignment of the ladders).
#pragma once

#include "grid/CZGridMode.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridBrowsePricesMode : public CZGridMode {
public:
    using CZGridMode::CZGridMode;

    // The highlight is shown and the current column repainted.
    void Enter() override;
    IZGridMode* OnGridChanged() override { return this; }
    int GetModeId() override { return eBrowsePricesMode; }
    // Moves the cursor n rows (entering from the bottom without a current row when n is negative);
    // past an end the ladder scrolls by n rows and the cursor keeps its row. True.
    bool MoveCurrentRow(int n) override;
    void Highlight(bool on) override;

protected:
    virtual bool IsDynamic() const { return false; }
    // Nothing while the ladder is not kept centred.
    virtual void KeepCentred() {}
};

class CZGridDynBrowsePricesMode : public CZGridBrowsePricesMode {
public:
    using CZGridBrowsePricesMode::CZGridBrowsePricesMode;

    void Enter() override;
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eDynamicBrowsePricesMode; }
    // True, and nothing changes.
    bool StepCurrentOrder(int, bool) override { return true; }
    void Highlight(bool on) override;

protected:
    bool IsDynamic() const override { return true; }
    // While the price scale is usable: when the centred top price differs from row 0's and the browsed
    // price lies inside the centred rows, the ladder is refilled from the centred top and the cursor
    // follows its price.
    void KeepCentred() override;
};

#pragma GCC visibility pop
