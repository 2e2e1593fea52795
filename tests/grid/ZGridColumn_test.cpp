// The column layout maps types to grid columns and remaps them when a column moves; the ladder's dialog
// holds as many grid columns as there are column types.
#include <gtest/gtest.h>

#include "grid/ZGrid.h"
#include "grid/ZGridColumn.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ZGridColumnTest, TypesMapToGridColumnsAndMovingRemapsThem)
{
    ZGridColumnLayout layout;
    for (EColumnType type : {eSell, eVolume, ePrice, eDOM, eDOMBar, eBuy, eCumDOM, eCumDOMBar, eAvgPrice, eLastType})
        layout.Add(ZGridColumn{type, type == eSell, ZGridColumn::kNoAction});
    EXPECT_EQ(layout.Count(), Z_COLUMN_TYPE_COUNT);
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

// The grid of dialog 26007 in the build's resource module: the ladder refuses a grid whose column count
// differs from the columns it adds, one per type.
TEST(ZGridColumnTest, TheLaddersDialogHoldsOneGridColumnPerColumnType)
{
    const HMODULE module = LoadLibraryW(
        platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string()).c_str());
    ASSERT_NE(module, nullptr);
    const platform::ResourceFile* resources = platform::FindResourceModule(module);
    ASSERT_NE(resources, nullptr);
    const auto bytes = resources->Find(platform::ResourceType::DialogInit, ZGrid::IDD);
    ASSERT_TRUE(bytes);
    const auto entries = platform::ParseDialogInit(*bytes);
    ASSERT_TRUE(entries);
    std::optional<platform::FlexGridInit> init;
    for (const platform::DialogInitEntry& entry : *entries)
        if (entry.controlId == static_cast<std::uint32_t>(ZGrid::kGridItem))
            init = platform::ParseFlexGridInit(entry.data);
    ASSERT_TRUE(init);
    EXPECT_EQ(init->cols, Z_COLUMN_TYPE_COUNT);
    FreeLibrary(module);
}

}  // namespace
