/*
 * Paints one line of text centred in a cell, over the background and edges that the base class
 * draws. The hot-spot side changes both the colour and the font, so Draw settles these before it
 * measures and places the text. Measure uses the same font slot with a fixed sample, so the size
 * does not depend on the cell's own text.
 */
#include "grid/CGreekCell.h"

#include "grid/CellPaint.h"
#include "grid/GridFontSet.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace {

constexpr int kGreekSlot = 12;

// Half of a sum, a half rounded away from zero.
int HalfAwayFromZero(int sum) { return sum >= 0 ? (sum + 1) / 2 : -((1 - sum) / 2); }

}  // namespace

void CGreekCell::Reset()
{
    CCell::Reset();
    text_.clear();
    hotSpotSide_ = kNoHotSpot;
}

EColorIndexes CGreekCell::GetBackgroundColorIndex(IZCellGrid& grid, int variant) const
{
    return IsActive() ? CCell::GetBackgroundColorIndex(grid, variant) : GetColorIndex(kBackgroundRole);
}

SIZE CGreekCell::Measure(IZCellGrid& grid, HDC dc) const { return Measure(dc, GetLayoutSettings(), grid.GetFontSet()); }

SIZE CGreekCell::Measure(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts)
{
    // Read before any selection, so the DC gets its font back in either case. If the slot has no
    // font, the sample is measured in the font the DC already has.
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    if (HFONT font = fonts.GetFont(kGreekSlot))
        SelectObject(dc, font);
    const SIZE text = CellPaint::TextExtent(dc, L"##########");
    SelectObject(dc, previous);
    return GetCellSize(layout, text);
}

void CGreekCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    // The base part comes before the test for text, so an empty cell still gets its background.
    CCell::Draw(grid, dc, rect, drawBottomEdge, drawRightEdge);
    if (text_.empty())
        return;
    CellPaint::SavedAttributes saved(dc);
    RECT inner = rect;
    GetInnerRect(inner);
    CellPaint::SelectSlot(dc, grid, kGreekSlot);
    COLORREF colour = CellPaint::Color(grid, GetColorIndex(eRoleTxtSnake));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER);
    HFONT underlined = nullptr;
    if (hotSpotSide_ == kBuyHotSpot || hotSpotSide_ == kSellHotSpot) {
        colour = CellPaint::Color(grid,
                                  hotSpotSide_ == kBuyHotSpot ? eTxtHighlightFastClickBuy : eTxtHighlightFastClickSell);
        underlined = CellPaint::CreateUnderlinedFont(dc);
        SelectObject(dc, underlined);
    }
    SetTextColor(dc, colour);
    // Measured after the font choice, so the height is that of the font actually drawn, underlined
    // or not.
    const int height = CellPaint::TextExtent(dc, text_).cy;
    // TA_CENTER makes x the middle of the text: edges 10 and 31 sum to 41 and give 21. An inner
    // height of 20 with text 13 high starts 3 below the top.
    CellPaint::TextAt(dc, HalfAwayFromZero(inner.left + inner.right),
                      inner.top + (platform::RectHeight(inner) - height) / 2, text_);
    // GDI objects must not be deleted while selected into a DC, so the slot's font goes back in
    // first.
    if (underlined) {
        CellPaint::SelectSlot(dc, grid, kGreekSlot);
        DeleteObject(underlined);
    }
}

void CGreekCell::TakeLook(ZGridCellLook& look) const
{
    // Looks are compared with ==, so a new member that affects Draw must be copied here too, or
    // two cells that paint differently would compare equal.
    Look& mine = look.Content<Look>();
    mine.text = text_;
    mine.hotSpotSide = hotSpotSide_;
}
