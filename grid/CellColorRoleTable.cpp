/*
 * Turns a role and a market position into a colour index by reading one constant table, a row per
 * role and a column per position. The rows stand in the numeric order of CellColorRole, so a role
 * added or moved in the enumeration needs its row at the same place here. Lookup keeps no state
 * and brings both arguments into range before it reads.
 */
#include "grid/CellColorRoleTable.h"

namespace {

// Above, in and below the market, by role.
constexpr EColorIndexes kRoleColors[CellColorRoleTable::kRoles][CellColorRoleTable::kPositions] = {
    {eBkgPriceAboveMkt, eBkgPriceInMkt, eBkgPriceBelowMkt},
    {eBkgSnakeAboveMkt, eBkgSnakeInMkt, eBkgSnakeBelowMkt},
    {eBkgDomAboveMkt, eBkgDomInMkt, eBkgDomBelowMkt},
    {eBkgActiveDomAboveMktFirst, eBkgActiveDomInMktFirst, eBkgActiveDomBelowMktFirst},
    {eBkgActiveDomAboveMktLast, eBkgActiveDomInMktLast, eBkgActiveDomBelowMktLast},
    {eBkgSellAboveMkt, eBkgSellInMkt, eBkgSellBelowMkt},
    {eBkgBuyAboveMkt, eBkgBuyInMkt, eBkgBuyBelowMkt},
    {eBkgEditAboveMkt, eBkgEditInMkt, eBkgEditBelowMkt},
    {eBkgActiveAboveMkt, eBkgActiveInMkt, eBkgActiveBelowMkt},
    {eBkgLmtPriceAboveMkt, eBkgLmtPriceInMkt, eBkgLmtPriceBelowMkt},
    {eSnakeOutMkt, eSnakeInMkt, eSnakeOutMkt},
    {eSnakeOutMktOutline, eSnakeInMktOutline, eSnakeOutMktOutline},
    {eTxtSnakeAboveMkt, eTxtSnakeInMkt, eTxtSnakeBelowMkt},
    {eTxtPriceAboveMkt, eTxtPriceInMkt, eTxtPriceBelowMkt},
    {eTxtOrderAboveMkt, eTxtOrderInMkt, eTxtOrderBelowMkt},
    {eTxtLastVolumeAboveMkt, eTxtLastVolumeInMkt, eTxtLastVolumeBelowMkt},
    {eTxtDisabledAboveMkt, eTxtDisabledInMkt, eTxtDisabledBelowMkt},
    {eTxtEditAboveMkt, eTxtEditInMkt, eTxtEditBelowMkt},
    {eTxtActiveAboveMkt, eTxtActiveInMkt, eTxtActiveBelowMkt},
    {eTxtLmtPriceAboveMkt, eTxtLmtPriceInMkt, eTxtLmtPriceBelowMkt},
    {eTxtInTransitOrderAboveMkt, eTxtInTransitOrderInMkt, eTxtInTransitOrderBelowMkt},
    {eTxtWorkingOrderAboveMkt, eTxtWorkingOrderInMkt, eTxtWorkingOrderBelowMkt},
    {eTxtFilledOrderAboveMkt0, eTxtFilledOrderInMkt0, eTxtFilledOrderBelowMkt0},
    {eTxtRejectedOrderAboveMkt0, eTxtRejectedOrderInMkt0, eTxtRejectedOrderBelowMkt0},
    {eTxtCancelledOrderAboveMkt0, eTxtCancelledOrderInMkt0, eTxtCancelledOrderBelowMkt0},
    {eWatermarkAboveMkt, eWatermarkInMkt, eWatermarkBelowMkt},
    {eBkgOrderHover, eBkgOrderHover, eBkgOrderHover},
};

}  // namespace

// Lookup(10, 2) reads the third colour of row 10 and gives eSnakeOutMkt, the same index as
// position 0, since that row tells only in from out.
EColorIndexes CellColorRoleTable::Lookup(int role, int position)
{
    // The two arguments are corrected apart from each other: Lookup(99, 0) becomes role 13 but
    // keeps position 0 and gives eTxtPriceAboveMkt.
    if (role < 0 || role >= kRoles)
        role = eRoleTxtPrice;
    // Position 1 is the middle column, so Lookup(0, 3) gives eBkgPriceInMkt.
    if (position < 0 || position >= kPositions)
        position = 1;
    return kRoleColors[role][position];
}
