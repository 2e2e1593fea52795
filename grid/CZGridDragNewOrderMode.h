// The drag-new-order mode (id 4): the trader drags a new order out of a price, depth, bar or volume cell
// to an order column; the drop places it at the price of the row the drag began on. A floating picture
// follows the cursor and shows the order a drop there would place: five pictures, chosen by the column
// under the cursor, carry the quantity, the price and the icon of the column's order type (a marker
// where the cursor is off the order columns). The current column follows the cursor, the row stays.
#pragma once

#include <array>
#include <string>

#include "grid/CDragImages.h"
#include "grid/CZGridMode.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridDragNewOrderMode : public CZGridMode {
public:
    // The five pictures: over a column that is no order column; outside the ladder coming from 0, 1 or
    // 2; over the left-hand order column; outside coming from 3 or 4; over the right-hand order column.
    enum Image { kOtherColumn, kOutsideFirst, kFirstColumn, kOutsideSecond, kSecondColumn, kImages };

    explicit CZGridDragNewOrderMode(ZGrid& ladder);

    // The highlight and the current column repainted (the current column is already the pending one).
    void Enter() override;
    // While a drag runs, the picture is hidden around the grid's repaint.
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eDragNewOrderMode; }
    // The active flag over the order and price columns; over the others nothing is set or repainted.
    void Highlight(bool on) override;
    void BeginDrag(int firstIcon, int secondIcon, int quantity) override;
    // Replaces the pictures whose icon or quantity changed and shows the current one again.
    void SetDragOrderTypes(int firstIcon, int secondIcon, int quantity) override;
    // The price column becomes current again.
    void EndDrag() override;
    void DragOver(int column, int row) override;

    // The picture for the column type under the cursor (Z_NO_COLUMN outside the ladder).
    static int ImageForColumn(EColumnType type, bool buyColumnFirst, int currentImage);

    int GetCurrentImage() const { return currentImage_; }
    int GetImageIndex(int image) const { return indexes_[static_cast<std::size_t>(image)]; }
    int GetFirstIcon() const { return firstIcon_; }
    int GetSecondIcon() const { return secondIcon_; }
    int GetQuantity() const { return quantity_; }
    const CDragImages& GetDragImages() const { return images_; }

private:
    // What each picture shows: its order icon and whether it carries the marker.
    void ImageContent(int image, int& icon, bool& marker) const;
    std::wstring DragText(int quantity) const;
    void BuildDragImages();
    // The picture's bitmap for the list's size, colour depth and mask colour; the caller deletes it.
    HBITMAP MakeDragBitmap(int image, const std::wstring& text, bool alpha, COLORREF mask, SIZE size);
    // The hot spot in picture 0: its middle and 4 pixels above its bottom; (0, 0) without a picture.
    POINT HotSpot() const;
    void RestartImage();
    int IconSize() const;

    CDragImages images_;
    std::array<int, kImages> indexes_;
    int currentImage_ = kImages;
    int firstIcon_ = 31;
    int secondIcon_ = 31;
    int quantity_;
};

#pragma GCC visibility pop
