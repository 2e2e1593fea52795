// The base mode of the second family (id 9): the depth column is current and nothing is highlighted.
// A drag started here shows a floating picture of the order a drop would make: the ladder's order
// quantity (with the row's price when the owner drags orders with prices), and the order-type icon of
// the column under the cursor. Five pictures: the marker alone when the drag begins; the marker with the
// first order type's icon over a column that is no order column, coming from pictures 0 to 2; the first
// type's icon over the order column that stands left; the second type's icon over the right one; the
// marker with the second type's icon over another column, coming from pictures 3 or 4. While the drag
// runs, the current column follows the cursor and an order cell under it shows as the drop target.
#pragma once

#include <array>
#include <string>

#include "grid/CDragImages.h"
#include "grid/CZGridTrelvoFamilyMode.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridTrelvoMode : public CZGridTrelvoFamilyMode {
public:
    static constexpr int kImages = 5;

    explicit CZGridTrelvoMode(ZGrid& ladder);

    // The depth column becomes current; the family announces itself.
    void Enter() override;
    // 10 makes the dynamic mode, 11 and 12 browse a side that holds orders in the current row; every
    // other id announces the family and stays.
    IZGridMode* ChangeMode(int id) override;
    // While the ladder drags, the picture is hidden around the grid's repaint.
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eTrelvoMode; }
    // The drop target: the active flag of the current cell while a drag of this mode runs over an order
    // column.
    void Highlight(bool on) override;
    void BeginDrag(int firstIcon, int secondIcon, int quantity) override;
    // Puts back the column the drag began in, when this mode's drag began.
    void EndDrag() override;
    // Only while this mode's own drag runs.
    void DragOver(int column, int row) override;

    // The picture for the column type under the cursor (Z_NO_COLUMN outside the ladder).
    static int ImageForColumn(EColumnType type, bool buyColumnFirst, int currentImage);

    int GetCurrentImage() const { return currentImage_; }
    int GetImageIndex(int image) const { return indexes_[static_cast<std::size_t>(image)]; }
    int GetSavedColumn() const { return savedColumn_; }
    bool IsDragging() const { return dragging_; }
    const CDragImages& GetDragImages() const { return images_; }

private:
    // The ladder's order quantity, and with the owner's leave the separator and the current row's price.
    std::wstring DragText() const;
    int IconSize() const;
    // The pictures' size: the wider of the text (in the drag font) and the eBuy column, with room for two
    // icons; row 0's height.
    SIZE DragImageSize(const std::wstring& text, HDC reference) const;
    void BuildDragImages(int firstIcon, int secondIcon);
    // One picture; the caller deletes it. Null when no bitmap can be made.
    HBITMAP MakeDragBitmap(int marker, int icon, const std::wstring& text, bool alpha, COLORREF mask);
    // The middle of picture 0 and 4 pixels above its bottom; (0, 0) without a picture.
    POINT HotSpot() const;
    // Begins the current picture afresh at the cursor.
    void RestartImage(POINT cursor);

    CDragImages images_;
    std::array<int, kImages> indexes_;
    int currentImage_ = kImages;
    int savedColumn_ = -1;
    bool dragging_ = false;
};

#pragma GCC visibility pop
