// What the interaction modes of the second family (ids 9 to 13) share. The family rests on the depth
// column: its base and dynamic modes make eDOM the current column, a press on an order column browses
// that column's orders only where the pressed row's cell holds some, and the modes announce themselves
// to the owner (OnFocusInTrelvoMode). The family is closed: none of its modes switches to an id below
// 9, and no mode of the normal family switches to one of its ids.
#pragma once

#include "grid/CZGridMode.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridTrelvoFamilyMode : public CZGridMode {
public:
    using CZGridMode::CZGridMode;

    // The row becomes current; eSell asks for 12, eBuy for 11, ePrice and eDOM become the current
    // column; the mode itself for every other type.
    IZGridMode* OnCellClick(EColumnType type, int row) override;

    // The order column a browse-order id shows: eBuy for 11, eSell for 12, no column for other ids.
    static EColumnType SideColumn(int id);

protected:
    // What the base and the dynamic mode do when made: the depth column becomes current, the family
    // announces itself.
    void EnterRestingMode();
    // ChangeMode of the base and the dynamic mode: the other of the two (its id) is made, 11 and 12 browse
    // a side that holds orders in the current row (else the mode stays without any step), and every other
    // id announces the family and stays.
    IZGridMode* ChangeRestingMode(int id, int otherRestingId);
    // OnCellClick of the browse-order and the modify-order mode: the highlight goes, the row becomes
    // current, and eSell asks for 12, eBuy for 11, any other type for 9.
    IZGridMode* PressLeavingMode(EColumnType type, int row);
    void InvalidateCurrentCell();
    // Tells the owner that the family has the focus; the window that held the mouse capture before
    // gets it back afterwards (the owner may move the focus in the callback), and when no window held
    // it nothing is given back.
    void AnnounceFocus();
    // Whether the cell of the column type in the current row lists orders.
    bool CurrentRowHoldsOrders(EColumnType type) const;
    // A new mode of the family, after the column of the type (when it is one) became current, entered;
    // null when it cannot be allocated.
    IZGridMode* SwitchTo(int id, EColumnType column);
};

#pragma GCC visibility pop
