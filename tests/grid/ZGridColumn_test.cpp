// The column layout maps types to grid columns and remaps them when a column moves.
#include <gtest/gtest.h>

#include "grid/ZGridColumn.h"

namespace {

TEST(ZGridColumnTest, TypesMapToGridColumnsAndMovingRemapsThem)
{
    ZGridColumnLayout layout;
    for (EColumnType type : {eSell, eVolume, ePrice, eDOM, eDOMBar, eBuy, eCumDOM, eCumDOMBar, eAvgPrice, eLastType})
        layout.Add(ZGridColumn{type, type == eSell, ZGridColumn::kNoAction});
    EXPECT_EQ(layout.Count(), 10);
    EXPECT_EQ(layout.GetColumnType(10), Z_NO_COLUMN);
    EXPECT_EQ(layout.GetColumnType(-1), Z_NO_COLUMN);
    EXPECT_EQ(layout.GetColumnIndex(Z_NO_COLUMN), -1);
    EXPECT_EQ(layout.GetColumnIndex(static_cast<EColumnType>(-3)), -1);
    EXPECT_EQ(layout.GetColumnIndex(eBuy), 5);
    EXPECT_TRUE(layout.IsColumnEnabled(0));

    EXPECT_TRUE(layout.MoveColumn(2, 0));
    EXPECT_EQ(layout.GetColumnType(0), ePrice);
    EXPECT_EQ(layout.GetColumnType(1), eSell);
    EXPECT_EQ(layout.GetColumnType(2), eVolume);
    EXPECT_EQ(layout.GetColumnIndex(ePrice), 0);
    EXPECT_EQ(layout.GetColumnIndex(eSell), 1);
    EXPECT_TRUE(layout.MoveColumn(0, 9));
    EXPECT_EQ(layout.GetColumnIndex(ePrice), 9);
    EXPECT_TRUE(layout.MoveColumn(4, 4));
    EXPECT_FALSE(layout.MoveColumn(-1, 2));
    EXPECT_FALSE(layout.MoveColumn(3, 10));

    // A type outside the enumeration takes a column but no mapping.
    layout.Add(ZGridColumn{static_cast<EColumnType>(42), false, ZGridColumn::kNoAction});
    EXPECT_EQ(layout.Count(), 11);
    EXPECT_EQ(layout.GetColumnType(10), static_cast<EColumnType>(42));
    EXPECT_TRUE(layout.MoveColumn(10, 0));
    EXPECT_EQ(layout.GetColumnIndex(eSell), 1);
}

}  // namespace
