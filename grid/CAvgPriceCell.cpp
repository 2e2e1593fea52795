/*
 * Paints two texts one above the other in a grid cell, both starting at the same x. SetTexts
 * stores them and ends the empty state, Reset restores it, and Draw paints only the base while it
 * lasts. TakeLook copies the same three fields, so whatever else Draw comes to depend on belongs
 * there too.
 */
#include "grid/CAvgPriceCell.h"

#include <algorithm>

#include "grid/CellPaint.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace {

constexpr int kAveragePriceSlot = 11;

}  // namespace

CAvgPriceCell::CAvgPriceCell(const IZCellLayoutSettingsItf* settings, bool enabled) : CCell(settings, enabled)
{
    Reset();
}

void CAvgPriceCell::Reset()
{
    CCell::Reset();
    empty_ = true;
    upperText_.clear();
    lowerText_.clear();
}

EColorIndexes CAvgPriceCell::GetBackgroundColorIndex(IZCellGrid&, int) const { return GetColorIndex(kBackgroundRole); }

void CAvgPriceCell::SetTexts(const std::wstring& upper, const std::wstring& lower)
{
    upperText_ = upper;
    lowerText_ = lower;
    empty_ = false;
}

void CAvgPriceCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    PaintDepthBase(grid, dc, rect, drawBottomEdge, drawRightEdge, empty_);
    if (empty_)
        return;
    CellPaint::SavedAttributes saved(dc);
    RECT inner = rect;
    GetInnerRect(inner);
    CellPaint::SelectSlot(dc, grid, kAveragePriceSlot);
    const int wider = std::max(CellPaint::TextExtent(dc, upperText_).cx, CellPaint::TextExtent(dc, lowerText_).cx);
    // The wider text is centred and the other shares its left edge. With an inner width of 60 and
    // a wider text of 41, the offset is 9.5, cut to 9. A text wider than the cell gives a negative
    // offset and starts left of inner.left.
    const int x = inner.left + static_cast<int>((platform::RectWidth(inner) - wider) * 0.5);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CellPaint::Color(grid, eTxtAskDom));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    CellPaint::TextAt(dc, x, inner.top - 1, upperText_);
    SetTextColor(dc, CellPaint::Color(grid, eTxtBidDom));
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    CellPaint::TextAt(dc, x, inner.bottom - 1, lowerText_);
}

void CAvgPriceCell::TakeLook(ZGridCellLook& look) const
{
    Look& mine = look.Content<Look>();
    mine.empty = empty_;
    mine.upper = upperText_;
    mine.lower = lowerText_;
}
