// The column layout of a ladder: one entry per grid column, in grid order, and the grid column of each
// logical column type.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "module/typelib/VexaAxEnums.h"

// The number of logical column types, eSell (0) to eLastType (9); a kind added to EColumnType raises it.
constexpr int Z_COLUMN_TYPE_COUNT = 10;
// The column type that stands for no column: the first value past the types.
constexpr EColumnType Z_NO_COLUMN = static_cast<EColumnType>(Z_COLUMN_TYPE_COUNT);
constexpr bool IsColumnType(int type) { return type >= 0 && type < Z_COLUMN_TYPE_COUNT; }

struct ZGridColumn {
    enum ActionKind : std::int32_t {
        kNoAction = 0,
        kOrderColumn = 1,  // acts only where the owner calls the cell an action cell
        kPriceColumn = 2,  // always acts
    };

    EColumnType type = Z_NO_COLUMN;
    // Handed to every cell of the column when rows are made.
    bool enabled = false;
    std::int32_t actionKind = kNoAction;
};

// The columns of a trading view's ladder, one of each type, in its grid order, as the view adds them
// before it makes the ladder's window: the order columns and the price column act on a click, the
// optional columns start disabled.
const std::array<ZGridColumn, Z_COLUMN_TYPE_COUNT>& TradingViewColumns();

class ZGridColumnLayout {
public:
    ZGridColumnLayout();

    // Appends the entry and maps its type to the new grid column (a type outside the column types stays
    // unmapped).
    void Add(const ZGridColumn& column);
    int Count() const { return static_cast<int>(columns_.size()); }

    // The type of a grid column; Z_NO_COLUMN outside 0..Count() - 1.
    EColumnType GetColumnType(int column) const;
    // The grid column of a type; -1 for a type outside the column types or one never added.
    int GetColumnIndex(EColumnType type) const;
    // No range check: callers pass valid grid columns.
    ZGridColumn& GetColumn(int column) { return columns_[static_cast<std::size_t>(column)]; }
    const ZGridColumn& GetColumn(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    bool IsColumnEnabled(int column) const { return GetColumn(column).enabled; }

    // Moves the entry at from before position to of the shortened sequence and remaps every type; false
    // when either index lies outside the entries, true at once when they are equal.
    bool MoveColumn(int from, int to);

private:
    void RebuildIndex();

    std::vector<ZGridColumn> columns_;
    std::array<int, Z_COLUMN_TYPE_COUNT> index_;
};
