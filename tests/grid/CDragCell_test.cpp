// The drag picture's cell: the three pixel passes as rules, and a picture painted with alpha (surround
// fully transparent, box half transparent, frame, text and icons opaque) and without (the background
// colour left for the mask).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "grid/CDragCell.h"
#include "grid/DibPixels.h"
#include "platform/gdi/gdi.h"
#include "tests/grid/CellFixtures.h"

namespace {

using vexa::test::Canvas;

constexpr COLORREF kHalf = RGB(0x70, 0x71, 0x72);
constexpr std::uint32_t kHalfPixel = DibPixels::FromColorRef(kHalf);

TEST(CDragCellPassesTest, EachPassMapsPixelsByItsRule)
{
    struct Case {
        std::uint32_t in, background, text, finish;
        const char* what;
    };
    const Case cases[] = {
        // Black that no pass marked was drawn after them (the marker icon): it stays opaque.
        {0x00000000, 0x01000000, 0x00010101, 0xFF010101, "black"},
        {0x01000000, 0x01000000, 0x01000000, 0x00000000, "marked black"},
        {0xFF000000, 0x01000000, 0x00010101, 0xFF010101, "black drawn with an alpha byte"},
        {0x00123456, 0xFF123456, 0x00123456, 0xFF123456, "a colour"},
        {0x00010101, 0xFF010101, 0x00010101, 0xFF010101, "near-black"},
        {kHalfPixel, kHalfPixel | 0xFF000000, kHalfPixel, kHalfPixel | 0x80000000, "the half-transparent colour"},
        {kHalfPixel | 0xFF000000, kHalfPixel | 0xFF000000, kHalfPixel | 0xFF000000, kHalfPixel | 0x80000000, "the box"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDragCell::BackgroundPixel(c.in), c.background) << c.what;
        EXPECT_EQ(CDragCell::TextPixel(c.in), c.text) << c.what;
        EXPECT_EQ(CDragCell::FinishPixel(c.in, kHalf), c.finish) << c.what;
    }
    // The half-transparent colour is compared as the COLORREF it is, not by its bytes in the pixel.
    EXPECT_EQ(CDragCell::FinishPixel(0x00727170, kHalf), 0xFF727170u);
}

class CDragCellTest : public gridtest::CellTest {
protected:
    CDragCellTest() : cell(grid.Layout()) { cell.SetQuantityText(L"88"); }

    static int Count(const Canvas& canvas, std::uint32_t word)
    {
        const auto words = canvas.Words();
        return static_cast<int>(std::count(words.begin(), words.end(), word));
    }
    static std::uint32_t Opaque(COLORREF colour) { return DibPixels::FromColorRef(colour) | 0xFF000000; }

    gridtest::TestCellGrid grid;
    CDragCell cell;
};

TEST_F(CDragCellTest, WithAlphaTheSurroundIsTransparentTheBoxHalfAndTheTextOpaque)
{
    Canvas canvas(60, 24, RGB(0, 0, 0));
    cell.SetAlpha(true);
    cell.SetBackgroundColor(RGB(1, 2, 3));
    cell.SetPrimaryIcon(OrderIcon(2, false, false));
    cell.Draw(grid, canvas.dc, RECT{0, 0, 60, 24}, true, true);
    const COLORREF half = cell.GetHalfTransparentColor();
    EXPECT_EQ(cell.GetBackgroundColor(), RGB(0, 0, 0)) << "with alpha the background is black";
    EXPECT_NE(half, 0u);
    // A black marker drawn by the caller after the cell keeps its black.
    const RECT marker{0, 0, 1, 3};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(canvas.dc, &marker, black);
    DeleteObject(black);
    cell.FinishAlpha(canvas.dc, half);

    EXPECT_EQ(canvas.Word(0, 1), 0xFF010101u) << "the marker";
    EXPECT_EQ(canvas.Word(0, 20), 0u) << "left of the box";
    EXPECT_EQ(canvas.Word(59, 23), 0u) << "right of and below the box";
    EXPECT_EQ(canvas.Word(4, 12), DibPixels::FromColorRef(half) | 0x80000000) << "inside the box";
    EXPECT_GT(Count(canvas, Opaque(gridtest::IndexColor(eTxtOrderInMkt))), 10) << "the text";
    for (std::uint32_t word : canvas.Words()) {
        const std::uint32_t alpha = word >> 24;
        EXPECT_TRUE(alpha == 0 || alpha == 0x80 || alpha == 0xFF) << std::hex << word;
        if (alpha == 0) {
            EXPECT_EQ(word, 0u);
        }
    }
}

TEST_F(CDragCellTest, BlackTextStaysOpaqueAndTextInTheBoxColourIsToldApart)
{
    Canvas probe(60, 24, RGB(0, 0, 0));
    cell.SetAlpha(true);
    cell.Draw(grid, probe.dc, RECT{0, 0, 60, 24}, true, true);
    const COLORREF half = cell.GetHalfTransparentColor();

    const std::pair<COLORREF, std::uint32_t> cases[] = {
        {RGB(0, 0, 0), 0xFF010101},
        // Only the low bit of red changes, so no channel carries into the next.
        {half, Opaque(half ^ 1u)},
    };
    for (const auto& [text, word] : cases) {
        grid.SetColor(eTxtOrderInMkt, text);
        Canvas canvas(60, 24, RGB(0, 0, 0));
        cell.Draw(grid, canvas.dc, RECT{0, 0, 60, 24}, true, true);
        cell.FinishAlpha(canvas.dc, half);
        EXPECT_GT(Count(canvas, word), 10) << std::hex << text;
    }
}

TEST_F(CDragCellTest, WithoutAlphaThePictureKeepsItsColoursAndTheMaskColourAround)
{
    constexpr COLORREF kMask = RGB(0x12, 0x34, 0x56);
    Canvas canvas(60, 24, kMask);
    cell.SetBackgroundColor(kMask);
    cell.SetActive(true);
    cell.Draw(grid, canvas.dc, RECT{0, 0, 60, 24}, true, true);
    EXPECT_EQ(canvas.Word(0, 0), DibPixels::FromColorRef(kMask)) << "no pass ran: the top byte stays 0";
    EXPECT_EQ(canvas.At(59, 23), kMask);
    EXPECT_GT(Count(canvas, DibPixels::FromColorRef(gridtest::IndexColor(eTxtOrderInMkt))), 10);
    EXPECT_EQ(cell.GetFastClickColor(grid), 0u);
    const auto copy = cell.Clone();
    EXPECT_EQ(copy->GetQuantityText(), L"88");
    EXPECT_TRUE(copy->IsActive());
}

}  // namespace
