/*
 * Merges refresh requests into one row range per column while a batch is open, and sends them to
 * the grid when it closes. MarkDirty either widens the ranges or refreshes at once, Begin and End
 * count the nesting, and Flush turns the ranges into refreshes that avoid repeating what the
 * previous column already covered. Each Begin needs its End, or the marks stay waiting.
 */
#include "grid/FlexRefreshBatcher.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// row + count - 1 without overflowing.
int LastOf(int first, int count)
{
    // First 5 and count 3 give 7; first 10 with the largest int as count is cut to 2147483647.
    const std::int64_t last = static_cast<std::int64_t>(first) + count - 1;
    return static_cast<int>(std::min<std::int64_t>(last, std::numeric_limits<int>::max()));
}

}  // namespace

FlexRefreshBatcher::FlexRefreshBatcher(IVSFlexGrid* grid) : grid_(grid)
{
    dirty_.assign(static_cast<std::size_t>(std::max<LONG>(grid_.GetCols(), 0)), kClean);
}

void FlexRefreshBatcher::MarkDirty(int row, int column, int rowCount, int columnCount)
{
    if (!enabled_ || row < 0 || column < 0 || rowCount < 1 || columnCount < 1)
        return;
    const int lastRow = LastOf(row, rowCount), lastColumn = LastOf(column, columnCount);
    // A request that reaches past the known columns has no range to go into and is refreshed at
    // once, even inside a batch.
    if (depth_ > 0 && static_cast<std::size_t>(lastColumn) < dirty_.size()) {
        for (int c = column; c <= lastColumn; ++c) {
            auto& [first, last] = dirty_[static_cast<std::size_t>(c)];
            if (first < 0) {
                first = row;
                last = lastRow;
            } else {
                // One range per column also covers the gap between two marks: rows 2 to 3 and 8 to
                // 9 become 2 to 9.
                first = std::min(first, row);
                last = std::max(last, lastRow);
            }
        }
        return;
    }
    RefreshCells(std::max(row - 1, 0), std::max(column - 1, 0), lastRow, lastColumn);
}

void FlexRefreshBatcher::Begin()
{
    if (enabled_)
        ++depth_;
}

void FlexRefreshBatcher::End()
{
    if (!enabled_)
        return;
    if (depth_ >= 2) {
        --depth_;
        return;
    }
    // The batch is closed before the flush, so an error raised by a refresh does not leave it
    // open.
    depth_ = 0;
    Flush();
}

void FlexRefreshBatcher::SetEnabled(bool enabled)
{
    if (!enabled && enabled_ && depth_ > 0) {
        depth_ = 0;
        Flush();
    }
    if (!enabled)
        depth_ = 0;
    enabled_ = enabled;
}

void FlexRefreshBatcher::Flush()
{
    // Every range is clean again before the first refresh, which may raise a COM error.
    std::vector<std::pair<int, int>> dirty(dirty_.size(), kClean);
    dirty.swap(dirty_);
    int previous = -1;
    std::pair<int, int> previousRange = kClean;  // the rows the previous column was refreshed with
    for (int c = 0; c < static_cast<int>(dirty.size()); ++c) {
        auto [first, last] = dirty[static_cast<std::size_t>(c)];
        if (first < 0)
            continue;
        // The row above is taken along, as it is outside a batch.
        if (first > 0)
            --first;
        // The column to the left has just been refreshed, so it only gets the rows it lacks: if it
        // had 4 to 6 and this one needs 2 to 9, it gets 2 to 4 and 6 to 9. The test for previous
        // >= 0 keeps column 0 out, where c - 1 equals the starting -1.
        if (previous == c - 1 && previous >= 0) {
            const auto [previousFirst, previousLast] = previousRange;
            if (previousFirst > first)
                RefreshCells(first, c - 1, previousFirst, c - 1);
            if (previousLast < last)
                RefreshCells(previousLast, c - 1, last, c - 1);
            RefreshCells(first, c, last, c);
        } else {
            RefreshCells(first, std::max(c - 1, 0), last, c);
        }
        previous = c;
        previousRange = {first, last};
    }
}

void FlexRefreshBatcher::RefreshCells(int row1, int column1, int row2, int column2)
{
    CComVariant refresh(1);
    grid_.PutCell(cellRefresh, row1, column1, std::min<LONG>(row2, grid_.GetBottomRow()), column2, refresh);
}
