/*
 * Draws the floating picture of a new order being dragged and lets the current column follow the
 * cursor. BeginDrag renders five pictures into an image list and captures the mouse; DragOver then
 * chooses one by column, restarting the drag image when the choice changes. SetDragOrderTypes
 * redraws the pictures affected by a new icon or quantity, and EndDrag takes everything down and
 * returns to the price column. currentImage_ and indexes_ link these steps: the first names the
 * picture wanted, the second gives its place in the list, or -1 when it has none.
 */
#include "grid/CZGridDragNewOrderMode.h"

#include <algorithm>

#include "grid/CDragCell.h"
#include "grid/CellPaint.h"
#include "grid/GridTexts.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderIcon.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/window/window.h"

namespace {

constexpr int kNoIcon = OrderIcon::kNone;

POINT CursorPosition()
{
    // Zeroed first, so a failed call yields (0, 0) and not random coordinates. The position is in
    // screen coordinates.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return cursor;
}

}  // namespace

CZGridDragNewOrderMode::CZGridDragNewOrderMode(ZGrid& ladder) : CZGridMode(ladder), quantity_(ladder.GetQuantity())
{
    // -1 marks a picture that is not in the list, which is the state until BuildDragImages has
    // run.
    indexes_.fill(-1);
}

void CZGridDragNewOrderMode::Enter()
{
    Highlight(true);
    InvalidateCurrentColumn();
}

IZGridMode* CZGridDragNewOrderMode::OnGridChanged()
{
    if (Ladder().IsDragging())
        images_.RepaintUnder(Ladder().GetFlexWindow());
    return this;
}

// Switching on is limited to three column types, while switching off clears the current cell in
// whatever column it is. It acts on the current cell, so a caller moving the column switches off
// before and on after.
void CZGridDragNewOrderMode::Highlight(bool on)
{
    CCell* cell = CurrentCell();
    if (!cell)
        return;
    if (on) {
        const EColumnType type = CurrentColumnType();
        if (type != eSell && type != ePrice && type != eBuy)
            return;
        cell->SetActive();
    } else {
        cell->TestAndClearActive();
    }
    InvalidateRow(Ladder().CurrentRow());
}

int CZGridDragNewOrderMode::ImageForColumn(EColumnType type, bool buyColumnFirst, int currentImage)
{
    if (type == eSell)
        return buyColumnFirst ? kSecondColumn : kFirstColumn;
    if (type == eBuy)
        return buyColumnFirst ? kFirstColumn : kSecondColumn;
    // Outside the ladder the picture keeps the icon of the column last visited. Leaving from
    // kFirstColumn gives kOutsideFirst, and further moves outside stay there; leaving from
    // kSecondColumn gives kOutsideSecond.
    if (type == Z_NO_COLUMN)
        return currentImage == kOtherColumn || currentImage == kOutsideFirst || currentImage == kFirstColumn
                   ? kOutsideFirst
                   : kOutsideSecond;
    return kOtherColumn;
}

void CZGridDragNewOrderMode::ImageContent(int image, int& icon, bool& marker) const
{
    switch (image) {
    case kOutsideFirst:
        icon = firstIcon_;
        marker = true;
        break;
    case kFirstColumn:
        icon = firstIcon_;
        marker = false;
        break;
    case kOutsideSecond:
        icon = secondIcon_;
        marker = true;
        break;
    case kSecondColumn:
        icon = secondIcon_;
        marker = false;
        break;
    default:
        icon = kNoIcon;
        marker = true;
        break;
    }
}

int CZGridDragNewOrderMode::IconSize() const { return Ladder().GetCellLayoutSettings().IsSmallFont() ? 12 : 16; }

std::wstring CZGridDragNewOrderMode::DragText(int quantity) const
{
    std::wstring text;
    FormatQuantityAbbreviated(quantity, 4, text);
    // The price is that of the current row, which DragOver leaves unchanged, so the text holds for
    // the whole drag unless the quantity changes.
    return text + GridTexts::DragPriceSeparator() + Ladder().FormatPrice(CurrentRowPrice());
}

void CZGridDragNewOrderMode::BeginDrag(int firstIcon, int secondIcon, int quantity)
{
    // The icons and the quantity must be stored before BuildDragImages, which reads them to draw
    // the pictures.
    firstIcon_ = firstIcon;
    secondIcon_ = secondIcon;
    quantity_ = quantity;
    BuildDragImages();
    currentImage_ = kOtherColumn;
    // Needs the finished list, because the hot spot is derived from the size of picture 0.
    const POINT hot = HotSpot();
    ::SetCapture(Ladder().GetFlexWindow());
    images_.Begin(indexes_[kOtherColumn], hot.x, hot.y);
}

void CZGridDragNewOrderMode::BuildDragImages()
{
    // All pictures share one size, wide enough for the buy column or the text, whichever is wider,
    // plus an icon's width at each side. With icon size 16, a column of 60 and text of 50, the
    // text needs 50 + 32 = 82 and the picture is 32 + 82 = 114 wide.
    ZGrid& ladder = Ladder();
    const std::wstring text = DragText(quantity_);
    const int s = IconSize();
    // The grid's sizes first: a failed read raises before the DC is taken.
    const int columnWidth = ladder.GetColumnWidth(ladder.GetColumnIndex(eBuy));
    const int rowHeight = ladder.GetRowHeight(ladder.CurrentRow());
    const HWND flex = ladder.GetFlexWindow();
    HDC reference = ::GetDC(flex);
    HGDIOBJ oldFont = SelectObject(reference, ladder.GetFontSet().GetFont(CDragCell::kTextSlot));
    const int textWidth = CellPaint::TextExtent(reference, text).cx + 2 * s;
    // The old font goes back before the DC is released, so the ladder's font is not left selected
    // in it.
    SelectObject(reference, oldFont);
    const SIZE size{2 * s + std::max(columnWidth, textWidth), rowHeight};
    const bool alpha = GetDeviceCaps(reference, BITSPIXEL) == 32;
    // On a 32-bit display the pictures use alpha and a mask of 0; otherwise the colour table's
    // mask colour marks the background.
    const COLORREF mask = alpha ? 0 : ladder.GetColorTable().colors[eMaskColor];
    ::ReleaseDC(flex, reference);
    // Indexes of an earlier drag are dropped before the new list is made, so a failed Create
    // leaves no stale ones.
    indexes_.fill(-1);
    IImageListInserter* inserter = images_.Create(kImages, size.cx, size.cy, ILC_MASK | ILC_COLORDDB, alpha, mask);
    if (!inserter)
        return;
    for (int image = 0; image < kImages; ++image)
        if (HBITMAP picture = MakeDragBitmap(image, text, alpha, mask, size)) {
            indexes_[static_cast<std::size_t>(image)] = inserter->Add(picture);
            DeleteObject(picture);
        }
}

HBITMAP CZGridDragNewOrderMode::MakeDragBitmap(int image, const std::wstring& text, bool alpha, COLORREF mask,
                                               SIZE size)
{
    ZGrid& ladder = Ladder();
    int icon = kNoIcon;
    bool marker = false;
    ImageContent(image, icon, marker);
    const int s = IconSize();
    CDragCell cell(&ladder.GetCellLayoutSettings());
    cell.SetPrimaryIcon(OrderIcon(icon, false, false));
    cell.SetQuantityText(text);
    cell.SetFilledText(L"");
    cell.SetActive();
    cell.SetAlpha(alpha);
    cell.SetBackgroundColor(mask);
    // The cell is drawn with a margin of s at the left and right, and the marker starts inside the
    // left margin: at x = 8 for s = 16, where the cell begins at 16.
    const POINT markerAt{s / 2, 3};
    // A picture without a marker shows the marker all the same when it has no order icon either.
    const bool withMarker = marker || icon == kNoIcon;
    const HWND flex = ladder.GetFlexWindow();
    HDC reference = ::GetDC(flex);
    HBITMAP picture = cell.MakePicture(ladder, reference, size, RECT{s, 0, size.cx - s, size.cy},
                                       withMarker ? &markerAt : nullptr);
    ::ReleaseDC(flex, reference);
    return picture;
}

POINT CZGridDragNewOrderMode::HotSpot() const
{
    IMAGEINFO info{};
    const IImageList* list = images_.GetImageList();
    if (!list || !list->GetImageInfo(0, &info))
        return POINT{0, 0};
    // For a picture 114 wide and 20 high this gives (57, 16).
    return POINT{info.rcImage.right / 2, info.rcImage.bottom - 4};
}

// Swaps the picture in mid-drag: the old one is taken off and its drag ended, the grid paints what
// is pending, and only then does the new one appear at the cursor. Painting with a picture still
// up could leave traces of it on the grid.
void CZGridDragNewOrderMode::RestartImage()
{
    const POINT cursor = CursorPosition();
    images_.DragLeave();
    images_.End();
    ::UpdateWindow(Ladder().GetFlexWindow());
    const POINT hot = HotSpot();
    images_.Begin(currentImage_ < kImages ? indexes_[static_cast<std::size_t>(currentImage_)] : -1, hot.x, hot.y);
    // The desktop window is the reference, matching the screen coordinates of the cursor.
    images_.DragEnter(cursor.x, cursor.y, ::GetDesktopWindow());
}

void CZGridDragNewOrderMode::DragOver(int column, int)
{
    const POINT cursor = CursorPosition();
    ZGrid& ladder = Ladder();
    const EColumnType type = column == -1 ? Z_NO_COLUMN : ladder.GetColumnType(column);
    const int image = ImageForColumn(type, ladder.IsBuyColumnFirst(), currentImage_);
    if (image != currentImage_) {
        // Stored before the restart, since RestartImage reads it to choose the picture.
        currentImage_ = image;
        RestartImage();
    }
    images_.DragMove(cursor.x, cursor.y);
    // The row stays: its price is the new order's.
    if (column != -1 && column != ladder.CurrentColumn()) {
        Highlight(false);
        ladder.SetCurrentColumn(column);
        Highlight(true);
    }
}

void CZGridDragNewOrderMode::SetDragOrderTypes(int firstIcon, int secondIcon, int quantity)
{
    IImageList* list = images_.GetImageList();
    // Without a list, as before BeginDrag or after EndDrag, the new values are not stored either.
    if ((firstIcon == firstIcon_ && secondIcon == secondIcon_ && quantity == quantity_) || !list)
        return;
    const bool quantityChanged = quantity != quantity_;
    // The new quantity's text keeps the separator and the price.
    const std::wstring text = DragText(quantity);
    // New pictures take the size fixed when the drag began, so a longer text does not widen them.
    const SIZE size = list->GetImageSize();
    auto replace = [&](int image) {
        if (HBITMAP picture = MakeDragBitmap(image, text, list->IsAlpha(), list->GetMaskColor(), size)) {
            list->Replace(indexes_[static_cast<std::size_t>(image)], picture);
            DeleteObject(picture);
        }
    };
    if (firstIcon != firstIcon_ || quantityChanged) {
        // The icon is stored before replace runs, because MakeDragBitmap reads it through
        // ImageContent. With the quantity unchanged, a new first icon redraws just the two
        // pictures that show it.
        firstIcon_ = firstIcon;
        replace(kOutsideFirst);
        replace(kFirstColumn);
    }
    if (secondIcon != secondIcon_ || quantityChanged) {
        secondIcon_ = secondIcon;
        replace(kOutsideSecond);
        replace(kSecondColumn);
    }
    // This picture has no order icon, so a new quantity is the one change that affects it.
    if (quantityChanged)
        replace(kOtherColumn);
    quantity_ = quantity;
    RestartImage();
}

void CZGridDragNewOrderMode::EndDrag()
{
    // The cell under the drop is cleared while its column is still current; the price cell is
    // marked at the end, once the picture is gone.
    Highlight(false);
    SetCurrentColumnType(ePrice);
    // Only the capture this mode took: another window may hold it by now.
    const HWND flex = Ladder().GetFlexWindow();
    if (flex && ::GetCapture() == flex)
        ::ReleaseCapture();
    // The picture leaves the screen and the drag ends before Reset gives up the list they use.
    images_.DragLeave();
    images_.End();
    images_.Reset();
    Highlight(true);
}
