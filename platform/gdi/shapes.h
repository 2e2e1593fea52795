// The pixel sets of GDI's shapes, shared by the shape regions and the drawing primitives. A pixel belongs
// to a shape when its centre (x + 0.5, y + 0.5) lies inside, which excludes the right and bottom edges of
// the bounding rectangle.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

namespace platform::gdi {

// The ellipse inscribed in rect.
Region EllipseShape(const RECT& rect);
// rect with corners rounded by ellipses of ellipseWidth x ellipseHeight.
Region RoundRectShape(const RECT& rect, int ellipseWidth, int ellipseHeight);
// Polygons (each closed implicitly) filled with ALTERNATE (even-odd) or WINDING.
Region PolygonShape(const std::vector<std::vector<POINT>>& polygons, int fillMode);
// The pixels of a line from a to b, end point excluded (Bresenham).
std::vector<POINT> LinePixels(POINT a, POINT b);
// A line of a geometric pen: discs of the pen's width along the line, end points included.
Region WideLineShape(POINT a, POINT b, int width);
// The outline of a shape of rect: shape(rect) minus shape(rect deflated by width).
template <typename Shape>
Region OutlineOf(const RECT& rect, int width, Shape shape)
{
    RECT inner = rect;
    InflateRect(&inner, -width, -width);
    return shape(rect).Subtract(shape(inner));
}

}  // namespace platform::gdi
