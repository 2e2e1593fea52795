// The market modes, the resting states of a ladder: nothing is highlighted (their highlight only clears
// the current cell's active flag) and the ladder keeps the market in view by itself on every change of
// its data.
//
// CZGridMktMode (id 0), the default: the current row follows the last-trade price, and the ladder is
// re-centred only when the market bounds (the third-best bid and ask) leave its rows, or when its rows
// show no prices.
// CZGridDynMktMode (id 7): the ladder re-centres whenever the centred top price moves.
// CZGridMktWindowMode (id 6), the market-window ladder: refilled around the centre on every change,
// without a current cell; every press and every request for another mode leaves it as it is.
#pragma once

#include "grid/CZGridMode.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridMktMode : public CZGridMode {
public:
    using CZGridMode::CZGridMode;

    // The price column becomes current, the market row is selected and the column repainted.
    void Enter() override;
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eMarketMode; }
    void Highlight(bool) override { ClearCurrentActive(); }

    // The current row becomes the last-trade price's row (the middle row without a last trade), after
    // a re-centre when a market bound lies outside the rows or the rows show no prices (without a last
    // trade only when both bounds are known). A nested call while it runs does nothing.
    void SelectMarketRow();

protected:
    IZGridMode* Stay() override;

private:
    bool AreBoundsOutside() const;

    bool busy_ = false;
};

class CZGridDynMktMode : public CZGridMode {
public:
    using CZGridMode::CZGridMode;

    void Enter() override;
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eDynamicMarketMode; }
    void Highlight(bool) override { ClearCurrentActive(); }

    // Refills from the centred top price when row 0 does not show it, then the current row becomes the
    // last-trade price's row.
    void Recentre();

protected:
    IZGridMode* Stay() override;
};

class CZGridMktWindowMode : public CZGridMode {
public:
    using CZGridMode::CZGridMode;

    void Enter() override { Centre(); }
    IZGridMode* OnCellClick(EColumnType, int) override { return this; }
    IZGridMode* ChangeMode(int) override { return this; }
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eMarketWindowMode; }
    void Highlight(bool) override { ClearCurrentActive(); }

    // Refills from the centred top price, even when row 0 shows it already; no cell is current.
    void Centre();
};

#pragma GCC visibility pop
