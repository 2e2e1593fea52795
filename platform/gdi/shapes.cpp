#include "platform/gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {
namespace {

constexpr double kEpsilon = 1e-9;

// Rows of spans collected over a known vertical range.
class RowBuilder {
public:
    RowBuilder(int top, int bottom) : top_(top), rows_(static_cast<std::size_t>(std::max(bottom - top, 0))) {}
    void Add(int y, int left, int right)
    {
        if (right <= left || y < top_ || y >= top_ + static_cast<int>(rows_.size()))
            return;
        rows_[static_cast<std::size_t>(y - top_)].push_back(Span{left, right});
    }
    Region Build() const { return Region::FromRows(top_, rows_); }

private:
    int top_;
    std::vector<std::vector<Span>> rows_;
};

}  // namespace

Region RoundRectShape(const RECT& rect, int ellipseWidth, int ellipseHeight)
{
    const RECT r = NormalisedRect(rect);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return Region();
    const double rx = std::min(std::abs(ellipseWidth), w) / 2.0;
    const double ry = std::min(std::abs(ellipseHeight), h) / 2.0;
    if (rx <= 0 || ry <= 0)
        return Region(r);
    RowBuilder rows(r.top, r.bottom);
    for (int y = r.top; y < r.bottom; ++y) {
        const double py = y + 0.5;
        double dy = 0;
        if (py < r.top + ry)
            dy = r.top + ry - py;
        else if (py > r.bottom - ry)
            dy = py - (r.bottom - ry);
        double leftEdge = r.left, rightEdge = r.right;
        if (dy > 0) {
            const double t = 1.0 - (dy / ry) * (dy / ry);
            if (t < 0)
                continue;
            const double dx = rx * std::sqrt(t);
            leftEdge = r.left + rx - dx;
            rightEdge = r.right - rx + dx;
        }
        const int x0 = static_cast<int>(std::ceil(leftEdge - 0.5 - kEpsilon));
        const int x1 = static_cast<int>(std::floor(rightEdge - 0.5 + kEpsilon)) + 1;
        rows.Add(y, std::max(x0, static_cast<int>(r.left)), std::min(x1, static_cast<int>(r.right)));
    }
    return rows.Build();
}

Region EllipseShape(const RECT& rect)
{
    return RoundRectShape(rect, std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top));
}

Region PolygonShape(const std::vector<std::vector<POINT>>& polygons, int fillMode)
{
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    int top = 0, bottom = 0;
    bool any = false;
    for (const auto& poly : polygons) {
        const std::size_t n = poly.size();
        if (n < 2)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            const POINT& p = poly[i];
            const POINT& q = poly[(i + 1) % n];
            if (!any) {
                top = p.y;
                bottom = p.y;
                any = true;
            }
            top = std::min({top, static_cast<int>(p.y), static_cast<int>(q.y)});
            bottom = std::max({bottom, static_cast<int>(p.y), static_cast<int>(q.y)});
            if (p.y == q.y)
                continue;
            edges.push_back(Edge{double(p.x), double(p.y), double(q.x), double(q.y), q.y > p.y ? 1 : -1});
        }
    }
    if (edges.empty())
        return Region();
    RowBuilder rows(top, bottom);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        xs.clear();
        for (const Edge& e : edges) {
            const double ymin = std::min(e.y0, e.y1), ymax = std::max(e.y0, e.y1);
            if (py < ymin || py >= ymax)
                continue;
            xs.push_back(Crossing{e.x0 + (py - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        auto addSpan = [&](double xa, double xb) {
            const int x0 = static_cast<int>(std::ceil(xa - 0.5 - kEpsilon));
            const int x1 = static_cast<int>(std::ceil(xb - 0.5 - kEpsilon));
            rows.Add(y, x0, x1);
        };
        if (fillMode == WINDING) {
            int winding = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].dir;
                if (winding != 0)
                    addSpan(xs[i].x, xs[i + 1].x);
            }
        } else {
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                addSpan(xs[i].x, xs[i + 1].x);
        }
    }
    return rows.Build();
}

std::vector<POINT> LinePixels(POINT a, POINT b)
{
    std::vector<POINT> points;
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    points.reserve(static_cast<std::size_t>(std::max(dx, dy)));
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            points.push_back(POINT{x, y});
            if (err > 0 || (err == 0 && sx < 0)) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            points.push_back(POINT{x, y});
            if (err > 0 || (err == 0 && sy < 0)) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
    return points;
}

Region WideLineShape(POINT a, POINT b, int width)
{
    const int w = std::max(width, 1);
    const int lo = -(w / 2), hi = w - 1 - w / 2;
    const double m = (w - 1) / 2.0 - w / 2;
    const double r2 = (w / 2.0) * (w / 2.0);
    // The disc as one span per row offset.
    std::vector<Span> disc;
    for (int dy = lo; dy <= hi; ++dy) {
        int first = 1, last = 0;
        for (int dx = lo; dx <= hi; ++dx) {
            if ((dx - m) * (dx - m) + (dy - m) * (dy - m) <= r2 + kEpsilon) {
                if (first > last)
                    first = dx;
                last = dx;
            }
        }
        disc.push_back(Span{first, last + 1});
    }
    std::vector<POINT> centres = LinePixels(a, b);
    centres.push_back(b);
    const int top = std::min(a.y, b.y) + lo, bottom = std::max(a.y, b.y) + hi + 1;
    RowBuilder rows(top, bottom);
    for (const POINT& c : centres)
        for (int dy = lo; dy <= hi; ++dy) {
            const Span& s = disc[static_cast<std::size_t>(dy - lo)];
            rows.Add(c.y + dy, c.x + s.left, c.x + s.right);
        }
    return rows.Build();
}

}  // namespace platform::gdi
