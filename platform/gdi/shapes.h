// The pixel sets of GDI's shapes, shared by the shape regions and the drawing primitives. A pixel belongs
// to a shape when its centre (x + 0.5, y + 0.5) lies inside, which excludes the right and bottom edges of
// the bounding rectangle. Shapes are given in 64-bit coordinates and made only within a bounds rectangle
// (the part of a surface that can show, or a region's own box): a shape reaching far beyond the int range
// costs only the rows and pixels inside the bounds, and those are the exact shape's.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

namespace platform::gdi {

// The ellipse inscribed in rect.
Region EllipseShape(const WideRect& rect, const RECT& bounds);
// The outline of the ellipse inscribed in rect, width pixels thick: EllipseShape(rect) less the ellipse
// of rect deflated by width, worked out row by row.
Region EllipseOutline(const WideRect& rect, int width, const RECT& bounds);
// rect with corners rounded by ellipses of ellipseWidth x ellipseHeight.
Region RoundRectShape(const WideRect& rect, long long ellipseWidth, long long ellipseHeight, const RECT& bounds);
// Polygons (each closed implicitly) filled with ALTERNATE (even-odd) or WINDING.
Region PolygonShape(const std::vector<std::vector<WidePoint>>& polygons, int fillMode, const RECT& bounds);

// A pixel of a line and its place along it (the first pixel is 0), for the pen's dashes.
struct LinePixel {
    long long index;
    POINT at;
};
// The pixels of a line from a to b inside bounds, end point excluded (Bresenham): the steps outside are
// skipped, not walked.
std::vector<LinePixel> LinePixels(WidePoint a, WidePoint b, const RECT& bounds);
// A line of a geometric pen: discs of the pen's width along the line, end points included.
Region WideLineShape(WidePoint a, WidePoint b, int width, const RECT& bounds);
// A region of a curved or slanted shape holds a band for each of its rows: one with more rows than this
// (beyond any window's 16-bit coordinates) is not made, and the call that asks for it fails.
constexpr long long kMaxShapeRegionRows = 1 << 16;
// What a region of a shape inside box is made within: the box, or nothing when it has too many rows.
std::optional<RECT> ShapeRegionBounds(const WideRect& box);
// The box of polygons' points.
WideRect BoxOf(const std::vector<std::vector<WidePoint>>& polygons);

}  // namespace platform::gdi
