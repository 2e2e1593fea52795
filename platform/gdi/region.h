// Region: a set of pixels made of rectangles, as GDI regions and window update regions hold them.
// Rectangles exclude their right and bottom edges. The rectangles are kept in y-x banded form: sorted by
// top, then left; rectangles of one band share top and bottom, do not overlap or touch, and bands with
// the same spans that touch vertically are merged, so two regions with the same pixels compare equal.
#pragma once

#include <vector>

#include "platform/core/geometry.h"

namespace platform {

// One row span [left, right) of a band; shapes are built from rows of spans.
struct Span {
    int left;
    int right;
};

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    // A region from arbitrary (possibly overlapping) rectangles: their union.
    static Region FromRects(const std::vector<RECT>& rects);
    // A region from one row of spans per pixel row, starting at row top (spans may be unsorted or
    // overlapping).
    static Region FromRows(int top, const std::vector<std::vector<Span>>& rows);
    // The same from spans each tagged with its row (0 for row top), in any order; the spans are sorted
    // by row in place. Shapes build their rows this way without a vector per row.
    static Region FromRowSpans(int top, std::vector<std::pair<int, Span>>& spans);

    bool IsEmpty() const { return rects_.empty(); }
    // The bounding box; {0, 0, 0, 0} when empty.
    RECT Bounds() const;
    const std::vector<RECT>& Rects() const { return rects_; }

    bool Contains(int x, int y) const;
    bool Contains(POINT pt) const { return Contains(pt.x, pt.y); }
    // Whether any pixel of rect is in the region.
    bool Intersects(const RECT& rect) const;
    // Whether every pixel of rect is in the region (an empty rect is never covered).
    bool Covers(const RECT& rect) const;

    Region Union(const Region& other) const;
    Region Intersect(const Region& other) const;
    Region Subtract(const Region& other) const;
    Region Xor(const Region& other) const;

    // Sides moved past the ends of the int range stop there.
    void Offset(long long dx, long long dy);
    void Clear() { rects_.clear(); }

    bool operator==(const Region& other) const;
    bool operator!=(const Region& other) const { return !(*this == other); }

private:
    enum class Op { Union, Intersect, Subtract, Xor };
    static Region Combine(const Region& a, const Region& b, Op op);

    std::vector<RECT> rects_;
};

}  // namespace platform
