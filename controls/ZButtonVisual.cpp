/*
 * Paints a button face with GDI and cuts its window to an octagon. Draw works in two stages: first
 * the frame and bevel lines, which shrink the rectangle as they go, then the background, clipped
 * to what is left. Only the background step differs between the flat and the gradient face. The
 * line code counts the right and bottom edges as part of the rectangle while the fills stop short
 * of them, and the offsets rely on that difference.
 */
#include "controls/ZButtonVisual.h"

#include <initializer_list>

#include "controls/ButtonDrawState.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "tools/WindowShape.h"

namespace {

// Runs draw with a solid one-pixel pen of colour selected, and deletes the pen afterwards.
template <typename Draw>
void WithPen(HDC dc, COLORREF color, Draw draw)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    draw();
    // The old pen goes back first, because a GDI pen must not be deleted while it is selected into
    // a DC.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void MoveUnlessThere(HDC dc, POINT to)
{
    POINT current{};
    GetCurrentPositionEx(dc, &current);
    if (current.x != to.x || current.y != to.y)
        MoveToEx(dc, to.x, to.y, nullptr);
}

void LinesTo(HDC dc, std::initializer_list<POINT> points)
{
    // LineTo leaves out the pixel it ends on and the next line paints it. With equal corner sizes
    // each half starts on the pixel where the other ends, so the outline closes.
    for (const POINT& p : points)
        LineTo(dc, p.x, p.y);
}

RECT Shrunk(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// A region of the rectangle in device coordinates of the DC.
HRGN DeviceRectRegion(HDC dc, const RECT& r)
{
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    LPtoDP(dc, corners, 2);
    return CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

// The octagon inside a raised bevel that the background of a normal face fills.
HRGN InnerOctagonRegion(HDC dc, const RECT& r)
{
    BeginPath(dc);
    DrawUpperOctagonHalf(dc, r, 1, 0);
    // The upper half ends at top + 1 and the lower half starts at top + 2. This joining line puts
    // the current position there, so the lower half makes no move, which would open a second
    // figure in the path.
    LineTo(dc, r.right, r.top + 2);
    DrawLowerOctagonHalf(dc, r, 2, 0);
    LineTo(dc, r.left, r.bottom - 3);
    EndPath(dc);
    return PathToRegion(dc);
}

void VerticalGradient(HDC dc, int left, int top, int right, int bottom, COLORREF topColor, COLORREF bottomColor)
{
    auto channel = [](BYTE value) { return static_cast<COLOR16>(value << 8); };
    TRIVERTEX vertices[2] = {
        {left, top, channel(GetRValue(topColor)), channel(GetGValue(topColor)), channel(GetBValue(topColor)), 0xFF00},
        {right, bottom, channel(GetRValue(bottomColor)), channel(GetGValue(bottomColor)),
         channel(GetBValue(bottomColor)), 0xFF00},
    };
    GRADIENT_RECT mesh{0, 1};
    GradientFill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace

void DrawUpperOctagonHalf(HDC dc, const RECT& r, int c, COLORREF color)
{
    WithPen(dc, color, [&] {
        MoveUnlessThere(dc, POINT{r.left, r.bottom - c});
        LinesTo(dc, {{r.left, r.top + c}, {r.left + c, r.top}, {r.right - c, r.top}, {r.right, r.top + c}});
    });
}

void DrawLowerOctagonHalf(HDC dc, const RECT& r, int c, COLORREF color)
{
    WithPen(dc, color, [&] {
        MoveUnlessThere(dc, POINT{r.right, r.top + c});
        LinesTo(dc, {{r.right, r.bottom - c}, {r.right - c, r.bottom}, {r.left + c, r.bottom}, {r.left, r.bottom - c}});
    });
}

bool ZFlatVisual::HasOuterFrame(IZButtonStyle* style) const { return style->HasOuterFrame() && !checkable; }

void ZFlatVisual::SetWindowShape(HWND* window, IZButtonStyle* style)
{
    if (!window)
        return;
    RECT c{};
    GetClientRect(*window, &c);
    const LONG l = c.left, t = c.top, r = c.right, b = c.bottom;
    // With the outer frame, the corners but the top left one are cut one pixel deeper.
    const LONG f = HasOuterFrame(style) ? 1 : 0;
    // A client area of 100 by 20 without the frame gives (2,0), (98,0), (100,2), (100,17),
    // (97,20), (3,20), (0,17), (0,2).
    const POINT outline[] = {{l + 2, t},     {r - 2 - f, t}, {r, t + 2 + f}, {r, b - 3 - f},
                             {r - 3 - f, b}, {l + 3 + f, b}, {l, b - 3 - f}, {l, t + 2}};
    SetWindowOutline(*window, outline);
}

void ZFlatVisual::Draw(IZButtonStyle* style, HDC dc, RECT* rect, UINT state)
{
    RECT r{rect->left, rect->top, rect->right - 1, rect->bottom - 1};
    const bool sunken = (state & (eBtnStatePressed | eBtnStateChecked)) != 0;
    if (sunken)
        DrawSunken(style, dc, r);
    else
        DrawRaised(style, dc, r);

    // GetClipRgn needs an existing region to copy into and returns 1 only when the DC had a clip;
    // if it had none, selecting null afterwards removes the one set here. SelectClipRgn works on a
    // copy, so both regions can be deleted.
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    const bool hadClip = GetClipRgn(dc, saved) == 1;
    const bool whole = (state & (eBtnStatePressed | eBtnStateChecked | eBtnStateDefault)) != 0;
    HRGN clip = whole ? DeviceRectRegion(dc, r) : InnerOctagonRegion(dc, r);
    SelectClipRgn(dc, clip);
    FillBackground(style, dc, &r, state);
    SelectClipRgn(dc, hadClip ? saved : nullptr);
    DeleteObject(clip);
    DeleteObject(saved);
}

void ZFlatVisual::DrawOuterFrame(IZButtonStyle* style, HDC dc, RECT& r)
{
    if (!HasOuterFrame(style))
        return;
    DrawLowerOctagonHalf(dc, r, 3, style->GetColor(3));
    r.right -= 1;
    r.bottom -= 1;
}

void ZFlatVisual::DrawRaised(IZButtonStyle* style, HDC dc, RECT& r)
{
    DrawOuterFrame(style, dc, r);
    DrawUpperOctagonHalf(dc, r, 2, style->GetColor(4));
    DrawLowerOctagonHalf(dc, r, 2, style->GetColor(5));
    // Only the upper left moves in: the right and bottom edges stay on the lower bevel line, which
    // the fill leaves out.
    r.left += 1;
    r.top += 1;
}

void ZFlatVisual::DrawSunken(IZButtonStyle* style, HDC dc, RECT& r)
{
    DrawOuterFrame(style, dc, r);
    const COLORREF upper = style->GetColor(checkable ? 15 : 14);
    const COLORREF lower = style->GetColor(checkable ? 14 : 15);
    const RECT inner = Shrunk(r, 1);
    DrawUpperOctagonHalf(dc, r, 2, upper);
    DrawUpperOctagonHalf(dc, inner, 1, upper);
    DrawLowerOctagonHalf(dc, r, 2, lower);
    DrawLowerOctagonHalf(dc, inner, 1, lower);
    // For 0 to 79 across, the lines lie at 0, 1, 78 and 79; the new range 2 to 78 makes the fill
    // cover 2 to 77.
    r = RECT{r.left + 2, r.top + 2, r.right - 1, r.bottom - 1};
}

void ZFlatVisual::FillBackground(IZButtonStyle* style, HDC dc, RECT* rect, UINT state)
{
    HBRUSH brush = CreateSolidBrush(style->GetColor(state & eBtnStateHot ? 18 : 17));
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

void ZGradientVisual::FillBackground(IZButtonStyle* style, HDC dc, RECT* rect, UINT state)
{
    const RECT& r = *rect;
    const int half = (r.bottom - r.top) / 2;
    const bool hot = (state & eBtnStateHot) != 0;
    // With a height of 17, half is 8: this part fills rows 0 to 8 and the next starts at row 8, so
    // an odd height gives one row of overlap instead of a gap.
    VerticalGradient(dc, r.left, r.top, r.right, r.bottom - half, style->GetColor(hot ? 10 : 6),
                     style->GetColor(hot ? 11 : 7));
    VerticalGradient(dc, r.left, r.top + half, r.right, r.bottom, style->GetColor(hot ? 12 : 8),
                     style->GetColor(hot ? 13 : 9));
}
