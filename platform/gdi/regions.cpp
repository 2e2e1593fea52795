// Region handles.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/shapes.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Region merges its rectangles, so a plain rectangular area is one entry and counts as
// SIMPLEREGION; an L shape needs two and is COMPLEXREGION.
int TypeOf(const Region& r)
{
    if (r.IsEmpty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return CreateRegionHandle(Region(NormalisedRect(RECT{left, top, right, bottom})));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    // The box is held in 64 bits so that its height does not overflow when the corners lie near
    // opposite ends of the int range.
    const WideRect box{left, top, right, bottom};
    const std::optional<RECT> bounds = ShapeRegionBounds(box);
    // The shape is built row by row, so a box taller than kMaxShapeRegionRows gets no handle.
    if (!bounds)
        return nullptr;
    return CreateRegionHandle(RoundRectShape(NormalisedRect(box), ellipseWidth, ellipseHeight, *bounds));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const WideRect box{left, top, right, bottom};
    const std::optional<RECT> bounds = ShapeRegionBounds(box);
    if (!bounds)
        return nullptr;
    return CreateRegionHandle(EllipseShape(NormalisedRect(box), *bounds));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    const INT counts[1] = {count};
    return CreatePolyPolygonRgn(points, counts, 1, fillMode);
}

// The figures' points lie end to end in one array: with counts {3, 4} the first figure takes
// points 0 to 2 and the second 3 to 6.
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode)
{
    if (!points || !counts || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING))
        return nullptr;
    std::vector<std::vector<WidePoint>> figures;
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        // A negative count rejects the whole call. A count of 0 or 1 is accepted, and PolygonShape
        // skips that figure.
        if (counts[i] < 0)
            return nullptr;
        std::vector<WidePoint>& figure = figures.emplace_back();
        for (int k = 0; k < counts[i]; ++k, ++p)
            figure.push_back(WidePoint{p->x, p->y});
    }
    const std::optional<RECT> bounds = ShapeRegionBounds(BoxOf(figures));
    if (!bounds)
        return nullptr;
    return CreateRegionHandle(PolygonShape(figures, fillMode, *bounds));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode)
{
    Region* dst = RegionOf(destination);
    const Region* a = RegionOf(source1);
    const Region* b = RegionOf(source2);
    // RGN_COPY does not read source2, so only the other modes need it.
    if (!dst || !a || (mode != RGN_COPY && !b))
        return ERROR;
    // Each operation returns a finished new Region before the assignment, so the destination may
    // also be one of the sources.
    switch (mode) {
    case RGN_AND:
        *dst = a->Intersect(*b);
        break;
    case RGN_OR:
        *dst = a->Union(*b);
        break;
    case RGN_XOR:
        *dst = a->Xor(*b);
        break;
    case RGN_DIFF:
        *dst = a->Subtract(*b);
        break;
    case RGN_COPY:
        *dst = *a;
        break;
    default:
        // An unknown mode leaves the destination as it was.
        return ERROR;
    }
    return TypeOf(*dst);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    const Region* ra = RegionOf(a);
    const Region* rb = RegionOf(b);
    if (!ra || !rb)
        return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    Region* r = RegionOf(region);
    if (!r)
        return ERROR;
    r->Offset(dx, dy);
    // Offset stops sides at the int limits, which can change the shape, so the type is taken after
    // the move.
    return TypeOf(*r);
}

int GetRgnBox(HRGN region, RECT* rect)
{
    const Region* r = RegionOf(region);
    // An empty region is not a failure: its box is {0, 0, 0, 0} and the result NULLREGION.
    if (!r || !rect)
        return ERROR;
    *rect = r->Bounds();
    return TypeOf(*r);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    Region* r = RegionOf(region);
    if (!r)
        return FALSE;
    *r = Region(NormalisedRect(RECT{left, top, right, bottom}));
    return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    const Region* r = RegionOf(region);
    // Right and bottom edges are outside: a region made from (0, 0, 10, 10) holds (9, 9) but not
    // (10, 10).
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    const Region* r = RegionOf(region);
    if (!r || !rect)
        return FALSE;
    return r->Intersects(NormalisedRect(*rect)) ? TRUE : FALSE;
}
