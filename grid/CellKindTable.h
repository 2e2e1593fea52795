// The kinds of ladder cells, one row per column type: the class of the type's cells (which names its
// Look and the colour role of its background at rest) and how the ladder measures it for the row height
// and the column width. The row factory, ZGrid::MeasureColumnWidth, the row height and the row filling
// read it; a new kind is one cell class and one row here.
#pragma once

#include <memory>

#include "controls/ZCellLayoutSettings.h"
#include "grid/CAvgPriceCell.h"
#include "grid/CBarCell.h"
#include "grid/CCell.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/CellColorRoleTable.h"
#include "grid/ZGridColumn.h"
#include "platform/gdi/gdi_types.h"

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

// The rows: Cell is the class of the type's cells, Measure its preferred size.
template <EColumnType Type>
struct CellKindOf;
// clang-format off
template <> struct CellKindOf<eSell> { using Cell = CSellOrderCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eVolume> { using Cell = CVolumeCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<ePrice> { using Cell = CPriceCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eDOM> { using Cell = CDomCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eBuy> { using Cell = CBuyOrderCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eDOMBar> { using Cell = CBarCell; static SIZE Measure(const CellMeasure&); };
// As high as a depth cell, as wide as a bar cell.
template <> struct CellKindOf<eCumDOM> { using Cell = CDomCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eCumDOMBar> { using Cell = CBarCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eAvgPrice> { using Cell = CAvgPriceCell; static SIZE Measure(const CellMeasure&); };
template <> struct CellKindOf<eLastType> { using Cell = CGreekCell; static SIZE Measure(const CellMeasure&); };
// clang-format on

// A row as the code that does not know the type until it runs reads it.
struct CellKind {
    // A new cell with the ladder's cell layout settings and the column's enabled flag.
    std::unique_ptr<CCell> (*make)(const IZCellLayoutSettingsItf* settings, bool enabled);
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
