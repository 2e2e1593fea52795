// The cell kinds' table: every column type's row makes a cell whose background at rest is the row's
// colour role, the roles are the ones the colour-role table gives each kind, and a type outside the
// column types makes a plain cell that measures nothing.
#include <gtest/gtest.h>

#include <typeinfo>

#include "grid/CCell.h"
#include "grid/CellKindTable.h"
#include "tests/grid/CellFixtures.h"

namespace {

class CellKindTableTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
};

TEST_F(CellKindTableTest, EveryKindsCellPaintsTheBackgroundOfItsRowAtEveryPosition)
{
    const CellColorRole roles[Z_COLUMN_TYPE_COUNT] = {eRoleBkgSell, eRoleBkgSnake, eRoleBkgPrice, eRoleBkgDom,
                                                      eRoleBkgBuy,  eRoleBkgDom,   eRoleBkgDom,   eRoleBkgDom,
                                                      eRoleBkgDom,  eRoleBkgSnake};
    for (int type = 0; type < Z_COLUMN_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        const CellKind& kind = CellKindTable::Of(static_cast<EColumnType>(type));
        EXPECT_EQ(kind.background, roles[type]);
        EXPECT_NE(kind.measure, nullptr);
        const std::unique_ptr<CCell> cell = kind.make(grid.Layout(), false);
        EXPECT_FALSE(cell->IsEnabled());
        for (int position : {CCell::kAboveMarket, CCell::kInMarket, CCell::kBelowMarket}) {
            cell->SetMarketPosition(position);
            EXPECT_EQ(cell->GetBackgroundColorIndex(grid, 0), CellColorRoleTable::Lookup(kind.background, position));
        }
    }
}

TEST_F(CellKindTableTest, ATypeOutsideTheColumnTypesMakesAPlainCellThatMeasuresNothing)
{
    for (EColumnType type : {Z_NO_COLUMN, static_cast<EColumnType>(-1)}) {
        const CellKind& kind = CellKindTable::Of(type);
        const std::unique_ptr<CCell> cell = kind.make(grid.Layout(), true);
        const CCell& made = *cell;
        EXPECT_EQ(typeid(made), typeid(CCell));
        EXPECT_EQ(kind.background, eRoleBkgActive);
    }
}

}  // namespace
