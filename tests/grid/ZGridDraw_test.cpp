#include <gtest/gtest.h>

#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/ZGrid.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/platform/gdi/canvas.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

class ZGridDrawTest : public ZGridTest {
protected:
    // Rows with a price, a depth size and an order in the first rows.
    void FillRows(int rows)
    {
        for (int row = 0; row < rows; ++row) {
            CCellRow& cells = Row(row);
            cells.GetCellAs<CPriceCell>(ePrice)->SetPriceText(std::to_wstring(5000 - row));
            cells.GetCellAs<CPriceCell>(ePrice)->SetMarketPosition(row % 3);
            cells.GetCellAs<CDomCell>(eDOM)->SetSizes(row * 10, 0);
            if (row == 1) {
                auto* order = cells.GetCellAs<COrderCell>(eSell);
                order->GetOrderIds().push_back(L"order");
                order->SetQuantityText(L"7");
                order->SetOrderState(COrderCell::kWorking);
            }
        }
    }
    CCellRow& Row(int row) { return grid->GetRows().As<CCellRow>(row); }
    // Where the cell shows on the grid's window.
    RECT CellRect(int column, int row)
    {
        RECT rect{};
        grid->GetCellScreenRect(rect, column, row);
        MapWindowPoints(nullptr, grid->GetFlexWindow(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The cell's own paint at the origin, as the ladder asks for it.
    void PaintReference(vexa::test::Canvas& canvas, int column, int row)
    {
        const RECT local{0, 0, canvas.Width(), canvas.Height()};
        Row(row).GetCellAt(column)->Draw(*grid, canvas.dc, local, row < grid->GetRowCount() - 1,
                                         column < grid->ColumnCount() - 1);
    }
    // How many pixels of the cell on the window differ from the canvas placed at offset; pixels outside
    // the window's client area are not counted.
    int Differences(HDC dc, const RECT& cell, const vexa::test::Canvas& canvas, POINT offset = {0, 0})
    {
        RECT client{};
        GetClientRect(grid->GetFlexWindow(), &client);
        int differ = 0;
        for (int y = cell.top; y < std::min(cell.bottom, client.bottom); ++y)
            for (int x = cell.left; x < std::min(cell.right, client.right); ++x)
                differ += GetPixel(dc, x + offset.x, y + offset.y) != canvas.At(x - cell.left, y - cell.top);
        return differ;
    }
};

TEST_F(ZGridDrawTest, EveryVisibleCellIsPaintedByItsCellAndTheLastRowAndColumnDrawNoOuterLine)
{
    ASSERT_TRUE(Open(300, 400));
    // Every column in view, the last one included.
    for (int column = 0; column < grid->ColumnCount(); ++column)
        grid->GetFlexGrid().PutColWidth(column, grid->Twips(29));
    grid->ResizeRows(4);
    grid->ResizeDrawingBitmap();
    FillRows(4);
    grid->InvalidateAll();
    Pump();
    const HDC dc = GetDC(grid->GetFlexWindow());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < grid->ColumnCount(); ++column) {
            const RECT cell = CellRect(column, row);
            vexa::test::Canvas reference(cell.right - cell.left, cell.bottom - cell.top);
            PaintReference(reference, column, row);
            EXPECT_EQ(Differences(dc, cell, reference), 0) << row << "," << column;
        }
    ReleaseDC(grid->GetFlexWindow(), dc);
}

TEST_F(ZGridDrawTest, ACellOutsideTheRowsOrBeforeTheDrawingBitmapIsLeftToTheGrid)
{
    ASSERT_TRUE(grid->Create(parent_));
    grid->MoveWindow(0, 0, 300, 200);
    grid->Show(true);
    Pump();
    const COLORREF plain = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(FlexPixel(10, 5), plain);  // no drawing bitmap yet

    grid->ResizeDrawingBitmap();
    grid->ResizeRows(2);
    grid->GetFlexGrid().PutRows(4);  // two rows of the grid the ladder has no cells for
    grid->InvalidateAll();
    InvalidateRect(grid->GetFlexWindow(), nullptr, FALSE);
    Pump();
    EXPECT_NE(FlexPixel(10, 5), plain);
    EXPECT_EQ(FlexPixel(10, 2 * 16 + 5), plain);
    EXPECT_EQ(FlexPixel(10, 3 * 16 + 5), plain);
}

TEST_F(ZGridDrawTest, PrintDrawsEveryVisibleCellWhereItShowsInTheParent)
{
    ASSERT_TRUE(Open(300, 200));
    FillRows(5);
    RECT parentClient{};
    GetClientRect(parent_, &parentClient);
    vexa::test::Canvas print(parentClient.right, parentClient.bottom, RGB(1, 2, 3));
    EXPECT_EQ(SendMessageW(grid->m_hWnd, WM_PRINTCLIENT, HandleValue(print.dc), PRF_CLIENT), 0);

    // The grid's window lies inside the host's border.
    POINT origin{0, 0};
    MapWindowPoints(grid->GetFlexWindow(), parent_, &origin, 1);
    for (int row : {0, 1, 4})
        for (int column : {0, 2, 3}) {
            RECT cell = CellRect(column, row);
            vexa::test::Canvas reference(cell.right - cell.left, cell.bottom - cell.top);
            PaintReference(reference, column, row);
            int differ = 0;
            for (int y = cell.top; y < cell.bottom; ++y)
                for (int x = cell.left; x < cell.right; ++x)
                    differ += print.At(origin.x + x, origin.y + y) != reference.At(x - cell.left, y - cell.top);
            EXPECT_EQ(differ, 0) << row << "," << column;
        }
    // The first row that starts below the window is not printed.
    EXPECT_EQ(print.At(origin.x + 5, origin.y + 13 * 16 + 5), RGB(1, 2, 3));
}

#pragma GCC visibility pop
