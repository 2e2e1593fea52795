// Fixtures of the cell tests: a ladder as its cells see it, with a colour table in which every colour
// index has a colour of its own (its red channel is the index, so a pixel tells which index painted it),
// the real pen and brush caches and font set over the synthetic face, both layout settings (margins 2,
// and margins 1 with a small font), and a 32-bit canvas to paint cells into.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/ZCellLayoutSettings.h"
#include "grid/CCell.h"
#include "grid/IZCellGrid.h"
#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/class_library_resources.h"

namespace gridtest {

// The colour of an index in the fixture's table.
constexpr COLORREF IndexColor(int index) { return RGB(index, 0x80, 0xFF - index); }
// The index a pixel of the fixture's table was painted in; -1 for any other colour.
int IndexOf(COLORREF colour);
// The pixels of the canvas painted in the index's colour: how many, and the smallest rectangle that
// holds them (empty when none).
int CountIndex(const vexa::test::Canvas& canvas, int index);
RECT BoxOfIndex(const vexa::test::Canvas& canvas, int index);

class TestCellGrid : public IZCellGrid {
public:
    // Margins 2 (the ladder's own settings), or 1 with a small font (a cell font height of 12 pixels);
    // the fonts are the synthetic face at the character height given.
    explicit TestCellGrid(bool smallLayout = false, int fontPixels = 20);

    const ZColorScheme& GetColorTable() const override { return colors; }
    ZGridPenCache& GetPenCache() override { return pens; }
    ZGridBrushCache& GetBrushCache() override { return brushes; }
    const GridFontSet& GetFontSet() const override { return fonts; }
    const IZCellLayoutSettingsItf& GetCellLayoutSettings() const override { return *layout; }
    bool IsFlatButtons() const override { return flat; }
    const std::wstring& GetPriceTipText() const override { return priceTip; }
    const ZGridColumnLayout& GetColumnLayout() const override { return columns; }
    IZShellMgr* GetHub() const override { return hub; }

    // Takes a changed colour table into the caches.
    void SetColor(EColorIndexes index, COLORREF colour);
    // The ladder's ten columns in their default order.
    void AddDefaultColumns();
    const IZCellLayoutSettingsItf* Layout() const { return layout.get(); }

    ZColorScheme colors;
    ZGridPenCache pens;
    ZGridBrushCache brushes;
    GridFontSet fonts;
    LONG fontHeight;
    std::unique_ptr<IZCellLayoutSettingsItf> layout;
    bool flat = false;
    std::wstring priceTip;
    ZGridColumnLayout columns;
    IZShellMgr* hub = nullptr;
};

// Paints the cell over the whole canvas, with its right and bottom edges.
void Paint(CCell& cell, IZCellGrid& grid, vexa::test::Canvas& canvas);

// A desktop, the manual clock, the English texts and the module's images for a test of cells.
class CellTest : public ::testing::Test {
protected:
    CellTest();

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    // The icons of the module's resources (the order icon sets load them on first use).
    vexa::test::ScopedClassLibraryResources resources_;
};

}  // namespace gridtest
