/*
 * Builds the cells of a row and finds them again by column index or by type. A lookup by type asks
 * the grid's layout for the current index, so it is right only while cells_ stands in the layout's
 * order: a column moved there must be moved here too.
 */
#include "grid/CCellRow.h"

#include "grid/CPriceCell.h"
#include "grid/CellKindTable.h"
#include "grid/IZCellGrid.h"

CCellRow::CCellRow(IZCellGrid& grid) : grid_(grid)
{
    const ZGridColumnLayout& layout = grid.GetColumnLayout();
    const IZCellLayoutSettingsItf* settings = &grid.GetCellLayoutSettings();
    cells_.reserve(Z_COLUMN_TYPE_COUNT);
    for (int column = 0; column < Z_COLUMN_TYPE_COUNT; ++column) {
        // Columns past the layout's count get a disabled cell without asking IsColumnEnabled about
        // them.
        const bool enabled = column < layout.Count() && layout.IsColumnEnabled(column);
        cells_.push_back(MakeCell(layout.GetColumnType(column), settings, enabled));
    }
}

std::unique_ptr<CCell> CCellRow::MakeCell(EColumnType type, const IZCellLayoutSettingsItf* settings, bool enabled)
{
    return CellKindTable::Of(type).make(settings, enabled);
}

double CCellRow::GetPrice() const
{
    const auto* price = GetCellAs<CPriceCell>(ePrice);
    return price ? price->GetPrice() : OM_NO_PRICE;
}

CCell* CCellRow::GetCell(EColumnType type) const { return GetCellAt(grid_.GetColumnLayout().GetColumnIndex(type)); }

CCell* CCellRow::GetCellAt(int column) const
{
    return column >= 0 && column < GetCellCount() ? cells_[static_cast<std::size_t>(column)].get() : nullptr;
}

void CCellRow::MoveCell(int from, int to)
{
    const int count = GetCellCount();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    // Only the owning pointer moves, so pointers to the cell stay valid. In A B C D, moving 0 to 2
    // gives B C A D.
    std::unique_ptr<CCell> cell = std::move(cells_[static_cast<std::size_t>(from)]);
    cells_.erase(cells_.begin() + from);
    cells_.insert(cells_.begin() + to, std::move(cell));
}
