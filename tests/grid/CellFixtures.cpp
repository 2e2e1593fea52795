/*
 * Lets a cell test ask which colour index painted which pixels. TestCellGrid fills its colour
 * table with IndexColor values and hands the table to its pen and brush caches, Paint draws a cell
 * through that grid onto the canvas, and CountIndex and BoxOfIndex read the pixels back through
 * IndexOf. A colour changed later must go through SetColor, because the caches take the table only
 * when SetColors is called.
 */
#include "tests/grid/CellFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/fonts.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/synthetic_font.h"

namespace gridtest {

int IndexOf(COLORREF colour)
{
    // Red alone is not enough: RGB(5, 0x80, 0xFA) gives 5, but RGB(5, 0, 0) fails the full
    // comparison and gives -1.
    const int index = GetRValue(colour);
    return index < eLastColor && colour == IndexColor(index) ? index : -1;
}

int CountIndex(const vexa::test::Canvas& canvas, int index)
{
    int count = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            count += IndexOf(canvas.At(x, y)) == index ? 1 : 0;
    return count;
}

RECT BoxOfIndex(const vexa::test::Canvas& canvas, int index)
{
    // The box starts inside out, so the first match sets all four sides. A match makes right at
    // least 1, so right is still 0 only when nothing matched.
    RECT box{canvas.Width(), canvas.Height(), 0, 0};
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (IndexOf(canvas.At(x, y)) == index) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right == 0 ? RECT{} : box;
}

TestCellGrid::TestCellGrid(bool smallLayout, int fontPixels) : fontHeight(-fontPixels)
{
    for (int i = 0; i < eLastColor; ++i)
        colors.colors[static_cast<std::size_t>(i)] = IndexColor(i);
    pens.SetColors(colors);
    brushes.SetColors(colors);
    fonts.Rebuild(vexa::test::SyntheticLogFont(fontPixels), nullptr);
    if (smallLayout) {
        fontHeight = -12;
        // The lambda reads fontHeight through this, so the grid must stay where it was built while
        // the layout is in use.
        layout = std::make_unique<ZCellLayoutSettings>([this] { return &fontHeight; });
    } else {
        layout = std::make_unique<ZCellLayoutDefSettings>();
    }
}

void TestCellGrid::SetColor(EColorIndexes index, COLORREF colour)
{
    colors.colors[static_cast<std::size_t>(index)] = colour;
    pens.SetColors(colors);
    brushes.SetColors(colors);
}

void TestCellGrid::AddDefaultColumns()
{
    for (int type = 0; type < 10; ++type)
        columns.Add(ZGridColumn{static_cast<EColumnType>(type), true, ZGridColumn::kNoAction});
}

void Paint(CCell& cell, IZCellGrid& grid, vexa::test::Canvas& canvas)
{
    cell.Draw(grid, canvas.dc, RECT{0, 0, canvas.Width(), canvas.Height()}, true, true);
}

CellTest::CellTest() { vexa::test::RegisterEnglishResources(); }

}  // namespace gridtest
