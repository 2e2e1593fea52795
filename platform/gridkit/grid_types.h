// The grid kit's basic types: row and column numbers, cell ranges and the kit's constants. Row 0 and
// column 0 are the header row and column; data rows and columns are numbered from 1.
#pragma once

#include "platform/core/types.h"

using ROWCOL = DWORD;

// No row or column (a point outside every cell).
constexpr ROWCOL GX_INVALID = 0xFFFFFFFF;

// The control id of the kit's static-text cell control ("Static Text"), the control of every cell
// whose style names no other.
constexpr WORD GX_IDS_CTRL_STATIC = 52513;

// The borders of a cell style, in the kit's border order.
enum GXBorderType { gxBorderLeft = 0, gxBorderRight = 1, gxBorderTop = 2, gxBorderBottom = 3, gxBorderCount = 4 };

// How a style is merged into a stored one: attributes of the new style replace the stored ones
// (override), fill only what the stored one lacks (apply), or the new style replaces it whole (copy).
enum GXModifyType { gxOverride, gxApplyNew, gxCopy };

// The kind of a cell value.
enum GXValueType { GX_VT_STRING = 0, GX_VT_NUMERIC = 1 };

// The phases of a left-button hit: the press, moves while it is held, the release.
enum GXHitState { GX_HITSTART = 1, GX_HITMOVE = 2, GX_HITEND = 3 };

// Scrolling directions.
enum GXScrollDirection { GX_UP, GX_DOWN };

// The colour numbers of the grid properties.
constexpr int GX_COLOR_BACKGROUND = 4;  // the area that no cell covers

// A block of cells: rows top..bottom by columns left..right (inclusive). A range of whole rows or
// whole columns covers every column or row the grid has when it is used.
class CGXRange {
public:
    enum Kind { cells, rows, cols, table };

    CGXRange() = default;
    CGXRange(ROWCOL row, ROWCOL col) : top(row), left(col), bottom(row), right(col) {}
    CGXRange(ROWCOL t, ROWCOL l, ROWCOL b, ROWCOL r) : top(t), left(l), bottom(b), right(r) {}

    CGXRange& SetCells(ROWCOL t, ROWCOL l, ROWCOL b, ROWCOL r)
    {
        *this = CGXRange(t, l, b, r);
        return *this;
    }
    CGXRange& SetRows(ROWCOL first, ROWCOL last)
    {
        kind = rows;
        top = first;
        bottom = last;
        left = right = 0;
        return *this;
    }
    CGXRange& SetRows(ROWCOL row) { return SetRows(row, row); }
    CGXRange& SetCols(ROWCOL first, ROWCOL last)
    {
        kind = cols;
        left = first;
        right = last;
        top = bottom = 0;
        return *this;
    }
    CGXRange& SetCols(ROWCOL col) { return SetCols(col, col); }
    CGXRange& SetTable()
    {
        kind = table;
        top = left = bottom = right = 0;
        return *this;
    }

    bool IsRows() const { return kind == rows; }
    bool IsCols() const { return kind == cols; }
    bool IsTable() const { return kind == table; }
    bool IsCells() const { return kind == cells; }

    // The cells the range covers in a grid of rowCount rows and colCount columns (headers included),
    // cut to the grid; false when nothing is left.
    bool Resolve(ROWCOL rowCount, ROWCOL colCount, CGXRange& out) const
    {
        ROWCOL t = top, l = left, b = bottom, r = right;
        if (kind == rows || kind == table) {
            l = 0;
            r = colCount;
        }
        if (kind == cols || kind == table) {
            t = 0;
            b = rowCount;
        }
        if (b > rowCount)
            b = rowCount;
        if (r > colCount)
            r = colCount;
        if (t > b || l > r)
            return false;
        out = CGXRange(t, l, b, r);
        return true;
    }

    Kind kind = cells;
    ROWCOL top = 0;
    ROWCOL left = 0;
    ROWCOL bottom = 0;
    ROWCOL right = 0;
};
