// The browse-order mode of the second family (id 11 on the eBuy column, id 12 on the eSell column): the
// order cell of the current cell is highlighted, and the row of the limit price of a stop-limit order
// there carries its price cell's limit-price mark. Its maker makes the order column current. When the
// highlight finds the current cell empty, the current row moves to the nearest row whose cell of the
// column holds orders (the higher price wins a tie); when there is none, the ladder is switched to the
// base mode, which replaces this mode while its operation runs: such operations answer null then and
// touch nothing of their own afterwards.
#pragma once

#include "grid/CZGridTrelvoFamilyMode.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridTrelvoBrowseOrderMode : public CZGridTrelvoFamilyMode {
public:
    // The id is 11 or 12.
    CZGridTrelvoBrowseOrderMode(ZGrid& ladder, int id) : CZGridTrelvoFamilyMode(ladder), modeId_(id) {}

    // The highlight and the current cell repainted.
    void Enter() override;
    // The highlight goes, the row becomes current; eSell asks for 12, eBuy for 11, any other for 9.
    IZGridMode* OnCellClick(EColumnType type, int row) override;
    IZGridMode* ChangeMode(int id) override;
    // To the base mode when the current cell holds no orders any more, else the highlight again.
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return modeId_; }
    void Highlight(bool on) override;

    // The nearest row above or below the current one whose cell of the current column holds orders
    // becomes current (the row above first at each distance); nothing when no row does.
    void MoveToNearestOrderRow();
    // The row of the limit price of the current cell's first order; -1 when the hub does not know it or
    // it has no such row.
    int RowOfSecondPrice() const;
    int GetSecondPriceRow() const { return secondPriceRow_; }

private:
    // Shows the current cell's order highlight; with no order it switches the ladder to the base mode.
    void ShowOrderCell();
    void HideOrderCell();
    void SetLimitPriceMark(bool on);
    // Shows the highlight and answers this mode, or null when the highlight replaced it.
    IZGridMode* HighlightAgain();
    bool HoldsOrders(int row) const;

    int modeId_;
    int secondPriceRow_ = -1;
};

#pragma GCC visibility pop
