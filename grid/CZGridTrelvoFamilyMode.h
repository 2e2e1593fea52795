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
    // Tells the owner that the family has the focus; the window that held the mouse capture before
    // gets it back afterwards (the owner may move the focus in the callback), and when no window held
    // it nothing is given back.
    void AnnounceFocus();
    // Whether the cell of the column type in the current row lists orders.
    bool CurrentRowHoldsOrders(EColumnType type) const;
    // A new mode of the family, after the column of the type (when it is one) became current, entered;
    // null when it cannot be allocated.
    IZGridMode* SwitchTo(int id, EColumnType column);
    // 11 or 12 from the base or the dynamic mode: the browse-order mode of that side when the current
    // row's cell of the side holds orders, else the mode itself without any step.
    IZGridMode* BrowseSideOrStay(int id);
};

#pragma GCC visibility pop
