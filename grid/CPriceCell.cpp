/*
 * Paints one price of the ladder and the marks around it. Draw lays the cell out from left to
 * right: an indicator area for a triangle, symbol or volume circle, then the price, then a study
 * mark square and the best-ask and best-bid letters. Sizes come from whichever font is selected in
 * the DC, so the order of font selections decides the layout. GetPreferredSize measures with the
 * same helpers, and the indicator flags choose the colours. Draw also stores the study square's
 * place, which changing the marks empties again.
 */
#include "grid/CPriceCell.h"

#include <algorithm>
#include <cstdlib>

#include "controls/ButtonDrawState.h"
#include "controls/ZButtonStyle.h"
#include "controls/ZButtonVisual.h"
#include "grid/CellPaint.h"
#include "grid/GridFontSet.h"
#include "grid/GridTexts.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCellLook.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/desktop.h"

namespace {

// The font slots of the price cell.
constexpr int kPriceSlot = 0;
constexpr int kBoldPriceSlot = 1;
constexpr int kLetterSlot = 4;
constexpr int kBlinkLetterSlot = 5;
constexpr int kTSlot = 8;
constexpr int kBoldTSlot = 9;
constexpr int kMovementLetterSlot = 10;
constexpr int kSymbolSlot = 20;

constexpr COLORREF kShadow = 0x737373;

// Division rounding toward minus infinity.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::wstring FirstCharacter(const std::wstring& text) { return text.substr(0, 1); }

TEXTMETRICW Metrics(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics;
}

// The wider of the best-ask and best-bid letters in dc's font.
int LetterWidth(HDC dc)
{
    return std::max(CellPaint::TextExtent(dc, GridTexts::AskLetter()).cx,
                    CellPaint::TextExtent(dc, GridTexts::BidLetter()).cx);
}

// Puts the old pen and brush back before returning, so that the caller may delete the ones it
// passed.
void Triangle(HDC dc, const POINT (&points)[3], HPEN pen, HBRUSH brush)
{
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

}  // namespace

void CPriceCell::Reset()
{
    CCell::Reset();
    // With a ratio of 0 the volume circle draws nothing, so a reset cell shows no trade mark.
    tradeMarkKind_ = kVolumeCircle;
    volumeRatio_ = 0.0;
    limitPrice_ = false;
    bold_ = false;
    fastClickUnderline_ = kNoUnderline;
}

// The first match wins: active, limit price, work-up, best ask, best bid, plain. A row that is
// both best ask and best bid takes the ask colour.
EColorIndexes CPriceCell::GetTextColorIndex(IZCellGrid&, int) const
{
    const std::uint32_t flags = GetIndicatorFlags();
    if (IsActive())
        return GetColorIndex(eRoleTxtEdit);
    if (limitPrice_)
        return GetColorIndex(eRoleTxtLmtPrice);
    if (flags & kWorkUp)
        return eTxtPriceInWorkUp;
    if (flags & kBestAskRow)
        return eTxtBestAskPrice;
    if (flags & kBestBidRow)
        return eTxtBestBidPrice;
    return GetColorIndex(eRoleTxtPrice);
}

// A limit price wins over everything here, and the best-price colours give way to a work-up. Being
// active plays no part; Draw shows that with a frame, whose base colour comes from this method.
EColorIndexes CPriceCell::GetBackgroundColorIndex(IZCellGrid& grid, int) const
{
    const std::uint32_t flags = GetIndicatorFlags();
    const bool workUp = (flags & kWorkUp) != 0;
    if (limitPrice_)
        return GetColorIndex(eRoleBkgLmtPrice);
    if ((flags & kBestAskRow) && !workUp)
        return eBkgBestAskPrice;
    if ((flags & kBestBidRow) && !workUp)
        return eBkgBestBidPrice;
    if (flags & kPrivateWorkUp) {
        // A scheme that paints private work-ups in the best-ask colour keeps the market rows plain.
        const bool likeBestAsk = CellPaint::Color(grid, eBkgPriceCellInPrvWorkUp) ==
                                 CellPaint::Color(grid, eBkgBestAskPrice);
        return likeBestAsk && GetMarketPosition() == kInMarket ? eBkgPriceInMkt : eBkgPriceCellInPrvWorkUp;
    }
    if (flags & kPublicWorkUp)
        return eBkgPriceCellInPblWorkUp;
    return GetColorIndex(kBackgroundRole);
}

void CPriceCell::ClearStudyMarks()
{
    studyMarks_.clear();
    shownStudyMark_ = 0;
    studyMarkRect_ = RECT{};
    SetKindFlag(false);
}

void CPriceCell::SetStudyMarks(const StudyValues& marks)
{
    studyMarks_ = marks;
    shownStudyMark_ = 0;
    // The old place no longer holds; the next Draw works out a new one.
    studyMarkRect_ = RECT{};
    SetKindFlag(!studyMarks_.empty());
}

void CPriceCell::NextStudyMark()
{
    if (studyMarks_.empty())
        return;
    // Wraps to the first mark: with 3 marks the index runs 0, 1, 2, 0. The empty test above also
    // keeps the modulo from dividing by zero.
    shownStudyMark_ = (shownStudyMark_ + 1) % static_cast<int>(studyMarks_.size());
}

// The size the marks are scaled from: the smaller of the height and the current font's ascent,
// brought down to an odd number. Height 20 and ascent 12 give 11. A result below 1 is returned as
// it is.
int CPriceCell::GetUnitSize(HDC dc, int height)
{
    const int k = std::min(height, static_cast<int>(Metrics(dc).tmAscent));
    if (k < 1)
        return k;
    return k % 2 == 0 ? k - 1 : k;
}

// Half as wide again as the unit, made odd, plus the system's edge width: unit 11 gives 16, then
// 17, and 19 where SM_CXEDGE is 2.
int CPriceCell::GetIndicatorWidth(int unit)
{
    int width = static_cast<int>(unit * 1.5);
    if (width % 2 == 0)
        ++width;
    return width + GetSystemMetrics(SM_CXEDGE);
}

SIZE CPriceCell::GetPreferredSize(HDC dc, const GridFontSet& fonts) const
{
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    // A slot without a font leaves the previous one selected, and the metrics returned are then
    // that font's.
    auto select = [&](int slot) {
        if (HFONT font = fonts.GetFont(slot))
            SelectObject(dc, font);
        return Metrics(dc);
    };
    const TEXTMETRICW letters = select(kBlinkLetterSlot);
    const int letterWidth = LetterWidth(dc) + letters.tmOverhang;
    const TEXTMETRICW price = select(kPriceSlot);
    // The two letters stand one above the other, so they need twice their ascent: a price ascent
    // of 12 and a letter ascent of 7 give 14.
    const int height = std::max(static_cast<int>(price.tmAscent), 2 * static_cast<int>(letters.tmAscent));
    const int priceWidth = CellPaint::TextExtent(dc, GridTexts::SamplePrice()).cx + price.tmOverhang;
    // Has to run while the price font is still selected, because GetUnitSize reads the DC's
    // ascent.
    const int indicator = GetIndicatorWidth(GetUnitSize(dc, height));
    SelectObject(dc, previous);
    return GetCellSize(SIZE{priceWidth + letterWidth + indicator, height});
}

void CPriceCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge)
{
    if (!HasArea(rect))
        return;
    CCell::Draw(grid, dc, rect, drawBottomEdge, drawRightEdge);
    if (IsHovered() || IsActive())
        DrawFrame(grid, dc, rect);

    CellPaint::SavedAttributes saved(dc);
    RECT inner = rect;
    GetInnerRect(inner);
    const int priceSlot = bold_ ? kBoldPriceSlot : kPriceSlot;
    // DrawIndicator sizes its area from the current font, so the price font goes in first. It may
    // leave another font selected, which is why the slot is chosen again below.
    CellPaint::SelectSlot(dc, grid, priceSlot);
    const RECT area = DrawIndicator(grid, dc, rect.top, inner);

    // The price area: the inner rectangle right of the indicator area.
    const RECT t{area.right, inner.top, inner.right, inner.bottom};
    // The blinking letters' font sets the room kept for letters whether or not they blink, so the
    // price does not move when blink_ changes.
    CellPaint::SelectSlot(dc, grid, kBlinkLetterSlot);
    const int letterWidth = LetterWidth(dc);
    CellPaint::SelectSlot(dc, grid, priceSlot);
    const TEXTMETRICW metrics = Metrics(dc);
    const SIZE extent = CellPaint::TextExtent(dc, priceText_);
    const int cx = extent.cx + metrics.tmOverhang;
    const int a = metrics.tmHeight > 0 ? extent.cy * metrics.tmAscent / metrics.tmHeight : 0;
    // The price and the room for the letters are centred together: in 60 pixels, 8 for letters and
    // 30 for the price put x at (60 - 8 - 30 + 1) / 2 = 11.
    const int x = (platform::RectWidth(t) - letterWidth - cx + 1) / 2;
    // y is the baseline: height 20 and ascent 12 give 4 + 12 = 16. In a cell lower than the text
    // the difference turns negative, and FloorDiv keeps rounding the same way: height 10 gives -1
    // + 12 = 11, where plain division would give 12.
    const int y = FloorDiv(platform::RectHeight(t) - a + 1, 2) + a;
    const POINT letters{t.left + x + cx, t.top + (platform::RectHeight(t) + 1) / 2};

    // The study mark square sits right of the price on its baseline, cut at the price area's edge and
    // moved to the middle of what is left of it.
    int side = metrics.tmAscent;
    RECT square{t.left + x + cx, 0, 0, t.top + y};
    // With 19 pixels left and a side of 12, the remainder of 7 moves the square right by 3. With 5
    // left the side shrinks to 5; with none it becomes 0, and DrawStudyMark skips the empty
    // rectangle.
    if (square.left + side > t.right)
        side = std::max(static_cast<int>(t.right - square.left), 0);
    const int remainder = t.right - (square.left + side);
    if (remainder > 1)
        square.left += remainder / 2;
    square.right = square.left + side;
    square.top = square.bottom - side;
    studyMarkSize_ = side;
    studyMarkRect_ = HasStudyMarks() ? square : RECT{};

    COLORREF colour = CellPaint::Color(grid, GetTextColorIndex(grid, 0));
    HFONT underlined = nullptr;
    if (fastClickUnderline_ == kBuyUnderline || fastClickUnderline_ == kSellUnderline) {
        colour = CellPaint::Color(grid, fastClickUnderline_ == kBuyUnderline ? eTxtHighlightFastClickBuy
                                                                             : eTxtHighlightFastClickSell);
        underlined = CellPaint::CreateUnderlinedFont(dc);
        SelectObject(dc, underlined);
    }
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    CellPaint::TextAt(dc, t.left + x, t.top + y, priceText_);
    if (underlined) {
        // Takes the underlined font out of the DC, since a GDI object must not be deleted while it
        // is selected.
        CellPaint::SelectSlot(dc, grid, priceSlot);
        DeleteObject(underlined);
    }

    if (HasStudyMarks())
        DrawStudyMark(grid, dc, colour);
    if (GetIndicatorFlags() & (kBestAskRow | kBestBidRow))
        DrawBestPriceLetters(grid, dc, letters, colour);
}

void CPriceCell::DrawFrame(IZCellGrid& grid, HDC dc, const RECT& rect)
{
    ZButtonWithBorderStyle style;
    style.SetBaseColor(CellPaint::Color(grid, GetBackgroundColorIndex(grid, 0)));
    // A cell both hovered and active gets the hover border.
    style.borderColor = CellPaint::Color(grid, IsHovered() ? eHoverBound : eSelBound);
    RECT edge = rect;
    GetEdgeRect(edge);
    const UINT state = IsHovered() ? static_cast<UINT>(eBtnStateHot) : 0u;
    if (grid.IsFlatButtons())
        ZFlatVisual(false).Draw(&style, dc, &edge, state);
    else
        ZGradientVisual(false).Draw(&style, dc, &edge, state);
}

RECT CPriceCell::DrawIndicator(IZCellGrid& grid, HDC dc, int cellTop, const RECT& inner)
{
    const int unit = GetUnitSize(dc, platform::RectHeight(inner) + 1);
    const int width = GetIndicatorWidth(unit);
    const RECT area{inner.left, inner.top, inner.left + width, inner.bottom};
    switch (tradeMarkKind_) {
    case kUpTriangle:
    case kDownTriangle:
        DrawTriangle(grid, dc, cellTop, inner, unit, width);
        break;
    case kSymbolMark:
        DrawSymbolMark(grid, dc, area);
        break;
    case kVolumeCircle:
        DrawVolumeCircle(grid, dc, inner, unit, width);
        break;
    default:
        break;
    }
    if (movementMarks_ != 0)
        DrawMovementMarks(grid, dc, area);
    // Returned in full even when nothing was drawn, so a mark that comes or goes does not move the
    // price.
    return area;
}

void CPriceCell::DrawTriangle(IZCellGrid& grid, HDC dc, int cellTop, const RECT& inner, int unit, int areaWidth)
{
    const bool up = tradeMarkKind_ == kUpTriangle;
    // Unit 11 gives a height of 9 and a base of 13: the base corners lie 6 pixels either side of
    // the centre, the tip and the base 4 pixels from the middle. The odd base keeps both halves
    // equal.
    const int t = static_cast<int>(unit * 0.8333333333333334);
    int base = static_cast<int>(t * 1.5);
    if (base % 2 == 0)
        ++base;
    const int centre = inner.left + areaWidth / 2;
    // The vertical centre counts from the top of the cell, not of the inner rectangle.
    const int middle = cellTop + (platform::RectHeight(inner) + 1) / 2;
    const int apex = up ? middle - t / 2 : middle + t / 2;
    const int baseY = up ? middle + t / 2 : middle - t / 2;
    POINT points[3] = {{centre, apex}, {centre - base / 2, baseY}, {centre + base / 2, baseY}};

    // The shadow, moved right and down.
    const int dx = up ? 2 : 1;
    POINT shadow[3];
    for (int i = 0; i < 3; ++i)
        shadow[i] = POINT{points[i].x + dx, points[i].y + 1};
    HPEN shadowPen = CreatePen(PS_SOLID, 0, kShadow);
    HBRUSH shadowBrush = CreateSolidBrush(kShadow);
    Triangle(dc, shadow, shadowPen, shadowBrush);
    DeleteObject(shadowBrush);
    DeleteObject(shadowPen);

    const EColorIndexes colour = up ? eMktDirectionUp : eMktDirectionDown;
    // These belong to the grid's caches, so unlike the shadow's pen and brush they are not deleted
    // here.
    HPEN pen = grid.GetPenCache().Get(colour);
    HBRUSH brush = grid.GetBrushCache().Get(colour);
    if (pen && brush)
        Triangle(dc, points, pen, brush);
}

void CPriceCell::DrawSymbolMark(IZCellGrid& grid, HDC dc, const RECT& area)
{
    const wchar_t code = GridTexts::SymbolMarkCode();
    if (code == 0)
        return;
    CellPaint::SelectSlot(dc, grid, kSymbolSlot);
    SetTextColor(dc, CellPaint::Color(grid, GetTextColorIndex(grid, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    const std::wstring symbol(1, code);
    const SIZE extent = CellPaint::TextExtent(dc, symbol);
    // Drawn only with a pixel to spare on every side.
    if (extent.cx + 2 > platform::RectWidth(area) || extent.cy + 2 > platform::RectHeight(area))
        return;
    CellPaint::TextAt(dc, area.left + (platform::RectWidth(area) - extent.cx) / 2,
                      area.top + (platform::RectHeight(area) - extent.cy) / 2, symbol);
}

void CPriceCell::DrawVolumeCircle(IZCellGrid& grid, HDC dc, const RECT& inner, int unit, int areaWidth)
{
    // Written as a negation so that a NaN ratio is turned away too.
    if (!(volumeRatio_ > 0.0))
        return;
    if (volumeRatio_ > 1.0)
        volumeRatio_ = 1.0;
    // Rounded down: unit 11 gives radius 5 at a full ratio and 2 at a ratio of 0.5.
    const int radius = static_cast<int>(unit * volumeRatio_ * 0.5);
    const int height = platform::RectHeight(inner);
    const int x = inner.left + areaWidth / 2 + areaWidth % 2 - radius;
    const int y = inner.top + height / 2 + height % 2 - radius;
    HPEN pen = grid.GetPenCache().Get(eSnakeOutMktOutline);
    HBRUSH brush = grid.GetBrushCache().Get(eSnakeOutMkt);
    if (!pen || !brush)
        return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Ellipse(dc, x, y, x + 2 * radius, y + 2 * radius);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void CPriceCell::DrawMovementMarks(IZCellGrid& grid, HDC dc, const RECT& area)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CellPaint::Color(grid, GetTextColorIndex(grid, 0)));
    // The bold T needs its flag and at least one letter beside it; the flag alone gives the plain
    // T.
    const bool boldT = (movementMarks_ & kBoldT) && (movementMarks_ & (kUpperLetter | kLowerLetter));
    CellPaint::SelectSlot(dc, grid, boldT ? kBoldTSlot : kTSlot);
    const SIZE e = CellPaint::TextExtent(dc, FirstCharacter(GridTexts::LetterSizer()));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    CellPaint::TextAt(dc, area.left + (platform::RectWidth(area) - e.cx) / 2,
                      area.top + (platform::RectHeight(area) - e.cy) / 2, L"T");

    CellPaint::SelectSlot(dc, grid, kMovementLetterSlot);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    // e still holds the extent taken in the T's font, while the overhang is the letter font's. In
    // an area 19 wide, an e.cx of 7 and no overhang put the letters at 6 + 7 + 2 = 15.
    const int x = area.left + (platform::RectWidth(area) - e.cx) / 2 + e.cx + Metrics(dc).tmOverhang + 2;
    const int y = area.top + (platform::RectHeight(area) + 1) / 2;
    if (movementMarks_ & kUpperLetter)
        CellPaint::TextAt(dc, x, y, FirstCharacter(GridTexts::AskLetter()));
    // One ascent below the upper letter's baseline, so the two stack around the middle of the
    // area.
    if (movementMarks_ & kLowerLetter)
        CellPaint::TextAt(dc, x, y + CellPaint::Ascent(dc), FirstCharacter(GridTexts::BidLetter()));
}

void CPriceCell::DrawStudyMark(IZCellGrid& grid, HDC dc, COLORREF textColour)
{
    const RECT& square = studyMarkRect_;
    if (IsRectEmpty(&square) || shownStudyMark_ < 0 || shownStudyMark_ >= static_cast<int>(studyMarks_.size()))
        return;
    CellPaint::FillSolid(dc, square, studyMarks_[static_cast<std::size_t>(shownStudyMark_)].colour);
    if (studyMarks_.size() < 2)
        return;
    // More than one mark: a bevel frame, its light and dark sides swapped in schemes of kind 1.
    COLORREF light = textColour;
    COLORREF dark = CellPaint::Color(grid, eGridLine);
    if (grid.GetColorTable().kind == 1)
        std::swap(light, dark);
    CellPaint::SolidLine(dc, square.left, square.top, square.left, square.bottom, light);
    CellPaint::SolidLine(dc, square.left, square.top, square.right, square.top, light);
    // The right and bottom edges lie just outside the square, so the dark lines go one pixel in.
    CellPaint::SolidLine(dc, square.right - 1, square.top, square.right - 1, square.bottom, dark);
    CellPaint::SolidLine(dc, square.left, square.bottom - 1, square.right, square.bottom - 1, dark);
}

void CPriceCell::DrawBestPriceLetters(IZCellGrid& grid, HDC dc, POINT anchor, COLORREF priceColour)
{
    const std::uint32_t flags = GetIndicatorFlags();
    CellPaint::SelectSlot(dc, grid, blink_ ? kBlinkLetterSlot : kLetterSlot);
    COLORREF colour = priceColour;
    // Rows flagged as moved or in a work-up keep the price's own colour, which may be a fast-click
    // highlight. Otherwise one colour serves both letters, the ask's when the row is both best ask
    // and best bid.
    if (!(flags & kMovedBestPrice) && !(flags & kWorkUp))
        colour = CellPaint::Color(grid,
                                  (flags & kBestAskRow) ? eTxtNormalBestAskIndicator : eTxtNormalBestBidIndicator);
    SetTextColor(dc, colour);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    if (flags & kBestAskRow)
        CellPaint::TextAt(dc, anchor.x, anchor.y, GridTexts::AskLetter());
    if (flags & kBestBidRow)
        CellPaint::TextAt(dc, anchor.x, anchor.y + CellPaint::Ascent(dc), GridTexts::BidLetter());
}

// Copies the state the drawing depends on into the look's part for this cell type. The price value
// goes along with its text, although the drawing uses the text alone.
void CPriceCell::TakeLook(ZGridCellLook& look) const
{
    Look& mine = look.Content<Look>();
    mine.price = price_;
    mine.text = priceText_;
    mine.bold = bold_;
    mine.blink = blink_;
    mine.tradeMark = tradeMarkKind_;
    mine.ratio = volumeRatio_;
    mine.limitPrice = limitPrice_;
    mine.underline = fastClickUnderline_;
    mine.movementMarks = movementMarks_;
    mine.studyMarks = studyMarks_.size();
    mine.shownStudyMark = shownStudyMark_;
}
