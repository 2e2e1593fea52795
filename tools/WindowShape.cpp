/*
 * Shapes a window by recording lines as a path, which draws nothing on screen, and converting that
 * path to a region.
 */
#include "tools/WindowShape.h"

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

void SetWindowOutline(HWND window, std::span<const POINT> outline)
{
    if (!IsWindow(window) || outline.empty())
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    BeginPath(dc);
    MoveToEx(dc, outline.front().x, outline.front().y, nullptr);
    for (const POINT& p : outline.subspan(1))
        LineTo(dc, p.x, p.y);
    CloseFigure(dc);
    EndPath(dc);
    HRGN region = PathToRegion(dc);
    ReleaseDC(window, dc);
    // After success the system owns the region; only a refused one is deleted here.
    if (region && !SetWindowRgn(window, region, FALSE))
        DeleteObject(region);
}
