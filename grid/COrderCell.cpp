/*
 * Paints a cell of an order column and works out where its parts lie. Draw lets the base paint
 * first; an empty cell then shows the hover price or else the watermark, while any other cell goes
 * through Layout, which stores positions relative to the inner rectangle, and DrawOrders, which
 * paints at them. The stored positions also serve the getters until the next paint. Colours are
 * chosen as table indexes from the edit, active, hover and order states, and TakeLook copies out
 * what the painting depends on.
 */
#include "grid/COrderCell.h"

#include <algorithm>

#include "grid/CellPaint.h"
#include "grid/GridTexts.h"
#include "grid/IZCellGrid.h"
#include "grid/OrderIconSet.h"
#include "grid/ZGridCellLook.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "tools/SupportUtilities.h"

namespace {

// The font slots of the order cells.
constexpr int kHoverPriceSlot = 0;
constexpr int kQuantitySlot = 16;
constexpr int kFilledSlot = 17;
constexpr int kStrikeOutSlot = 18;
constexpr int kWatermarkSlot = 19;
constexpr int kTwoLineWatermarkSlot = 21;

// 127 of 255, about one half.
constexpr BYTE kFadeAlpha = 127;

// Layout and DrawOrders share this test, so an icon outside the set's range neither gets a
// rectangle nor is drawn.
bool IsDrawnIcon(const OrderIcon& icon) { return icon.index >= 0 && icon.index < OrderIconSet::kCount; }

RECT InkBox(HDC dc, const std::wstring& text)
{
    return MeasureTextInkExtents(dc, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

COrderCell::COrderCell(const IZCellLayoutSettingsItf* settings, bool enabled) : CCell(settings, enabled)
{
    CCell::SetKindFlag(true);
}

bool COrderCell::IsEnabled() const { return CCell::IsEnabled() && !orderIds_.empty(); }

// The layout results, the hot area among them, keep the values of the last paint until the next
// Draw.
void COrderCell::Reset()
{
    CCell::Reset();
    primary_ = OrderIcon();
    quantityText_.clear();
    filledText_.clear();
    savedQuantityText_.clear();
    savedFilledText_.clear();
    strikeOut_ = false;
    orderState_ = kInTransit;
    inEdit_ = false;
    orderIds_.clear();
    CCell::SetKindFlag(true);
}

// Takes the cell's rectangle and returns the box in its place. The box may rise at most three
// pixels above the inner rectangle: where the upper half is 10 pixels shorter than the box, the
// offset of -5 becomes -3.
void COrderCell::GetIconRect(RECT& rect) const
{
    RECT inner = rect;
    GetInnerRect(inner);
    rect.left = inner.right + 1 - kIconBox;
    rect.right = inner.right + 1;
    rect.top = inner.top + std::max((platform::RectHeight(inner) / 2 - kIconBox) / 2, -3);
    rect.bottom = rect.top + kIconBox;
}

void COrderCell::SetHover(IZCellGrid& grid, bool on)
{
    SetHoverFlag(on);
    if (!on) {
        hoverText_.clear();
        return;
    }
    // The text is copied here, so a later change of the tip shows only after another call.
    // "4512.25" becomes ".25" and "-1250" becomes "250", while "-125" and "12" stay whole.
    const std::wstring& tip = grid.GetPriceTipText();
    // The last three digits tell the rows apart; a short negative number stays whole.
    const bool shortNegative = !tip.empty() && tip[0] == L'-' && tip.size() < 5;
    hoverText_ = tip.size() > 3 && !shortNegative ? tip.substr(tip.size() - 3) : tip;
}

EColorIndexes COrderCell::GetTextColorIndex(IZCellGrid& grid, int variant) const
{
    // Editing outranks the order state, so neither the state nor the countdown shows meanwhile.
    if (inEdit_)
        return GetColorIndex(eRoleTxtDisabled);
    int role = 0;
    // The number of consecutive colours that start at the role. With three shades a countdown of 5
    // gives shade 2 and one of -1 gives 0; with a single shade the countdown has no effect.
    int shades = 1;
    switch (orderState_) {
    case kInTransit:
        role = eRoleTxtInTransitOrder;
        break;
    case kWorking:
        role = IsActive() ? eRoleTxtActive : eRoleTxtWorkingOrder;
        break;
    case kFilled:
        role = eRoleTxtFilledOrder;
        shades = 3;
        break;
    case kRejected:
        role = eRoleTxtRejectedOrder;
        shades = 5;
        break;
    case kCancelled:
        role = eRoleTxtCancelledOrder;
        shades = 3;
        break;
    // Parked orders and unknown states take the base's colour, without a countdown shade.
    default:
        return CCell::GetTextColorIndex(grid, variant);
    }
    // The countdown picks a shade of the role; only the role's own shades follow it in the enumeration.
    const int shade = std::clamp(countdown_, 0, shades - 1);
    return static_cast<EColorIndexes>(GetColorIndex(role) + shade);
}

EColorIndexes COrderCell::GetBackgroundColorIndex(IZCellGrid&, int) const
{
    return GetColorIndex(inEdit_ ? eRoleBkgEdit : eRoleBkgActive);
}

EColorIndexes COrderCell::GetAlternateBackgroundIndex(IZCellGrid& grid) const
{
    // The qualified call goes past the overrides, so the edit and active colours of this class do
    // not get into the band.
    return CCell::GetBackgroundColorIndex(grid, 0);
}

EColorIndexes COrderCell::GetSideBackgroundIndex(int sideRole) const
{
    if (inEdit_)
        return GetColorIndex(eRoleBkgEdit);
    if (IsActive())
        return GetColorIndex(eRoleBkgActive);
    // This pairs with the band in DrawOrders. With the pointer below the band the cell takes the
    // hover colour and the band is painted back in its own; with the pointer on the band the cell
    // keeps the side's colour and the band takes the hover colour.
    if (IsHovered() && !pointerOverBand_)
        return GetColorIndex(eRoleBkgOrderHover);
    return GetColorIndex(sideRole);
}

COLORREF COrderCell::GetTableColor(IZCellGrid& grid, EColorIndexes index) { return CellPaint::Color(grid, index); }

bool COrderCell::IsEmpty() const
{
    // The saved texts count too, so a cell whose blink has emptied the visible texts is not taken
    // for an empty one. The secondary icon does not count.
    return orderIds_.empty() && quantityText_.empty() && savedQuantityText_.empty() && savedFilledText_.empty() &&
           filledText_.empty() && !IsDrawnIcon(primary_);
}

void COrderCell::SetWatermark(const std::wstring& line1, const std::wstring& line2)
{
    watermark1_ = line1;
    watermark2_ = line2;
}

void COrderCell::SetSavedTexts(const std::wstring& quantity, const std::wstring& filled)
{
    savedQuantityText_ = quantity;
    savedFilledText_ = filled;
}

void COrderCell::PrepareClone()
{
    watermark1_.clear();
    watermark2_.clear();
    hotArea_ = RECT{};
    CCell::SetKindFlag(true);
}

void COrderCell::Layout(IZCellGrid& grid, HDC dc, int width, int height)
{
    const int s = GetIconSize();
    // An odd height leaves the middle out of both halves: 31 gives an upper part from 0 to 14 and
    // a lower one from 16 to 31.
    const RECT upper{0, 0, width, height / 2 - height % 2};
    RECT lower{0, height / 2 + height % 2, width, height};

    // The font must be selected before measuring, and it has to be the slot DrawOrders uses for
    // the quantity.
    CellPaint::SelectSlot(dc, grid, strikeOut_ ? kStrikeOutSlot : kQuantitySlot);
    const SIZE quantity = MeasureText(dc, quantityText_);
    const int a = quantity.cy;
    const int h = platform::RectHeight(upper);
    // Centres the text in the upper half but never puts the baseline above the text's own height:
    // a half of 20 and a text of 12 give 16.
    const int baseline = std::max(a, h - (h - a) / 2);
    // The room kept right of the quantity for the icon. At width 60 and icon size 12, a text 30
    // wide gives 24, so it ends at 36; one 45 wide gives only 16 and ends at 44. The text thus
    // starts at -1 or further right, and the icon moves with its end.
    const int gap = std::min(s + 12, width - static_cast<int>(quantity.cx) + 1);
    quantityAnchor_ = POINT{upper.right - gap, upper.top + baseline};
    lower.top = std::max<LONG>(lower.top, quantityAnchor_.y);

    // Without a drawn icon the rectangle stays zero, and its bottom then does not extend the band
    // in DrawOrders.
    iconRect_ = RECT{};
    if (IsDrawnIcon(primary_)) {
        const int y0 = std::max((h - s) / 2, -1);
        iconRect_ = RECT{width - gap + 1, y0, width - gap + 1 + s, y0 + s};
        lower.top = std::max<LONG>(lower.top, y0 + s - 1);
    }
    RECT box{0, 0, width, height};
    // The same call that DrawOrders makes, here with the inner rectangle moved to the origin, so
    // that the hot area covers the place where the secondary icon is painted.
    GetIconRect(box);
    // UnionRect ignores an empty rectangle, so without a primary icon the hot area is the box
    // alone.
    UnionRect(&hotArea_, &iconRect_, &box);

    filledAnchor_ = POINT{};
    if (!filledText_.empty()) {
        CellPaint::SelectSlot(dc, grid, kFilledSlot);
        const int a2 = CellPaint::Ascent(dc);
        // Centres the ascent in the lower part, one pixel down: a part of 20 and an ascent of 10
        // put the baseline 4 above the bottom. When the part is too short, the baseline sinks at
        // most 3 below it.
        filledAnchor_ = POINT{lower.right, lower.bottom - std::max((platform::RectHeight(lower) - a2) / 2 - 1, -3)};
    }
}

void COrderCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    CCell::Draw(grid, dc, rect, drawBottomEdge, drawRightEdge);
    {
        CellPaint::SavedAttributes saved(dc);
        SetBkMode(dc, TRANSPARENT);
        RECT inner = rect;
        GetInnerRect(inner);
        if (IsEmpty()) {
            // Layout does not run for an empty cell, so the hot area of earlier orders has to be
            // cleared here.
            hotArea_ = RECT{};
            if (!hoverText_.empty())
                DrawHoverPrice(grid, dc, inner);
            else if (!watermark1_.empty())
                DrawWatermark(grid, dc, inner);
            return;
        }
        Layout(grid, dc, platform::RectWidth(inner), platform::RectHeight(inner));
        DrawOrders(grid, dc, rect, inner, drawRightEdge);
    }
    // Comes after the orders, since it blends over them; an empty cell has already returned and is
    // not faded.
    if (faded_)
        Fade(grid, dc, rect, drawBottomEdge, drawRightEdge);
}

void COrderCell::DrawHoverPrice(IZCellGrid& grid, HDC dc, const RECT& inner)
{
    SetTextColor(dc, GetFastClickColor(grid));
    CellPaint::SelectSlot(dc, grid, kHoverPriceSlot);
    CellPaint::DrawCentredLine(dc, hoverText_, inner);
}

void COrderCell::DrawWatermark(IZCellGrid& grid, HDC dc, const RECT& inner)
{
    SetTextColor(dc, CellPaint::Color(grid, GetColorIndex(eRoleWatermark)));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    if (watermark2_.empty()) {
        CellPaint::SelectSlot(dc, grid, kWatermarkSlot);
        const SIZE extent = CellPaint::TextExtent(dc, watermark1_);
        CellPaint::TextAt(dc, inner.left + (platform::RectWidth(inner) - extent.cx) / 2,
                          inner.top + (platform::RectHeight(inner) - extent.cy) / 2, watermark1_);
        return;
    }
    // Two lines, each centred by the pixels its glyphs cover, spaced by the reference text's ink height.
    CellPaint::SelectSlot(dc, grid, kTwoLineWatermarkSlot);
    const RECT reference = InkBox(dc, GridTexts::WatermarkReference());
    const int k = platform::RectHeight(reference);
    // The fraction is cut off: an ink height of 10 gives a gap of 2 and a block of 22, which in a
    // height of 40 starts at 9, with the second line at 21.
    const int gap = static_cast<int>(k * 0.25);
    const int top = inner.top + (platform::RectHeight(inner) - (2 * k + gap)) / 2;
    const int lineTops[2] = {top, top + k + gap};
    const std::wstring* lines[2] = {&watermark1_, &watermark2_};
    for (int i = 0; i < 2; ++i) {
        const RECT ink = InkBox(dc, *lines[i]);
        // The ink box is measured from the text's origin, so its left and top are subtracted to
        // bring the ink, not the origin, to the computed place.
        CellPaint::TextAt(dc, inner.left + (platform::RectWidth(inner) - platform::RectWidth(ink)) / 2 - ink.left,
                          lineTops[i] - ink.top, *lines[i]);
    }
}

void COrderCell::DrawOrders(IZCellGrid& grid, HDC dc, const RECT& rect, const RECT& inner, bool drawRightEdge)
{
    const POINT origin{inner.left, inner.top};
    RECT box = inner;
    GetIconRect(box);
    // The lowest of the quantity's baseline, the primary icon and the secondary box. The first two
    // are relative to the inner rectangle and need the origin added; the box already has the
    // cell's coordinates.
    const int bandBottom = std::max({origin.y + quantityAnchor_.y, origin.y + iconRect_.bottom, box.bottom});

    // The order band under the mouse: the part of the cell that holds the order, apart from the price a
    // click below it would use.
    if (!hoverText_.empty() && IsHovered() && !IsActive() && !inEdit_) {
        const RECT band{rect.left, rect.top, rect.right, bandBottom};
        const EColorIndexes background = pointerOverBand_ ? GetColorIndex(eRoleBkgOrderHover)
                                                          : GetAlternateBackgroundIndex(grid);
        if (HBRUSH brush = grid.GetBrushCache().Get(background))
            FillRect(dc, &band, brush);
        // The band spans the full cell width and has covered the right edge the base painted, so
        // that stretch is drawn again.
        if (drawRightEdge)
            DrawEdge(grid, dc, band, kRightEdge, GetRightEdgeColorIndex());
    }

    const int s = GetIconSize();
    const OrderIconSet& icons = OrderIconSet::Get(s == 12 ? OrderIconSet::kSmall : 0);
    // Drawn before the texts and the primary icon, which therefore lie on top where they overlap.
    if (GetKindFlag() && secondary_.index != OrderIcon::kNone)
        icons.Draw(dc, box.left, box.top, secondary_, kIconBox, kIconBox);

    const COLORREF colour = GetTextColor(dc);
    const UINT align = GetTextAlign(dc);
    SetTextColor(dc, CellPaint::Color(grid, GetTextColorIndex(grid, 0)));
    // The anchors from Layout are right ends on the baseline, so this alignment and Layout have to
    // change together.
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    CellPaint::SelectSlot(dc, grid, strikeOut_ ? kStrikeOutSlot : kQuantitySlot);
    CellPaint::TextAt(dc, origin.x + quantityAnchor_.x, origin.y + quantityAnchor_.y, quantityText_);

    if (IsDrawnIcon(primary_)) {
        // A copy takes the hover highlight, so the stored icon keeps its own flag.
        OrderIcon shown = primary_;
        shown.highlighted = shown.highlighted || (IsHovered() && !pointerOverBand_);
        icons.Draw(dc, origin.x + iconRect_.left, origin.y + iconRect_.top, shown, s, s);
    }
    if (!filledText_.empty()) {
        CellPaint::SelectSlot(dc, grid, kFilledSlot);
        // The suffix is added only in painting; GetFilledText returns the text without it.
        CellPaint::TextAt(dc, origin.x + filledAnchor_.x, origin.y + filledAnchor_.y, filledText_ + L"F");
    }
    // Put back before the hover price, which would otherwise be drawn with the order's colour
    // setting and right alignment still in force.
    SetTextColor(dc, colour);
    SetTextAlign(dc, align);

    // Under the band, the price a click there would use.
    if (!hoverText_.empty() && !pointerOverBand_) {
        SetTextColor(dc, GetFastClickColor(grid));
        CellPaint::SelectSlot(dc, grid, kQuantitySlot);
        RECT area{rect.left, bandBottom + 1, rect.right, rect.bottom};
        const int ascent = CellPaint::Ascent(dc);
        // Where too little room is left, the area grows upwards over the band: with a bottom of
        // 40, a top of 34 and an ascent of 10, the top becomes 30.
        if (ascent > platform::RectHeight(area))
            area.top = rect.bottom - ascent;
        CellPaint::DrawCentredLine(dc, hoverText_, area);
    }
}

void COrderCell::Fade(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    const int width = platform::RectWidth(rect);
    const int height = platform::RectHeight(rect);
    if (width <= 0 || height <= 0)
        return;
    HDC memory = CreateCompatibleDC(dc);
    // Made compatible with the target DC, not the memory one: a new memory DC holds a monochrome
    // bitmap and would yield another.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The base's paint contains no orders, so blending it over the finished cell pales the texts
    // and icons and leaves the background much as it was.
    CCell::Draw(grid, memory, RECT{0, 0, width, height}, drawBottomEdge, drawRightEdge);
    AlphaBlend(dc, rect.left, rect.top, width, height, memory, 0, 0, width, height,
               BLENDFUNCTION{AC_SRC_OVER, 0, kFadeAlpha, 0});
    // A bitmap still selected into a DC cannot be deleted, so it is taken out first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void COrderCell::TakeLook(ZGridCellLook& look) const
{
    // Looks are compared field by field. A new member that changes the painting must be added both
    // here and to Look, or two cells that paint differently would compare equal.
    Look& mine = look.Content<Look>();
    mine.primary = primary_;
    mine.secondary = secondary_;
    mine.quantity = quantityText_;
    mine.filled = filledText_;
    mine.hasOrders = !orderIds_.empty();
    mine.strikeOut = strikeOut_;
    mine.watermark1 = watermark1_;
    mine.watermark2 = watermark2_;
    mine.countdown = countdown_;
    mine.state = orderState_;
    mine.inEdit = inEdit_;
    mine.faded = faded_;
    mine.hoverText = hoverText_;
    mine.pointerOverBand = pointerOverBand_;
}
