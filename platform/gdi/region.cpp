#include "platform/gdi/region.h"

#include <algorithm>

namespace platform {
namespace {

struct Band {
    int top;
    int bottom;
    std::vector<Span> spans;
};

bool SameSpans(const std::vector<Span>& a, const std::vector<Span>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Span& x, const Span& y) {
               return x.left == y.left && x.right == y.right;
           });
}

// Sorts spans and merges the ones that overlap or touch; empty spans are dropped.
std::vector<Span> Normalise(std::vector<Span> spans)
{
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.right <= s.left; }),
                spans.end());
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> out;
    for (const Span& s : spans) {
        if (!out.empty() && s.left <= out.back().right)
            out.back().right = std::max(out.back().right, s.right);
        else
            out.push_back(s);
    }
    return out;
}

std::vector<Band> BandsOf(const std::vector<RECT>& rects)
{
    std::vector<Band> bands;
    for (const RECT& r : rects) {
        if (bands.empty() || bands.back().top != r.top)
            bands.push_back(Band{r.top, r.bottom, {}});
        bands.back().spans.push_back(Span{r.left, r.right});
    }
    return bands;
}

// Appends a band, merging it into the previous one when they touch and have the same spans.
void AppendBand(std::vector<Band>& bands, int top, int bottom, std::vector<Span> spans)
{
    if (spans.empty() || bottom <= top)
        return;
    if (!bands.empty() && bands.back().bottom == top && SameSpans(bands.back().spans, spans)) {
        bands.back().bottom = bottom;
        return;
    }
    bands.push_back(Band{top, bottom, std::move(spans)});
}

std::vector<RECT> RectsOf(const std::vector<Band>& bands)
{
    std::vector<RECT> rects;
    for (const Band& b : bands)
        for (const Span& s : b.spans)
            rects.push_back(RECT{s.left, b.top, s.right, b.bottom});
    return rects;
}

template <typename Keep>
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Keep keep)
{
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) {
        xs.push_back(s.left);
        xs.push_back(s.right);
    }
    for (const Span& s : b) {
        xs.push_back(s.left);
        xs.push_back(s.right);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span> out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const int x0 = xs[k], x1 = xs[k + 1];
        while (ia < a.size() && a[ia].right <= x0)
            ++ia;
        while (ib < b.size() && b[ib].right <= x0)
            ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x0;
        const bool inB = ib < b.size() && b[ib].left <= x0;
        if (!keep(inA, inB))
            continue;
        if (!out.empty() && out.back().right == x0)
            out.back().right = x1;
        else
            out.push_back(Span{x0, x1});
    }
    return out;
}

}  // namespace

Region::Region(const RECT& rect)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        rects_.push_back(rect);
}

Region Region::FromRects(const std::vector<RECT>& rects)
{
    std::vector<int> ys;
    for (const RECT& r : rects) {
        if (r.right > r.left && r.bottom > r.top) {
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<Band> bands;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        std::vector<Span> spans;
        for (const RECT& r : rects)
            if (r.right > r.left && r.top <= ys[k] && r.bottom >= ys[k + 1])
                spans.push_back(Span{r.left, r.right});
        AppendBand(bands, ys[k], ys[k + 1], Normalise(std::move(spans)));
    }
    Region out;
    out.rects_ = RectsOf(bands);
    return out;
}

Region Region::FromRows(int top, const std::vector<std::vector<Span>>& rows)
{
    std::vector<Band> bands;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = top + static_cast<int>(i);
        AppendBand(bands, y, y + 1, Normalise(rows[i]));
    }
    Region out;
    out.rects_ = RectsOf(bands);
    return out;
}

RECT Region::Bounds() const
{
    if (rects_.empty())
        return RECT{0, 0, 0, 0};
    RECT box{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
    for (const RECT& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    return box;
}

bool Region::Contains(int x, int y) const
{
    for (const RECT& r : rects_) {
        if (r.top > y)
            break;
        if (y < r.bottom && x >= r.left && x < r.right)
            return true;
    }
    return false;
}

bool Region::Intersects(const RECT& rect) const
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    for (const RECT& r : rects_) {
        if (r.top >= rect.bottom)
            break;
        if (r.bottom > rect.top && r.left < rect.right && r.right > rect.left)
            return true;
    }
    return false;
}

bool Region::Covers(const RECT& rect) const
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    return Region(rect).Subtract(*this).IsEmpty();
}

Region Region::Combine(const Region& a, const Region& b, Op op)
{
    const std::vector<Band> bandsA = BandsOf(a.rects_);
    const std::vector<Band> bandsB = BandsOf(b.rects_);
    std::vector<int> ys;
    for (const Band& band : bandsA) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : bandsB) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    auto keep = [op](bool inA, bool inB) {
        switch (op) {
        case Op::Union:
            return inA || inB;
        case Op::Intersect:
            return inA && inB;
        case Op::Subtract:
            return inA && !inB;
        case Op::Xor:
            return inA != inB;
        }
        return false;
    };
    static const std::vector<Span> none;
    std::vector<Band> out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        while (ia < bandsA.size() && bandsA[ia].bottom <= y0)
            ++ia;
        while (ib < bandsB.size() && bandsB[ib].bottom <= y0)
            ++ib;
        const std::vector<Span>& sa = ia < bandsA.size() && bandsA[ia].top <= y0 ? bandsA[ia].spans : none;
        const std::vector<Span>& sb = ib < bandsB.size() && bandsB[ib].top <= y0 ? bandsB[ib].spans : none;
        AppendBand(out, y0, y1, CombineSpans(sa, sb, keep));
    }
    Region result;
    result.rects_ = RectsOf(out);
    return result;
}

Region Region::Union(const Region& other) const
{
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    return Combine(*this, other, Op::Union);
}

// Windows and clips are mostly single rectangles, and most combinations of them leave one side whole or
// meet nowhere; these are answered from the bounding boxes without running the band sweep.
Region Region::Intersect(const Region& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return Region();
    const RECT mine = Bounds(), theirs = other.Bounds();
    RECT common;
    if (!IntersectRect(&common, &mine, &theirs))
        return Region();
    if (rects_.size() == 1 && other.rects_.size() == 1)
        return Region(common);
    if (other.rects_.size() == 1 && EqualRect(&common, &mine))
        return *this;
    if (rects_.size() == 1 && EqualRect(&common, &theirs))
        return other;
    return Combine(*this, other, Op::Intersect);
}

Region Region::Subtract(const Region& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return *this;
    const RECT mine = Bounds(), theirs = other.Bounds();
    RECT common;
    if (!IntersectRect(&common, &mine, &theirs))
        return *this;
    if (other.rects_.size() == 1 && EqualRect(&common, &mine))
        return Region();
    return Combine(*this, other, Op::Subtract);
}

Region Region::Xor(const Region& other) const { return Combine(*this, other, Op::Xor); }

void Region::Offset(int dx, int dy)
{
    for (RECT& r : rects_)
        OffsetRect(&r, dx, dy);
}

bool Region::operator==(const Region& other) const { return rects_ == other.rects_; }

}  // namespace platform
