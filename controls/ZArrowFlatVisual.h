// The painter of the arrow button: a nine-colour table, the painter interface and the flat painter,
// which fills an octagonal face, frames it and draws a small triangle pointing up (checked) or down.
// The button's window region changes with hovering: the idle shape is smaller than the hot and
// pressed one, so the button seems to grow under the mouse.
#pragma once

#include <array>

#include "platform/core/colorref.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/core/types.h"

enum eArrowButtonColor {
    eABtnBkgNormal,
    eABtnBkgDown,
    eABtnBkgHovered,
    eABtnBorderNormal,
    eABtnBorderDown,
    eABtnBorderHovered,
    eABtnArrowNormal,
    eABtnArrowDown,
    eABtnArrowHovered,
    eABtnColorCount
};

// The arrow button's colours by eArrowButtonColor; the defaults are greys.
struct ZArrowButtonColors {
    std::array<COLORREF, eABtnColorCount> colors{0x808080, 0x333333, 0xAAAAAA, 0x666666, 0x686868,
                                                 0x666666, 0x252525, 0xABABAB, 0x2A2A2A};
    COLORREF operator[](int role) const { return colors[static_cast<std::size_t>(role)]; }
};

class IZArrowButtonVisual {
public:
    virtual ~IZArrowButtonVisual() = default;
    // Remembers the button's window and gives it the idle shape.
    virtual void SetWindow(HWND* window) = 0;
    // Paints the face for the ButtonDrawState bits. Answers false when it only changed the window's
    // shape for the state and painted nothing.
    virtual bool Draw(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state) = 0;
};

class ZArrowFlatVisual : public IZArrowButtonVisual {
public:
    void SetWindow(HWND* window) override;
    bool Draw(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state) override;

    virtual void FillBackground(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state);
    virtual void DrawBorder(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state);
    virtual void DrawArrow(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state);
    // A closed polyline round the rectangle with corners cut by topCut at the top and bottomCut at the
    // bottom, on the rectangle's inclusive edges (right - 1, bottom - 1). In an open path it records.
    virtual void OutlineShape(HDC dc, const RECT& rect, int topCut, int bottomCut);

    // Gives the window the shape of the state (idle, or hot and pressed) when it has the other one;
    // answers whether it changed the region. A visual without a window is left alone.
    bool ApplyRegion(UINT state);

protected:
    // Sets the region of the outline over rect (cuts 1 and 2) on the window, without redrawing.
    void SetShape(const RECT& rect);

    HWND window = nullptr;
};
