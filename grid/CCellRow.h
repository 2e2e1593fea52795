// One ladder row: one cell per grid column, in grid-column order, of the class the column's type asks
// for. The ladder's row store holds the rows.
#pragma once

#include <memory>
#include <vector>

#include "grid/CCell.h"
#include "grid/CCellRowStore.h"
#include "module/typelib/VexaAxEnums.h"

class IZCellGrid;

class CCellRow : public ICellRow {
public:
    // Makes the cells of grid columns 0 to Z_COLUMN_TYPE_COUNT - 1 (the ladder has one grid column per
    // column type) from the ladder's column layout, with its cell layout settings and each column's
    // enabled flag. A column of no type gets a plain cell, so that cell i is always the cell of grid
    // column i.
    explicit CCellRow(IZCellGrid& grid);
    // Makes the cell of one column type (a plain cell for a type outside the column types).
    static std::unique_ptr<CCell> MakeCell(EColumnType type, const IZCellLayoutSettingsItf* settings, bool enabled);

    // The price of the row's price cell; no price without a price column.
    double GetPrice() const override;

    // The cell of the grid column that shows the type; null for a type the ladder does not show.
    CCell* GetCell(EColumnType type) const;
    // The cell of a grid column; null outside the row.
    CCell* GetCellAt(int column) const;
    // The cell of a type as its class; null for a type the ladder does not show or of another class.
    template <class Cell>
    Cell* GetCellAs(EColumnType type) const
    {
        return dynamic_cast<Cell*>(GetCell(type));
    }
    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    // Takes the cell at from out and puts it at to of the shortened row; nothing unless both lie in the row.
    void MoveCell(int from, int to);

private:
    IZCellGrid& grid_;
    std::vector<std::unique_ptr<CCell>> cells_;
};
