// The ladder's owner draw: every cell paints into the memory DC at the origin and is copied onto the
// grid's DC.
#include "grid/ZGrid.h"

namespace {

// A row that shows no price and has no cells.
class BlankRow : public ICellRow {
public:
    double GetPrice() const override { return OM_NO_PRICE; }
};

// Room the drawing bitmap keeps beyond the largest cell.
constexpr int kBitmapSpare = 5;

}  // namespace

std::unique_ptr<ICellRow> ZGrid::MakeRow() { return std::make_unique<BlankRow>(); }

void ZGrid::OnDrawCell(LONG hDC, LONG row, LONG col, LONG left, LONG top, LONG right, LONG bottom, VARIANT_BOOL* done)
{
    try {
        const HDC dc = HandleFromValue<HDC>(static_cast<std::uint32_t>(hDC));
        if (done && PaintCell(dc, row, col, RECT{left, top, right, bottom}))
            *done = 1;
    } catch (const _com_error&) {
    }
}

bool ZGrid::PaintCell(HDC, int, int, const RECT&) { return false; }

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
