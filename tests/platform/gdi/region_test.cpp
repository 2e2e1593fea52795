/*
 * Checks region arithmetic against a plain per-pixel rule: results are built by the region code
 * and then asked about the pixels of a box somewhat larger than the operands. Equality of regions
 * serves as a second check, which works because equal pixel sets must have one banded form. The
 * handle tests repeat the edge rules through the GDI functions, and the last tests compare other
 * ways of building a region, from spans or as an outline, with regions made from rectangles or by
 * subtraction.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/shapes.h"

using platform::Region;

namespace {

// Counts the pixels of a region by brute force over a box.
int PixelCount(const Region& r, const RECT& box)
{
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += r.Contains(x, y) ? 1 : 0;
    return n;
}

TEST(Region, SetOperationsMatchPixelLogic)
{
    const Region a(RECT{0, 0, 10, 10});
    const Region b(RECT{5, 5, 15, 15});
    // Reaches past both squares on every side, so pixels wrongly added outside are found too.
    const RECT box{-2, -2, 20, 20};
    struct Case {
        const char* name;
        Region result;
        bool (*rule)(bool, bool);
    } cases[] = {
        {"union", a.Union(b), [](bool x, bool y) { return x || y; }},
        {"intersect", a.Intersect(b), [](bool x, bool y) { return x && y; }},
        {"subtract", a.Subtract(b), [](bool x, bool y) { return x && !y; }},
        {"xor", a.Xor(b), [](bool x, bool y) { return x != y; }},
    };
    for (const auto& c : cases)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                ASSERT_EQ(c.result.Contains(x, y), c.rule(a.Contains(x, y), b.Contains(x, y)))
                    << c.name << " at " << x << "," << y;
    // 100 + 100 pixels less the shared 5 x 5 gives 175.
    EXPECT_EQ(PixelCount(a.Union(b), box), 175);
    EXPECT_EQ(a.Intersect(b).Bounds(), (RECT{5, 5, 10, 10}));
}

// Rectangles that cover, miss, sit inside or equal a banded region take shortcuts; each must still give
// the pixels of the set operation, in the banded form.
TEST(Region, SingleRectangleOperandsMatchPixelLogic)
{
    const Region ring = Region(RECT{0, 0, 10, 10}).Subtract(Region(RECT{3, 3, 7, 7}));
    // The ring is a 10 x 10 square with a 4 x 4 hole. The rectangles after it cover it with a
    // margin, equal its outer box, fit inside the hole, miss it to the right, and cut through its
    // lower edge.
    const Region operands[] = {ring,
                               Region(RECT{-1, -1, 11, 11}),
                               Region(RECT{0, 0, 10, 10}),
                               Region(RECT{4, 4, 6, 6}),
                               Region(RECT{12, 0, 15, 3}),
                               Region(RECT{2, 2, 5, 12})};
    const RECT box{-2, -2, 16, 16};
    // Every ordered pair is tried, each operand with itself too, because Subtract depends on the
    // order.
    for (const Region& a : operands)
        for (const Region& b : operands) {
            const Region both = a.Intersect(b), left = a.Subtract(b), either = a.Union(b);
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) {
                    ASSERT_EQ(both.Contains(x, y), a.Contains(x, y) && b.Contains(x, y)) << x << "," << y;
                    ASSERT_EQ(left.Contains(x, y), a.Contains(x, y) && !b.Contains(x, y)) << x << "," << y;
                    ASSERT_EQ(either.Contains(x, y), a.Contains(x, y) || b.Contains(x, y)) << x << "," << y;
                }
            // Rebuilding a result from its own rectangles must give an equal region; a shortcut
            // that left bands unmerged could pass the pixel test and fail here.
            EXPECT_EQ(both, Region::FromRects(both.Rects()));
            EXPECT_EQ(left, Region::FromRects(left.Rects()));
            EXPECT_EQ(either, Region::FromRects(either.Rects()));
        }
}

TEST(Region, RightAndBottomEdgesAreExcluded)
{
    const Region r(RECT{2, 3, 6, 8});
    EXPECT_TRUE(r.Contains(2, 3));
    EXPECT_TRUE(r.Contains(5, 7));
    EXPECT_FALSE(r.Contains(6, 7));
    EXPECT_FALSE(r.Contains(5, 8));
    // Left equals right, so no column is inside.
    EXPECT_TRUE(Region(RECT{4, 4, 4, 9}).IsEmpty());
}

TEST(Region, CanonicalFormMakesEqualPixelSetsEqual)
{
    // Two halves joined give the same region as the whole, whichever way they were cut.
    const Region whole(RECT{0, 0, 10, 10});
    const Region vertical = Region(RECT{0, 0, 5, 10}).Union(Region(RECT{5, 0, 10, 10}));
    const Region horizontal = Region(RECT{0, 0, 10, 4}).Union(Region(RECT{0, 4, 10, 10}));
    EXPECT_EQ(vertical, whole);
    EXPECT_EQ(horizontal, whole);
    EXPECT_EQ(vertical.Rects().size(), 1u);
    EXPECT_TRUE(whole.Subtract(whole).IsEmpty());
    EXPECT_EQ(Region::FromRects({RECT{0, 0, 4, 4}, RECT{2, 2, 6, 6}}),
              Region(RECT{0, 0, 4, 4}).Union(Region(RECT{2, 2, 6, 6})));
}

TEST(Region, CoversAndIntersectsAndOffset)
{
    Region ring = Region(RECT{0, 0, 10, 10}).Subtract(Region(RECT{3, 3, 7, 7}));
    // Rows 0 to 2 lie above the hole; a fourth row, 3, runs into it.
    EXPECT_TRUE(ring.Covers(RECT{0, 0, 10, 3}));
    EXPECT_FALSE(ring.Covers(RECT{0, 0, 10, 4}));
    EXPECT_FALSE(ring.Intersects(RECT{3, 3, 7, 7}));
    EXPECT_TRUE(ring.Intersects(RECT{6, 6, 8, 8}));
    ring.Offset(10, -1);
    EXPECT_EQ(ring.Bounds(), (RECT{10, -1, 20, 9}));
    // Point 15, 4 stands for 5, 5 before the offset, in the hole, and 10, -1 for the corner 0, 0.
    EXPECT_FALSE(ring.Contains(15, 4));
    EXPECT_TRUE(ring.Contains(10, -1));
}

TEST(RegionHandles, ShapesExcludeRightAndBottomEdges)
{
    HRGN ellipse = CreateEllipticRgn(0, 0, 11, 11);
    RECT box;
    EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 11, 11}));
    EXPECT_TRUE(PtInRegion(ellipse, 5, 5));
    EXPECT_TRUE(PtInRegion(ellipse, 0, 5));
    EXPECT_TRUE(PtInRegion(ellipse, 10, 5));
    EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
    EXPECT_FALSE(PtInRegion(ellipse, 11, 5));

    HRGN round = CreateRoundRectRgn(0, 0, 40, 20, 10, 10);
    EXPECT_FALSE(PtInRegion(round, 0, 0));
    // Corners of 10 x 10 have a radius of 5, so the top row holds x = 5 and, by symmetry, the
    // bottom row holds x = 40 - 1 - 5 = 34.
    EXPECT_TRUE(PtInRegion(round, 5, 0));
    EXPECT_TRUE(PtInRegion(round, 0, 10));
    EXPECT_FALSE(PtInRegion(round, 39, 19));
    EXPECT_TRUE(PtInRegion(round, 34, 19));

    const POINT triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    HRGN poly = CreatePolygonRgn(triangle, 3, WINDING);
    EXPECT_TRUE(PtInRegion(poly, 0, 0));
    EXPECT_TRUE(PtInRegion(poly, 8, 0));
    EXPECT_FALSE(PtInRegion(poly, 10, 0));
    // The slanted side is x + y = 10, and 6 + 6 = 12 lies beyond it.
    EXPECT_FALSE(PtInRegion(poly, 6, 6));

    // CombineRgn writes into an existing region, so an empty one is made first.
    HRGN combined = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(combined, ellipse, round, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(combined, 39, 10));
    EXPECT_EQ(CombineRgn(combined, ellipse, ellipse, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(combined, round, nullptr, RGN_COPY), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(combined, round));
    // RGN_COPY needs one source, but RGN_AND needs two, so a null second one is an error.
    EXPECT_EQ(CombineRgn(combined, round, nullptr, RGN_AND), ERROR);
    for (HRGN r : {ellipse, round, poly, combined})
        EXPECT_TRUE(DeleteObject(r));
}

TEST(RegionHandles, AlternateAndWindingDifferOnOverlap)
{
    // Two overlapping squares in one polygon list: the overlap is a hole only with ALTERNATE.
    const POINT points[8] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const INT counts[2] = {4, 4};
    HRGN alternate = CreatePolyPolygonRgn(points, counts, 2, ALTERNATE);
    HRGN winding = CreatePolyPolygonRgn(points, counts, 2, WINDING);
    // Point 7, 7 is inside both squares. ALTERNATE counts an even number of crossings and leaves
    // it out; both squares turn the same way, so WINDING sums to 2, not zero, and keeps it.
    EXPECT_FALSE(PtInRegion(alternate, 7, 7));
    EXPECT_TRUE(PtInRegion(winding, 7, 7));
    EXPECT_TRUE(PtInRegion(alternate, 2, 2));
    DeleteObject(alternate);
    DeleteObject(winding);
}

}  // namespace

// Rows of spans given per row or tagged with their row in any order make one region: unsorted,
// overlapping, touching and empty spans, empty rows between, and rows alike that share a band.
TEST(Region, RowsOfSpansInAnyOrderMakeTheSameRegion)
{
    using platform::Span;
    const std::vector<std::vector<Span>> rows = {{{5, 9}, {1, 3}},          {{1, 3}, {5, 9}}, {},
                                                 {{2, 6}, {4, 8}, {8, 10}}, {{3, 3}},         {{0, 4}}};
    std::vector<std::pair<int, Span>> tagged;
    // Rows go in from last to first, so FromRowSpans cannot rely on their order.
    for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r)
        for (const Span& s : rows[static_cast<std::size_t>(r)])
            tagged.emplace_back(r, s);
    const Region byRow = Region::FromRows(10, rows), byTag = Region::FromRowSpans(10, tagged);
    EXPECT_EQ(byRow, byTag);
    // Rows 0 and 1 hold the same spans and share the band 10 to 12; in row 3 the spans 2-6, 4-8
    // and 8-10 join to 2-10; the empty span 3-3 adds nothing.
    EXPECT_EQ(byTag,
              Region::FromRects({RECT{1, 10, 3, 12}, RECT{5, 10, 9, 12}, RECT{2, 13, 10, 14}, RECT{0, 15, 4, 16}}));
}

// An ellipse's outline is the ellipse less the ellipse of its box deflated by the width, for wide and
// tall boxes, widths up to past the middle (the deflated box turns over) and bounds that cut it.
TEST(Region, AnEllipsesOutlineIsTheEllipseLessTheDeflatedOne)
{
    using platform::gdi::EllipseOutline;
    using platform::gdi::EllipseShape;
    using platform::gdi::WideRect;
    const WideRect boxes[] = {{2, 3, 31, 28}, {0, 0, 9, 40}, {5, 5, 6, 6}, {-10, -4, 30, 12}, {1, 1, 14, 14}};
    const RECT bounds[] = {{-20, -20, 60, 60}, {0, 0, 12, 12}, {4, 6, 20, 9}};
    for (const WideRect& box : boxes)
        for (int width : {1, 2, 3, 7, 9})
            for (const RECT& cut : bounds) {
                // With width 7 the 9-wide box gives left 7 and right 2, the turned-over case.
                const WideRect inner{box.left + width, box.top + width, box.right - width, box.bottom - width};
                const Region expected = EllipseShape(box, cut).Subtract(EllipseShape(inner, cut));
                const Region outline = EllipseOutline(box, width, cut);
                // Goes 2 pixels past the largest bounds, so anything outside the cut is caught.
                for (int y = -22; y < 62; ++y)
                    for (int x = -22; x < 62; ++x)
                        ASSERT_EQ(outline.Contains(x, y), expected.Contains(x, y))
                            << box.left << "," << box.top << " width " << width << " at " << x << "," << y;
            }
}
