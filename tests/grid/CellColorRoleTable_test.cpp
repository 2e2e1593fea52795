// The colour roles: the table, not the enumeration's order, decides each market position's colour.
#include <gtest/gtest.h>

#include "grid/CellColorRoleTable.h"

namespace {

TEST(CellColorRoleTableTest, RolesGiveTheirColoursAboveInAndBelowTheMarket)
{
    struct Case {
        int role;
        int above, in, below;
    };
    const Case cases[] = {
        {0, eBkgPriceAboveMkt, eBkgPriceInMkt, eBkgPriceBelowMkt},
        {7, 26, 25, 27},
        {9, 32, 31, 33},
        {10, eSnakeOutMkt, eSnakeInMkt, eSnakeOutMkt},
        {22, eTxtFilledOrderAboveMkt0, eTxtFilledOrderInMkt0, eTxtFilledOrderBelowMkt0},
        {26, eBkgOrderHover, eBkgOrderHover, eBkgOrderHover},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellColorRoleTable::Lookup(c.role, 0), c.above) << c.role;
        EXPECT_EQ(CellColorRoleTable::Lookup(c.role, 1), c.in) << c.role;
        EXPECT_EQ(CellColorRoleTable::Lookup(c.role, 2), c.below) << c.role;
    }
    // Outside the table: the plain price text, in the market.
    EXPECT_EQ(CellColorRoleTable::Lookup(27, 0), eTxtPriceAboveMkt);
    EXPECT_EQ(CellColorRoleTable::Lookup(-1, 7), eTxtPriceInMkt);
}

}  // namespace
