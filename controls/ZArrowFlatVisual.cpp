/*
 * Paints the arrow button and keeps its window region in step with the hot and pressed state. Draw
 * first asks ApplyRegion whether the region must change; if so, that call has already requested a
 * repaint, so Draw paints nothing and leaves the face to a later call. Otherwise background,
 * border and arrow go over one face rectangle, in that order. The window handle is the one thing
 * stored: the present shape is read back from the window.
 */
#include "controls/ZArrowFlatVisual.h"

#include "controls/ButtonDrawState.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

namespace {

bool IsActive(UINT state) { return (state & (eBtnStatePressed | eBtnStateHot)) != 0; }

// The colour of a part by the state: down when pressed, hovered when hot, normal otherwise.
COLORREF ByState(const ZArrowButtonColors& colors, UINT state, int normal, int down, int hovered)
{
    // Pressed is tested first, so a button that is both hot and pressed takes the down colour.
    if (state & eBtnStatePressed)
        return colors[down];
    if (state & eBtnStateHot)
        return colors[hovered];
    return colors[normal];
}

// For a 20 by 20 client this gives (5, 1, 16, 20), and ActiveShape gives (0, 0, 21, 21). The
// outline runs on right - 1 and bottom - 1 and a region leaves out its right and bottom edges, so
// the active shape needs the extra pixel to cover the whole client.
RECT IdleShape(const RECT& client) { return RECT{client.left + 5, client.top + 1, client.right - 4, client.bottom}; }
RECT ActiveShape(const RECT& client) { return RECT{client.left, client.top, client.right + 1, client.bottom + 1}; }

}  // namespace

void ZArrowFlatVisual::SetWindow(HWND* newWindow)
{
    window = newWindow ? *newWindow : nullptr;
    if (!window)
        return;
    RECT client{};
    GetClientRect(window, &client);
    SetShape(IdleShape(client));
}

void ZArrowFlatVisual::SetShape(const RECT& rect)
{
    HDC dc = GetDC(window);
    BeginPath(dc);
    OutlineShape(dc, rect, 1, 2);
    EndPath(dc);
    HRGN region = PathToRegion(dc);
    ReleaseDC(window, dc);
    // After a successful call the system owns the region, so it is deleted here only on failure.
    if (region && !SetWindowRgn(window, region, FALSE))
        DeleteObject(region);
}

bool ZArrowFlatVisual::ApplyRegion(UINT state)
{
    if (!window)
        return false;
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = GetWindowRgn(window, current) != ERROR;
    // (6, 3) lies in both shapes, (1, 1) only in the active one, as the idle shape starts at x =
    // 5. A region without (6, 3) counts as no shape and is replaced.
    const bool isShape = hasRegion && PtInRegion(current, 6, 3);
    const bool isActiveShape = isShape && PtInRegion(current, 1, 1);
    DeleteObject(current);
    const bool wantActive = IsActive(state);
    if (isShape && isActiveShape == wantActive)
        return false;
    RECT client{};
    GetClientRect(window, &client);
    SetShape(wantActive ? ActiveShape(client) : IdleShape(client));
    // When the region shrinks, the parent has to repaint the pixels it uncovers.
    if (HWND parent = GetParent(window))
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return true;
}

void ZArrowFlatVisual::OutlineShape(HDC dc, const RECT& r, int a, int c)
{
    // With r = (0, 0, 20, 20), a = 1 and c = 2 the corners run (1, 0), (18, 0), (19, 1), (19, 17),
    // (17, 19), (2, 19), (0, 17), (0, 1). The ninth point repeats the first to close the line.
    const POINT points[9] = {
        {r.left + a, r.top},
        {r.right - a - 1, r.top},
        {r.right - 1, r.top + a},
        {r.right - 1, r.bottom - c - 1},
        {r.right - c - 1, r.bottom - 1},
        {r.left + c, r.bottom - 1},
        {r.left, r.bottom - c - 1},
        {r.left, r.top + a},
        {r.left + a, r.top},
    };
    Polyline(dc, points, 9);
}

bool ZArrowFlatVisual::Draw(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state)
{
    if (ApplyRegion(state))
        return false;
    RECT face = rect;
    // Matches the idle region: in a 20 by 20 client both cover columns 5 to 14 and rows 1 to 18.
    if (!IsActive(state))
        face = RECT{rect.left + 5, rect.top + 1, rect.right - 5, rect.bottom - 1};
    FillBackground(colors, dc, face, state);
    DrawBorder(colors, dc, face, state);
    DrawArrow(colors, dc, face, state);
    return true;
}

void ZArrowFlatVisual::FillBackground(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state)
{
    const COLORREF previous = SetBkColor(dc, ByState(colors, state, eABtnBkgNormal, eABtnBkgDown, eABtnBkgHovered));
    // With a text length of 0 the call just fills the rectangle with the background colour, so no
    // brush is needed.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, L"", 0, nullptr);
    SetBkColor(dc, previous);
}

void ZArrowFlatVisual::DrawBorder(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state)
{
    HPEN pen = CreatePen(PS_SOLID, 1, ByState(colors, state, eABtnBorderNormal, eABtnBorderDown, eABtnBorderHovered));
    HGDIOBJ previous = SelectObject(dc, pen);
    OutlineShape(dc, rect, 1, 1);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void ZArrowFlatVisual::DrawArrow(const ZArrowButtonColors& colors, HDC dc, const RECT& rect, UINT state)
{
    const bool large = IsActive(state);
    const int w = large ? 5 : 3;
    const int h = large ? 3 : 2;
    const int d = (state & eBtnStateChecked) ? 1 : -1;  // the apex above the base when checked
    const COLORREF color = ByState(colors, state, eABtnArrowNormal, eABtnArrowDown, eABtnArrowHovered);
    const int cy = rect.top + (rect.bottom - rect.top) / 2;
    const int x0 = rect.left + (rect.right - rect.left) / 2 - w / 2;
    // In a 20 by 20 face the large unchecked arrow has its base from (8, 9) to (12, 9) and its
    // apex at (10, 11); checked, the base is at y = 11 and the apex at 9.
    const int y0 = cy + d * ((h - 1) / 2);
    const POINT triangle[3] = {{x0, y0}, {x0 + w - 1, y0}, {x0 + w / 2, y0 - d * (h - 1)}};
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Polygon(dc, triangle, 3);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
