/*
 * Keeps the grid columns in order, with a reverse table from column type to grid position. Lookups
 * by type read that table without searching, so Add and MoveColumn must both keep it in step with
 * the entries.
 */
#include "grid/ZGridColumn.h"

const std::array<ZGridColumn, Z_COLUMN_TYPE_COUNT>& TradingViewColumns()
{
    static const std::array<ZGridColumn, Z_COLUMN_TYPE_COUNT> columns = {{
        {eSell, true, ZGridColumn::kOrderColumn},
        {eVolume, true, ZGridColumn::kNoAction},
        {ePrice, true, ZGridColumn::kPriceColumn},
        {eDOM, true, ZGridColumn::kNoAction},
        {eDOMBar, false, ZGridColumn::kNoAction},
        {eBuy, true, ZGridColumn::kOrderColumn},
        {eCumDOM, false, ZGridColumn::kNoAction},
        {eCumDOMBar, false, ZGridColumn::kNoAction},
        {eAvgPrice, false, ZGridColumn::kNoAction},
        {eLastType, false, ZGridColumn::kNoAction},
    }};
    return columns;
}

ZGridColumnLayout::ZGridColumnLayout()
{
    columns_.reserve(Z_COLUMN_TYPE_COUNT);
    index_.fill(-1);
}

void ZGridColumnLayout::Add(const ZGridColumn& column)
{
    columns_.push_back(column);
    // Of two entries with one type the later one is found, here as in RebuildIndex.
    if (IsColumnType(column.type))
        index_[static_cast<std::size_t>(column.type)] = Count() - 1;
}

EColumnType ZGridColumnLayout::GetColumnType(int column) const
{
    return column < 0 || column >= Count() ? Z_NO_COLUMN : GetColumn(column).type;
}

int ZGridColumnLayout::GetColumnIndex(EColumnType type) const
{
    return IsColumnType(type) ? index_[static_cast<std::size_t>(type)] : -1;
}

bool ZGridColumnLayout::MoveColumn(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        return false;
    if (from == to)
        return true;
    const ZGridColumn moved = columns_[static_cast<std::size_t>(from)];
    // The insert position counts after the erase, so the entry ends at index to in both
    // directions: from A B C D, moving 0 to 2 gives B C A D and moving 3 to 1 gives A D B C.
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, moved);
    RebuildIndex();
    return true;
}

void ZGridColumnLayout::RebuildIndex()
{
    index_.fill(-1);
    for (int i = 0; i < Count(); ++i)
        if (IsColumnType(columns_[static_cast<std::size_t>(i)].type))
            index_[static_cast<std::size_t>(columns_[static_cast<std::size_t>(i)].type)] = i;
}
