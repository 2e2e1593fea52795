// The kinds of ladder cells, one row per column type: how a row makes the cell of the type, how the
// ladder measures it for the row height and the column width, and the colour role of its background at
// rest. The row factory, ZGrid::MeasureColumnWidth and the row height read it; a new kind is one cell
// class (with its Look and its kBackgroundRole) and one row.
#pragma once

#include <memory>

#include "controls/ZCellLayoutSettings.h"
#include "grid/CellColorRoleTable.h"
#include "grid/ZGridColumn.h"
#include "platform/gdi/gdi_types.h"

class CCell;
class GridFontSet;

// Hidden, as the ladder is.
#pragma GCC visibility push(hidden)

class ZGrid;

// What a cell kind is measured with: the ladder (which keeps the order cells' last measure), a device
// context, the font set and the margins, and whether the size is for the row height or the column width.
struct CellMeasure {
    const ZGrid& ladder;
    HDC dc;
    const GridFontSet& fonts;
    const IZCellLayoutSettingsItf& layout;
    bool forRowHeight;
};

struct CellKind {
    // A new cell with the ladder's cell layout settings and the column's enabled flag.
    std::unique_ptr<CCell> (*make)(const IZCellLayoutSettingsItf* settings, bool enabled);
    // The preferred size of a cell of the kind.
    SIZE (*measure)(const CellMeasure& measure);
    // The role the kind's background takes when the cell is neither active nor marked.
    CellColorRole background;
};

class CellKindTable {
public:
    // The row of a column type; a type outside the column types has the plain cell's row, which makes a
    // CCell and measures nothing.
    static const CellKind& Of(EColumnType type);
};

#pragma GCC visibility pop
