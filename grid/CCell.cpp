/*
 * Paints what the kinds of cell share: PaintBase fills the background, then draws the right line,
 * the bottom line and the corner pixel, so a later step overwrites an earlier one where they meet.
 * Draw and PaintDepthBase only choose the background and hand over to PaintBase. Both lines and
 * the corner take their place from GetEdgeRect, which depends on the margins, marks and marker
 * held at that moment, so these must be set before painting. Colours by role follow the cell's
 * market position.
 */
#include "grid/CCell.h"

#include "grid/CellPaint.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "platform/gdi/gdi.h"

namespace {

// Half of a margin, rounded up.
int HalfUp(int margin) { return (margin + 1) / 2; }

// LineTo leaves out its end point, so a line from rect.left to rect.right covers just the columns
// of the half-open rectangle. The old pen goes back into dc because the pen belongs to the grid's
// cache.
void Line(HDC dc, HPEN pen, int x0, int y0, int x1, int y1)
{
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, previous);
}

}  // namespace

void CCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    PaintBase(grid, dc, rect, drawBottomEdge, drawRightEdge, GetBackgroundColorIndex(grid, 0), false);
}

void CCell::PaintBase(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge,
                      EColorIndexes background, bool ownBrush)
{
    const COLORREF colour = CellPaint::Color(grid, background);
    if (ownBrush)
        CellPaint::FillSolid(dc, rect, colour);
    else if (HBRUSH brush = grid.GetBrushCache().Get(background))
        FillRect(dc, &rect, brush);
    // This colour stays set in dc after the paint, even when the cache had no brush and nothing
    // was filled.
    SetBkColor(dc, colour);

    if (drawRightEdge)
        DrawEdge(grid, dc, rect, kRightEdge, GetRightEdgeColorIndex());
    if (drawBottomEdge)
        DrawEdge(grid, dc, rect, kBottomEdge, (frame_ & kFrameBottom) ? eBestBidAskGridLine : eGridLine);
    // The corner pixel closes the frame where a vertical part meets a horizontal one; a market mark on
    // the bottom line takes its place (the marker alone does not).
    if (!HasMark() && (frame_ & (kFrameRight | kFrameCorner))) {
        RECT e = rect;
        GetEdgeRect(e);
        SetPixel(dc, e.right, e.bottom, CellPaint::Color(grid, eBestBidAskGridLine));
    }
}

void CCell::PaintDepthBase(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge,
                           bool empty)
{
    if (empty) {
        // The qualified call matters: a virtual one would land in the derived Draw that called
        // this method and recurse without end.
        CCell::Draw(grid, dc, rect, drawBottomEdge, drawRightEdge);
        return;
    }
    EColorIndexes background = GetBackgroundColorIndex(grid, 0);
    // With both row flags set, the best-ask colour wins.
    if (indicators_ & kBestAskRow)
        background = eBkgBestAskDom;
    else if (indicators_ & kBestBidRow)
        background = eBkgBestBidDom;
    PaintBase(grid, dc, rect, drawBottomEdge, drawRightEdge, background, true);
}

void CCell::DrawEdge(IZCellGrid& grid, HDC dc, const RECT& rect, int side, EColorIndexes colour)
{
    RECT e = rect;
    GetEdgeRect(e);
    ZGridPenCache& pens = grid.GetPenCache();
    if (side == kRightEdge) {
        if (HPEN pen = pens.Get(colour))
            Line(dc, pen, e.right, rect.top, e.right, rect.bottom);
        return;
    }
    if (side != kBottomEdge)
        return;
    // The marker outranks the marks, and among these up comes before down and down before line: a
    // long marker together with an up mark gives eGridAvgPriceLong. The colour passed in survives
    // only when none of them is set.
    bool marked = true;
    if (marker_ == kLongMarker)
        colour = eGridAvgPriceLong;
    else if (marker_ == kShortMarker)
        colour = eGridAvgPriceShort;
    else if (marker_ != kNoMarker)
        colour = eGridLine;
    else if (upMark_)
        colour = eMktDirectionUp;
    else if (downMark_)
        colour = eMktDirectionDown;
    else if (lineMark_)
        colour = eMarketLine;
    else
        marked = false;
    HPEN pen = pens.Get(colour);
    if (!pen)
        return;
    // A mark is a two-pixel line, one pixel higher than the plain grid line.
    if (marked)
        Line(dc, pen, rect.left, e.bottom + 1, rect.right, e.bottom + 1);
    Line(dc, pen, rect.left, e.bottom, rect.right, e.bottom);
}

void CCell::Reset()
{
    position_ = kInMarket;
    active_ = false;
    hover_ = false;
    kindFlag_ = false;
    indicators_ = 0;
    frame_ = 0;
}

bool CCell::TestAndClearActive()
{
    const bool was = active_;
    active_ = false;
    return was;
}

void CCell::GetIconRect(RECT& rect) const
{
    RECT inner = rect;
    GetInnerRect(inner);
    rect.right = inner.left + kIconBox;
    rect.bottom = inner.top + kIconBox;
}

void CCell::SetHover(IZCellGrid&, bool on) { hover_ = on; }

// The indicator flags, the frame, the active flag and the kind flag stay this cell's own.
void CCell::CopyAttributes(const CCell& other)
{
    hover_ = other.hover_;
    position_ = other.position_;
    upMark_ = other.upMark_;
    downMark_ = other.downMark_;
    lineMark_ = other.lineMark_;
    marker_ = other.marker_;
}

EColorIndexes CCell::GetTextColorIndex(IZCellGrid&, int) const
{
    return GetColorIndex(active_ ? eRoleTxtActive : eRoleTxtPrice);
}

// kBackgroundRole is a static constant and is bound here to CCell's own value, so a kind that
// declares another role must override this method as well.
EColorIndexes CCell::GetBackgroundColorIndex(IZCellGrid&, int) const { return GetColorIndex(kBackgroundRole); }

void CCell::TakeLook(ZGridCellLook& look) const { look.ClearContent(); }

// With margins 1, 1, 3 and 2, a cell of 50 x 20 at the origin gives left 3, top 2, right 46 and
// bottom 17. Nothing is clamped, so a cell smaller than its margins yields an inverted rectangle.
void CCell::GetInnerRect(RECT& rect) const
{
    const int horizontal = settings_->GetMargin3();
    const int vertical = settings_->GetMargin4();
    rect.left += horizontal;
    rect.right -= horizontal + settings_->GetMargin1();
    rect.top += vertical;
    rect.bottom -= vertical + settings_->GetMargin2();
}

void CCell::GetEdgeRect(RECT& rect) const
{
    rect.right -= HalfUp(settings_->GetMargin1());
    // With a second margin of 1 and rect.bottom 20, the plain line lies at y 19. A mark moves
    // e.bottom to 18, and DrawEdge then fills 18 and 19, so the lower of the two pixels still
    // covers the plain line's place.
    rect.bottom -= HalfUp(settings_->GetMargin2()) + (HasMark() || marker_ != kNoMarker ? 1 : 0);
}

// The inverse of GetInnerRect: with margins 1, 1, 3 and 2, content of 43 x 15 needs a cell of 50 x
// 20.
SIZE CCell::GetCellSize(const IZCellLayoutSettingsItf& settings, SIZE content)
{
    return SIZE{content.cx + 2 * settings.GetMargin3() + settings.GetMargin1(),
                content.cy + 2 * settings.GetMargin4() + settings.GetMargin2()};
}

SIZE CCell::MeasureText(HDC dc, const std::wstring& text)
{
    return SIZE{CellPaint::TextExtent(dc, text).cx, CellPaint::Ascent(dc)};
}
