// Collects the cells a ladder wants painted again and asks the flex grid to refresh them: at once outside
// a batch, per column when the outermost batch ends. Each refresh takes the column to the left along,
// whose cells draw the shared edges.
#pragma once

#include <utility>
#include <vector>

#include "platform/flexgrid/flexgrid_ptr.h"

class FlexRefreshBatcher {
public:
    // Keeps a reference on the grid; one clean range per column the grid has now.
    explicit FlexRefreshBatcher(IVSFlexGrid* grid);

    // Marks the cells (nothing while disabled, for a negative row or column or a count below 1).
    void MarkDirty(int row, int column, int rowCount, int columnCount);
    void Begin();
    // Ends a batch; the outermost end refreshes every dirty column.
    void End();
    // Switching off flushes an open batch and drops it; while off, every request is dropped.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    int Depth() const { return depth_; }

private:
    static constexpr std::pair<int, int> kClean{-1, -1};
    void Flush();
    // Sets the refresh over the cells, the rows cut to the grid's last visible row.
    void RefreshCells(int row1, int column1, int row2, int column2);

    IVSFlexGridPtr grid_;
    bool enabled_ = true;
    int depth_ = 0;
    // {first row, last row} per column.
    std::vector<std::pair<int, int>> dirty_;
};
