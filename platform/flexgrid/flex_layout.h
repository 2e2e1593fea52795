// The geometry of a flex grid: row heights and column widths in twips, hidden columns, and what they
// come to in pixels of a client area. Rows and columns lie edge to edge from the client area's top left
// corner; each takes its size in whole pixels (twips divided by the twips per pixel, truncated).
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

namespace platform {

class FlexLayout {
public:
    static constexpr LONG kMaxRows = 1000000;
    static constexpr LONG kMaxCols = 10000;
    static constexpr LONG kMaxSize = 1000000;
    static constexpr LONG kDefaultRowHeight = 240;
    static constexpr LONG kDefaultColWidth = 960;

    FlexLayout(int twipsPerPixelX, int twipsPerPixelY);

    int TwipsPerPixelX() const { return twipsX_; }
    int TwipsPerPixelY() const { return twipsY_; }

    LONG Rows() const { return static_cast<LONG>(rowHeights_.size()); }
    LONG Cols() const { return static_cast<LONG>(colWidths_.size()); }
    // False (nothing changed) for a count outside 0..kMaxRows or 0..kMaxCols.
    bool SetRows(LONG rows);
    bool SetCols(LONG cols);
    bool HasRow(LONG row) const { return row >= 0 && row < Rows(); }
    bool HasCol(LONG col) const { return col >= 0 && col < Cols(); }

    LONG RowHeight(LONG row) const { return rowHeights_[static_cast<std::size_t>(row)]; }
    LONG ColWidth(LONG col) const { return colWidths_[static_cast<std::size_t>(col)]; }
    bool ColHidden(LONG col) const { return colHidden_[static_cast<std::size_t>(col)]; }
    // Row -1 sets every row. False for a row or a size out of range.
    bool SetRowHeight(LONG row, LONG twips);
    bool SetColWidth(LONG col, LONG twips);
    void SetColHidden(LONG col, bool hidden) { colHidden_[static_cast<std::size_t>(col)] = hidden; }

    // Pixel edges and sizes; a hidden column is 0 wide.
    int RowTop(LONG row) const;
    int RowPixels(LONG row) const { return RowHeight(row) / twipsY_; }
    int ColLeft(LONG col) const;
    int ColPixels(LONG col) const { return ColHidden(col) ? 0 : ColWidth(col) / twipsX_; }
    RECT CellRect(LONG row, LONG col) const;

    // The last row (column) whose top (left) edge lies inside a client area of that height (width); -1
    // when none does.
    LONG LastRowStartingBefore(int height) const;
    LONG LastColStartingBefore(int width) const;
    // The cell whose pixels hold the point; false (and -1) outside every cell.
    bool CellAt(POINT point, LONG& row, LONG& col) const;

private:
    int twipsX_;
    int twipsY_;
    std::vector<LONG> rowHeights_;
    std::vector<LONG> colWidths_;
    std::vector<bool> colHidden_;
};

}  // namespace platform
