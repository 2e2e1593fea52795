/*
 * Paints a volume as a number, a bar or both, and measures the room the number needs. SetVolume
 * formats the number once and Draw uses the stored text; the bar's value and scale are set
 * separately. Draw lets the base paint the cell first, then writes the text, and uses the text's
 * position to limit the height of the bar, which it fills last.
 */
#include "grid/CVolumeCell.h"

#include <algorithm>
#include <cmath>

#include "grid/CellPaint.h"
#include "grid/GridFontSet.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace {

constexpr int kVolumeSlot = 12;
constexpr int kBarShift = 60;

int Brightness(COLORREF c)
{
    // The weights add up to 1, so the result stays within 0 to 255, with green counting most.
    return static_cast<int>(0.222 * GetRValue(c) + 0.707 * GetGValue(c) + 0.071 * GetBValue(c));
}

// Clamped so that a channel cannot wrap around: 230 moved by 60 gives 255.
int Shifted(int channel, int by) { return std::clamp(channel + by, 0, 255); }

// Half of a sum, a half rounded up.
int CentreOf(int a, int b)
{
    // Integer division cuts toward zero, which already rounds a negative half up: -25 gives -12,
    // while 25 gives 12 and needs the added 1 to reach 13.
    const int sum = a + b;
    return sum / 2 + (sum % 2 > 0 ? 1 : 0);
}

}  // namespace

void CVolumeCell::Reset()
{
    CCell::Reset();
    text_.clear();
    valueKind_ = kPlainVolume;
}

EColorIndexes CVolumeCell::GetBackgroundColorIndex(IZCellGrid&, int) const
{
    return GetColorIndex(IsActive() ? CCell::kBackgroundRole : kBackgroundRole);
}

void CVolumeCell::SetVolume(double value, int kind)
{
    valueKind_ = kind;
    text_.clear();
    // Halves round up: 2.5 becomes 3 and 0.4 becomes 0. The text is already cleared, so each early
    // return below leaves the cell without a number.
    const double v = std::trunc(value + 0.5);
    if (!std::isfinite(v) || v < 0.0)
        return;
    if (v == 0.0 && kind != kBidTradeVolume && kind != kAskTradeVolume)
        return;
    FormatQuantityAbbreviated(v, 5, text_);
}

SIZE CVolumeCell::GetPreferredSize(const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts, HDC dc)
{
    // The font is put back after measuring, so the caller's device context keeps its selection. If
    // the slot has no font, the one already selected is measured.
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    if (HFONT font = fonts.GetFont(kVolumeSlot))
        SelectObject(dc, font);
    const SIZE text = CellPaint::TextExtent(dc, L"#####");
    SelectObject(dc, previous);
    return GetCellSize(layout, text);
}

COLORREF CVolumeCell::BarColor(COLORREF background, COLORREF text)
{
    // Equal brightness darkens. Black text on a grey of 200 gives a bar of 140.
    const int by = Brightness(text) > Brightness(background) ? kBarShift : -kBarShift;
    return RGB(Shifted(GetRValue(background), by), Shifted(GetGValue(background), by),
               Shifted(GetBValue(background), by));
}

void CVolumeCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    CCell::Draw(grid, dc, rect, drawBottomEdge, drawRightEdge);
    // A number without a bar, or a bar without a number, sits in the middle; with both, the number
    // goes in the upper part and the bar along the bottom.
    const bool centred = text_.empty() || barValue_ == 0;
    const COLORREF textColour = CellPaint::Color(grid, GetColorIndex(eRoleTxtSnake));

    // The text's result: where the bar may start above the bottom (0 without a text).
    int textResult = 0;
    if (!text_.empty()) {
        CellPaint::SavedAttributes saved(dc);
        RECT inner = rect;
        GetInnerRect(inner);
        const int innerHeight = platform::RectHeight(inner);
        CellPaint::SelectSlot(dc, grid, kVolumeSlot);
        COLORREF colour = textColour;
        if (valueKind_ == kBidTradeVolume)
            colour = CellPaint::Color(grid, eTxtAskDom);
        else if (valueKind_ == kAskTradeVolume)
            colour = CellPaint::Color(grid, eTxtBidDom);
        SetTextColor(dc, colour);
        SetBkMode(dc, TRANSPARENT);
        const int x = CentreOf(inner.left, inner.right);
        if (centred) {
            SetTextAlign(dc, TA_CENTER | TA_TOP);
            const int height = CellPaint::TextExtent(dc, text_).cy;
            CellPaint::TextAt(dc, x, inner.top + (innerHeight - height) / 2, text_);
            textResult = innerHeight;
        } else {
            const int a = CellPaint::Ascent(dc);
            const int hh = (innerHeight - 1) / 2;
            // Centres the ascent in the upper half: an inner height of 31 and an ascent of 9 give
            // hh 15 and baseline 12, with 3 pixels above and below. When the ascent exceeds the
            // half, the larger value keeps the top of the text inside the cell.
            const int baseline = std::max(a, hh - (hh - a) / 2);
            SetTextAlign(dc, TA_CENTER | TA_BASELINE);
            CellPaint::TextAt(dc, x, inner.top + baseline, text_);
            textResult = baseline;
        }
    }

    if (barValue_ <= 0 || barScale_ <= 0)
        return;
    RECT e = rect;
    GetEdgeRect(e);
    const int width = platform::RectWidth(e);
    const int height = platform::RectHeight(e);
    // Width times value passes 32 bits for large volumes.
    const std::int64_t length = barValue_ <= barScale_ ? static_cast<std::int64_t>(width) * barValue_ / barScale_
                                                       : width;
    // Keeps the bar below half the height and at least a pixel clear of the baseline: height 32
    // and baseline 12 give the smaller of 15 and 19.
    const int barHeight = std::min((height - 1) / 2, height - textResult - 1);
    // A positive value shows at least one pixel: a width of 100 with 1 of 500 computes to 0 and is
    // drawn as 1.
    RECT bar{e.left, e.bottom - barHeight, e.left + static_cast<int>(std::max<std::int64_t>(length, 1)), e.bottom};
    if (centred) {
        // An odd remainder goes to the bar: height 21 gives barHeight 10 and shrink 5, so 11 rows
        // are filled.
        const int shrink = (height - barHeight) / 2;
        bar.top = e.top + shrink;
        bar.bottom = e.bottom - shrink;
    }
    const COLORREF background = CellPaint::Color(grid, GetBackgroundColorIndex(grid, 0));
    CellPaint::FillSolid(dc, bar, BarColor(background, textColour));
}

void CVolumeCell::TakeLook(ZGridCellLook& look) const
{
    Look& mine = look.Content<Look>();
    mine.text = text_;
    mine.barValue = barValue_;
    mine.barScale = barScale_;
    mine.kind = valueKind_;
}
