/*
 * Stores the row and column sizes in twips and works out pixel positions on demand by walking from
 * the first row or column and adding up whole-pixel sizes. The setters check their arguments
 * before they change anything, and the queries share three templates that take the pixel size as a
 * callable, so rows and columns follow the same rules. No edges are cached, so a size change needs
 * no update, but each query costs time in proportion to the index it reaches.
 */
#include "platform/flexgrid/flex_layout.h"

#include <algorithm>

namespace platform {

// At least 1, since RowPixels and ColPixels divide by these.
FlexLayout::FlexLayout(int twipsPerPixelX, int twipsPerPixelY)
    : twipsX_(std::max(twipsPerPixelX, 1)), twipsY_(std::max(twipsPerPixelY, 1))
{
}

bool FlexLayout::SetRows(LONG rows)
{
    if (rows < 0 || rows > kMaxRows)
        return false;
    // Growing keeps the sizes already set and gives the default to new rows only.
    rowHeights_.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    return true;
}

bool FlexLayout::SetCols(LONG cols)
{
    if (cols < 0 || cols > kMaxCols)
        return false;
    colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
    // Must stay as long as colWidths_: HasCol checks against the widths alone.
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

namespace {

// The pixel edge where a row or column starts: the sum of the sizes before it.
template <class Pixels>
int EdgeOf(LONG index, Pixels pixels)
{
    // Summed in 64 bits and capped at the end, because many tall rows can exceed an int.
    long long edge = 0;
    for (LONG i = 0; i < index; ++i)
        edge += pixels(i);
    return static_cast<int>(std::min<long long>(edge, 0x7FFFFFFF));
}

// The last row or column that starts before the extent; -1 for none.
template <class Pixels>
LONG LastStartingBefore(LONG count, int extent, Pixels pixels)
{
    LONG last = -1;
    long long start = 0;
    // With rows of 16 pixels and an extent of 40, the starts are 0, 16 and 32, so the answer is 2.
    for (LONG i = 0; i < count && start < extent; start += pixels(i), ++i)
        last = i;
    return last;
}

// The row or column whose pixels hold the coordinate; -1 for none.
template <class Pixels>
LONG IndexAt(LONG count, int coordinate, Pixels pixels)
{
    LONG found = -1;
    long long start = 0;
    // The end is exclusive: with 16-pixel rows, coordinate 16 belongs to row 1. A zero-size entry
    // never matches.
    for (LONG i = 0; i < count && start <= coordinate; start += pixels(i), ++i)
        if (coordinate < start + pixels(i))
            found = i;
    return found;
}

}  // namespace

int FlexLayout::RowTop(LONG row) const
{
    return EdgeOf(row, [this](LONG r) { return RowPixels(r); });
}

int FlexLayout::ColLeft(LONG col) const
{
    return EdgeOf(col, [this](LONG c) { return ColPixels(c); });
}

RECT FlexLayout::CellRect(LONG row, LONG col) const
{
    const int left = ColLeft(col), top = RowTop(row);
    return RECT{left, top, left + ColPixels(col), top + RowPixels(row)};
}

LONG FlexLayout::LastRowStartingBefore(int height) const
{
    return LastStartingBefore(Rows(), height, [this](LONG r) { return RowPixels(r); });
}

LONG FlexLayout::LastColStartingBefore(int width) const
{
    return LastStartingBefore(Cols(), width, [this](LONG c) { return ColPixels(c); });
}

bool FlexLayout::CellAt(POINT point, LONG& row, LONG& col) const
{
    row = IndexAt(Rows(), point.y, [this](LONG r) { return RowPixels(r); });
    col = IndexAt(Cols(), point.x, [this](LONG c) { return ColPixels(c); });
    if (row < 0 || col < 0) {
        row = col = -1;
        return false;
    }
    return true;
}

}  // namespace platform
