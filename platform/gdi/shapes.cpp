#include "platform/gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {
namespace {

constexpr double kEpsilon = 1e-9;

// Rows of spans collected over a vertical range; spans are cut to a horizontal range.
class RowBuilder {
public:
    RowBuilder(long long top, long long bottom, const RECT& bounds)
        : top_(static_cast<int>(std::clamp<long long>(top, bounds.top, bounds.bottom))),
          rows_(static_cast<int>(std::clamp<long long>(bottom, bounds.top, bounds.bottom) - top_)), left_(bounds.left),
          right_(bounds.right)
    {
    }
    int Top() const { return top_; }
    int Bottom() const { return top_ + rows_; }
    // A span [left, right) in 64 bits or in double precision, cut to the horizontal range first.
    template <typename T>
    void Add(long long y, T left, T right)
    {
        if (y < Top() || y >= Bottom())
            return;
        int l = 0, r = 0;
        if (Cut(left, right, l, r))
            spans_.emplace_back(static_cast<int>(y - top_), Span{l, r});
    }
    // The span cut to the horizontal range as Add cuts it; false when nothing is left.
    template <typename T>
    bool Cut(T left, T right, int& l, int& r) const
    {
        l = static_cast<int>(std::clamp<T>(left, static_cast<T>(left_), static_cast<T>(right_)));
        r = static_cast<int>(std::clamp<T>(right, static_cast<T>(left_), static_cast<T>(right_)));
        return r > l;
    }
    Region Build() { return Region::FromRowSpans(top_, spans_); }

private:
    int top_;
    int rows_;
    int left_;
    int right_;
    std::vector<std::pair<int, Span>> spans_;  // each with its row, from 0 at top_
};

}  // namespace

std::optional<RECT> ShapeRegionBounds(const WideRect& box)
{
    const WideRect r = NormalisedRect(box);
    if (r.bottom - r.top > kMaxShapeRegionRows)
        return std::nullopt;
    return SaturatedRect(r);
}

WideRect BoxOf(const std::vector<std::vector<WidePoint>>& polygons)
{
    bool any = false;
    WideRect box{0, 0, 0, 0};
    for (const auto& poly : polygons)
        for (const WidePoint& p : poly) {
            box = any ? WideRect{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                                 std::max(box.bottom, p.y)}
                      : WideRect{p.x, p.y, p.x, p.y};
            any = true;
        }
    return box;
}

namespace {

// The rows of rect with corners rounded by ellipses of ellipseWidth x ellipseHeight: each row is one
// span of the pixels whose centres lie inside, or none.
class RoundRectRows {
public:
    RoundRectRows(const WideRect& rect, long long ellipseWidth, long long ellipseHeight)
        : r_{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
             std::max(rect.top, rect.bottom)}
    {
        const long long w = r_.right - r_.left, h = r_.bottom - r_.top;
        empty_ = w <= 0 || h <= 0;
        if (empty_)
            return;
        rx_ = static_cast<double>(std::min(std::llabs(ellipseWidth), w)) / 2.0;
        ry_ = static_cast<double>(std::min(std::llabs(ellipseHeight), h)) / 2.0;
    }
    bool Empty() const { return empty_; }
    const WideRect& Box() const { return r_; }
    // The span [x0, x1) of row y, cut to the rectangle; false for a row the shape leaves out.
    bool Row(long long y, double& x0, double& x1) const
    {
        if (rx_ <= 0 || ry_ <= 0) {
            x0 = static_cast<double>(r_.left);
            x1 = static_cast<double>(r_.right);
            return true;
        }
        const double py = static_cast<double>(y) + 0.5;
        double dy = 0;
        if (py < r_.top + ry_)
            dy = r_.top + ry_ - py;
        else if (py > r_.bottom - ry_)
            dy = py - (r_.bottom - ry_);
        double leftEdge = static_cast<double>(r_.left), rightEdge = static_cast<double>(r_.right);
        if (dy > 0) {
            const double t = 1.0 - (dy / ry_) * (dy / ry_);
            if (t < 0)
                return false;
            const double dx = rx_ * std::sqrt(t);
            leftEdge = r_.left + rx_ - dx;
            rightEdge = r_.right - rx_ + dx;
        }
        x0 = std::max(std::ceil(leftEdge - 0.5 - kEpsilon), static_cast<double>(r_.left));
        x1 = std::min(std::floor(rightEdge - 0.5 + kEpsilon) + 1, static_cast<double>(r_.right));
        return true;
    }

private:
    WideRect r_;
    bool empty_ = true;
    double rx_ = 0;
    double ry_ = 0;
};

}  // namespace

Region RoundRectShape(const WideRect& rect, long long ellipseWidth, long long ellipseHeight, const RECT& bounds)
{
    const RoundRectRows shape(rect, ellipseWidth, ellipseHeight);
    if (shape.Empty())
        return Region();
    RowBuilder rows(shape.Box().top, shape.Box().bottom, bounds);
    double x0 = 0, x1 = 0;
    for (long long y = rows.Top(); y < rows.Bottom(); ++y)
        if (shape.Row(y, x0, x1))
            rows.Add(y, x0, x1);
    return rows.Build();
}

Region EllipseShape(const WideRect& rect, const RECT& bounds)
{
    return RoundRectShape(rect, std::llabs(rect.right - rect.left), std::llabs(rect.bottom - rect.top), bounds);
}

Region EllipseOutline(const WideRect& rect, int width, const RECT& bounds)
{
    const WideRect deflated = Inflated(rect, -width, -width);
    const RoundRectRows outer(rect, rect.right - rect.left, rect.bottom - rect.top);
    const RoundRectRows inner(deflated, deflated.right - deflated.left, deflated.bottom - deflated.top);
    if (outer.Empty())
        return Region();
    // Each row of either ellipse is one span, so the outline's row is the outer span less the inner one:
    // the pixels the subtraction of the two shapes' regions leaves, each cut to the bounds first.
    RowBuilder rows(outer.Box().top, outer.Box().bottom, bounds);
    double ox0 = 0, ox1 = 0, ix0 = 0, ix1 = 0;
    for (long long y = rows.Top(); y < rows.Bottom(); ++y) {
        if (!outer.Row(y, ox0, ox1))
            continue;
        int l = 0, r = 0;
        if (!rows.Cut(ox0, ox1, l, r))
            continue;
        int il = 0, ir = 0;
        const bool hole = !inner.Empty() && y >= inner.Box().top && y < inner.Box().bottom && inner.Row(y, ix0, ix1) &&
                          rows.Cut(ix0, ix1, il, ir);
        if (!hole) {
            rows.Add(y, l, r);
            continue;
        }
        rows.Add(y, l, std::min(r, il));
        rows.Add(y, std::max(l, ir), r);
    }
    return rows.Build();
}

Region PolygonShape(const std::vector<std::vector<WidePoint>>& polygons, int fillMode, const RECT& bounds)
{
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    long long top = 0, bottom = 0;
    bool any = false;
    for (const auto& poly : polygons) {
        const std::size_t n = poly.size();
        if (n < 2)
            continue;
        for (std::size_t i = 0; i < n; ++i) {
            const WidePoint& p = poly[i];
            const WidePoint& q = poly[(i + 1) % n];
            if (!any) {
                top = p.y;
                bottom = p.y;
                any = true;
            }
            top = std::min({top, p.y, q.y});
            bottom = std::max({bottom, p.y, q.y});
            if (p.y == q.y)
                continue;
            edges.push_back(Edge{double(p.x), double(p.y), double(q.x), double(q.y), q.y > p.y ? 1 : -1});
        }
    }
    if (edges.empty())
        return Region();
    RowBuilder rows(top, bottom, bounds);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (long long y = rows.Top(); y < rows.Bottom(); ++y) {
        const double py = static_cast<double>(y) + 0.5;
        xs.clear();
        for (const Edge& e : edges) {
            const double ymin = std::min(e.y0, e.y1), ymax = std::max(e.y0, e.y1);
            if (py < ymin || py >= ymax)
                continue;
            xs.push_back(Crossing{e.x0 + (py - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        auto addSpan = [&](double xa, double xb) {
            rows.Add(y, std::ceil(xa - 0.5 - kEpsilon), std::ceil(xb - 0.5 - kEpsilon));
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

std::vector<LinePixel> LinePixels(WidePoint a, WidePoint b, const RECT& bounds)
{
    // Along the major axis (the longer of the two) the line takes one pixel a step; the minor
    // coordinate of step i is the rounded i * d / n, a tie rounding toward the end when the major
    // direction is negative. Only the steps whose major coordinate lies inside the bounds are visited,
    // starting from the closed form of the minor coordinate and going on with the usual error term.
    std::vector<LinePixel> points;
    const long long dx = std::llabs(b.x - a.x), dy = std::llabs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long n = xMajor ? dx : dy, d = xMajor ? dy : dx;
    if (n == 0)
        return points;
    const int major = xMajor ? sx : sy, minor = xMajor ? sy : sx;
    const long long major0 = xMajor ? a.x : a.y, minor0 = xMajor ? a.y : a.x;
    const long long lo = xMajor ? bounds.left : bounds.top, hi = xMajor ? bounds.right : bounds.bottom;
    const long long minorLo = xMajor ? bounds.top : bounds.left, minorHi = xMajor ? bounds.bottom : bounds.right;
    const long long first = std::max(0LL, major > 0 ? lo - major0 : major0 - hi + 1);
    const long long last = std::min(n, major > 0 ? hi - major0 : major0 - lo + 1);
    if (first >= last)
        return points;
    // 2 * i * d reaches past 64 bits for lines across the whole int range.
    __extension__ typedef __int128 Int128;
    const Int128 twice = Int128(2) * first * d, q = Int128(2) * n;
    const Int128 up = twice - n;
    long long k = major < 0 ? static_cast<long long>((twice + n) / q)
                            : static_cast<long long>(up >= 0 ? (up + q - 1) / q : -((-up) / q));
    long long err = static_cast<long long>(Int128(2) * d * (first + 1) - n - q * k);
    points.reserve(static_cast<std::size_t>(last - first));
    for (long long i = first; i < last; ++i) {
        const long long along = major0 + major * i, across = minor0 + minor * k;
        if (across >= minorLo && across < minorHi) {
            const LONG mx = static_cast<LONG>(xMajor ? along : across), my = static_cast<LONG>(xMajor ? across : along);
            points.push_back(LinePixel{i, POINT{mx, my}});
        }
        if (err > 0 || (err == 0 && major < 0)) {
            ++k;
            err -= 2 * n;
        }
        err += 2 * d;
    }
    return points;
}

Region WideLineShape(WidePoint a, WidePoint b, int width, const RECT& bounds)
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
    // The centres whose discs can reach into the bounds.
    const RECT reach{SaturatedInt(static_cast<long long>(bounds.left) - hi),
                     SaturatedInt(static_cast<long long>(bounds.top) - hi),
                     SaturatedInt(static_cast<long long>(bounds.right) - lo),
                     SaturatedInt(static_cast<long long>(bounds.bottom) - lo)};
    std::vector<WidePoint> centres;
    for (const LinePixel& p : LinePixels(a, b, reach))
        centres.push_back(WidePoint{p.at.x, p.at.y});
    centres.push_back(b);
    RowBuilder rows(std::min(a.y, b.y) + lo, std::max(a.y, b.y) + hi + 1, bounds);
    for (const WidePoint& c : centres)
        for (int dy = lo; dy <= hi; ++dy) {
            const Span& s = disc[static_cast<std::size_t>(dy - lo)];
            rows.Add(c.y + dy, c.x + s.left, c.x + s.right);
        }
    return rows.Build();
}

}  // namespace platform::gdi
