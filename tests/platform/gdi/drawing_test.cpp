#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using vexa::test::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST(Lines, EndPointIsExcluded)
{
    Canvas c(20, 20);
    MoveToEx(c.dc, 2, 5, nullptr);
    LineTo(c.dc, 10, 5);
    EXPECT_EQ(c.At(2, 5), kBlack);
    EXPECT_EQ(c.At(9, 5), kBlack);
    EXPECT_EQ(c.At(10, 5), kWhite);
    POINT p;
    GetCurrentPositionEx(c.dc, &p);
    EXPECT_EQ(p, (POINT{10, 5}));
    // A vertical line with the same rule, and a one-pixel line.
    MoveToEx(c.dc, 3, 0, nullptr);
    LineTo(c.dc, 3, 4);
    EXPECT_EQ(c.At(3, 3), kBlack);
    EXPECT_EQ(c.At(3, 4), kWhite);
    MoveToEx(c.dc, 15, 15, nullptr);
    LineTo(c.dc, 16, 15);
    EXPECT_EQ(c.At(15, 15), kBlack);
    EXPECT_EQ(c.At(16, 15), kWhite);
}

TEST(Fills, RightAndBottomAreExcludedAndTopByteStaysZero)
{
    Canvas c(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT r{2, 2, 5, 6};
    FillRect(c.dc, &r, red);
    EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(4, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.At(5, 5), kWhite);
    EXPECT_EQ(c.At(4, 6), kWhite);
    EXPECT_EQ(c.Word(3, 3), 0x00FF0000u);
    DeleteObject(red);
}

}  // namespace
