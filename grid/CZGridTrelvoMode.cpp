/*
 * Draws and moves the floating picture of a drag. BeginDrag remembers the current column and
 * builds the pictures up front; DragOver then picks one from the column under the cursor, restarts
 * the image drag when the choice changes, and moves the current column along with its drop
 * highlight. EndDrag takes away the highlight, puts the column back and drops the pictures. The
 * dragging flag ties these steps together, so calls for a drag begun in another mode change no
 * column.
 */
#include "grid/CZGridTrelvoMode.h"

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

// What each picture shows: the marker icon at its left (or none) and which order type's icon.
enum class TypeIcon { None, First, Second };
struct ImageContent {
    int marker;
    TypeIcon icon;
};
// The position in this table is the picture number that ImageForColumn answers and by which
// indexes_ is addressed, so the order of the entries must not change.
constexpr std::array<ImageContent, CZGridTrelvoMode::kImages> kContents{{
    {kNoIcon, TypeIcon::None},                   // 0: the drag began
    {CDragCell::kMarkerIcon, TypeIcon::First},   // 1: another column, coming from 0 to 2
    {kNoIcon, TypeIcon::First},                  // 2: the left-hand order column
    {kNoIcon, TypeIcon::Second},                 // 3: the right-hand order column
    {CDragCell::kMarkerIcon, TypeIcon::Second},  // 4: another column, coming from 3 or 4
}};

POINT CursorPosition()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return cursor;
}

// A DC of the grid's window for the scope.
class FlexDC {
public:
    explicit FlexDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
    FlexDC(const FlexDC&) = delete;
    FlexDC& operator=(const FlexDC&) = delete;
    ~FlexDC() { ::ReleaseDC(window_, dc_); }
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace

CZGridTrelvoMode::CZGridTrelvoMode(ZGrid& ladder) : CZGridTrelvoFamilyMode(ladder) { indexes_.fill(-1); }

void CZGridTrelvoMode::Enter() { EnterRestingMode(); }

IZGridMode* CZGridTrelvoMode::ChangeMode(int id) { return ChangeRestingMode(id, eTrelvoDynamicMode); }

IZGridMode* CZGridTrelvoMode::OnGridChanged()
{
    if (Ladder().IsDragging())
        images_.RepaintUnder(Ladder().GetFlexWindow());
    return this;
}

void CZGridTrelvoMode::Highlight(bool on)
{
    CCell* cell = CurrentCell();
    const EColumnType type = CurrentColumnType();
    // dragging_ must still be set when the highlight is removed; EndDrag therefore clears it only
    // after calling this.
    if (!dragging_ || !cell || (type != eSell && type != eBuy))
        return;
    if (on)
        cell->SetActive();
    else
        cell->TestAndClearActive();
    InvalidateRow(Ladder().CurrentRow());
    Ladder().GetCallbacks().ui->OnGridStateChanged(false);
}

int CZGridTrelvoMode::ImageForColumn(EColumnType type, bool buyColumnFirst, int currentImage)
{
    if (type == eSell)
        return buyColumnFirst ? 3 : 2;
    if (type == eBuy)
        return buyColumnFirst ? 2 : 3;
    // Over a column without orders the choice depends on where the cursor came from: with the buy
    // column left, eSell gives 3 and a move on to ePrice then gives 4, while eBuy gives 2 and then
    // 1.
    return currentImage == 3 || currentImage == 4 ? 4 : 1;
}

int CZGridTrelvoMode::IconSize() const { return Ladder().GetCellLayoutSettings().IsSmallFont() ? 12 : 16; }

std::wstring CZGridTrelvoMode::DragText() const
{
    ZGrid& ladder = Ladder();
    std::wstring text;
    FormatQuantityAbbreviated(ladder.GetQuantity(), 4, text);
    if (ladder.GetCallbacks().dragging->CanDragOrder())
        text += GridTexts::DragPriceSeparator() + ladder.FormatPrice(CurrentRowPrice());
    return text;
}

SIZE CZGridTrelvoMode::DragImageSize(const std::wstring& text, HDC reference) const
{
    ZGrid& ladder = Ladder();
    const int i = IconSize();
    HGDIOBJ oldFont = SelectObject(reference, ladder.GetFontSet().GetFont(CDragCell::kTextSlot));
    // With a small font i is 12: a text 50 wide counts as 74, and against an eBuy column 60 wide
    // the picture becomes 74 + 24 = 98 wide.
    const int textWidth = CellPaint::TextExtent(reference, text).cx + 2 * i;
    SelectObject(reference, oldFont);
    const int columnWidth = ladder.GetColumnWidth(ladder.GetColumnIndex(eBuy));
    return SIZE{std::max(textWidth, columnWidth) + 2 * i, ladder.GetRowHeight(0)};
}

void CZGridTrelvoMode::BuildDragImages(int firstIcon, int secondIcon)
{
    ZGrid& ladder = Ladder();
    const std::wstring text = DragText();
    SIZE size{};
    bool alpha = false;
    {
        // The DC is needed only for measuring, and the inner scope gives it back before
        // MakeDragBitmap takes its own.
        FlexDC reference(ladder.GetFlexWindow());
        size = DragImageSize(text, reference);
        alpha = GetDeviceCaps(reference, BITSPIXEL) == 32;
    }
    const COLORREF mask = alpha ? 0 : ladder.GetColorTable().colors[eMaskColor];
    // Cleared before the list is made, so that after a failure no index of an earlier drag
    // remains.
    indexes_.fill(-1);
    IImageListInserter* inserter = images_.Create(kImages, size.cx, size.cy, ILC_MASK | ILC_COLOR4, alpha, mask);
    if (!inserter)
        return;
    for (std::size_t image = 0; image < kContents.size(); ++image) {
        const ImageContent& content = kContents[image];
        const int icon = content.icon == TypeIcon::First    ? firstIcon
                         : content.icon == TypeIcon::Second ? secondIcon
                                                            : kNoIcon;
        if (HBITMAP picture = MakeDragBitmap(content.marker, icon, text, alpha, mask)) {
            indexes_[image] = inserter->Add(picture);
            // MakeDragBitmap hands the bitmap over, so it is deleted once added; otherwise a drag
            // would leak up to five.
            DeleteObject(picture);
        }
    }
}

HBITMAP CZGridTrelvoMode::MakeDragBitmap(int marker, int icon, const std::wstring& text, bool alpha, COLORREF mask)
{
    ZGrid& ladder = Ladder();
    const int i = IconSize();
    const IImageList* list = images_.GetImageList();
    // Taken from the list and not computed again, so the bitmap fits the pictures the list was
    // created for.
    const SIZE size = list ? list->GetImageSize() : SIZE{0, 0};
    CDragCell cell(&ladder.GetCellLayoutSettings());
    cell.SetAlpha(alpha);
    cell.SetBackgroundColor(mask);
    cell.SetPrimaryIcon(OrderIcon(icon, false, false));
    cell.SetQuantityText(text);
    cell.SetKindFlag(false);
    // The marker also where the picture has no icon (picture 0).
    const POINT markerAt{i / 2, 3};
    const bool withMarker = marker == CDragCell::kMarkerIcon || icon == kNoIcon;
    FlexDC reference(ladder.GetFlexWindow());
    return cell.MakePicture(ladder, reference, size, RECT{i, 0, size.cx - i, size.cy},
                            withMarker ? &markerAt : nullptr);
}

POINT CZGridTrelvoMode::HotSpot() const
{
    IMAGEINFO info{};
    const IImageList* list = images_.GetImageList();
    if (!list || !list->GetImageInfo(0, &info))
        return POINT{0, 0};
    // An image 0 whose rectangle ends at 98 and 18 gives (49, 14).
    return POINT{info.rcImage.right / 2, info.rcImage.bottom - 4};
}

void CZGridTrelvoMode::BeginDrag(int firstIcon, int secondIcon, int)
{
    dragging_ = true;
    savedColumn_ = Ladder().CurrentColumn();
    BuildDragImages(firstIcon, secondIcon);
    currentImage_ = 0;
    // No DragEnter and no capture: the picture shows from the first move, which always changes it.
    const POINT hot = HotSpot();
    images_.Begin(indexes_[0], hot.x, hot.y);
}

void CZGridTrelvoMode::RestartImage(POINT cursor)
{
    // The old drag is left and ended before the window repaints, so pending painting happens
    // without a picture on screen; only then does the new one begin. The caller has already set
    // currentImage_.
    images_.DragLeave();
    images_.End();
    ::UpdateWindow(Ladder().GetFlexWindow());
    const POINT hot = HotSpot();
    images_.Begin(indexes_[static_cast<std::size_t>(currentImage_)], hot.x, hot.y);
    // The desktop window makes these screen coordinates, which is how GetCursorPos delivers them.
    images_.DragEnter(cursor.x, cursor.y, ::GetDesktopWindow());
}

void CZGridTrelvoMode::DragOver(int column, int)
{
    // A drag this mode did not begin (it was made while another mode's drag ran) is not its own.
    if (!dragging_)
        return;
    ZGrid& ladder = Ladder();
    const POINT cursor = CursorPosition();
    const EColumnType type = column == -1 ? Z_NO_COLUMN : ladder.GetColumnType(column);
    const int image = ImageForColumn(type, ladder.IsBuyColumnFirst(), currentImage_);
    if (image != currentImage_) {
        currentImage_ = image;
        RestartImage(cursor);
    }
    images_.DragMove(cursor.x, cursor.y);
    // Outside the ladder the current column is -1 until the next move or the drag's end.
    if (column != ladder.CurrentColumn()) {
        // Highlight works on the current column, so the old cell is cleared before the column
        // changes and the new one is marked after it.
        Highlight(false);
        ladder.SetCurrentColumn(column);
        Highlight(true);
    }
}

void CZGridTrelvoMode::EndDrag()
{
    // Done while dragging_ is set and the hovered column is still current; any later, the mark
    // would stay on that cell.
    Highlight(false);
    // A mode made while another mode's drag ran has no column of its own to put back.
    if (dragging_)
        Ladder().SetCurrentColumn(savedColumn_);
    dragging_ = false;
    images_.DragLeave();
    images_.End();
    images_.Reset();
}
