/*
 * Draws two horizontal bars, ask above bid, whose lengths show each size against a common scale.
 * SetSizes stores the numbers, BarLength turns each into pixels, and Draw paints the base first,
 * so a cell without bars still gets it.
 */
#include "grid/CBarCell.h"

#include <algorithm>

#include "grid/CellPaint.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"

CBarCell::CBarCell(const IZCellLayoutSettingsItf* settings, bool enabled) : CCell(settings, enabled) { Reset(); }

void CBarCell::Reset()
{
    CCell::Reset();
    askSize_ = 0;
    bidSize_ = 0;
    scale_ = 0;
    empty_ = true;
}

EColorIndexes CBarCell::GetBackgroundColorIndex(IZCellGrid&, int) const { return GetColorIndex(kBackgroundRole); }

void CBarCell::SetSizes(std::int32_t scale, std::int32_t ask, std::int32_t bid)
{
    // The scale is stored as given; Draw and BarLength both treat zero or less as nothing to draw.
    scale_ = scale;
    askSize_ = std::max(ask, 0);
    bidSize_ = std::max(bid, 0);
    empty_ = false;
}

int CBarCell::BarLength(int width, std::int32_t size, std::int32_t scale)
{
    if (size <= 0 || scale <= 0 || width <= 0)
        return 0;
    // Width times size passes 32 bits for deep books.
    const std::int64_t length = static_cast<std::int64_t>(width) * size / scale;
    // A positive size shows at least one pixel and never passes the cell: at width 50 and scale
    // 1000, size 1 gives 0, raised to 1, and size 2000 gives 100, cut to 50.
    return static_cast<int>(std::clamp<std::int64_t>(length, 1, width));
}

void CBarCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    PaintDepthBase(grid, dc, rect, drawBottomEdge, drawRightEdge, empty_);
    if (empty_ || static_cast<std::int64_t>(askSize_) + bidSize_ == 0 || scale_ <= 0)
        return;
    const IZCellLayoutSettingsItf& layout = GetLayoutSettings();
    RECT r = rect;
    r.right -= (layout.GetMargin1() + 1) / 2;
    r.bottom -= (layout.GetMargin2() + 1) / 2;
    // Rounding down keeps the bars apart: a height of 20 gives 9 each with two rows between, a
    // height of 21 gives 10 with one row.
    const int half = static_cast<int>((platform::RectHeight(r) - 1) * 0.5);
    const int width = platform::RectWidth(r);

    const RECT ask{r.left, r.top, r.left + BarLength(width, askSize_, scale_), r.top + half};
    // The day's-high mark keeps its second line clear.
    const RECT bid{r.left, r.bottom - half, r.left + BarLength(width, bidSize_, scale_),
                   r.bottom - (HasMarketDownMark() ? 1 : 0)};
    if (HBRUSH brush = grid.GetBrushCache().Get(eMktDirectionDown))
        FillRect(dc, &ask, brush);
    if (HBRUSH brush = grid.GetBrushCache().Get(eMktDirectionUp))
        FillRect(dc, &bid, brush);
}

// The values are matched by position, bid before ask, so their order has to follow the fields of
// Look.
void CBarCell::TakeLook(ZGridCellLook& look) const { look.Content<Look>() = Look{empty_, bidSize_, askSize_, scale_}; }
