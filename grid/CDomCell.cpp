/*
 * Holds the two sizes of a price level and paints them as text. SetSizes forms the texts once, and
 * Draw only places and colours them, so a paint does no formatting. The kind flag records that at
 * least one text was abbreviated, and GetTipText relies on it to decide whether there is anything
 * to add.
 */
#include "grid/CDomCell.h"

#include <algorithm>

#include "grid/CellPaint.h"
#include "grid/GridFontSet.h"
#include "grid/GridTexts.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace {

constexpr int kDepthSlot = 11;

// The text of a size and whether it was abbreviated.
bool SizeText(std::int32_t size, std::wstring& text)
{
    text.clear();
    return size > 0 && FormatQuantityAbbreviated(size, 5, text);
}

}  // namespace

// Inside a constructor the virtual call reaches this class's Reset, not that of a class derived
// from it.
CDomCell::CDomCell(const IZCellLayoutSettingsItf* settings, bool enabled) : CCell(settings, enabled) { Reset(); }

void CDomCell::Reset()
{
    CCell::Reset();
    askText_.clear();
    bidText_.clear();
    askSize_ = 0;
    bidSize_ = 0;
    empty_ = true;
}

EColorIndexes CDomCell::GetBackgroundColorIndex(IZCellGrid&, int) const { return GetColorIndex(kBackgroundRole); }

// Negative sizes are stored as 0, so SetSizes(-1, 300) keeps bid 0 and ask 300. The cell counts as
// filled even with both sizes 0: it then shows no text but keeps the best-row background, which an
// empty cell does not get.
void CDomCell::SetSizes(std::int32_t bid, std::int32_t ask)
{
    bidSize_ = std::max(bid, 0);
    askSize_ = std::max(ask, 0);
    empty_ = false;
    const bool askShort = SizeText(askSize_, askText_);
    const bool bidShort = SizeText(bidSize_, bidText_);
    SetKindFlag(askShort || bidShort);
}

std::wstring CDomCell::GetTipText() const
{
    if (!GetKindFlag())
        return {};
    if (askSize_ != 0 && bidSize_ != 0)
        return GridTexts::AskLetter() + L": " + std::to_wstring(askSize_) + L"\n" + GridTexts::BidLetter() + L": " +
               std::to_wstring(bidSize_);
    // At least one side is 0 here, so the sum is the other side; 64 bits keep the addition from
    // overflowing.
    return std::to_wstring(static_cast<std::int64_t>(askSize_) + bidSize_);
}

SIZE CDomCell::GetPreferredSize(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts)
{
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    if (HFONT font = fonts.GetFont(kDepthSlot))
        SelectObject(dc, font);
    const SIZE text = MeasureText(dc, L"#####");
    SelectObject(dc, previous);
    // Two lines of ascent height with one pixel between them.
    return GetCellSize(layout, SIZE{text.cx, 2 * text.cy + 1});
}

void CDomCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    PaintDepthBase(grid, dc, rect, drawBottomEdge, drawRightEdge, empty_);
    if (empty_ || static_cast<std::int64_t>(askSize_) + bidSize_ == 0)
        return;
    CellPaint::SavedAttributes saved(dc);
    RECT inner = rect;
    GetInnerRect(inner);
    CellPaint::SelectSlot(dc, grid, kDepthSlot);
    SetBkMode(dc, TRANSPARENT);
    const std::uint32_t flags = GetIndicatorFlags();
    const bool workUp = (flags & kWorkUp) != 0;
    const bool secondPhase = (flags & kWorkUpPhase) != 0;

    // During a work-up the best rows' texts vanish into their backgrounds, the two sides in opposite
    // phases of the flashing.
    EColorIndexes ask = eTxtAskDom;
    // Flags 1 + 16 + 32 (best ask, public work-up, second phase) paint the ask in its own
    // background colour; without the 32 it shows, and on a best-bid row the bid vanishes instead.
    if (flags & kBestAskRow)
        ask = workUp && secondPhase ? eBkgBestAskDom : eTxtBestAskDom;
    EColorIndexes bid = eTxtBidDom;
    if (flags & kBestBidRow)
        bid = workUp && !secondPhase ? eBkgBestBidDom : eTxtBestBidDom;

    SetTextColor(dc, CellPaint::Color(grid, ask));
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    // TA_BASELINE makes y the baseline: the ask hangs one ascent below the inner top, while the
    // bid stands on the inner bottom.
    CellPaint::TextAt(dc, inner.right, inner.top + CellPaint::Ascent(dc), askText_);
    SetTextColor(dc, CellPaint::Color(grid, bid));
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    CellPaint::TextAt(dc, inner.left, inner.bottom, bidText_);
}

void CDomCell::TakeLook(ZGridCellLook& look) const { look.Content<Look>() = Look{empty_, bidSize_, askSize_}; }
