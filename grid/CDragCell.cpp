/*
 * Paints an order as a picture to drag, either opaque or with an alpha channel. GDI drawing does
 * not maintain alpha, so in alpha mode the top byte of each pixel serves as a note between the
 * drawing steps: Draw marks the untouched black background after the box, then lifts black text to
 * near-black, and FinishAlpha turns the notes into real alpha. The order is fixed, since each pass
 * reads what the one before left, and FinishAlpha needs the box colour that Draw stores in
 * halfTransparent_.
 */
#include "grid/CDragCell.h"

#include "controls/ZButtonStyle.h"
#include "controls/ZButtonVisual.h"
#include "grid/CellPaint.h"
#include "grid/DibPixels.h"
#include "grid/IZCellGrid.h"
#include "grid/OrderIconSet.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace {

constexpr COLORREF kAlphaBaseColor = 0x808080;
// The flat face's background role.
constexpr int kBoxRole = 17;
constexpr std::uint32_t kColorBits = 0xFFFFFF;
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kMarkedBlack = 0x01000000;
constexpr std::uint32_t kNearBlack = 0x010101;
// Single line, vertically centred, right-aligned.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;

}  // namespace

CDragCell::CDragCell(const IZCellLayoutSettingsItf* settings) : COrderCell(settings, true) {}

std::unique_ptr<COrderCell> CDragCell::Clone() const { return std::unique_ptr<COrderCell>(new CDragCell(*this)); }

// Black becomes 0x01000000, the note for background; any other colour turns opaque, such as
// 0x00808080 into 0xFF808080.
std::uint32_t CDragCell::BackgroundPixel(std::uint32_t pixel)
{
    return (pixel & kColorBits) == 0 ? kMarkedBlack : pixel | kOpaque;
}

// Black without the note was drawn after the first pass, so it belongs to the text or icon. It
// becomes 0x010101, which the last pass cannot take for background.
std::uint32_t CDragCell::TextPixel(std::uint32_t pixel)
{
    return (pixel >> 24) != 1 && (pixel & kColorBits) == 0 ? kNearBlack : pixel;
}

std::uint32_t CDragCell::FinishPixel(std::uint32_t pixel, COLORREF halfTransparent)
{
    const std::uint32_t c = pixel & kColorBits;
    // A COLORREF has red in its low byte and a 32-bit DIB pixel has blue there, hence the
    // conversion before comparing.
    if (c == DibPixels::FromColorRef(halfTransparent))
        return c | 0x80000000;
    if (c == 0)
        return (pixel >> 24) == 1 ? 0 : kNearBlack | kOpaque;
    return pixel | kOpaque;
}

template <class Rule>
void CDragCell::Pass(HDC dc, Rule rule)
{
    // The pass covers the whole bitmap selected into dc, not only the cell's rectangle. If the
    // pixels cannot be read, the bitmap stays as it is.
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    BITMAPINFO info{};
    if (!bitmap || !DibPixels::Read(dc, bitmap, info, pixels_))
        return;
    for (std::uint32_t& p : pixels_)
        p = rule(p);
    DibPixels::Write(dc, bitmap, info, pixels_);
}

void CDragCell::FinishAlpha(HDC dc, COLORREF halfTransparent)
{
    Pass(dc, [halfTransparent](std::uint32_t p) { return FinishPixel(p, halfTransparent); });
}

// The edge flags are ignored: a dragged cell has no grid lines.
void CDragCell::Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool, bool)
{
    CellPaint::SavedAttributes saved(dc);
    const IZCellLayoutSettingsItf& settings = GetLayoutSettings();
    ZDefaultButtonStyle style;
    ZFlatVisual visual(false);
    if (alpha_) {
        style.SetBaseColor(kAlphaBaseColor);
        halfTransparent_ = style.GetColor(kBoxRole);
        // The background must be black in alpha mode, because BackgroundPixel knows it by that
        // colour.
        background_ = 0;
    } else {
        style.SetBaseColor(CellPaint::Color(grid, GetBackgroundColorIndex(grid, 0)));
    }
    CellPaint::FillSolid(dc, rect, background_);
    RECT box{rect.left + 1, rect.top + 1, rect.right - settings.GetMargin3(), rect.bottom - settings.GetMargin4()};
    visual.Draw(&style, dc, &box, 0);
    if (alpha_)
        Pass(dc, BackgroundPixel);
    const int iconSize = GetIconSize();
    RECT text = rect;
    text.left += iconSize / 2;
    CellPaint::SelectSlot(dc, grid, kTextSlot);
    DrawTextAndIcon(grid, dc, text, iconSize);
    if (alpha_)
        Pass(dc, TextPixel);
}

void CDragCell::DrawTextAndIcon(IZCellGrid& grid, HDC dc, const RECT& rect, int iconSize)
{
    CellPaint::SavedAttributes saved(dc);
    COLORREF colour = CellPaint::Color(grid, eTxtOrderInMkt);
    // Text in the box's own colour would turn half transparent with it: the low bit of red tells them
    // apart.
    if (colour == halfTransparent_)
        colour ^= 0x000001;
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring& quantity = GetQuantityText();
    const SIZE extent = CellPaint::TextExtent(dc, quantity);
    RECT box = rect;
    // Centres quantity and icon as one block. For left 8, right 100, icon 16 and a text 20 wide,
    // the text runs from 36 to 56 and the icon from 56 to 72, around the middle 54.
    box.left = (rect.left + rect.right - iconSize) / 2 - extent.cx / 2;
    box.right = box.left + extent.cx;
    DrawTextW(dc, quantity.c_str(), static_cast<int>(quantity.size()), &box, kTextFormat);
    const OrderIcon& icon = GetPrimaryIcon();
    if (icon.index >= 0 && icon.index < OrderIconSet::kCount) {
        const int kind = GetLayoutSettings().IsSmallFont() ? OrderIconSet::kSmall : 0;
        OrderIconSet::Get(kind).Draw(dc, box.right, (rect.top + rect.bottom) / 2 - iconSize / 2, icon, iconSize,
                                     iconSize);
    }
}

// The caller owns the returned bitmap and must delete it; null means it could not be created.
HBITMAP CDragCell::MakePicture(IZCellGrid& grid, HDC reference, SIZE size, const RECT& cellRect, const POINT* marker)
{
    // Alpha needs 32 bits per pixel whatever the reference device uses.
    HBITMAP picture = alpha_ ? CreateBitmap(size.cx, size.cy, 1, 32, nullptr)
                             : CreateCompatibleBitmap(reference, size.cx, size.cy);
    if (!picture)
        return nullptr;
    HDC dc = CreateCompatibleDC(reference);
    HGDIOBJ old = SelectObject(dc, picture);
    // cellRect may leave part of the picture uncovered; in alpha mode that part is black and ends
    // transparent like the background.
    CellPaint::FillSolid(dc, RECT{0, 0, size.cx, size.cy}, alpha_ ? 0 : background_);
    Draw(grid, dc, cellRect, kWithEdge, kWithEdge);
    if (marker) {
        const int iconSize = GetIconSize();
        const int kind = GetLayoutSettings().IsSmallFont() ? OrderIconSet::kSmall : 0;
        OrderIconSet::Get(kind).Draw(dc, marker->x, marker->y, OrderIcon(kMarkerIcon, false, false), iconSize,
                                     iconSize);
    }
    // Runs after the marker is drawn, so that the marker's pixels get their final alpha too.
    if (alpha_)
        FinishAlpha(dc, halfTransparent_);
    // The bitmap must leave this context before it is handed out, as a bitmap can be selected into
    // only one context at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    return picture;
}
