/*
 * Records moves, lines and polygons as figures of logical points kept in the DC, then fills or
 * strokes those figures or turns them into a region. BeginPath has to open the path before the
 * Record functions accept a point, and EndPath has to close it before DrawPath or PathToRegion
 * will take it. Both of these empty the path after reading it, so a second use needs a new
 * recording. The lists figures and closed run in parallel, one flag for each figure.
 */
#include "platform/gdi/paths.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/shapes.h"

namespace platform::gdi {

bool IsRecordingPath(DeviceContext& dc) { return dc.CurrentPath().state == Path::State::Open; }

bool RecordPathMove(DeviceContext& dc, POINT to)
{
    Path& path = dc.CurrentPath();
    if (path.state != Path::State::Open)
        return false;
    // A figure of one point is a move that no line has followed yet. Replacing its point keeps a
    // run of moves from leaving stray figures: moves to A, B and C leave one figure that starts at
    // C.
    if (!path.figures.empty() && path.figures.back().size() == 1)
        path.figures.back().front() = to;
    else {
        path.figures.push_back({to});
        path.closed.push_back(false);
    }
    return true;
}

bool RecordPathLine(DeviceContext& dc, POINT to)
{
    Path& path = dc.CurrentPath();
    if (path.state != Path::State::Open)
        return false;
    // A closed figure takes no further points. The next line opens a new figure at the closed
    // one's first point, so after CloseFigure the drawing goes on from where that figure began.
    if (path.figures.empty() || path.closed.back()) {
        const POINT from = path.figures.empty() ? dc.Attributes().position : path.figures.back().front();
        path.figures.push_back({from});
        path.closed.push_back(false);
    }
    path.figures.back().push_back(to);
    return true;
}

bool RecordPathPolygon(DeviceContext& dc, const POINT* points, int count)
{
    Path& path = dc.CurrentPath();
    if (path.state != Path::State::Open)
        return false;
    path.figures.emplace_back(points, points + count);
    // The flag is pushed together with the figure because DrawPath indexes both lists with the
    // same k.
    path.closed.push_back(true);
    return true;
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

namespace {

// The closed path's figures in surface coordinates (every figure closed, as filling closes them).
std::vector<std::vector<WidePoint>> SurfaceFigures(DeviceContext& dc)
{
    std::vector<std::vector<WidePoint>> figures;
    for (const auto& f : dc.CurrentPath().figures) {
        std::vector<WidePoint> out;
        for (const POINT& p : f)
            out.push_back(dc.ToSurfaceWide(p));
        figures.push_back(std::move(out));
    }
    return figures;
}

BOOL DrawPath(HDC hdc, bool fill, bool stroke)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->CurrentPath().state != Path::State::Closed)
        return FALSE;
    const auto figures = SurfaceFigures(*dc);
    const Path logical = dc->CurrentPath();
    // Both copies above are taken before the path is emptied here. The path is used up even when
    // the raster has no target and nothing gets drawn.
    dc->CurrentPath() = Path{};
    Raster raster(*dc);
    if (!raster.Ready())
        return TRUE;
    if (fill)
        raster.FillRegion(PolygonShape(figures, dc->Attributes().polyFillMode, raster.Clip().Bounds()),
                          BrushPaint(*dc, dc->Attributes().brushObject.get()), Rop3FromRop2(dc->Attributes().rop2));
    if (stroke) {
        // The path is put aside, so the line calls draw.
        for (std::size_t k = 0; k < logical.figures.size(); ++k) {
            const auto& f = logical.figures[k];
            MoveToEx(hdc, f[0].x, f[0].y, nullptr);
            for (std::size_t i = 1; i < f.size(); ++i)
                LineTo(hdc, f[i].x, f[i].y);
            // An open figure of three points is stroked as two lines by StrokePath but as three by
            // StrokeAndFillPath, since filling closes each figure.
            if (logical.closed[k] || fill)
                LineTo(hdc, f[0].x, f[0].y);
        }
    }
    return TRUE;
}

}  // namespace

BOOL BeginPath(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    dc->CurrentPath() = Path{};
    dc->CurrentPath().state = Path::State::Open;
    return TRUE;
}

BOOL EndPath(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->CurrentPath().state != Path::State::Open)
        return FALSE;
    dc->CurrentPath().state = Path::State::Closed;
    return TRUE;
}

BOOL AbortPath(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    dc->CurrentPath() = Path{};
    return TRUE;
}

BOOL CloseFigure(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->CurrentPath().state != Path::State::Open || dc->CurrentPath().figures.empty())
        return FALSE;
    // Only the flag is set and no point is repeated; DrawPath adds the closing line when it
    // strokes.
    dc->CurrentPath().closed.back() = true;
    return TRUE;
}

HRGN PathToRegion(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->CurrentPath().state != Path::State::Closed)
        return nullptr;
    std::vector<std::vector<WidePoint>> figures;
    for (const auto& f : dc->CurrentPath().figures) {
        std::vector<WidePoint> out;
        for (const POINT& p : f) {
            // Device coordinates, not the surface ones of SurfaceFigures, so the region is not
            // tied to the DC's place on its surface.
            const POINT d = dc->ToDevice(p);
            out.push_back(WidePoint{d.x, d.y});
        }
        figures.push_back(std::move(out));
    }
    // Emptied before the bounds are checked, so a conversion that fails uses up the path too.
    dc->CurrentPath() = Path{};
    const std::optional<RECT> bounds = ShapeRegionBounds(BoxOf(figures));
    if (!bounds)
        return nullptr;
    return CreateRegionHandle(PolygonShape(figures, dc->Attributes().polyFillMode, *bounds));
}

BOOL FillPath(HDC hdc) { return DrawPath(hdc, true, false); }
BOOL StrokePath(HDC hdc) { return DrawPath(hdc, false, true); }
BOOL StrokeAndFillPath(HDC hdc) { return DrawPath(hdc, true, true); }
