// The colour roles of the ladder's cells: a role (what a colour is for, 0 to 26) and a market position
// (0 above the market, 1 in it, 2 below it) name one colour of the scheme. The table decides; the
// enumeration's own order differs from role to role.
#pragma once

#include "module/typelib/VexaAxEnums.h"

// The roles, named after the colours they give.
enum CellColorRole : int {
    eRoleBkgPrice = 0,
    eRoleBkgSnake = 1,
    eRoleBkgDom = 2,
    eRoleBkgActiveDomFirst = 3,
    eRoleBkgActiveDomLast = 4,
    eRoleBkgSell = 5,
    eRoleBkgBuy = 6,
    eRoleBkgEdit = 7,
    eRoleBkgActive = 8,
    eRoleBkgLmtPrice = 9,
    eRoleSnake = 10,
    eRoleSnakeOutline = 11,
    eRoleTxtSnake = 12,
    eRoleTxtPrice = 13,
    eRoleTxtOrder = 14,
    eRoleTxtLastVolume = 15,
    eRoleTxtDisabled = 16,
    eRoleTxtEdit = 17,
    eRoleTxtActive = 18,
    eRoleTxtLmtPrice = 19,
    eRoleTxtInTransitOrder = 20,
    eRoleTxtWorkingOrder = 21,
    eRoleTxtFilledOrder = 22,     // three shades follow in the enumeration
    eRoleTxtRejectedOrder = 23,   // five shades
    eRoleTxtCancelledOrder = 24,  // three shades
    eRoleWatermark = 25,
    eRoleBkgOrderHover = 26,
};

class CellColorRoleTable {
public:
    static constexpr int kRoles = 27;
    static constexpr int kPositions = 3;

    // The colour of the role at the position; a position outside 0..2 counts as in the market, a role
    // outside the table as eRoleTxtPrice.
    static EColorIndexes Lookup(int role, int position);
};
