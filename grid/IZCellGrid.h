// The ladder as its cells see it: everything a cell, its row and the study value box read of the ladder
// that owns them. The ladder implements it; every cell operation that paints or looks up colours takes
// it.
#pragma once

#include <string>

#include "controls/ZCellLayoutSettings.h"
#include "grid/GDIObjects.h"
#include "grid/GDITable.h"
#include "grid/GridFontSet.h"
#include "grid/ZGridColumn.h"
#include "module/site/ZColorScheme.h"

class IZShellMgr;

using ZGridPenCache = GDITable<CGDIPenEx, ZColorScheme, EColorIndexes>;
using ZGridBrushCache = GDITable<CGDIBrush, ZColorScheme, EColorIndexes>;

class IZCellGrid {
public:
    virtual ~IZCellGrid() = default;

    // The ladder's current colours by EColorIndexes, with the scheme kind.
    virtual const ZColorScheme& GetColorTable() const = 0;
    // The caches the cells take their pens and brushes from (each use re-arms the cache's release timer).
    virtual ZGridPenCache& GetPenCache() = 0;
    virtual ZGridBrushCache& GetBrushCache() = 0;
    virtual const GridFontSet& GetFontSet() const = 0;
    // The margins and small-font test every cell of the ladder is made with.
    virtual const IZCellLayoutSettingsItf& GetCellLayoutSettings() const = 0;
    // True while the price cells draw their frames with the flat button look, false for the gradient look.
    virtual bool IsFlatButtons() const = 0;
    // The formatted price of the hovered row (what an empty order cell shows under the mouse).
    virtual const std::wstring& GetPriceTipText() const = 0;
    // The ladder's columns: the type of each grid column and the grid column of each type.
    virtual const ZGridColumnLayout& GetColumnLayout() const = 0;
    // The hub whose formatter writes the study values; null while the ladder has none.
    virtual IZShellMgr* GetHub() const = 0;
};
