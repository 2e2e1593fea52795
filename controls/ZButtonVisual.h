// Button visuals: paint a button face in the colours of a style (a frame with cut corners, a raised
// or sunken bevel, a flat or two-part gradient background) and shape the button window as an octagon.
// A visual owns no resources; its owner deletes it.
#pragma once

#include "controls/ZButtonStyle.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/core/types.h"

class IZButtonVisual {
public:
    virtual ~IZButtonVisual() = default;

    // Makes the window's region the face's octagon; a null pointer does nothing.
    virtual void SetWindowShape(HWND* window, IZButtonStyle* style) = 0;
    // Paints the whole face into the rectangle for the ButtonDrawState bits.
    virtual void Draw(IZButtonStyle* style, HDC dc, RECT* rect, UINT state) = 0;
    // Paints the background inside the bevel.
    virtual void FillBackground(IZButtonStyle* style, HDC dc, RECT* rect, UINT state) = 0;
};

// Half an octagon over the inclusive rectangle rect with corner size corner, in a one-pixel pen of
// colour. The upper half runs from the bottom of the left edge over the top-left corner and the top
// edge to the top-right corner; the lower half from the top of the right edge over the bottom-right
// corner and the bottom edge to the bottom-left corner. The first point is moved to only when the
// current position is elsewhere, so two halves drawn into a path make one figure.
void DrawUpperOctagonHalf(HDC dc, const RECT& rect, int corner, COLORREF color);
void DrawLowerOctagonHalf(HDC dc, const RECT& rect, int corner, COLORREF color);

// The flat face: a solid background (role 17, 18 when hot). A checkable face keeps the smaller corner
// cuts and no outer frame, and swaps the sunken bevel colours.
class ZFlatVisual : public IZButtonVisual {
public:
    explicit ZFlatVisual(bool checkable) : checkable(checkable) {}

    void SetWindowShape(HWND* window, IZButtonStyle* style) override;
    void Draw(IZButtonStyle* style, HDC dc, RECT* rect, UINT state) override;
    void FillBackground(IZButtonStyle* style, HDC dc, RECT* rect, UINT state) override;

protected:
    // Each paints its bevel on the inclusive rectangle r and shrinks r to what lies inside it.
    void DrawRaised(IZButtonStyle* style, HDC dc, RECT& r);
    void DrawSunken(IZButtonStyle* style, HDC dc, RECT& r);
    // The outer frame along the lower right, when the style has one and the face is not checkable;
    // moves r's right and bottom edges in by 1 then.
    void DrawOuterFrame(IZButtonStyle* style, HDC dc, RECT& r);
    bool HasOuterFrame(IZButtonStyle* style) const;

    bool checkable;
};

// The gradient face: two vertical gradients meeting at half the height (roles 6 to 9, 10 to 13 hot).
class ZGradientVisual : public ZFlatVisual {
public:
    using ZFlatVisual::ZFlatVisual;

    void FillBackground(IZButtonStyle* style, HDC dc, RECT* rect, UINT state) override;
};
