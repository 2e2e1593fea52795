/*
 * Computes where a balloon stands beside its anchor and cuts the outline that points at it. The
 * two functions rely on the same pointer band and the same 5-pixel inset, so the region has to be
 * made with the size and the side flags of the placement, or its tip misses the anchor's corner.
 */
#include "tools/BalloonShape.h"

#include "platform/gdi/gdi.h"

namespace {

constexpr int kPointerBand = 30;
constexpr int kMinimumWidth = 60;

}  // namespace

BalloonPlacement PlaceBalloon(SIZE text, const RECT& anchor, const RECT& screen, bool preferLeft, bool preferAbove)
{
    BalloonPlacement placement;
    RECT& t = placement.textRect;
    t = RECT{0, -5, text.cx + 10, text.cy + 5};
    // A text of 100 x 16 gives (-5, 18, 105, 44) here, hence a balloon 110 wide and 26 + 30 = 56
    // high.
    OffsetRect(&t, -5, 23);
    const int width = t.right - t.left > kMinimumWidth ? t.right - t.left : kMinimumWidth;
    const int height = t.bottom - t.top + kPointerBand;

    placement.left = (preferLeft && anchor.left - width + 5 > 0) || anchor.right + width - 5 > screen.right;
    placement.above = (preferAbove && anchor.top - height - kPointerBand > 0) ||
                      anchor.bottom + height + kPointerBand > screen.bottom;
    // Above the anchor the pointer band is at the bottom, so the text moves up into the space the
    // band would take at the top.
    if (placement.above)
        OffsetRect(&t, 0, -kPointerBand);

    // The 5 pixels cancel the inset of the tip, which puts it exactly on the anchor's left or
    // right edge.
    const int x = placement.left ? anchor.left - width + 5 : anchor.right - 5;
    const int y = placement.above ? anchor.top - height : anchor.bottom;
    placement.windowRect = RECT{x, y, x + width, y + height};
    return placement;
}

HRGN CreateBalloonRegion(int width, int height, bool left, bool above)
{
    const RECT r{0, 0, width, height};
    RECT body = r;
    if (above)
        body.bottom -= kPointerBand;
    else
        body.top += kPointerBand;
    HRGN region = CreateRoundRectRgn(body.left, body.top, body.right, body.bottom + 1, 20, 20);

    const int tipX = left ? r.right - 5 : r.left + 5;
    const int tipY = above ? r.bottom : r.top;
    const int baseY = above ? r.bottom - kPointerBand : r.top + kPointerBand;
    const int nearX = left ? r.right - 20 : r.left + 20;
    const int farX = left ? r.right - 40 : r.left + 40;
    const POINT pointer[3] = {{tipX, tipY}, {nearX, baseY}, {farX, baseY}};
    HRGN triangle = CreatePolygonRgn(pointer, 3, WINDING);
    // The union is stored in region itself, so the triangle can be deleted right after.
    CombineRgn(region, region, triangle, RGN_OR);
    DeleteObject(triangle);
    // The tip touches the anchor's corner without covering it: a balloon anchored at the cursor never
    // lies under the cursor (it would take the mouse from the control it explains).
    HRGN tip = CreateRectRgn(tipX - 1, tipY - 1, tipX + 1, tipY + 1);
    CombineRgn(region, region, tip, RGN_DIFF);
    DeleteObject(tip);
    return region;
}
