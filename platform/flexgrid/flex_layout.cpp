#include "platform/flexgrid/flex_layout.h"

#include <algorithm>

namespace platform {

FlexLayout::FlexLayout(int twipsPerPixelX, int twipsPerPixelY)
    : twipsX_(std::max(twipsPerPixelX, 1)), twipsY_(std::max(twipsPerPixelY, 1))
{
}

bool FlexLayout::SetRows(LONG rows)
{
    if (rows < 0 || rows > kMaxRows)
        return false;
    rowHeights_.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    return true;
}

bool FlexLayout::SetCols(LONG cols)
{
    if (cols < 0 || cols > kMaxCols)
        return false;
    colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
    colHidden_.resize(static_cast<std::size_t>(cols), false);
    return true;
}

bool FlexLayout::SetRowHeight(LONG row, LONG twips)
{
    if (twips < 0 || twips > kMaxSize || (row != -1 && !HasRow(row)))
        return false;
    if (row == -1)
        std::fill(rowHeights_.begin(), rowHeights_.end(), twips);
    else
        rowHeights_[static_cast<std::size_t>(row)] = twips;
    return true;
}

bool FlexLayout::SetColWidth(LONG col, LONG twips)
{
    if (twips < 0 || twips > kMaxSize || !HasCol(col))
        return false;
    colWidths_[static_cast<std::size_t>(col)] = twips;
    return true;
}

int FlexLayout::RowTop(LONG row) const
{
    long long top = 0;
    for (LONG r = 0; r < row; ++r)
        top += RowPixels(r);
    return static_cast<int>(std::min<long long>(top, 0x7FFFFFFF));
}

int FlexLayout::ColLeft(LONG col) const
{
    long long left = 0;
    for (LONG c = 0; c < col; ++c)
        left += ColPixels(c);
    return static_cast<int>(std::min<long long>(left, 0x7FFFFFFF));
}

RECT FlexLayout::CellRect(LONG row, LONG col) const
{
    const int left = ColLeft(col), top = RowTop(row);
    return RECT{left, top, left + ColPixels(col), top + RowPixels(row)};
}

LONG FlexLayout::LastRowStartingBefore(int height) const
{
    LONG last = -1;
    long long top = 0;
    for (LONG r = 0; r < Rows() && top < height; top += RowPixels(r), ++r)
        last = r;
    return last;
}

LONG FlexLayout::LastColStartingBefore(int width) const
{
    LONG last = -1;
    long long left = 0;
    for (LONG c = 0; c < Cols() && left < width; left += ColPixels(c), ++c)
        last = c;
    return last;
}

bool FlexLayout::CellAt(POINT point, LONG& row, LONG& col) const
{
    row = col = -1;
    long long top = 0;
    for (LONG r = 0; r < Rows() && top <= point.y; top += RowPixels(r), ++r)
        if (point.y < top + RowPixels(r))
            row = r;
    long long left = 0;
    for (LONG c = 0; c < Cols() && left <= point.x; left += ColPixels(c), ++c)
        if (point.x < left + ColPixels(c))
            col = c;
    if (row < 0 || col < 0) {
        row = col = -1;
        return false;
    }
    return true;
}

}  // namespace platform
