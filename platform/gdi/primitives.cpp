// Lines, shapes, pixels and fills with GDI's rules.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/paths.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/shapes.h"

using namespace platform;
using namespace platform::gdi;

namespace {

constexpr double kPi = 3.14159265358979323846;

// What the selected pen draws on a DC.
struct PenPaint {
    // Stays true when no pen is selected or the pen is PS_NULL; the constructor then returns early
    // and the other fields keep their defaults.
    bool null = true;
    std::uint32_t pixel = 0;
    int width = 1;
    bool insideFrame = false;
    std::vector<int> dashes;  // alternating on and off lengths; empty = solid
    bool opaqueGaps = false;
    std::uint32_t gapPixel = 0;
    std::uint8_t rop3 = kRopPatCopy;

    PenPaint(DeviceContext& dc, const Raster& raster)
    {
        const PenObject* pen = dc.Attributes().penObject.get();
        if (!pen || pen->LineStyle() == PS_NULL)
            return;
        null = false;
        // A pen that follows the DC takes the DC's own pen colour at the time of drawing, not a
        // colour stored in the pen.
        pixel = raster.MapColor(pen->followsDcColor ? dc.Attributes().dcPenColor : pen->color);
        // A pen of width 0 draws one pixel wide. Arc also relies on the width never being 0.
        width = std::max(pen->width, 1);
        insideFrame = pen->LineStyle() == PS_INSIDEFRAME;
        rop3 = Rop3FromRop2(dc.Attributes().rop2);
        const bool geometric = (pen->style & PS_TYPE_MASK) == static_cast<UINT>(PS_GEOMETRIC);
        const int u = geometric ? width : 1;
        switch (pen->LineStyle()) {
        case PS_DASH:
            dashes = geometric ? std::vector<int>{3 * u, u} : std::vector<int>{18, 6};
            break;
        case PS_DOT:
            dashes = geometric ? std::vector<int>{u, u} : std::vector<int>{3, 3};
            break;
        case PS_DASHDOT:
            dashes = geometric ? std::vector<int>{3 * u, u, u, u} : std::vector<int>{9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            dashes = geometric ? std::vector<int>{3 * u, u, u, u, u, u} : std::vector<int>{9, 3, 3, 3, 3, 3};
            break;
        case PS_ALTERNATE:
            dashes = {1, 1};
            break;
        default:
            break;
        }
        // Gaps of a cosmetic styled pen take the background colour in OPAQUE mode.
        opaqueGaps = !dashes.empty() && !geometric && dc.Attributes().bkMode == OPAQUE;
        gapPixel = raster.MapColor(dc.Attributes().bkColor);
    }

    // Tells whether the pixel at this place along the line is drawn or falls in a gap. Even
    // entries of dashes are on and odd ones are off. With {9, 6, 3, 6} the period is 24: index 16
    // is 1 into the third entry and is on, while index 20 is 2 into the fourth and is off.
    bool OnAt(long long index) const
    {
        if (dashes.empty())
            return true;
        int period = 0;
        for (int d : dashes)
            period += d;
        long long i = index % period;
        for (std::size_t k = 0; k < dashes.size(); ++k) {
            if (i < dashes[k])
                return k % 2 == 0;
            i -= dashes[k];
        }
        // Not reached, because i is below the sum of the entries and the loop returns in one of
        // them.
        return true;
    }
};

// A line in surface coordinates with the pen's rules: one-pixel pens exclude the end point. Only the
// part inside the clip's bounds is worked out.
void DrawLine(Raster& raster, const PenPaint& pen, WidePoint a, WidePoint b)
{
    if (pen.null)
        return;
    const RECT bounds = raster.Clip().Bounds();
    if (pen.width > 1) {
        raster.FillRegion(WideLineShape(a, b, pen.width, bounds), BrushPaint::Solid(pen.pixel), pen.rop3);
        return;
    }
    // A solid horizontal or vertical line is one span of pixels, the end point left out: filled as a
    // rectangle one pixel thick, which is what the step-by-step walk below would plot.
    if (pen.dashes.empty() && (a.x == b.x || a.y == b.y)) {
        // A one-pixel line leaves out its end point, so a line from a point to itself has no
        // pixels.
        if (a.x == b.x && a.y == b.y)
            return;
        // Gives the half-open range of a run that includes from and leaves out to. From 2 to 5 it
        // is [2, 5), the pixels 2, 3 and 4. From 5 to 2 it is [3, 6), the pixels 5, 4 and 3.
        const auto span = [](long long from, long long to, long long& lo, long long& hi) {
            lo = from < to ? from : to + 1;
            hi = from < to ? to : from + 1;
        };
        long long left = a.x, right = a.x + 1, top = a.y, bottom = a.y + 1;
        if (a.y == b.y)
            span(a.x, b.x, left, right);
        else
            span(a.y, b.y, top, bottom);
        // Cutting to the clip's bounds comes before the casts to LONG: the ends are 64-bit values
        // and may not fit until they are cut. A line wholly outside ends up with an empty range
        // and is not filled.
        left = std::max<long long>(left, bounds.left);
        top = std::max<long long>(top, bounds.top);
        right = std::min<long long>(right, bounds.right);
        bottom = std::min<long long>(bottom, bounds.bottom);
        if (left < right && top < bottom)
            raster.FillRect(RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                                 static_cast<LONG>(bottom)},
                            BrushPaint::Solid(pen.pixel), pen.rop3);
        return;
    }
    for (const LinePixel& p : LinePixels(a, b, bounds)) {
        // The dash pattern goes by the pixel's index from LinePixels, not by a count of the pixels
        // plotted here. Gap pixels are plotted in the background colour in OPAQUE mode and
        // otherwise left untouched.
        if (pen.OnAt(p.index))
            raster.Plot(p.at.x, p.at.y, pen.pixel, pen.rop3);
        else if (pen.opaqueGaps)
            raster.Plot(p.at.x, p.at.y, pen.gapPixel, pen.rop3);
    }
}

void DrawOpenPolyline(Raster& raster, const PenPaint& pen, const std::vector<WidePoint>& points)
{
    // With a one-pixel pen each segment leaves out its end point and the next one starts there, so
    // a joint is drawn once, which matters for inverting raster operations. The very last point
    // stays undrawn. Writing i + 1 < size() also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        DrawLine(raster, pen, points[i], points[i + 1]);
}

std::vector<WidePoint> ToSurface(DeviceContext& dc, const POINT* points, int count)
{
    std::vector<WidePoint> out;
    // A negative count would turn into a huge size in the cast, so it is raised to 0; the loop
    // then adds nothing.
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out.push_back(dc.ToSurfaceWide(points[i]));
    return out;
}

// Runs f(dc, raster) for a known DC with a target; FALSE only for an unknown DC.
template <typename F>
BOOL WithRaster(HDC hdc, F&& f)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    Raster raster(*dc);
    // A DC without a drawable target is not an error: f is skipped and the call still answers
    // TRUE.
    if (raster.Ready())
        f(*dc, raster);
    return TRUE;
}

BrushPaint SelectedBrush(DeviceContext& dc) { return BrushPaint(dc, dc.Attributes().brushObject.get()); }

// The ellipse of a surface rectangle within what the raster's clip can show.
auto EllipseIn(const Raster& raster)
{
    // The bounds are copied into the lambda, so it does not refer back to the raster.
    return [bounds = raster.Clip().Bounds()](const WideRect& r) { return EllipseShape(r, bounds); };
}

// A closed shape drawn with the selected brush inside and the selected pen as its outline. shape maps a
// surface rectangle and the bounds of what can show to the shape's pixels there; outline (outer, width,
// bounds, inner shape) gives the pen's pixels, the shape of outer less the inner shape of outer deflated
// by width, as the shape can work them out.
template <typename Shape, typename Outline>
BOOL DrawClosedShape(HDC hdc, int left, int top, int right, int bottom, Shape shape, Outline outline)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    Raster raster(*dc);
    if (!raster.Ready())
        return TRUE;
    // The corners may be given in any order; they are sorted after the conversion to surface
    // coordinates.
    const WideRect box = NormalisedRect(dc->ToSurfaceWide(RECT{left, top, right, bottom}));
    const RECT bounds = raster.Clip().Bounds();
    const PenPaint pen(*dc, raster);
    const BrushPaint brush = SelectedBrush(*dc);
    const std::uint8_t rop3 = Rop3FromRop2(dc->Attributes().rop2);
    if (pen.null) {
        // Without a pen the figure is one pixel smaller on the right and at the bottom.
        raster.FillRegion(shape(WideRect{box.left, box.top, box.right - 1, box.bottom - 1}, bounds), brush, rop3);
        return TRUE;
    }
    // A wide pen straddles the box's edge unless it is PS_INSIDEFRAME. With width 5 the outer edge
    // moves out by 2 and the inner edge lies 5 further in, so the outline covers 2 pixels outside
    // the box and 3 inside. With width 4 it is 1 outside and 3 inside.
    WideRect outer = box;
    if (!pen.insideFrame && pen.width > 1)
        outer = Inflated(outer, (pen.width - 1) / 2, (pen.width - 1) / 2);
    const WideRect inner = Inflated(outer, -pen.width, -pen.width);
    const Region innerShape = shape(inner, bounds);
    // The brush fills the inner shape alone and the pen takes the outer shape less that inner one.
    // The two do not overlap, so a raster operation such as XOR is applied once to each pixel.
    raster.FillRegion(innerShape, brush, rop3);
    raster.FillRegion(outline(outer, pen.width, bounds, innerShape), BrushPaint::Solid(pen.pixel), pen.rop3);
    return TRUE;
}

// The same with the outline as the subtraction of the two shapes.
template <typename Shape>
BOOL DrawClosedShape(HDC hdc, int left, int top, int right, int bottom, Shape shape)
{
    return DrawClosedShape(hdc, left, top, right, bottom, shape,
                           [shape](const WideRect& outer, int, const RECT& bounds, const Region& innerShape) {
                               // The width is not needed here, because innerShape has already been
                               // deflated by it.
                               return shape(outer, bounds).Subtract(innerShape);
                           });
}

// rect is logical, in 64 bits: PatBlt's corner and size may reach past the int range.
BOOL FillWithBrush(HDC hdc, const WideRect* rect, HBRUSH brush, std::uint8_t rop3, bool frameOnly)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // (HBRUSH)(COLOR_xxx + 1) names a system colour.
    if (HandleValue(brush) > 0 && HandleValue(brush) <= static_cast<std::uint32_t>(COLOR_MENUBAR + 1))
        brush = GetSysColorBrush(static_cast<int>(HandleValue(brush)) - 1);
    BrushObject* b = FindBrush(brush);
    // A missing brush is allowed when the raster operation does not use the pattern; InvertRect
    // depends on this by passing a null brush.
    if (!b && RopUsesPattern(rop3))
        return FALSE;
    Raster raster(*dc);
    if (!raster.Ready())
        return TRUE;
    // The 64-bit rectangle does not fit the POINT and RECT conversions, so it is shifted by the
    // surface position of logical (0, 0). This treats the mapping as a plain shift without
    // scaling.
    const WidePoint origin = dc->ToSurfaceWide(POINT{0, 0});
    // Saturation comes last, when the corners have been shifted and sorted in 64 bits, so nothing
    // wraps on the way to a RECT.
    const RECT box = SaturatedRect(NormalisedRect(
        WideRect{rect->left + origin.x, rect->top + origin.y, rect->right + origin.x, rect->bottom + origin.y}));
    if (box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    const BrushPaint paint(*dc, b);
    if (!frameOnly) {
        raster.FillRect(box, paint, rop3);
        return TRUE;
    }
    // The frame is one pixel thick whatever the size: a 10 by 10 box less its 8 by 8 inside leaves
    // 36 pixels. A box two pixels wide has an inside of no width and is filled whole.
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    raster.FillRegion(Region(box).Subtract(Region(inner)), paint, rop3);
    return TRUE;
}

Region ToSurfaceRegion(DeviceContext& dc, const Region& logical)
{
    // Works on a copy, since the region passed in may belong to a handle and has to keep its
    // logical position.
    Region r = logical;
    const WidePoint o = dc.ToSurfaceWide(POINT{0, 0});
    r.Offset(o.x, o.y);
    return r;
}

// Counter-clockwise (as seen on the screen) angle of a point around a centre, in [0, 2 pi).
double AngleOf(double x, double y, double cx, double cy)
{
    // Surface y grows downwards, so cy - y turns it round. A point straight above the centre gives
    // pi / 2. One straight below gives -pi / 2 from atan2, which the next line moves to 3 pi / 2.
    double a = std::atan2(cy - y, x - cx);
    return a < 0 ? a + 2 * kPi : a;
}

// Tells whether angle lies on the way counter-clockwise from start to end, both ends included.
// With start 3 pi / 2 and end pi / 2 the sweep is -pi, corrected to pi; angle 0 lies -3 pi / 2
// from the start, corrected to pi / 2, and is inside. Equal angles give a sweep of 2 pi, the whole
// ellipse.
bool InSweep(double angle, double start, double end)
{
    double sweep = end - start;
    if (sweep <= 0)
        sweep += 2 * kPi;
    double d = angle - start;
    if (d < 0)
        d += 2 * kPi;
    return d <= sweep;
}

// The pixels of a region.
long long Pixels(const Region& region)
{
    long long n = 0;
    for (const RECT& r : region.Rects())
        n += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return n;
}

// The largest ring whose angles Arc keeps: 65536 doubles, which is 512 KB.
constexpr long long kKeptRingPixels = 1 << 16;

// The angles of a region's pixels about the centre of box, pixel by pixel in the region's order.
std::vector<double> PixelAngles(const Region& region, const WideRect& box)
{
    // Angles are measured at pixel centres, hence the 0.5 added below. SweepOf computes the centre
    // in the same way and walks rectangles, rows and columns in the same order; a change to one
    // has to be made to the other, or the kept angles belong to the wrong pixels.
    const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
    const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
    std::vector<double> angles;
    for (const RECT& r : region.Rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                angles.push_back(AngleOf(x + 0.5, y + 0.5, cx, cy));
    return angles;
}

// The pixels of region whose angle about the centre of box lies in the sweep from start to end; angles,
// when given, holds the pixels' angles in the region's order (PixelAngles), else each is worked out.
Region SweepOf(const Region& region, const WideRect& box, WidePoint start, WidePoint end,
               const std::vector<double>* angles = nullptr)
{
    const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
    const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
    // Only the direction of start and end from the centre counts, so they need not lie on the
    // ellipse.
    const double a0 = AngleOf(double(start.x), double(start.y), cx, cy);
    const double a1 = AngleOf(double(end.x), double(end.y), cx, cy);
    const RECT b = region.Bounds();
    // The pixels in the sweep, a run of neighbours in a row as one span.
    std::vector<std::pair<int, Span>> spans;
    // Counts each pixel visited, inside the sweep or not, because angles has an entry for each
    // pixel of the region.
    std::size_t i = 0;
    for (const RECT& r : region.Rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++i)
                if (InSweep(angles ? (*angles)[i] : AngleOf(x + 0.5, y + 0.5, cx, cy), a0, a1)) {
                    // Accepted pixels 4, 5 and 6 of one row become the single span {4, 7}. A gap
                    // or a new row starts another span. Each span carries its row, because the
                    // walk goes rectangle by rectangle and can come back to a row it has already
                    // passed.
                    if (!spans.empty() && spans.back().first == y - b.top && spans.back().second.right == x)
                        ++spans.back().second.right;
                    else
                        spans.emplace_back(y - b.top, Span{x, x + 1});
                }
    return Region::FromRowSpans(b.top, spans);
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->Attributes().position;
    // The position moves whether or not a path is open, so the answer of RecordPathMove is not
    // needed.
    dc->Attributes().position = POINT{x, y};
    RecordPathMove(*dc, POINT{x, y});
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !position)
        return FALSE;
    *position = dc->Attributes().position;
    return TRUE;
}

// Moves the current position to (x, y) even when the DC has no target to draw on, so calls can be
// chained. A one-pixel pen leaves (x, y) itself undrawn; the next line from there plots it.
BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const POINT from = dc->Attributes().position;
    dc->Attributes().position = POINT{x, y};
    if (RecordPathLine(*dc, POINT{x, y}))
        return TRUE;
    Raster raster(*dc);
    if (raster.Ready())
        DrawLine(raster, PenPaint(*dc, raster), dc->ToSurfaceWide(from), dc->ToSurfaceWide(POINT{x, y}));
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    // The points are recorded as one move followed by lines. Drawn or recorded, the DC's current
    // position is neither read nor changed, unlike in PolylineTo.
    if (IsRecordingPath(*dc)) {
        RecordPathMove(*dc, points[0]);
        for (int i = 1; i < count; ++i)
            RecordPathLine(*dc, points[i]);
        return TRUE;
    }
    Raster raster(*dc);
    if (raster.Ready())
        DrawOpenPolyline(raster, PenPaint(*dc, raster), ToSurface(*dc, points, count));
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count)
{
    DeviceContext* dc = FindDC(hdc);
    // A null pointer is accepted with a count of 0, which succeeds and does nothing.
    if (!dc || (!points && count))
        return FALSE;
    // LineTo either records or draws each segment and carries the position along, so the position
    // ends at the last point.
    for (DWORD i = 0; i < count; ++i)
        LineTo(hdc, points[i].x, points[i].y);
    return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !points || !counts || polygons <= 0)
        return FALSE;
    std::vector<std::vector<WidePoint>> figures;
    const POINT* p = points;
    // The whole input is checked before anything is recorded or drawn: one polygon of fewer than
    // two points makes the call fail with no partial result.
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2)
            return FALSE;
        figures.push_back(ToSurface(*dc, p, counts[i]));
        p += counts[i];
    }
    if (IsRecordingPath(*dc)) {
        // k is the index of the polygon's first point in the flat array. With counts 3 and 4 the
        // second polygon starts at points[3]. The points are recorded in logical form, not as
        // converted above.
        for (int i = 0, k = 0; i < polygons; k += counts[i], ++i)
            RecordPathPolygon(*dc, points + k, counts[i]);
        return TRUE;
    }
    Raster raster(*dc);
    if (!raster.Ready())
        return TRUE;
    // The polygons are filled together in one call, so that the fill mode decides what happens
    // where they overlap.
    raster.FillRegion(PolygonShape(figures, dc->Attributes().polyFillMode, raster.Clip().Bounds()), SelectedBrush(*dc),
                      Rop3FromRop2(dc->Attributes().rop2));
    const PenPaint pen(*dc, raster);
    for (auto& f : figures) {
        // Repeating the first point makes the open polyline close the outline.
        f.push_back(f.front());
        DrawOpenPolyline(raster, pen, f);
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    const INT counts[1] = {count};
    return PolyPolygon(hdc, points, counts, 1);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    // While a path is open the four corners are recorded as a closed figure. An unknown DC falls
    // through to DrawClosedShape, which answers FALSE.
    if (DeviceContext* dc = FindDC(hdc); dc && IsRecordingPath(*dc)) {
        const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        RecordPathPolygon(*dc, corners, 4);
        return TRUE;
    }
    // The bounds are ignored, because a rectangle is a single rect whatever its size.
    return DrawClosedShape(hdc, left, top, right, bottom,
                           [](const WideRect& r, const RECT&) { return Region(SaturatedRect(r)); });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return DrawClosedShape(hdc, left, top, right, bottom,
                           [ellipseWidth, ellipseHeight](const WideRect& r, const RECT& bounds) {
                               return RoundRectShape(r, ellipseWidth, ellipseHeight, bounds);
                           });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    // EllipseOutline works the ring out directly, so the full outer ellipse is not built just to
    // subtract the inner one from it.
    return DrawClosedShape(hdc, left, top, right, bottom, EllipseShape,
                           [](const WideRect& outer, int width, const RECT& bounds, const Region&) {
                               return EllipseOutline(outer, width, bounds);
                           });
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return WithRaster(hdc, [&](DeviceContext& dc, Raster& raster) {
        const PenPaint pen(dc, raster);
        if (pen.null)
            return;
        const WideRect box = NormalisedRect(dc.ToSurfaceWide(RECT{left, top, right, bottom}));
        // Arcs come in pairs on one ellipse (a bevel's light and dark halves): the ring of the last box,
        // pen width and clip bounds (the part of the ring worked out) serves the next arc of the same.
        struct Ring {
            WideRect box{0, 0, 0, 0};
            int width = 0;
            RECT bounds{0, 0, 0, 0};
            Region ring;
            std::vector<double> angles;  // of the ring's pixels about the box's centre
        };
        // Shared by arcs on whatever DC. Colour and raster operation are not part of the
        // comparison, since they are applied only in the final fill.
        static Ring last;
        const RECT bounds = raster.Clip().Bounds();
        // The starting width of 0 never equals a pen's width, which is at least 1, so the first
        // call always works out the ring.
        if (last.width != pen.width || !EqualRect(&last.bounds, &bounds) || last.box.left != box.left ||
            last.box.top != box.top || last.box.right != box.right || last.box.bottom != box.bottom) {
            last.ring = EllipseOutline(box, pen.width, bounds);
            // The angles are kept for rings of a bevel's size, not for a thick pen round a large ellipse.
            last.angles.clear();
            if (Pixels(last.ring) <= kKeptRingPixels)
                last.angles = PixelAngles(last.ring, box);
            last.box = box;
            last.width = pen.width;
            last.bounds = bounds;
        }
        // With no kept angles SweepOf gets a null pointer and works out each angle itself; the
        // pixels chosen are the same, only slower to find.
        raster.FillRegion(SweepOf(last.ring, box, dc.ToSurfaceWide(POINT{xStart, yStart}),
                                  dc.ToSurfaceWide(POINT{xEnd, yEnd}), last.angles.empty() ? nullptr : &last.angles),
                          BrushPaint::Solid(pen.pixel), pen.rop3);
    });
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return WithRaster(hdc, [&](DeviceContext& dc, Raster& raster) {
        const WideRect box = NormalisedRect(dc.ToSurfaceWide(RECT{left, top, right, bottom}));
        const WidePoint s = dc.ToSurfaceWide(POINT{xStart, yStart}), e = dc.ToSurfaceWide(POINT{xEnd, yEnd});
        const auto ellipse = EllipseIn(raster);
        // The brush fills the sector first and the pen draws over it. When both radials point the
        // same way, the whole ellipse is filled.
        raster.FillRegion(SweepOf(ellipse(box), box, s, e), SelectedBrush(dc), Rop3FromRop2(dc.Attributes().rop2));
        const PenPaint pen(dc, raster);
        if (pen.null)
            return;
        raster.FillRegion(SweepOf(EllipseOutline(box, pen.width, raster.Clip().Bounds()), box, s, e),
                          BrushPaint::Solid(pen.pixel), pen.rop3);
        // The two radii, from the centre to where the radials meet the ellipse.
        const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
        const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
        const double rx = static_cast<double>(box.right - box.left) / 2.0;
        const double ry = static_cast<double>(box.bottom - box.top) / 2.0;
        const WidePoint centre{static_cast<long long>(std::floor(cx)), static_cast<long long>(std::floor(cy))};
        for (WidePoint radial : {s, e}) {
            const double a = AngleOf(double(radial.x), double(radial.y), cx, cy);
            const WidePoint rim{std::llround(cx + rx * std::cos(a)), std::llround(cy - ry * std::sin(a))};
            DrawLine(raster, pen, centre, rim);
        }
    });
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    Raster raster(*dc);
    // Raster works in surface coordinates, so the point is converted before it is tested against
    // what is visible.
    const POINT p = dc->ToSurface(POINT{x, y});
    if (!raster.Ready() || !raster.Visible(p.x, p.y))
        return CLR_INVALID;
    // The pixel is written directly and the DC's raster operation plays no part. The result is the
    // colour as stored, which can differ from the one asked for when the target cannot hold it. A
    // point outside the clip gives CLR_INVALID, which SetPixelV turns into FALSE.
    const std::uint32_t pixel = raster.MapColor(color);
    raster.Target().SetPixel(p.x, p.y, pixel);
    return ColorFromPixel(pixel);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return CLR_INVALID;
    Raster raster(*dc);
    const POINT p = dc->ToSurface(POINT{x, y});
    if (!raster.Ready() || !raster.Visible(p.x, p.y))
        return CLR_INVALID;
    // The mask drops the top byte, which may hold alpha and is not part of a colour.
    return ColorFromPixel(raster.Target().Pixel(p.x, p.y) & kRgbMask);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    DeviceContext* dc = FindDC(hdc);
    const std::uint8_t code = RopCode(rop);
    // PatBlt has no source bitmap, so operations that need one are refused.
    if (!dc || RopUsesSource(code))
        return FALSE;
    // Widened before the addition: with x at 2147483647 and a width of 10, the sum would overflow
    // an int.
    const WideRect r{x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height};
    return FillWithBrush(hdc, &r, static_cast<HBRUSH>(dc->Attributes().brush), code, false);
}

namespace {

// The overload for callers that hold a RECT. It has to test for null before widening the
// rectangle; the handle and the brush are checked by the 64-bit version.
BOOL FillWithBrush(HDC hdc, const RECT* rect, HBRUSH brush, std::uint8_t rop3, bool frameOnly)
{
    if (!rect)
        return FALSE;
    const WideRect wide = WideOf(*rect);
    return FillWithBrush(hdc, &wide, brush, rop3, frameOnly);
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) { return FillWithBrush(hdc, rect, brush, kRopPatCopy, false); }

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) { return FillWithBrush(hdc, rect, brush, kRopPatCopy, true); }

// DSTINVERT uses only the destination, so no brush is needed.
BOOL InvertRect(HDC hdc, const RECT* rect) { return FillWithBrush(hdc, rect, nullptr, RopCode(DSTINVERT), false); }

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    return WithRaster(hdc, [&](DeviceContext& dc, Raster& raster) {
        const RECT box = NormalisedRect(dc.ToSurface(*rect));
        RECT inner = box;
        InflateRect(&inner, -1, -1);
        // The loop below writes straight into the rows, with no check of its own, so the frame has
        // to be cut to the clip first.
        const Region frame = Region(box).Subtract(Region(inner)).Intersect(raster.Clip());
        const POINT o = dc.DeviceOrigin();
        for (const RECT& r : frame.Rects())
            for (int y = r.top; y < r.bottom; ++y) {
                std::uint32_t* row = raster.Target().Row(y);
                // Every second pixel is inverted, as on a chessboard counted from the DC's origin:
                // with the origin at (0, 0), (0, 0) and (1, 1) change and (1, 0) does not. Drawing
                // the same rectangle again inverts the same pixels and brings their colours back.
                for (int x = r.left; x < r.right; ++x)
                    if (((static_cast<long long>(x) - o.x + y - o.y) & 1) == 0)
                        row[x] = ~row[x] & kRgbMask;
            }
    });
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // Works on a copy; the caller's rectangle changes only with BF_ADJUST.
    RECT r = *rect;
    struct Colours {
        int topLeft, bottomRight;
    };
    const bool soft = flags & BF_SOFT;
    const bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
    // The colours of the outer band, or nothing when edge does not ask for one. If both the raised
    // and the sunken bit are set, raised wins. BF_SOFT exchanges the top-left colours of the outer
    // and inner band: a raised edge then has the highlight outside and the lighter face colour
    // inside.
    auto outer = [&]() -> std::optional<Colours> {
        if (edge & BDR_RAISEDOUTER)
            return Colours{soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        if (edge & BDR_SUNKENOUTER)
            return Colours{soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
        return std::nullopt;
    }();
    auto inner = [&]() -> std::optional<Colours> {
        if (edge & BDR_RAISEDINNER)
            return Colours{soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
        if (edge & BDR_SUNKENINNER)
            return Colours{soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
        return std::nullopt;
    }();
    // BF_MONO takes precedence over BF_FLAT. Only bands that edge asked for are recoloured, so
    // neither flag adds a band.
    if (mono || flat) {
        const int outerColour = mono ? COLOR_WINDOWFRAME : COLOR_3DSHADOW;
        const int innerColour = mono ? COLOR_WINDOW : COLOR_3DFACE;
        if (outer)
            outer = Colours{outerColour, outerColour};
        if (inner)
            inner = Colours{innerColour, innerColour};
    }
    // One pixel in from an edge, held to the int range.
    const auto step = [](LONG v, int by) { return SaturatedInt(static_cast<long long>(v) + by); };
    // The outer band goes first, because r shrinks after each band and so places the next one
    // inside it. A missing band takes up no space.
    for (const auto& band : {outer, inner}) {
        if (!band)
            continue;
        HBRUSH tl = GetSysColorBrush(band->topLeft), br = GetSysColorBrush(band->bottomRight);
        // These tests matter in tiny rectangles. A rectangle one pixel wide has its left past its
        // right after the first band, and FillRect would sort such corners and paint outside it.
        if ((flags & BF_TOP) && r.right > r.left) {
            const RECT top{r.left, r.top, r.right, step(r.top, 1)};
            FillRect(hdc, &top, tl);
        }
        if ((flags & BF_LEFT) && r.bottom > r.top) {
            const RECT left{r.left, r.top, step(r.left, 1), r.bottom};
            FillRect(hdc, &left, tl);
        }
        // Bottom and right are drawn after top and left, so the bottom-left and top-right corners
        // take the bottom-right colour.
        if ((flags & BF_BOTTOM) && r.right > r.left) {
            const RECT bottom{r.left, step(r.bottom, -1), r.right, r.bottom};
            FillRect(hdc, &bottom, br);
        }
        if ((flags & BF_RIGHT) && r.bottom > r.top) {
            const RECT right{step(r.right, -1), r.top, r.right, r.bottom};
            FillRect(hdc, &right, br);
        }
        // Only the sides that were drawn move in. With both bands and all four sides, (0, 0, 10,
        // 10) becomes (1, 1, 9, 9) and then (2, 2, 8, 8), which is what BF_MIDDLE fills and
        // BF_ADJUST returns.
        r.left = step(r.left, (flags & BF_LEFT) ? 1 : 0);
        r.top = step(r.top, (flags & BF_TOP) ? 1 : 0);
        r.right = step(r.right, (flags & BF_RIGHT) ? -1 : 0);
        r.bottom = step(r.bottom, (flags & BF_BOTTOM) ? -1 : 0);
    }
    if (flags & BF_MIDDLE)
        FillRect(hdc, &r, GetSysColorBrush(mono ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    const Region* r = RegionOf(region);
    BrushObject* b = FindBrush(brush);
    if (!r || !b)
        return FALSE;
    return WithRaster(hdc, [&](DeviceContext& dc, Raster& raster) {
        // The region is logical and is moved to the surface first. The fill is a plain copy of the
        // brush and ignores the DC's raster operation.
        raster.FillRegion(ToSurfaceRegion(dc, *r), BrushPaint(dc, b), kRopPatCopy);
    });
}

BOOL PaintRgn(HDC hdc, HRGN region)
{
    DeviceContext* dc = FindDC(hdc);
    return dc && FillRgn(hdc, region, static_cast<HBRUSH>(dc->Attributes().brush));
}

BOOL InvertRgn(HDC hdc, HRGN region)
{
    const Region* r = RegionOf(region);
    if (!r)
        return FALSE;
    return WithRaster(hdc, [&](DeviceContext& dc, Raster& raster) {
        // The empty BrushPaint is enough, because DSTINVERT does not read the pattern.
        raster.FillRegion(ToSurfaceRegion(dc, *r), BrushPaint(), RopCode(DSTINVERT));
    });
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height)
{
    const Region* r = RegionOf(region);
    BrushObject* b = FindBrush(brush);
    // A width or height of 0 would shift nothing in that direction, so both must be positive.
    if (!r || !b || width <= 0 || height <= 0)
        return FALSE;
    // The frame is the region minus the region eroded by width horizontally and height vertically.
    Region eroded = *r;
    // A pixel survives if the region also holds the pixels at width to its left and right and at
    // height above and below. For a 10 by 10 region at (0, 0), width 2 and height 1 leave x from 2
    // to 8 and y from 1 to 9, a frame 2 thick at the sides and 1 at top and bottom. A region 3
    // wide erodes to nothing with width 2 and is painted whole.
    for (POINT d : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
        Region shifted = *r;
        shifted.Offset(d.x, d.y);
        eroded = eroded.Intersect(shifted);
    }
    return WithRaster(hdc, [&](DeviceContext& dc, Raster& raster) {
        raster.FillRegion(ToSurfaceRegion(dc, r->Subtract(eroded)), BrushPaint(dc, b), kRopPatCopy);
    });
}
