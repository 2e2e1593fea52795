// The look values of the ladder's cells: every change a kind draws makes its look differ, a look taken
// again of an unchanged cell is equal, and the looks of a row store list exactly the changed cells.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "grid/CAvgPriceCell.h"
#include "grid/CBarCell.h"
#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/ZGridCellLook.h"
#include "grid/ZGridColumn.h"
#include "tests/grid/CellFixtures.h"

namespace {

class ZGridCellLookTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
};

// One change to a cell of the given column type. The change must set something other than the
// fresh cell's value, or the look would rightly stay equal and the case would fail.
struct LookCase {
    const char* name;
    EColumnType type;
    std::function<void(CCell&)> change;
};

// Turns a change written for one kind of cell into one that takes any cell, so that all cases fit
// in one table. The cast is to a reference: if the column type makes another kind of cell, it
// throws and the test fails instead of skipping the change. Cell has to be named by the caller, as
// it can't be deduced from a lambda.
template <class Cell>
std::function<void(CCell&)> On(std::function<void(Cell&)> change)
{
    return [change](CCell& cell) { change(dynamic_cast<Cell&>(cell)); };
}

TEST_F(ZGridCellLookTest, EveryDrawnChangeOfEveryKindChangesItsLook)
{
    // The common cases use setters of CCell itself, spread over several kinds; the rest need the
    // cell's own class and go through On.
    const LookCase cases[] = {
        {"common: frame", eDOM, [](CCell& c) { c.SetFrameFlags(CCell::kFrameCorner); }},
        {"common: position", eVolume, [](CCell& c) { c.SetMarketPosition(CCell::kAboveMarket); }},
        {"common: marker", eAvgPrice, [](CCell& c) { c.SetMarker(CCell::kLongMarker); }},
        {"common: active", Z_NO_COLUMN, [](CCell& c) { c.SetActive(true); }},
        {"price text", ePrice, On<CPriceCell>([](CPriceCell& c) { c.SetPriceText(L"1.5"); })},
        {"price flow", ePrice, On<CPriceCell>([](CPriceCell& c) { c.SetVolumeRatio(0.5); })},
        {"price study marks", ePrice, On<CPriceCell>([](CPriceCell& c) { c.SetStudyMarks(StudyValues(2)); })},
        {"order quantity", eBuy, On<COrderCell>([](COrderCell& c) { c.SetQuantityText(L"5"); })},
        {"order ids", eSell, On<COrderCell>([](COrderCell& c) { c.GetOrderIds().push_back(L"k"); })},
        {"order watermark", eSell, On<COrderCell>([](COrderCell& c) { c.SetWatermark(L"B", L"x"); })},
        {"order band", eBuy, On<COrderCell>([](COrderCell& c) { c.SetPointerOverBand(true); })},
        {"depth sizes", eCumDOM, On<CDomCell>([](CDomCell& c) { c.SetSizes(3, 0); })},
        {"bar scale", eDOMBar, On<CBarCell>([](CBarCell& c) { c.SetScale(100); })},
        {"average texts", eAvgPrice, On<CAvgPriceCell>([](CAvgPriceCell& c) { c.SetTexts(L"", L"2"); })},
        {"volume bar", eVolume, On<CVolumeCell>([](CVolumeCell& c) { c.SetBarValue(7); })},
        {"volume kind", eVolume,
         On<CVolumeCell>([](CVolumeCell& c) { c.SetVolume(0.0, CVolumeCell::kAskTradeVolume); })},
        {"greek hot spot", eLastType, On<CGreekCell>([](CGreekCell& c) { c.SetHotSpotSide(CGreekCell::kBuyHotSpot); })},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cell for each case, so that no change carries over from the one before.
        const std::unique_ptr<CCell> cell = CCellRow::MakeCell(c.type, grid.Layout(), true);
        // The look is a value taken before the change and does not follow the cell. That is why it
        // differs afterwards, until Take brings it up to date.
        ZGridCellLook look = ZGridCellLook::Of(*cell);
        EXPECT_TRUE(look == ZGridCellLook::Of(*cell));
        c.change(*cell);
        EXPECT_FALSE(look == ZGridCellLook::Of(*cell));
        look.Take(*cell);
        EXPECT_TRUE(look == ZGridCellLook::Of(*cell));
    }
}

TEST_F(ZGridCellLookTest, KindsNeverLookAlikeAndThePlainCellHasNoKindLook)
{
    const auto dom = CCellRow::MakeCell(eDOM, grid.Layout(), true);
    const auto bar = CCellRow::MakeCell(eDOMBar, grid.Layout(), true);
    const auto plain = CCellRow::MakeCell(Z_NO_COLUMN, grid.Layout(), true);
    // Has to hold first: with equal common looks, the difference found next can only come from the
    // kind's own part.
    ASSERT_TRUE(dom->GetCommonLook() == bar->GetCommonLook());
    EXPECT_FALSE(ZGridCellLook::Of(*dom) == ZGridCellLook::Of(*bar));
    EXPECT_FALSE(ZGridCellLook::Of(*plain) == ZGridCellLook::Of(*bar));
    EXPECT_TRUE(ZGridCellLook::Of(*plain) == ZGridCellLook::Of(*plain));

    // A value taken over another kind's holds the new kind's look alone.
    ZGridCellLook look = ZGridCellLook::Of(*dom);
    // Take replaces the kind's part as a whole. Find then gives null for the kind held before, and
    // after the plain cell it finds no bar look either.
    look.Take(*bar);
    EXPECT_EQ(look.Find<CDomCell::Look>(), nullptr);
    EXPECT_NE(look.Find<CBarCell::Look>(), nullptr);
    EXPECT_TRUE(look == ZGridCellLook::Of(*bar));
    look.Take(*plain);
    EXPECT_EQ(look.Find<CBarCell::Look>(), nullptr);
}

TEST_F(ZGridCellLookTest, TheLooksOfARowStoreListTheChangedCellsAndNewRows)
{
    // Before the rows are made, since their cells are built from the grid's columns.
    grid.AddDefaultColumns();
    CCellRowStore rows([this] { return std::make_unique<CCellRow>(grid); });
    rows.Resize(3, false);
    // Takes the looks of all rows as it is built, so nothing counts as changed straight
    // afterwards.
    ZGridCellLooks looks(rows);
    EXPECT_TRUE(looks.Changed().empty());

    rows.As<CCellRow>(1).GetCellAs<CDomCell>(eDOM)->SetSizes(4, 5);
    rows.As<CCellRow>(2).GetCellAs<CPriceCell>(ePrice)->SetBold(true);
    // Reset and written again as it was: no change.
    CVolumeCell& volume = *rows.As<CCellRow>(0).GetCellAs<CVolumeCell>(eVolume);
    // Changes are found by comparing values, not by noting writes, so a cell that ends up as it
    // began is not listed.
    volume.Reset();
    volume.SetVolume(0.0, CVolumeCell::kPlainVolume);
    using Cells = std::vector<std::pair<int, int>>;
    // Pairs of row and column, in row order. The column types can stand for column numbers because
    // the default layout puts these types at the columns of their own value.
    EXPECT_EQ(looks.Changed(), (Cells{{1, eDOM}, {2, ePrice}}));

    // Makes the present state the new base for comparison.
    looks.Capture();
    EXPECT_TRUE(looks.Changed().empty());
    rows.Resize(4, false);
    Cells added;
    // Row 3 has no earlier look to compare with, so all ten of its cells are listed, (3, 0) to (3,
    // 9), and none from the rows already captured.
    for (int column = 0; column < 10; ++column)
        added.emplace_back(3, column);
    EXPECT_EQ(looks.Changed(), added);
}

}  // namespace
