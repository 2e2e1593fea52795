#include "platform/gdi/region.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace platform {
namespace {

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

// One band of a region: its rows and its rectangles, a stretch of the region's list.
struct BandRange {
    int top;
    int bottom;
    const RECT* begin;
    const RECT* end;
};

std::vector<BandRange> BandRanges(const std::vector<RECT>& rects)
{
    std::vector<BandRange> bands;
    for (const RECT& r : rects) {
        if (bands.empty() || bands.back().top != r.top)
            bands.push_back(BandRange{r.top, r.bottom, &r, &r});
        bands.back().end = &r + 1;
    }
    return bands;
}

// Writes bands into a region's rectangle list, merging a band into the one before when they touch and
// have the same spans.
class BandWriter {
public:
    explicit BandWriter(std::vector<RECT>& out) : out_(out) {}

    void Append(int top, int bottom, const std::vector<Span>& spans)
    {
        if (spans.empty() || bottom <= top)
            return;
        if (!out_.empty() && out_.back().bottom == top && LastBandHas(spans)) {
            for (std::size_t i = last_; i < out_.size(); ++i)
                out_[i].bottom = bottom;
            return;
        }
        last_ = out_.size();
        for (const Span& s : spans)
            out_.push_back(RECT{s.left, top, s.right, bottom});
    }

private:
    bool LastBandHas(const std::vector<Span>& spans) const
    {
        if (out_.size() - last_ != spans.size())
            return false;
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (out_[last_ + i].left != spans[i].left || out_[last_ + i].right != spans[i].right)
                return false;
        return true;
    }

    std::vector<RECT>& out_;
    std::size_t last_ = 0;
};

// The spans of one band of a combination, from the rectangles of a band of each operand (either may be
// empty). xs is scratch space kept by the caller so that a sweep allocates once.
template <typename Keep>
void CombineSpans(const RECT* a, const RECT* aEnd, const RECT* b, const RECT* bEnd, Keep keep, std::vector<int>& xs,
                  std::vector<Span>& out)
{
    xs.clear();
    out.clear();
    for (const RECT* r = a; r != aEnd; ++r) {
        xs.push_back(r->left);
        xs.push_back(r->right);
    }
    const auto middle = static_cast<std::ptrdiff_t>(xs.size());
    for (const RECT* r = b; r != bEnd; ++r) {
        xs.push_back(r->left);
        xs.push_back(r->right);
    }
    // Each band's edges already run left to right.
    std::inplace_merge(xs.begin(), xs.begin() + middle, xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const int x0 = xs[k], x1 = xs[k + 1];
        while (a != aEnd && a->right <= x0)
            ++a;
        while (b != bEnd && b->right <= x0)
            ++b;
        const bool inA = a != aEnd && a->left <= x0;
        const bool inB = b != bEnd && b->left <= x0;
        if (!keep(inA, inB))
            continue;
        if (!out.empty() && out.back().right == x0)
            out.back().right = x1;
        else
            out.push_back(Span{x0, x1});
    }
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
    Region out;
    BandWriter writer(out.rects_);
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        std::vector<Span> spans;
        for (const RECT& r : rects)
            if (r.right > r.left && r.top <= ys[k] && r.bottom >= ys[k + 1])
                spans.push_back(Span{r.left, r.right});
        writer.Append(ys[k], ys[k + 1], Normalise(std::move(spans)));
    }
    return out;
}

Region Region::FromRows(int top, const std::vector<std::vector<Span>>& rows)
{
    Region out;
    BandWriter writer(out.rects_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = top + static_cast<int>(i);
        // A row of one span (most rows of most shapes) is in order already.
        if (rows[i].size() == 1) {
            if (rows[i].front().right > rows[i].front().left)
                writer.Append(y, y + 1, rows[i]);
            continue;
        }
        writer.Append(y, y + 1, Normalise(rows[i]));
    }
    return out;
}

Region Region::FromRowSpans(int top, std::vector<std::pair<int, Span>>& spans)
{
    const auto byRow = [](const std::pair<int, Span>& a, const std::pair<int, Span>& b) { return a.first < b.first; };
    // Most shapes add their rows in order.
    if (!std::is_sorted(spans.begin(), spans.end(), byRow))
        std::stable_sort(spans.begin(), spans.end(), byRow);
    Region out;
    BandWriter writer(out.rects_);
    std::vector<Span> row;
    for (std::size_t i = 0; i < spans.size();) {
        const int r = spans[i].first;
        row.clear();
        for (; i < spans.size() && spans[i].first == r; ++i)
            row.push_back(spans[i].second);
        const int y = top + r;
        // A row of one span (most rows of most shapes) is in order already.
        if (row.size() == 1) {
            if (row.front().right > row.front().left)
                writer.Append(y, y + 1, row);
            continue;
        }
        writer.Append(y, y + 1, Normalise(row));
    }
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
    const std::vector<BandRange> bandsA = BandRanges(a.rects_);
    const std::vector<BandRange> bandsB = BandRanges(b.rects_);
    std::vector<int> ys;
    ys.reserve(2 * (bandsA.size() + bandsB.size()));
    for (const BandRange& band : bandsA) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const BandRange& band : bandsB) {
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
    Region result;
    BandWriter writer(result.rects_);
    std::vector<int> xs;
    std::vector<Span> spans;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        while (ia < bandsA.size() && bandsA[ia].bottom <= y0)
            ++ia;
        while (ib < bandsB.size() && bandsB[ib].bottom <= y0)
            ++ib;
        const bool hasA = ia < bandsA.size() && bandsA[ia].top <= y0;
        const bool hasB = ib < bandsB.size() && bandsB[ib].top <= y0;
        const BandRange none{y0, y1, nullptr, nullptr};
        const BandRange& sa = hasA ? bandsA[ia] : none;
        const BandRange& sb = hasB ? bandsB[ib] : none;
        CombineSpans(sa.begin, sa.end, sb.begin, sb.end, keep, xs, spans);
        writer.Append(y0, y1, spans);
    }
    return result;
}

Region Region::Union(const Region& other) const
{
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    // The screen's dirty area grows mostly by windows it holds already: one side covering the other
    // needs no band sweep.
    const RECT mine = Bounds(), theirs = other.Bounds();
    RECT both;
    UnionRect(&both, &mine, &theirs);
    if (rects_.size() == 1 && EqualRect(&both, &mine))
        return *this;
    if (other.rects_.size() == 1 && EqualRect(&both, &theirs))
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

void Region::Offset(long long dx, long long dy)
{
    // Sides moved past the ends of the int range stop there, so the pixels inside the range stay; a
    // rectangle that becomes empty goes, and the rest is banded again.
    bool clamped = false;
    const auto move = [&](LONG& side, long long by) {
        const long long moved = side + by;
        const long long held = std::clamp<long long>(moved, INT_MIN, INT_MAX);
        clamped = clamped || held != moved;
        side = static_cast<LONG>(held);
    };
    for (RECT& r : rects_) {
        move(r.left, dx);
        move(r.right, dx);
        move(r.top, dy);
        move(r.bottom, dy);
    }
    if (clamped)
        *this = FromRects(rects_);
}

bool Region::operator==(const Region& other) const { return rects_ == other.rects_; }

}  // namespace platform
