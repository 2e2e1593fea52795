// The ladder's owner draw: every cell paints into the memory DC at the origin and is copied onto the
// grid's DC.
#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/ZGrid.h"

namespace {

// Room the drawing bitmap keeps beyond the largest cell.
constexpr int kBitmapSpare = 5;

}  // namespace

std::unique_ptr<ICellRow> ZGrid::MakeRow() { return std::make_unique<CCellRow>(*this); }

void ZGrid::OnDrawCell(LONG hDC, LONG row, LONG col, LONG left, LONG top, LONG right, LONG bottom, VARIANT_BOOL* done)
{
    try {
        const HDC dc = HandleFromValue<HDC>(static_cast<std::uint32_t>(hDC));
        if (done && PaintCell(dc, row, col, RECT{left, top, right, bottom}))
            *done = 1;
    } catch (const _com_error&) {
    }
}

bool ZGrid::PaintCell(HDC dc, int row, int column, const RECT& rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (row < 0 || row >= rows_.Count() || !memoryBitmap_ || width <= 0 || height <= 0)
        return false;
    CCell* cell = rows_.As<CCellRow>(row).GetCellAt(column);
    if (!cell)
        return false;
    // A cell larger than the bitmap (a layout the bitmap has not followed yet) gets a larger one.
    if (width > bitmapSize_.cx || height > bitmapSize_.cy) {
        ResizeDrawingBitmap();
        if (width > bitmapSize_.cx || height > bitmapSize_.cy)
            return false;
    }
    cell->SetHover(*this, IsHotCell(row, column));
    // The hovered order cell is drawn from the tracker's copy, which keeps the hovered orders.
    CCell* drawn = cell;
    if (hover_.IsTracked(row, column) && hover_.GetCopy())
        drawn = hover_.GetCopy();
    const RECT local{0, 0, width, height};
    drawn->Draw(*this, memoryDC_, local, row < rowCount_ - 1, column < ColumnCount() - 1);
    BitBlt(dc, rect.left, rect.top, width, height, memoryDC_, 0, 0, SRCCOPY);
    return true;
}

void ZGrid::ResizeDrawingBitmap()
{
    if (!memoryDC_ || !grid_)
        return;
    int width = 0, height = 0;
    for (LONG column = 0, columns = grid_.GetCols(); column < columns; ++column)
        width = std::max(width, Pixels(grid_.GetColWidth(column)));
    for (LONG row = 0, rows = grid_.GetRows(); row < rows; ++row)
        height = std::max(height, Pixels(grid_.GetRowHeight(row)));
    ReleaseDrawingBitmap();
    const HWND flex = GetFlexWindow();
    const HDC flexDC = ::GetDC(flex);
    memoryBitmap_ = CreateCompatibleBitmap(flexDC, width + kBitmapSpare, height + kBitmapSpare);
    ::ReleaseDC(flex, flexDC);
    if (memoryBitmap_) {
        previousBitmap_ = SelectObject(memoryDC_, memoryBitmap_);
        bitmapSize_ = SIZE{width + kBitmapSpare, height + kBitmapSpare};
    }
}

void ZGrid::ReleaseDrawingBitmap()
{
    if (!memoryBitmap_)
        return;
    SelectObject(memoryDC_, previousBitmap_);
    DeleteObject(memoryBitmap_);
    memoryBitmap_ = nullptr;
    previousBitmap_ = nullptr;
    bitmapSize_ = SIZE{};
}

void ZGrid::ReleaseDrawingSurface()
{
    ReleaseDrawingBitmap();
    if (memoryDC_)
        DeleteDC(std::exchange(memoryDC_, nullptr));
}
