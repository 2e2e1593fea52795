// The ladder row: one cell per grid column of the class its type asks for, a column of no type keeping
// its place, the lookup by type through the column layout, and moving cells when columns move.
#include <gtest/gtest.h>

#include <typeinfo>

#include "grid/CAvgPriceCell.h"
#include "grid/CBarCell.h"
#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "tests/grid/CellFixtures.h"

namespace {

// Builds ladder rows from a test grid's column layout and checks which cell object stands at which
// place. A cell is reached by place through GetCellAt or by type through GetCell and GetCellAs,
// and the tests compare addresses, so both ways must lead to the same object. The columns are
// added before the row is built, because the row makes its cells in its constructor. The last test
// fills cells of the default layout through their own setters and draws them into rectangles
// without area.
class CCellRowTest : public gridtest::CellTest {
protected:
    gridtest::TestCellGrid grid;
};

TEST_F(CCellRowTest, EveryGridColumnGetsTheCellOfItsType)
{
    grid.AddDefaultColumns();
    // Disabled before the row exists: nothing updates the row afterwards, so its cell can only get
    // this state from the column while the row is being built.
    grid.columns.GetColumn(eDOMBar).enabled = false;
    CCellRow row(grid);
    ASSERT_EQ(row.GetCellCount(), 10);
    const std::type_info* classes[] = {&typeid(CSellOrderCell), &typeid(CVolumeCell),   &typeid(CPriceCell),
                                       &typeid(CDomCell),       &typeid(CBuyOrderCell), &typeid(CBarCell),
                                       &typeid(CDomCell),       &typeid(CBarCell),      &typeid(CAvgPriceCell),
                                       &typeid(CGreekCell)};
    // The default columns stand in the order of their type values, so the same number serves as
    // place and, after the cast, as type.
    for (int column = 0; column < 10; ++column) {
        CCell* cell = row.GetCellAt(column);
        ASSERT_NE(cell, nullptr);
        // typeid of a dereferenced polymorphic pointer gives the exact class, so a buy order cell
        // where a sell order cell belongs fails even though both are order cells.
        EXPECT_EQ(typeid(*cell), *classes[column]) << column;
        EXPECT_EQ(row.GetCell(static_cast<EColumnType>(column)), cell);
        // Compares addresses: the cells refer to the grid's own layout settings, not to a copy of
        // them.
        EXPECT_EQ(&cell->GetLayoutSettings(), grid.Layout());
    }
    EXPECT_FALSE(row.GetCellAt(eDOMBar)->IsEnabled());
    EXPECT_TRUE(row.GetCellAt(eDOM)->IsEnabled());
    // The order cells start empty, without icons, their kind flag set.
    auto* sell = row.GetCellAs<COrderCell>(eSell);
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(sell->IsEmpty());
    EXPECT_TRUE(sell->GetKindFlag());
    EXPECT_EQ(sell->GetSecondaryIcon().index, OrderIcon::kNone);
    EXPECT_FALSE(sell->IsEnabled());  // no orders yet
    EXPECT_EQ(row.GetCellAs<CPriceCell>(ePrice)->GetTradeMarkKind(), CPriceCell::kVolumeCircle);
}

TEST_F(CCellRowTest, AColumnOfNoTypeKeepsItsPlaceAndATypeNotShownHasNoCell)
{
    // Z_NO_COLUMN takes place 2, so eBuy stays at 3 and eDOM at 4. Places 5 to 9 have no column
    // behind them, yet the row still counts ten cells.
    const EColumnType types[] = {eSell, ePrice, Z_NO_COLUMN, eBuy, eDOM};
    for (EColumnType type : types)
        grid.columns.Add(ZGridColumn{type, true, ZGridColumn::kNoAction});
    CCellRow row(grid);
    ASSERT_EQ(row.GetCellCount(), 10);
    const CCell& none = *row.GetCellAt(2);
    const CCell& buy = *row.GetCellAt(3);
    const CCell& beyond = *row.GetCellAt(9);
    EXPECT_EQ(typeid(none), typeid(CCell));
    EXPECT_EQ(typeid(buy), typeid(CBuyOrderCell));
    EXPECT_EQ(row.GetCell(eBuy), row.GetCellAt(3));
    EXPECT_EQ(row.GetCell(eDOM), row.GetCellAt(4));
    // Columns the layout does not have yet are plain cells; types not shown answer none.
    EXPECT_EQ(typeid(beyond), typeid(CCell));
    EXPECT_EQ(row.GetCell(eAvgPrice), nullptr);
    // eVolume is not among the five types, so the null comes from the lookup by type and not from
    // a cell of another class.
    EXPECT_EQ(row.GetCellAs<CPriceCell>(eVolume), nullptr);
    // With ten cells 9 is the last place, so 10 and -1 are the nearest indices outside the row on
    // either side.
    EXPECT_EQ(row.GetCellAt(10), nullptr);
    EXPECT_EQ(row.GetCellAt(-1), nullptr);
}

TEST_F(CCellRowTest, TheRowShowsThePriceOfItsPriceCell)
{
    grid.AddDefaultColumns();
    CCellRow row(grid);
    EXPECT_EQ(row.GetPrice(), OM_NO_PRICE);
    row.GetCellAs<CPriceCell>(ePrice)->SetPrice(101.25);
    EXPECT_EQ(row.GetPrice(), 101.25);

    // Without a price column there is no cell to ask, and the row answers the same OM_NO_PRICE as
    // for a price cell whose price was not set.
    gridtest::TestCellGrid withoutPrices;
    withoutPrices.columns.Add(ZGridColumn{eSell, true, ZGridColumn::kNoAction});
    EXPECT_EQ(CCellRow(withoutPrices).GetPrice(), OM_NO_PRICE);
}

TEST_F(CCellRowTest, MoveCellTakesACellOutAndPutsItIntoTheShortenedRow)
{
    grid.AddDefaultColumns();
    CCellRow row(grid);
    CCell* first = row.GetCellAt(0);
    CCell* last = row.GetCellAt(9);
    // Taking out cell 0 shifts the rest down by one, so the old cell 9 now stands at 8. Place 9 is
    // then the end of the nine cells left, and the cell is put there. The column layout is not
    // moved along, which is why the checks go by place and not by type.
    row.MoveCell(0, 9);
    EXPECT_EQ(row.GetCellAt(9), first);
    EXPECT_EQ(row.GetCellAt(8), last);
    row.MoveCell(9, 0);
    EXPECT_EQ(row.GetCellAt(0), first);
    // An index at the count or below 0 changes nothing.
    row.MoveCell(0, 10);
    // Both arguments are checked: 10 is refused as the source here just as it is as the target
    // above.
    row.MoveCell(10, 0);
    row.MoveCell(-1, 3);
    EXPECT_EQ(row.GetCellAt(0), first);
    EXPECT_EQ(row.GetCellAt(9), last);
}

TEST_F(CCellRowTest, CellsWithContentPaintNothingIntoAnEmptyOrInvertedRectangle)
{
    grid.AddDefaultColumns();
    CCellRow row(grid);
    // The cells need content from here on, since an empty cell could leave the canvas untouched
    // without testing the rectangle check.
    auto* order = row.GetCellAs<COrderCell>(eBuy);
    order->GetOrderIds().push_back(L"o");
    order->SetQuantityText(L"5");
    order->SetFilledText(L"2");
    order->SetPrimaryIcon(OrderIcon(3, false, true));
    order->SetFaded(true);
    grid.priceTip = L"4125";
    order->SetHover(grid, true);
    auto* sell = row.GetCellAs<COrderCell>(eSell);
    sell->SetWatermark(L"SELL", L"OCO");
    auto* price = row.GetCellAs<CPriceCell>(ePrice);
    price->SetPriceText(L"4125.25");
    price->SetIndicatorFlags(CCell::kBestAskRow | CCell::kBestBidRow);
    price->SetStudyMarks(StudyValues(2));
    price->SetVolumeRatio(1.0);
    price->SetMovementMarks(CPriceCell::kUpperLetter);
    price->SetHover(grid, true);
    // The depth cell takes the bid and then the ask, while the bar cell below takes the scale, the
    // ask and then the bid.
    row.GetCellAs<CDomCell>(eDOM)->SetSizes(5, 7);
    row.GetCellAs<CBarCell>(eDOMBar)->SetSizes(10, 5, 7);
    row.GetCellAs<CAvgPriceCell>(eAvgPrice)->SetTexts(L"1", L"2");
    auto* volume = row.GetCellAs<CVolumeCell>(eVolume);
    volume->SetVolume(5, 0);
    volume->SetBarValue(5);
    volume->SetBarScale(10);
    row.GetCellAs<CGreekCell>(eLastType)->SetText(L"0.5");
    // In turn: no width and no height, inverted on both axes (right 4 is less than left 10), width
    // 20 without height, and height 20 without width. The last two fail a cell that looks at one
    // axis only.
    const RECT rects[] = {{10, 10, 10, 10}, {10, 10, 4, 4}, {10, 10, 30, 10}, {10, 10, 10, 30}};
    for (const RECT& r : rects)
        for (int column = 0; column < row.GetCellCount(); ++column) {
            // A fresh canvas for each cell and rectangle, so that stray ink is blamed on the cell
            // that left it. The corner at 10,10 lies inside the 20 x 20 canvas, where ink would be
            // seen.
            vexa::test::Canvas canvas(20, 20, RGB(1, 2, 3));
            row.GetCellAt(column)->Draw(grid, canvas.dc, r, true, true);
            const RECT ink = canvas.InkBox(RGB(1, 2, 3));
            EXPECT_TRUE(IsRectEmpty(&ink)) << column << " " << r.right << " " << r.bottom;
        }
}

}  // namespace
