// The cell that paints a drag picture: an order cell on a flat button-like box, with its quantity text
// and order icon centred. With alpha (a 32-bit picture for the layered window's per-pixel alpha) three
// passes over the bitmap's pixels make the surround fully transparent, the box half transparent and the
// frame, text and icons opaque; without alpha the picture keeps its colours and the background colour
// (the mask colour) is what the image list or the colour key leaves out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "grid/COrderCell.h"

class CDragCell : public COrderCell {
public:
    // The font slot of the quantity text.
    static constexpr int kTextSlot = 16;
    // The icon the drag pictures carry as their marker.
    static constexpr int kMarkerIcon = 25;

    explicit CDragCell(const IZCellLayoutSettingsItf* settings);

    // Paints the picture into rect of dc, which has the picture's bitmap selected; the edge flags are
    // not used. With alpha the background colour becomes black and the half-transparent colour that of
    // the box.
    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    std::unique_ptr<COrderCell> Clone() const override;
    COLORREF GetFastClickColor(IZCellGrid&) const override { return 0; }

    // A picture of the size with this cell painted into the cell rectangle: a 32-bit bitmap with alpha,
    // else one compatible with the reference DC, first filled with the background colour (the mask
    // colour); with a marker, order icon 25 of the cell's icon size at that point; with alpha finished.
    // The caller deletes it; null when no bitmap can be made.
    HBITMAP MakePicture(IZCellGrid& grid, HDC reference, SIZE size, const RECT& cellRect, const POINT* marker);

    // The last pass, run once everything (the caller's marker icon too) is drawn: the box's colour
    // becomes half transparent, the unmarked surround fully transparent, everything else opaque.
    void FinishAlpha(HDC dc, COLORREF halfTransparent);

    bool IsAlpha() const { return alpha_; }
    void SetAlpha(bool alpha) { alpha_ = alpha; }
    COLORREF GetBackgroundColor() const { return background_; }
    void SetBackgroundColor(COLORREF colour) { background_ = colour; }
    // The box's colour, set by Draw with alpha.
    COLORREF GetHalfTransparentColor() const { return halfTransparent_; }

    // The passes' rules for one 32-bit DIB pixel (0xAARRGGBB).
    // After the box: black is marked with alpha 1, everything else becomes opaque.
    static std::uint32_t BackgroundPixel(std::uint32_t pixel);
    // After the text and icon: black they drew (not marked) becomes near-black 0x010101.
    static std::uint32_t TextPixel(std::uint32_t pixel);
    // The finish: the half-transparent colour gets alpha 128, marked black alpha 0, black drawn later
    // (the marker icon) becomes near-black and opaque, everything else opaque.
    static std::uint32_t FinishPixel(std::uint32_t pixel, COLORREF halfTransparent);

private:
    CDragCell(const CDragCell& other) = default;

    void DrawTextAndIcon(IZCellGrid& grid, HDC dc, const RECT& rect, int iconSize);
    // Runs a rule over every pixel of the bitmap selected into dc.
    template <class Rule>
    void Pass(HDC dc, Rule rule);

    bool alpha_ = false;
    COLORREF background_ = 0;
    COLORREF halfTransparent_ = 0;
    std::vector<std::uint32_t> pixels_;
};
